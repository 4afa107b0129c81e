// The workbench's tool bar, search bar and list, and how they sit.

#include "module/surgery/Ssxxwh/UnitSS_SSXXWH.h"

#include "module/common/Lists/BoundList.h"
#include "module/framework/GuardedConnect.h"
#include "module/surgery/SurgeryRecord/WorkbenchColumns.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLayout.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using platform::ui::addToolAction;
using platform::ui::named;
using platform::ui::newCaption;
using platform::ui::newComboBox;
using platform::ui::newDateEdit;
using platform::ui::newToolBar;

namespace {

// The minimum width is the width of "23:59:59" in the widget's font plus 36 pixels, so the seconds
// shown by the display format always fit.
QTimeEdit* newTimeEdit(QWidget* parent, const char* name) {
    auto* edit = named(new QTimeEdit(parent), QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("23:59:59")) + 36);
    return edit;
}

}  // namespace

// Every action is built here whatever the mode, and applyMode hides the ones the mode does not
// use. The two schedule actions share &A and the two adjust actions share &T. applyMode shows only
// one of each pair.
void TFrmSS_SSXXWH::buildToolBar() {
    ToolBar1 = newToolBar(pnlBaseFormContainer, "ToolBar1");
    QToolBar& bar = *ToolBar1;
    btnRefresh = addToolAction(bar, "btnRefresh", "刷新(&R)");
    bar.addSeparator();
    btnApply = addToolAction(bar, "btnApply", "手术申请");
    btnModifyApplication = addToolAction(bar, "btnModifyApplication", "手术修改");
    btnSchedule = addToolAction(bar, "btnSchedule", "手术安排(&A)");
    btnAdjust = addToolAction(bar, "btnAdjust", "安排调整(&T)");
    btnScheduleBoth = addToolAction(bar, "btnScheduleBoth", "手麻安排(&A)");
    btnAdjustBoth = addToolAction(bar, "btnAdjustBoth", "手麻调整(&T)");
    btnRegister = addToolAction(bar, "btnRegister", "术后登记(&E)");
    btnArrangeAnaesthesia = addToolAction(bar, "btnArrangeAnaesthesia", "麻醉安排(&M)");
    btnAdjustAnaesthesia = addToolAction(bar, "btnAdjustAnaesthesia", "麻醉调整(&J)");
    btnCancel = addToolAction(bar, "btnCancel", "手术撤销(&D)");
    btnWithdraw = addToolAction(bar, "btnWithdraw", "取消排台(&Q)");
    bar.addSeparator();
    // With MenuButtonPopup, the button's own click, connected in connectHandlers, triggers
    // mniPrintCurrent, while its arrow opens pmPrint.
    btnPrintNotification = addToolAction(bar, "btnPrintNotification", "打印通知单(&P)");
    pmPrint = named(new QMenu(this), "pmPrint");
    mniPrintCurrent = named(pmPrint->addAction(QStringLiteral("打印当前通知单")), "mniPrintCurrent");
    mniPrintScheduled = named(pmPrint->addAction(QStringLiteral("打印全部通知单(已安排)")), "mniPrintScheduled");
    mniPrintTicked = named(pmPrint->addAction(QStringLiteral("打印勾选通知单")), "mniPrintTicked");
    pmPrint->addSeparator();
    mniPrintCurrentTransfer =
        named(pmPrint->addAction(QStringLiteral("打印当前接送单(已安排)")), "mniPrintCurrentTransfer");
    mniPrintScheduledTransfers =
        named(pmPrint->addAction(QStringLiteral("打印全部接送单(已安排)")), "mniPrintScheduledTransfers");
    mniPrintTickedTransfers =
        named(pmPrint->addAction(QStringLiteral("打印勾选接送单(已安排)")), "mniPrintTickedTransfers");
    pmPrint->addSeparator();
    mniSelectAll = named(pmPrint->addAction(QStringLiteral("全选")), "mniSelectAll");
    mniSelectNone = named(pmPrint->addAction(QStringLiteral("全弃")), "mniSelectNone");
    btnPrintNotification->setMenu(pmPrint);
    // widgetForAction returns the tool button only once the action is in the bar. The cast skips
    // the popup mode if the widget is not a QToolButton.
    if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(btnPrintNotification)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    btnShowApplication = addToolAction(bar, "btnShowApplication", "显示申请单");
    btnResend = addToolAction(bar, "btnResend", "补发送申请单");
    btnSpecimen = addToolAction(bar, "btnSpecimen", "标本登记");
    btnRecordViewer = addToolAction(bar, "btnRecordViewer", "海泰电子病历");
    bar.addSeparator();
    btnColumns = addToolAction(bar, "btnColumns", "列设置");
    btnExport = addToolAction(bar, "btnExport", "导出");
    btnExit = addToolAction(bar, "btnExit", "退出(&X)");
}

