// The controls of the scheduling form and where they sit.

#include "module/surgery/Ssap/UnitSS_Ssap.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/GridColumns.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using platform::ui::addCaptioned;
using platform::ui::addToolAction;
using platform::ui::Column;
using platform::ui::fitWidthTo;
using platform::ui::named;
using platform::ui::newCaption;
using platform::ui::newDateEdit;
using platform::ui::newLineEdit;
using platform::ui::newToolBar;

// Builds the tool bar on pnlBaseFormContainer and keeps each action in a member, so
// connectHandlers, which the constructor runs last, can wire them. The separators split the
// actions into three groups: list actions, cancel and save, then exit.
void TfrmSS_Ssap::buildToolBar() {
    ToolBar1 = newToolBar(pnlBaseFormContainer, "ToolBar1");
    QToolBar& bar = *ToolBar1;
    // The "&" in a caption marks the Alt accelerator letter. TBtnPrint has none, so it has no
    // accelerator.
    TBtnSchedule = addToolAction(bar, "TBtnSchedule", "安排(&A)");
    TBtnReturn = addToolAction(bar, "TBtnReturn", "退回(&D)");
    TBtnRefresh = addToolAction(bar, "TBtnRefresh", "刷新(&R)");
    TBtnPrint = addToolAction(bar, "TBtnPrint", "安排表");
    bar.addSeparator();
    TBtnCancel = addToolAction(bar, "TBtnCancel", "取消(&C)");
    TBtnSave = addToolAction(bar, "TBtnSave", "保存(&S)");
    bar.addSeparator();
    TBtnExit = addToolAction(bar, "TBtnExit", "退出(&X)");
}

// Builds the filter row, which the constructor places under the tool bar. listFilter and the
// refresh handlers read its controls, so the member pointers must be set here before
// connectHandlers runs.
QWidget* TfrmSS_Ssap::buildFilterStrip() {
    auto* strip = named(new QWidget(pnlBaseFormContainer), "pnlFilter");
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(2, 2, 2, 2);

    spnInterval = named(new QSpinBox(strip), "spnInterval");
    // The spin box takes 1 to 2000 and starts at 30. The caption beside it gives the unit as
    // seconds.
    spnInterval->setRange(1, 2000);
    spnInterval->setValue(30);
    btnInterval = named(new QPushButton(QStringLiteral("确 定"), strip), "btnInterval");
    // Keeps the button from becoming a dialog's default button when it gets focus, so Enter in a
    // nearby field does not press it.
    btnInterval->setAutoDefault(false);
    chkAutoRefresh = named(new QCheckBox(strip), "chkAutoRefresh");
    chkAutoRefresh->setChecked(true);
    // The "\n" splits the caption over two lines so the strip stays narrow.
    row->addWidget(newCaption(strip, QStringLiteral("自动刷\n新间隔")));
    row->addWidget(spnInterval);
    row->addWidget(newCaption(strip, QStringLiteral("秒")));
    row->addWidget(btnInterval);
    row->addWidget(chkAutoRefresh);

    dtpFrom = newDateEdit(strip, "dtpFrom");
    dtpTo = newDateEdit(strip, "dtpTo");
    row->addWidget(newCaption(strip, QStringLiteral("查询\n日期")));
    row->addWidget(dtpFrom);
    row->addWidget(newCaption(strip, QStringLiteral("至")));
    row->addWidget(dtpTo);

    // fillChoiceLists fills this box. listFilter treats an entry with empty data as "any ward" and
    // otherwise uses the entry's code as the ward number.
    cmbWard = named(new QComboBox(strip), "cmbWard");
    cmbWard->setMinimumWidth(110);
    row->addWidget(newCaption(strip, QStringLiteral("病区")));
    row->addWidget(cmbWard);
    cmbGradeFilter = named(new QComboBox(strip), "cmbGradeFilter");
    // The order of these three entries matters: listFilter casts the current index straight to
    // ScheduleListFilter::Grades. Index 0 is the blank entry (no grade filter), 1 is the first
    // group and 2 the second, so reordering or inserting entries changes which grades are listed.
    cmbGradeFilter->addItems({QString(), QStringLiteral("特大、大"), QStringLiteral("中、小")});
    row->addWidget(newCaption(strip, QStringLiteral("手术等级：")));
    row->addWidget(cmbGradeFilter);

    rbUnscheduled = named(new QRadioButton(QStringLiteral("未安排"), strip), "rbUnscheduled");
    rbScheduled = named(new QRadioButton(QStringLiteral("已安排"), strip), "rbScheduled");
    // The unscheduled list is the default. listFilter reads only rbScheduled, and ScheduleAt
    // checks rbUnscheduled again before it refreshes.
    rbUnscheduled->setChecked(true);
    row->addWidget(rbUnscheduled);
    row->addWidget(rbScheduled);
    row->addStretch(1);
    return strip;
}

