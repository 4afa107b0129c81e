/*
 * A dialog that lists a stay's pathology orders with their specimen names and lets the user change
 * the current order's specimen name. A BoundList keyed on YJDJH0 feeds the grid, and each change
 * of the current row copies that row's SJBBMC into the edit box. editing_ and LabelLocksWhile
 * decide which controls are usable, and reject is ignored while editing_ is set.
 * PrintPathologyLabels runs the dialog and, when it is accepted with an order current, sends a
 * label print request for that order.
 */
#include "module/charging/FeeDialogs/UnitSS_Ssfyhja.h"

#include "module/charging/FeeDialogs/FeeDialogs.h"
#include "module/charging/FeeDialogs/PathologyLabels.h"
#include "module/common/Lists/BoundList.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModalForm.h"
#include "module/framework/ModuleGuard.h"
#include "module/framework/ModuleState.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/GridColumns.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ui::Column;
using platform::ui::named;

TfrmSS_Ssfyhja::TfrmSS_Ssfyhja(QWidget* parent) : TBaseDLLForm(parent) {
    setWindowTitle(QStringLiteral("病理条码打印"));
    resize(520, 360);
    grdOrders = named(new platform::ui::DataGrid(pnlBaseFormContainer), "grdOrders");
    grdOrders->setReadOnly(true);
    grdOrders->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdOrders->setColumns({Column("YJDJH0", "医技单号", 90).asReadOnly(),
                           Column("ZLXMJC", "项目名称", 200).asReadOnly(),
                           Column("SJBBMC", "标本名称", 160).asReadOnly()});
    lblSpecimen = named(new QLabel(QStringLiteral("标本名称"), pnlBaseFormContainer), "lblSpecimen");
    edtSpecimen = named(new QLineEdit(pnlBaseFormContainer), "edtSpecimen");
    edtSpecimen->setMaxLength(100);  // YJ_YW0000.SJBBMC
    lblSpecimen->setBuddy(edtSpecimen);
    btnEdit = named(new QPushButton(QStringLiteral("修改(&E)"), pnlBaseFormContainer), "btnEdit");
    btnSave = named(new QPushButton(QStringLiteral("保存(&S)"), pnlBaseFormContainer), "btnSave");
    btnPrint = named(new QPushButton(QStringLiteral("打印(&P)"), pnlBaseFormContainer), "btnPrint");
    btnExit = named(new QPushButton(QStringLiteral("退出(&L)"), pnlBaseFormContainer), "btnExit");
    for (QPushButton* button : {btnEdit, btnSave, btnPrint, btnExit}) button->setAutoDefault(false);

    auto* specimen = new QHBoxLayout;
    specimen->addWidget(lblSpecimen);
    specimen->addWidget(edtSpecimen, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {btnEdit, btnSave, btnPrint, btnExit}) buttons->addWidget(button);
    auto* root = new QVBoxLayout(pnlBaseFormContainer);
    root->addWidget(grdOrders, 1);
    root->addLayout(specimen);
    root->addLayout(buttons);

    // The BoundList is created after the grid has its columns and wraps the grid as a whole, keyed
    // on the YJDJH0 column.
    orders_ = std::make_unique<BoundList>(*this, *grdOrders, QStringLiteral("YJDJH0"));
    // The controls start in the browsing state before Start lists any order.
    setEditing(false);
    connect(grdOrders, &platform::ui::DataGrid::currentRowChanged, this, [this] { showCurrent(); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { edit(); });
    connect(btnSave, &QPushButton::clicked, this, Guarded([this] { save(); }));
    // "打印(&P)" only accepts the dialog; PrintPathologyLabels does the printing once the dialog has
    // closed.
    connect(btnPrint, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmSS_Ssfyhja::~TfrmSS_Ssfyhja() = default;

void TfrmSS_Ssfyhja::Start(qint64 stay) {
    platform::db::Params params;
    // params is passed by reference, so by the time open reads it, it holds the bindings that
    // PathologyOrdersSql added.
    orders_->open(PathologyOrdersSql(stay, params), params);
    // Fills the specimen box from the first listed order.
    showCurrent();
}

qint64 TfrmSS_Ssfyhja::CurrentOrder() const { return orders_->current("YJDJH0").asInt(); }

QString TfrmSS_Ssfyhja::CurrentItemName() const { return orders_->current("ZLXMJC").asQString(); }

void TfrmSS_Ssfyhja::showCurrent() { edtSpecimen->setText(orders_->current("SJBBMC").asQString()); }

void TfrmSS_Ssfyhja::setEditing(bool editing) {
    editing_ = editing;
    // All six controls take their states from LabelLocksWhile, so the browsing and editing states
    // are set out by that one function.
    const LabelDialogLocks locks = LabelLocksWhile(editing);
    edtSpecimen->setReadOnly(!locks.nameEditable);
    grdOrders->setEnabled(locks.gridEnabled);
    btnEdit->setEnabled(locks.editEnabled);
    btnSave->setEnabled(locks.saveEnabled);
    btnPrint->setEnabled(locks.printEnabled);
    btnExit->setEnabled(locks.exitEnabled);
}

void TfrmSS_Ssfyhja::reject() {
    if (!editing_) TBaseDLLForm::reject();
}

void TfrmSS_Ssfyhja::edit() {
    // With no order listed, CurrentOrder is not positive and editing does not start.
    if (CurrentOrder() <= 0) return;
    setEditing(true);
    edtSpecimen->setFocus();
}

void TfrmSS_Ssfyhja::save() {
    const writing::Outcome saved = SaveSpecimenName(CurrentOrder(), edtSpecimen->text());
    // After a failed save the outcome is shown and editing stays on, so the typed name is kept for
    // another try.
    if (!saved.ok) {
        writing::Show(saved);
        return;
    }
    // The list is refreshed and the box refilled, so the box shows the name as it was stored.
    orders_->refresh();
    showCurrent();
    if (AskYesNo(QStringLiteral("是否进行病理条码打印？"))) {
        // accept is not blocked by the reject override, so Yes closes the dialog for printing even
        // though editing_ is still set.
        accept();
        return;
    }
    setEditing(false);
}

// Returns false when the dialog is cancelled or has no current order; otherwise returns what
// PrintRequested answers for the order, its item name and the session's print mode.
bool PrintPathologyLabels(qint64 stay, QWidget* parent) {
    TfrmSS_Ssfyhja dialog(parent);
    // Printing with no order listed closes the dialog and prints nothing.
    if (!ExecStartedForm(dialog, [&] { dialog.Start(stay); }) || dialog.CurrentOrder() <= 0) return false;
    return PrintRequested(PathologyLabelRequest(dialog.CurrentOrder(), dialog.CurrentItemName(), Session().PrintMode));
}