// Two rows: first the time type and period, patient kind, department and room filters; then the
// state radios, the tick controls and the read-only refresh minutes.
QWidget* TFrmSS_SSXXWH::buildSearchBar() {
    auto* bar = named(new QWidget(pnlBaseFormContainer), "pnlSearch");
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);
    auto* row = new QHBoxLayout;
    dtpFrom = newDateEdit(bar, "dtpFrom");
    tmeFrom = newTimeEdit(bar, "tmeFrom");
    dtpTo = newDateEdit(bar, "dtpTo");
    tmeTo = newTimeEdit(bar, "tmeTo");
    // FormShow selects items by index: cmbTimeType from PresetTimeType, and cmbDepartmentKind
    // index 1 for "科室". Reordering these lists changes what is preset.
    cmbTimeType =
        newComboBox(bar, "cmbTimeType",
                    {QStringLiteral("手术预约时间"), QStringLiteral("手术开始时间"), QStringLiteral("手术申请时间")});
    cmbPatientKind =
        newComboBox(bar, "cmbPatientKind", {QStringLiteral("全部"), QStringLiteral("门诊"), QStringLiteral("住院")});
    cmbDepartmentKind = newComboBox(bar, "cmbDepartmentKind", {QStringLiteral("病区"), QStringLiteral("科室")});
    cmbDepartment = newComboBox(bar, "cmbDepartment");
    cmbDepartment->setMinimumContentsLength(8);
    cmbRoomFilter = newComboBox(bar, "cmbRoomFilter");
    cmbRoomFilter->setMinimumContentsLength(6);
    row->addWidget(cmbTimeType);
    row->addWidget(dtpFrom);
    row->addWidget(tmeFrom);
    row->addWidget(newCaption(bar, QStringLiteral("至")));
    row->addWidget(dtpTo);
    row->addWidget(tmeTo);
    row->addSpacing(8);
    row->addWidget(newCaption(bar, QStringLiteral("病人类别")));
    row->addWidget(cmbPatientKind);
    row->addWidget(cmbDepartmentKind);
    row->addWidget(cmbDepartment);
    row->addWidget(newCaption(bar, QStringLiteral("手术间")));
    row->addWidget(cmbRoomFilter);
    row->addStretch(1);
    rows->addLayout(row);

    auto* states = new QHBoxLayout;
    rbUnscheduled = named(new QRadioButton(QStringLiteral("未安排"), bar), "rbUnscheduled");
    rbScheduled = named(new QRadioButton(QStringLiteral("已安排"), bar), "rbScheduled");
    rbCancelled = named(new QRadioButton(QStringLiteral("已撤销"), bar), "rbCancelled");
    // Checked while building, before connectHandlers connects toggled, so this runs no query.
    rbUnscheduled->setChecked(true);
    states->addWidget(rbUnscheduled);
    states->addWidget(rbScheduled);
    states->addWidget(rbCancelled);
    states->addSpacing(12);
    chkSelectAll = named(new QCheckBox(QStringLiteral("全选"), bar), "chkSelectAll");
    lblSelectHint = named(new QLabel(QStringLiteral("(按空格键勾选、弃选)"), bar), "lblSelectHint");
    states->addWidget(chkSelectAll);
    states->addWidget(lblSelectHint);
    states->addStretch(1);
    states->addWidget(newCaption(bar, QStringLiteral("定时刷新")));
    // Read-only. FormShow writes settings_.refreshMinutes here, and the same value starts the
    // timer.
    edtInterval = platform::ui::newLineEdit(bar, "edtInterval", true);
    edtInterval->setMaximumWidth(40);
    states->addWidget(edtInterval);
    states->addWidget(newCaption(bar, QStringLiteral("分钟")));
    rows->addLayout(states);
    return bar;
}