// Creates the browser panel and both grids. It must run before buildPatientPanel's result and
// grdItems are put together in the constructor, because the constructor adds grdItems to the
// patient column directly.
void TfrmSS_Ssap::buildGrids() {
    pnlBrowser = named(new QWidget(pnlBaseFormContainer), "pnlBrowser");
    auto* browser = new QVBoxLayout(pnlBrowser);
    browser->setContentsMargins(0, 0, 0, 0);
    // Each browser entry stores its list row under kRowRole. lvPatientsClick uses that row to find
    // the surgery, so the entry order and the grid order are tied together.
    browser->addWidget(newCaption(pnlBrowser, QStringLiteral("病人浏览")));
    lvPatients = named(new QListWidget(pnlBrowser), "lvPatients");
    lvPatients->setMinimumWidth(200);
    browser->addWidget(lvPatients, 1);

    grdList = named(new platform::ui::DataGrid(pnlBaseFormContainer), "grdList");
    // The first string of each Column names the field the grid shows from list_'s data set, then
    // its caption and width. Code elsewhere reads rows by field name, including SSDH00 and SSZT00,
    // which have no column here, so removing a column only hides it from view.
    grdList->setColumns({Column("ZYHGHH", "住院号挂号号", 90),  Column("BRLB00", "类别", 40),
                         Column("XM0000", "姓名", 60),          Column("XB0000", "性别", 35),
                         Column("NL0000", "年龄", 40),          Column("RYCWH0", "床号", 40),
                         Column("SQKSMC", "申请科室", 80),      Column("SSMC00", "手术名称", 160),
                         Column("JZBZZW", "急诊", 40),          Column("YYRQSJ", "手术预约时间", 120),
                         Column("SSRQSJ", "手术日期", 120),     Column("SSJH00", "手术间", 60),
                         Column("SSTC00", "台次", 40),          Column("BZ0000", "备注", 100),
                         Column("SQZDMC", "诊断", 120),         Column("SQBQSM", "病情", 100),
                         Column("SSDJMC", "手术等级", 60),      Column("SSKSMC", "手术科室", 80),
                         Column("SSYSXM", "手术医生", 80),      Column("GLDJMC", "手术隔离", 60),
                         Column("SSZSXM", "手术助手", 100),     Column("SXYSXM", "输血医生", 80),
                         Column("TSHSXM", "器械护士", 80),      Column("GYHSXM", "巡回护士", 80),
                         Column("MZMC00", "麻醉方法", 80),      Column("MZKSMC", "麻醉科室", 80),
                         Column("MZYSXM", "麻醉医生", 80),      Column("SSZTMC", "手术状态", 60),
                         Column("SQRQSJ", "手术申请日期", 120), Column("XKXX00", "血型", 40),
                         Column("BX0000", "备血", 50),          Column("YYX000", "阴阳性", 60)});
    // The list is read-only, selects whole rows and allows only one selected row. This matches
    // list_ having one current row, which grdListRowChange loads into the panels.
    grdList->setReadOnly(true);
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList->setSelectionMode(QAbstractItemView::SingleSelection);

    grdItems = named(new platform::ui::DataGrid(pnlBaseFormContainer), "grdItems");
    // Shows the rows loadSelected opens for the current surgery. SFZSMC is not a stored field: the
    // items query computes it with decode.
    grdItems->setColumns({Column("SFZSMC", "主副", 40), Column("SSMC00", "手术名称", 200), Column("SSDJMC", "等级", 50),
                          Column("BZ0000", "备注", 120)});
    grdItems->setReadOnly(true);
}

