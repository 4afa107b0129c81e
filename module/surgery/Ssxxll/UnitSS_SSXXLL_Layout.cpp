// The controls of the patient surgery browser and where they sit.

#include "module/surgery/Ssxxll/UnitSS_SSXXLL.h"

#include "module/common/Lists/BoundList.h"
#include "module/framework/GuardedConnect.h"
#include "module/surgery/SurgeryRecord/WorkbenchColumns.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLayout.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeEdit>
#include <QToolBar>
#include <QVBoxLayout>

using platform::ui::addToolAction;
using platform::ui::named;
using platform::ui::newCaption;
using platform::ui::newDateEdit;

// Creates the tool bar in the base form's container. Separators split it into refresh, the list
// commands (columns, filter, restore, export) and exit.
void TfrmSS_SSXXLL::buildToolBar() {
    // The object names passed here and to named() match the member names, as the form's other
    // controls do.
    ToolBar1 = platform::ui::newToolBar(pnlBaseFormContainer, "ToolBar1");
    QToolBar& bar = *ToolBar1;
    TBtnRefresh = addToolAction(bar, "TBtnRefresh", "刷新(&R)");
    bar.addSeparator();
    TBtnColumns = addToolAction(bar, "TBtnColumns", "列设置");
    TBtnFilter = addToolAction(bar, "TBtnFilter", "过滤(&F)");
    TBtnRestore = addToolAction(bar, "TBtnRestore", "还原(&Z)");
    TBtnExport = addToolAction(bar, "TBtnExport", "导出(&E)");
    bar.addSeparator();
    TBtnExit = addToolAction(bar, "TBtnExit", "退出(&X)");
}

// Lays out the search row: date range, patient kind, anaesthesia arrangement and department. The
// department combo is only created here; FormShow fills it.
QWidget* TfrmSS_SSXXLL::buildSearchBar() {
    auto* bar = named(new QWidget(pnlBaseFormContainer), "pnlSearch");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    dtpFrom = newDateEdit(bar, "dtpFrom");
    dtpTo = newDateEdit(bar, "dtpTo");
    // The time edits start at 00:00:00 and 23:59:59, the same defaults as PatientSurgeryFilter, so
    // a fresh range covers whole days.
    tmFrom = named(new QTimeEdit(QTime(0, 0, 0), bar), "tmFrom");
    tmTo = named(new QTimeEdit(QTime(23, 59, 59), bar), "tmTo");
    for (QTimeEdit* time : {tmFrom, tmTo}) time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    cmbMZZYBZ = named(new QComboBox(bar), "cmbMZZYBZ");
    // The item order matters: listFilter casts this combo's index straight to
    // PatientSurgeryFilter::Category.
    cmbMZZYBZ->addItems({QStringLiteral("全部"), QStringLiteral("门诊"), QStringLiteral("住院")});
    cmbMZAPBZ = named(new QComboBox(bar), "cmbMZAPBZ");
    // listFilter reads index 1 as "arranged" and index 0 as "not arranged".
    cmbMZAPBZ->addItems({QStringLiteral("麻醉未安排"), QStringLiteral("麻醉已安排")});
    cmbSSKS00 = named(new QComboBox(bar), "cmbSSKS00");
    // Keeps the department combo at least 10 characters wide, even while it is still empty.
    cmbSSKS00->setMinimumContentsLength(10);
    row->addWidget(newCaption(bar, QStringLiteral("预约日期：")));
    row->addWidget(dtpFrom);
    row->addWidget(tmFrom);
    row->addWidget(newCaption(bar, QStringLiteral("至")));
    row->addWidget(dtpTo);
    row->addWidget(tmTo);
    row->addSpacing(12);
    row->addWidget(newCaption(bar, QStringLiteral("病人类别：")));
    row->addWidget(cmbMZZYBZ);
    row->addWidget(cmbMZAPBZ);
    row->addSpacing(12);
    row->addWidget(newCaption(bar, QStringLiteral("手术科室：")));
    row->addWidget(cmbSSKS00);
    // The stretch keeps the controls packed at the left.
    row->addStretch(1);
    return bar;
}

// The workbench's columns without its selection tick: nothing is ticked here.
void TfrmSS_SSXXLL::buildList() {
    grdList = named(new platform::ui::DataGrid(pnlBaseFormContainer), "grdList");
    // Drops the selection tick column XZ0000 and makes every remaining column read-only, so the
    // shared workbench column set is not changed.
    QList<platform::ui::GridColumnDef> columns = WorkbenchColumns();
    columns.removeIf([](const platform::ui::GridColumnDef& column) { return column.field == QLatin1String("XZ0000"); });
    for (platform::ui::GridColumnDef& column : columns) column.readOnly = true;
    grdList->setColumns(columns);
    grdList->setReadOnly(true);
    grdList->setSortableByTitles(true);
    // One whole row at a time is selected.
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList->setSelectionMode(QAbstractItemView::SingleSelection);
}

// Each tool action triggers its handler through ConnectGuarded, the same wrapper the form's other
// guarded code uses.
void TfrmSS_SSXXLL::connectHandlers() {
    using Form = TfrmSS_SSXXLL;
    ConnectGuarded(TBtnRefresh, &QAction::triggered, this, &Form::TBtnRefreshClick);
    ConnectGuarded(TBtnColumns, &QAction::triggered, this, &Form::TBtnColumnsClick);
    ConnectGuarded(TBtnFilter, &QAction::triggered, this, &Form::TBtnFilterClick);
    ConnectGuarded(TBtnRestore, &QAction::triggered, this, &Form::TBtnRestoreClick);
    ConnectGuarded(TBtnExport, &QAction::triggered, this, &Form::TBtnExportClick);
    ConnectGuarded(TBtnExit, &QAction::triggered, this, &Form::TBtnExitClick);
}

TfrmSS_SSXXLL::TfrmSS_SSXXLL() {
    // The controls must exist before the layout places them and before connectHandlers connects
    // the actions. Data is loaded later, on the first show.
    setWindowTitle(QStringLiteral("病人手术信息浏览"));
    buildToolBar();
    QWidget* search = buildSearchBar();
    buildList();
    auto* root = new QVBoxLayout(pnlBaseFormContainer);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(ToolBar1);
    root->addWidget(search);
    // The list takes all the height left below the tool bar and search row.
    root->addWidget(grdList, 1);
    connectHandlers();
}