void TFrmSS_SSXXWH::buildList() {
    grdList = named(new platform::ui::DataGrid(pnlBaseFormContainer), "grdList");
    QList<platform::ui::GridColumnDef> columns = WorkbenchColumns();
    // Every column is forced read-only, so XZ0000 ticks change only through setValue in toggleTick
    // and setAllTicks.
    for (auto& column : columns) column.readOnly = true;
    grdList->setColumns(columns);
    grdList->setReadOnly(true);
    grdList->setSortableByTitles(true);
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The form watches the grid's keys so eventFilter can turn Space into a tick toggle.
    grdList->installEventFilter(this);
    grdList->setMinimumHeight(150);
    pmList = named(new QMenu(this), "pmList");
    mniMedicalInfo = named(pmList->addAction(QStringLiteral("病例")), "mniMedicalInfo");
    grdList->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu pops up only while mniMedicalInfo is visible. applyMode hides it when the setting
    // is "N", and a right-click then does nothing.
    connect(grdList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (mniMedicalInfo->isVisible()) pmList->popup(grdList->mapToGlobal(at));
    });
}

void TFrmSS_SSXXWH::connectHandlers() {
    using Form = TFrmSS_SSXXWH;
    // Each action in this table is connected to its handler through ConnectGuarded in the loop
    // below.
    const std::pair<QAction*, void (Form::*)()> actions[] = {
        {btnRefresh, &Form::btnRefreshClick},
        {btnApply, &Form::btnApplyClick},
        {btnModifyApplication, &Form::btnModifyApplicationClick},
        {btnSchedule, &Form::btnScheduleClick},
        {btnAdjust, &Form::btnAdjustClick},
        {btnScheduleBoth, &Form::btnScheduleBothClick},
        {btnAdjustBoth, &Form::btnAdjustBothClick},
        {btnRegister, &Form::btnRegisterClick},
        {btnArrangeAnaesthesia, &Form::btnArrangeAnaesthesiaClick},
        {btnAdjustAnaesthesia, &Form::btnAdjustAnaesthesiaClick},
        {btnCancel, &Form::btnCancelClick},
        {btnWithdraw, &Form::btnWithdrawClick},
        {btnShowApplication, &Form::btnShowApplicationClick},
        {btnResend, &Form::btnResendClick},
        {btnSpecimen, &Form::btnSpecimenClick},
        {btnRecordViewer, &Form::btnRecordViewerClick},
        {mniMedicalInfo, &Form::mniMedicalInfoClick},
        {btnColumns, &Form::btnColumnsClick},
        {btnExport, &Form::btnExportClick},
    };
    for (const auto& [action, handler] : actions) ConnectGuarded(action, &QAction::triggered, this, handler);
    ConnectGuarded(btnExit, &QAction::triggered, this, [this] { close(); });
    // A plain click on the print button behaves exactly like the "打印当前通知单" menu item.
    ConnectGuarded(btnPrintNotification, &QAction::triggered, this, [this] { mniPrintCurrent->trigger(); });
    ConnectGuarded(btnSaveProgress, &QPushButton::clicked, this, &Form::btnSaveProgressClick);
    ConnectGuarded(btnPerformed, &QPushButton::clicked, this, &Form::btnPerformedClick);
    ConnectGuarded(btnAllergy, &QPushButton::clicked, this, &Form::btnAllergyClick);
    ConnectGuarded(tmrRefresh, &QTimer::timeout, this, &Form::tmrRefreshTimer);
    connectPrintMenu();

    // Every search control runs the query again; the dates when their
    // calendar closes or the date is typed whole.
    const auto requery = [this] {
        // Nothing is queried before the first show finishes. For example, applyMode's
        // setCurrentIndex on pgcDetail emits currentChanged during FormShow while shown_ is still
        // false, and FormShow runs the first query itself.
        if (shown_) runQuery();
    };
    // The dates use editingFinished rather than dateChanged, so stepping or typing a date does not
    // query on every change.
    for (QDateEdit* date : {dtpFrom, dtpTo}) ConnectGuarded(date, &QDateEdit::editingFinished, this, requery);
    for (QComboBox* box : {cmbTimeType, cmbPatientKind, cmbDepartment, cmbRoomFilter})
        ConnectGuarded(box, &QComboBox::activated, this, requery);
    // Switching between 病区 and 科室 refills cmbDepartment before querying. The refill happens even
    // before the first show.
    ConnectGuarded(cmbDepartmentKind, &QComboBox::activated, this, [this] {
        fillDepartmentList();
        if (shown_) runQuery();
    });
    // toggled fires for the radio turning off as well. Only the one turning on queries, so a
    // switch runs one query, not two.
    for (QRadioButton* state : {rbUnscheduled, rbScheduled, rbCancelled})
        connect(state, &QRadioButton::toggled, this, [requery](bool on) {
            if (on) RunGuarded(requery);
        });
    // Changing the detail page also runs the query once the form has been shown.
    ConnectGuarded(pgcDetail, &QTabWidget::currentChanged, this, requery);
    ConnectGuarded(chkSelectAll, &QCheckBox::clicked, this, [this] { setAllTicks(chkSelectAll->isChecked()); });
    ConnectGuarded(grdList, &platform::ui::DataGrid::currentRowChanged, this, [this] {
        // querying_ is set while runQuery refills the grid, so the row changes caused by the
        // refill do not each load the detail panel.
        if (!querying_) rowChanged();
    });
    ConnectGuarded(grdList, &platform::ui::DataGrid::rowActivated, this, [this] { gridDoubleClick(); });
    connectDetailEdits();
}