// Builds the patient panel that showPatient fills. lblNumber's caption is switched between the
// inpatient and outpatient wording there, so its text here is only the starting value.
QWidget* TfrmSS_Ssap::buildPatientPanel() {
    auto* panel = named(new QWidget(pnlBaseFormContainer), "pnlPatient");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 2, 2, 2);
    lblNumber = named(new QLabel(QStringLiteral("住院号"), panel), "lblNumber");
    edtNumber = newLineEdit(panel, "edtNumber", true);
    edtXM0000 = newLineEdit(panel, "edtXM0000", true);
    edtXB0000 = newLineEdit(panel, "edtXB0000", true);
    edtNL0000 = newLineEdit(panel, "edtNL0000", true);
    edtKSMC00 = newLineEdit(panel, "edtKSMC00", true);
    edtCWH000 = newLineEdit(panel, "edtCWH000", true);
    edtBRID00 = newLineEdit(panel, "edtBRID00", true);
    edtSQZDMC = newLineEdit(panel, "edtSQZDMC", true);
    edtSQBQSM = newLineEdit(panel, "edtSQBQSM", true);
    // fitWidthTo sizes each edit to hold its sample text. These strings set widths only and never
    // appear as values.
    fitWidthTo(*edtNumber, QStringLiteral("00000000"));
    fitWidthTo(*edtXM0000, QStringLiteral("欧阳某"));
    fitWidthTo(*edtKSMC00, QStringLiteral("东区骨科"));
    fitWidthTo(*edtNL0000, QStringLiteral("00岁"));
    fitWidthTo(*edtBRID00, QStringLiteral("000000"));
    grid->addWidget(lblNumber, 0, 0);
    grid->addWidget(edtNumber, 0, 1);
    addCaptioned(*grid, 0, 2, QStringLiteral("姓名"), edtXM0000);
    addCaptioned(*grid, 0, 4, QStringLiteral("性别"), edtXB0000);
    addCaptioned(*grid, 0, 6, QStringLiteral("年龄"), edtNL0000);
    addCaptioned(*grid, 1, 0, QStringLiteral("科室"), edtKSMC00);
    addCaptioned(*grid, 1, 2, QStringLiteral("床号"), edtCWH000);
    addCaptioned(*grid, 1, 4, QStringLiteral("病人ID"), edtBRID00);

    // Groups blood type, reserved blood and the positive mark in one widget so they can be shown
    // or hidden together. The widget spans columns 6 and 7 of row 1.
    pnlBlood = named(new QWidget(panel), "pnlBlood");
    auto* blood = new QHBoxLayout(pnlBlood);
    blood->setContentsMargins(0, 0, 0, 0);
    edtXX0000 = newLineEdit(pnlBlood, "edtXX0000", true);
    edtBX0000 = newLineEdit(pnlBlood, "edtBX0000", true);
    edtYYX000 = newLineEdit(pnlBlood, "edtYYX000", true);
    blood->addWidget(newCaption(pnlBlood, QStringLiteral("血型")));
    blood->addWidget(edtXX0000);
    blood->addWidget(newCaption(pnlBlood, QStringLiteral("备血")));
    blood->addWidget(edtBX0000);
    blood->addWidget(newCaption(pnlBlood, QStringLiteral("ml")));
    blood->addWidget(newCaption(pnlBlood, QStringLiteral("阳性")));
    blood->addWidget(edtYYX000);
    grid->addWidget(pnlBlood, 1, 6, 1, 2);
    addCaptioned(*grid, 2, 0, QStringLiteral("主要诊断"), edtSQZDMC, 3);
    addCaptioned(*grid, 2, 4, QStringLiteral("病情"), edtSQBQSM, 3);
    return panel;
}

