/*
 * Builds TfrmTestPage, whose components carry the object names the rights tests address. colName
 * appears in both grids, so a single rights row can reach columns of both. TestPageRegistration
 * maps a catalogue class to a factory for TfrmTestPage while it lives and removes the mapping in
 * its destructor.
 */
#include "TestForms.h"

#include "platform/ui/GridColumn.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

TfrmTestPage::TfrmTestPage() {
    edtName = new QLineEdit(pnlBaseFormContainer);
    edtName->setObjectName(QStringLiteral("edtName"));
    btnSave = new QPushButton(QStringLiteral("保存"), pnlBaseFormContainer);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    actDelete = new QAction(QStringLiteral("删除"), this);
    actDelete->setObjectName(QStringLiteral("actDelete"));
    pgcMain = new QTabWidget(pnlBaseFormContainer);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    // Created without a parent; addTab reparents each page into the tab widget.
    tabFirst = new QWidget;
    tabFirst->setObjectName(QStringLiteral("tabFirst"));
    tabSecond = new QWidget;
    tabSecond->setObjectName(QStringLiteral("tabSecond"));
    pgcMain->addTab(tabFirst, QStringLiteral("一"));
    pgcMain->addTab(tabSecond, QStringLiteral("二"));

    grdMain = new QTableView(tabFirst);
    grdMain->setObjectName(QStringLiteral("grdMain"));
    // One row, two columns, owned by the grid so it is deleted with it.
    grdMain->setModel(new QStandardItemModel(1, 2, grdMain));
    // GridColumn attaches a name to a column index; rights rows match on that name.
    new platform::ui::GridColumn(grdMain, 0, QStringLiteral("colCode"));
    new platform::ui::GridColumn(grdMain, 1, QStringLiteral("colName"));
    grdOther = new QTableView(tabSecond);
    grdOther->setObjectName(QStringLiteral("grdOther"));
    grdOther->setModel(new QStandardItemModel(1, 1, grdOther));
    new platform::ui::GridColumn(grdOther, 0, QStringLiteral("colName"));
}

// Uses the same catalogue class the destructor later unregisters, so the mapping lasts exactly as
// long as this object.
TestPageRegistration::TestPageRegistration(const QString& catalogueClass) : catalogueClass_(catalogueClass) {
    RegisterFormFactory(catalogueClass, QStringLiteral("TfrmTestPage"), &MakeForm<TfrmTestPage>);
}

TestPageRegistration::~TestPageRegistration() { UnregisterFormFactory(catalogueClass_); }