// The tool bar, search bar, list and detail pages are all built first, so connectHandlers at the
// end finds every widget it connects. The mode-dependent showing and hiding waits for FormShow.
TFrmSS_SSXXWH::TFrmSS_SSXXWH() {
    setWindowTitle(QStringLiteral("手术信息维护"));
    buildToolBar();
    QWidget* search = buildSearchBar();
    buildList();

    pgcDetail = named(new QTabWidget(pnlBaseFormContainer), "pgcDetail");
    tsSchedule = buildSchedulePage();
    // The anaesthesia page holds only the anaesthesia fields panel and a stretch. In mode "2"
    // applyMode moves that panel into gbAnaesthesia and hides this page.
    tsAnaesthesia = named(new QWidget(pgcDetail), "tsAnaesthesia");
    auto* anaesthesiaPage = new QVBoxLayout(tsAnaesthesia);
    anaesthesiaPage->addWidget(buildAnaesthesiaFields());
    anaesthesiaPage->addStretch(1);
    pgcDetail->addTab(tsSchedule, QStringLiteral("手术排台"));
    pgcDetail->addTab(tsAnaesthesia, QStringLiteral("麻醉安排"));

    auto* lower = new QWidget(pnlBaseFormContainer);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(buildPatientHeader());
    lowerLayout->addWidget(pgcDetail, 1);

    // A vertical splitter with the list above and the patient header plus detail pages below.
    auto* splitter = named(new QSplitter(Qt::Vertical, pnlBaseFormContainer), "splList");
    splitter->addWidget(grdList);
    splitter->addWidget(lower);
    // The list takes what the detail panel leaves.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    // The Maximum vertical policy keeps the lower panel at its size hint, so extra height goes to
    // the list.
    lower->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    auto* root = new QVBoxLayout(pnlBaseFormContainer);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(ToolBar1);
    root->addWidget(search);
    root->addWidget(splitter, 1);
    StatusBar1 = named(new QStatusBar(pnlBaseFormContainer), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    lblNotice = named(new QLabel(StatusBar1), "lblNotice");
    // With stretch 1, lblNotice takes the status bar's whole width for the last notification's
    // outcome.
    StatusBar1->addWidget(lblNotice, 1);
    root->addWidget(StatusBar1);

    // The timer is created stopped so its timeout can be connected now. FormShow starts it with
    // the configured minutes.
    tmrRefresh = named(new QTimer(this), "tmrRefresh");
    connectHandlers();
}