// Builds the scheduling group box. pnlSchedule is also the boundary moveFocus checks with
// isAncestorOf, so a field placed outside this box gets no Enter, Up or Down navigation.
QWidget* TfrmSS_Ssap::buildSchedulePanel() {
    pnlSchedule = named(new QGroupBox(pnlBaseFormContainer), "pnlSchedule");
    auto* grid = new QGridLayout(pnlSchedule);
    grid->setContentsMargins(2, 2, 2, 2);
    QWidget* panel = pnlSchedule;

    edtSSRQ00 = newLineEdit(panel, "edtSSRQ00");
    // The mask takes digits only and shows "_" for blanks. ScheduleAt writes its start in
    // yyyy-MM-dd HH:mm form, which fits this mask. Leaving the field runs edtSSRQ00Exit through
    // eventFilter.
    edtSSRQ00->setInputMask(QStringLiteral("0000-00-00 00:00;_"));
    fitWidthTo(*edtSSRQ00, QStringLiteral("0000-00-00 00:00"));
    edtSSJH00 = named(new TInputEditBDE(panel), "edtSSJH00");
    edtSSTC00 = newLineEdit(panel, "edtSSTC00");
    // The table order takes at most two characters.
    edtSSTC00->setMaxLength(2);
    cmbSSKS00 = named(new QComboBox(panel), "cmbSSKS00");
    cmbSSDJMC = named(new QComboBox(panel), "cmbSSDJMC");
    cmbGLDJMC = named(new QComboBox(panel), "cmbGLDJMC");
    edtSSYSXM = newLineEdit(panel, "edtSSYSXM");
    edtSSZSXM = newLineEdit(panel, "edtSSZSXM");
    edtSXYSXM = newLineEdit(panel, "edtSXYSXM");
    edtTSHSXM = newLineEdit(panel, "edtTSHSXM");
    edtGYHSXM = newLineEdit(panel, "edtGYHSXM");
    edtXSHSXM = newLineEdit(panel, "edtXSHSXM");
    cmbMZKS00 = named(new QComboBox(panel), "cmbMZKS00");
    edtMZMC00 = newLineEdit(panel, "edtMZMC00");
    edtMZYSXM = newLineEdit(panel, "edtMZYSXM");
    edtSSJCSJ = newLineEdit(panel, "edtSSJCSJ");
    // The duration is limited to whole numbers from 0 to 999999. The caption added beside it gives
    // the unit as minutes.
    edtSSJCSJ->setValidator(new QIntValidator(0, 999999, edtSSJCSJ));
    edtGRQK00 = named(new TInputEditBDE(panel), "edtGRQK00");
    cmbSSSD00 = named(new QComboBox(panel), "cmbSSSD00");
    // showSchedule picks these entries by text, so a stored value that does not exactly match one
    // of them leaves the box on its current entry. The same holds for the group list below.
    cmbSSSD00->addItems({QStringLiteral("上午"), QStringLiteral("下午"), QStringLiteral("晚上")});
    cmbSSZB00 = named(new QComboBox(panel), "cmbSSZB00");
    cmbSSZB00->addItems({QStringLiteral("一组"), QStringLiteral("二组"), QStringLiteral("三组"), QStringLiteral("四组"),
                         QStringLiteral("五组"), QStringLiteral("六组")});
    edtBZ0000 = newLineEdit(panel, "edtBZ0000");
    chkJZBZ00 = named(new QCheckBox(QStringLiteral("急诊"), panel), "chkJZBZ00");
    // The two search boxes are children of the panel but are not added to the grid layout.
    // configureLookups attaches them to the staff and method fields, and every staff field shares
    // the first one.
    edtStaffSearch = named(new TInputEditBDE(panel), "edtStaffSearch");
    edtMethodSearch = named(new TInputEditBDE(panel), "edtMethodSearch");

    addCaptioned(*grid, 0, 0, QStringLiteral("手术日期"), edtSSRQ00);
    addCaptioned(*grid, 0, 2, QStringLiteral("手术间"), edtSSJH00);
    addCaptioned(*grid, 0, 4, QStringLiteral("台次"), edtSSTC00);
    // The check box sits alone at the end of row 0. showPatient sets it from the listed row's
    // JZBZ00.
    grid->addWidget(chkJZBZ00, 0, 6);
    addCaptioned(*grid, 1, 0, QStringLiteral("手术科室"), cmbSSKS00);
    addCaptioned(*grid, 1, 2, QStringLiteral("等级"), cmbSSDJMC);
    addCaptioned(*grid, 1, 4, QStringLiteral("手术隔离"), cmbGLDJMC);
    addCaptioned(*grid, 2, 0, QStringLiteral("手术医生"), edtSSYSXM);
    addCaptioned(*grid, 2, 2, QStringLiteral("手术助手"), edtSSZSXM, 3);
    addCaptioned(*grid, 3, 0, QStringLiteral("输血医生"), edtSXYSXM);
    addCaptioned(*grid, 3, 2, QStringLiteral("器械护士"), edtTSHSXM);
    addCaptioned(*grid, 3, 4, QStringLiteral("巡回护士"), edtGYHSXM);
    addCaptioned(*grid, 4, 0, QStringLiteral("洗手护士"), edtXSHSXM);
    addCaptioned(*grid, 4, 2, QStringLiteral("麻醉科室"), cmbMZKS00);
    addCaptioned(*grid, 4, 4, QStringLiteral("麻醉方法"), edtMZMC00);
    addCaptioned(*grid, 5, 0, QStringLiteral("麻醉医生"), edtMZYSXM);
    // The duration edit and its unit caption go into one horizontal layout, which addCaptioned
    // places as a single cell.
    auto* duration = new QHBoxLayout;
    duration->addWidget(edtSSJCSJ);
    duration->addWidget(newCaption(panel, QStringLiteral("分钟")));
    addCaptioned(*grid, 5, 2, QStringLiteral("手术时长"), duration);
    addCaptioned(*grid, 5, 4, QStringLiteral("感染情况"), edtGRQK00);
    addCaptioned(*grid, 6, 0, QStringLiteral("手术时段"), cmbSSSD00);
    addCaptioned(*grid, 6, 2, QStringLiteral("手术组别"), cmbSSZB00);
    addCaptioned(*grid, 6, 4, QStringLiteral("备   注"), edtBZ0000);
    return pnlSchedule;
}

// The construction order matters. The tool bar, filter strip and grids must exist before the
// layouts that hold them are built. connectHandlers comes last so every pointer it connects is
// already set.
TfrmSS_Ssap::TfrmSS_Ssap() {
    setObjectName(QStringLiteral("frmSS_SSAP"));
    setWindowTitle(QStringLiteral("手术安排"));
    buildToolBar();
    QWidget* filter = buildFilterStrip();
    buildGrids();

    // Below the list, the patient column and the scheduling panel share the width in a 2 to 3
    // ratio. Inside the patient column, the items grid takes the spare height.
    auto* lower = new QHBoxLayout;
    auto* patientSide = new QVBoxLayout;
    patientSide->addWidget(buildPatientPanel());
    patientSide->addWidget(grdItems, 1);
    lower->addLayout(patientSide, 2);
    lower->addWidget(buildSchedulePanel(), 3);

    auto* right = new QVBoxLayout;
    // The surgery list gets stretch 1, so it takes the spare height, while the lower row keeps its
    // natural height.
    right->addWidget(grdList, 1);
    right->addLayout(lower);
    auto* body = new QHBoxLayout;
    // The patient browser sits at the far left. fillPatientBrowser only empties it when
    // browserHidden_ is set; it does not remove it.
    body->addWidget(pnlBrowser);
    body->addLayout(right, 1);

    StatusBar1 = named(new QStatusBar(pnlBaseFormContainer), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    // The timer is parented to the form, so Qt deletes it with the form. Its interval and start
    // are not set here.
    tmrRefresh = new QTimer(this);

    // Stacks tool bar, filter, body and status bar. Only the body has stretch, so it takes the
    // spare height.
    auto* root = new QVBoxLayout(pnlBaseFormContainer);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(ToolBar1);
    root->addWidget(filter);
    root->addLayout(body, 1);
    root->addWidget(StatusBar1);

    connectHandlers();
}
