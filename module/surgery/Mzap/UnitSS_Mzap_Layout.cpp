// The controls of the anaesthesia scheduling form and where they sit.

#include "module/surgery/Mzap/UnitSS_Mzap.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/GridCellSearch.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/GridColumns.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using platform::ui::addCaptioned;
using platform::ui::addToolAction;
using platform::ui::Column;
using platform::ui::named;
using platform::ui::newCaption;
using platform::ui::newDateEdit;
using platform::ui::newLineEdit;
using platform::ui::newToolBar;

// Creates the toolbar and keeps each action in its own member. The constructor calls
// connectHandlers only after this, so every action exists by then. The buttons appear in the order
// of the addToolAction calls. The separators split them into record commands, save/delete/cancel,
// record navigation, and the arranged/print group, with exit last. The "&" in each caption marks
// the Qt Alt-key mnemonic letter.
void TfrmSS_Mzap::buildToolBar() {
    ToolBar1 = newToolBar(pnlBaseFormContainer, "ToolBar1");
    QToolBar& bar = *ToolBar1;
    TBtnReadCard = addToolAction(bar, "TBtnReadCard", "读卡(&K)");
    TBtnNew = addToolAction(bar, "TBtnNew", "新增(&A)");
    TBtnArrange = addToolAction(bar, "TBtnArrange", "安排(&E)");
    TBtnRefresh = addToolAction(bar, "TBtnRefresh", "刷新(&R)");
    TBtnFilter = addToolAction(bar, "TBtnFilter", "过滤(&F)");
    bar.addSeparator();
    TBtnSave = addToolAction(bar, "TBtnSave", "保存(&S)");
    TBtnDelete = addToolAction(bar, "TBtnDelete", "删除(&D)");
    TBtnCancel = addToolAction(bar, "TBtnCancel", "取消(&C)");
    bar.addSeparator();
    nvFirst = addToolAction(bar, "nvFirst", "|<");
    nvPrior = addToolAction(bar, "nvPrior", "<");
    nvNext = addToolAction(bar, "nvNext", ">");
    nvLast = addToolAction(bar, "nvLast", ">|");
    bar.addSeparator();
    TBtnArranged = addToolAction(bar, "TBtnArranged", "已安排(&Y)");
    // Checkable, so this is a toggle: refreshList reads its checked state as the arranged filter,
    // and afterSave may check it.
    TBtnArranged->setCheckable(true);
    TBtnPrint = addToolAction(bar, "TBtnPrint", "打印(&P)");
    // The menu is parented to the form, so Qt deletes it with the form. Its two entries are the
    // anaesthesia notice and the consent form.
    pmPrint = named(new QMenu(this), "pmPrint");
    miNotice = pmPrint->addAction(QStringLiteral("麻醉通知单"));
    miNotice->setObjectName(QStringLiteral("miNotice"));
    miConsent = pmPrint->addAction(QStringLiteral("麻醉同意书"));
    miConsent->setObjectName(QStringLiteral("miConsent"));
    TBtnPrint->setMenu(pmPrint);
    // The widget Qt made for the Print action is a QToolButton. InstantPopup makes a click open
    // the menu at once rather than trigger the action. If the cast fails, the button keeps its
    // default popup mode.
    if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(TBtnPrint)))
        button->setPopupMode(QToolButton::InstantPopup);
    bar.addSeparator();
    TBtnExit = addToolAction(bar, "TBtnExit", "退出(&X)");
}

// The strip is returned rather than stored, and the constructor puts it into the root layout.
// dtpFrom and dtpTo become filter.from and filter.to in refreshList. The stretch at the end keeps
// both date edits at the left when the form widens.
QWidget* TfrmSS_Mzap::buildFilterStrip() {
    auto* strip = named(new QWidget(pnlBaseFormContainer), "pnlFilter");
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(2, 2, 2, 2);
    dtpFrom = newDateEdit(strip, "dtpFrom");
    dtpTo = newDateEdit(strip, "dtpTo");
    row->addWidget(newCaption(strip, QStringLiteral("手术日期：")));
    row->addWidget(dtpFrom);
    row->addWidget(newCaption(strip, QStringLiteral("至")));
    row->addWidget(dtpTo);
    row->addStretch(1);
    return strip;
}

// Shows the patient of a new record. showPatient fills the four name, department, sex and bed
// edits, and forgetPatient clears them. Row 0 holds the category buttons, the number and its
// caption. The addCaptioned calls are spaced two grid columns apart.
QWidget* TfrmSS_Mzap::buildPatientPanel() {
    pnlPatient = named(new QGroupBox(pnlBaseFormContainer), "pnlPatient");
    auto* grid = new QGridLayout(pnlPatient);
    grid->setContentsMargins(2, 2, 2, 2);
    QWidget* panel = pnlPatient;
    rbOutpatient = named(new QRadioButton(QStringLiteral("门诊"), panel), "rbOutpatient");
    rbInpatient = named(new QRadioButton(QStringLiteral("住院"), panel), "rbInpatient");
    // Inpatient is the default. Unless the user switches, gatherPatient sends category "1" and the
    // Enter search looks among inpatients.
    rbInpatient->setChecked(true);
    lblNumber = named(new QLabel(QStringLiteral("住院号"), panel), "lblNumber");
    edtZYHGHH = newLineEdit(panel, "edtZYHGHH");
    edtZYHGHH->setMaxLength(12);
    edtXM0000 = newLineEdit(panel, "edtXM0000", true);
    edtKSMC00 = newLineEdit(panel, "edtKSMC00", true);
    edtXB0000 = newLineEdit(panel, "edtXB0000", true);
    edtCWH000 = newLineEdit(panel, "edtCWH000", true);
    dtpSSRQ00 = newDateEdit(panel, "dtpSSRQ00");
    grid->addWidget(rbOutpatient, 0, 0);
    grid->addWidget(rbInpatient, 0, 1);
    grid->addWidget(lblNumber, 0, 2);
    grid->addWidget(edtZYHGHH, 0, 3);
    addCaptioned(*grid, 0, 4, QStringLiteral("姓名"), edtXM0000);
    addCaptioned(*grid, 0, 6, QStringLiteral("所在科室"), edtKSMC00);
    addCaptioned(*grid, 1, 0, QStringLiteral("性别"), edtXB0000);
    addCaptioned(*grid, 1, 2, QStringLiteral("床号"), edtCWH000);
    addCaptioned(*grid, 1, 4, QStringLiteral("日期"), dtpSSRQ00);
    return pnlPatient;
}

// The captioned editors fill rows 0 to 2. edtStaffSearch and edtMethodSearch are created here but
// never added to the grid. configureLookups pairs them with edtMZYSXM and edtMZMC00.
QWidget* TfrmSS_Mzap::buildAnaesthesiaPanel() {
    pnlAnaesthesia = named(new QGroupBox(pnlBaseFormContainer), "pnlAnaesthesia");
    auto* grid = new QGridLayout(pnlAnaesthesia);
    grid->setContentsMargins(2, 2, 2, 2);
    QWidget* panel = pnlAnaesthesia;
    edtMZYSXM = newLineEdit(panel, "edtMZYSXM");
    edtMZMC00 = newLineEdit(panel, "edtMZMC00");
    cmbMZKS00 = named(new QComboBox(panel), "cmbMZKS00");
    edtStaffSearch = named(new TInputEditBDE(panel), "edtStaffSearch");
    edtMethodSearch = named(new TInputEditBDE(panel), "edtMethodSearch");
    addCaptioned(*grid, 0, 0, QStringLiteral("麻醉医生："), edtMZYSXM);
    addCaptioned(*grid, 1, 0, QStringLiteral("麻醉方法："), edtMZMC00);
    addCaptioned(*grid, 2, 0, QStringLiteral("麻醉科室："), cmbMZKS00);

    // Only names are shown as columns. The searches' fill callbacks also write the codes YS0000
    // and KSBH00 by field name. fillMethodPickList later replaces these definitions with copies
    // whose method column has a pick list.
    grdAnalgesia = named(new platform::ui::DataGrid(panel), "grdAnalgesia");
    grdAnalgesia->setColumns({Column("YSXM00", "医生", 80), Column("ZTMC00", "镇痛方法", 120),
                              Column("KSMC00", "科室", 100)});
    grdAnalgesia->setEnterMovesToNextCell(true);
    // Each search is bound to one column by its field name. configureLookups supplies their
    // beforeSearch and fill callbacks.
    doctorSearch = new GridCellSearch(*grdAnalgesia, QStringLiteral("YSXM00"), QStringLiteral("edtDoctorSearch"));
    departmentSearch =
        new GridCellSearch(*grdAnalgesia, QStringLiteral("KSMC00"), QStringLiteral("edtDepartmentSearch"));
    // The caption and the grid both span rows 0 to 2, so the grid is as tall as the three editor
    // rows. The stretches share spare width 2:3 between the editor column and the grid.
    grid->addWidget(newCaption(panel, QStringLiteral("急 救 镇 痛")), 0, 2, 3, 1);
    grid->addWidget(grdAnalgesia, 0, 3, 3, 1);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 3);
    return pnlAnaesthesia;
}

// One row per surgery. Single-row selection keeps list_->current on one surgery, and the list is
// read-only, so edits happen only in the panels above. The anaesthetist name column is hidden
// because edtMZYSXM shows it.
void TfrmSS_Mzap::buildList() {
    grdList = named(new platform::ui::DataGrid(pnlBaseFormContainer), "grdList");
    grdList->setColumns({Column("ZYHGHH", "住院号挂号号", 90), Column("BRLB00", "类别", 40),
                         Column("RYCWH0", "床号", 40),        Column("XM0000", "姓名", 60),
                         Column("XB0000", "性别", 35),        Column("NL0000", "年龄", 40),
                         Column("SQKSMC", "科室", 80),        Column("SSJH00", "手术间", 60),
                         Column("SSTC00", "台次", 40),        Column("SSRQSJ", "手术日期", 120),
                         Column("SQZDMC", "诊断", 120),       Column("SSMC00", "手术名称", 160),
                         Column("SSYSXM", "手术者", 80),      Column("MZMC00", "麻醉方法", 80),
                         Column("MZYSXM", "麻醉医生", 80).asHidden(), Column("GLDJMC", "手术隔离", 60),
                         Column("SSLXMC", "手术类型", 60),    Column("SSDJMC", "手术等级", 60)});
    grdList->setReadOnly(true);
    grdList->setSortableByTitles(true);
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList->setSelectionMode(QAbstractItemView::SingleSelection);
}

// The patient and anaesthesia panels are built as they are added, so the vertical order is the
// order of the addWidget calls. Only grdList gets stretch 1, so it takes all spare height.
// connectHandlers runs last, once every member widget exists.
TfrmSS_Mzap::TfrmSS_Mzap() {
    setObjectName(QStringLiteral("frmSS_MZAP"));
    setWindowTitle(QStringLiteral("麻醉安排"));
    buildToolBar();
    QWidget* filter = buildFilterStrip();
    buildList();

    StatusBar1 = named(new QStatusBar(pnlBaseFormContainer), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    // showCount writes the row count here.
    lblCount = named(new QLabel(StatusBar1), "lblCount");
    StatusBar1->addWidget(lblCount);

    auto* root = new QVBoxLayout(pnlBaseFormContainer);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(ToolBar1);
    root->addWidget(filter);
    root->addWidget(buildPatientPanel());
    root->addWidget(buildAnaesthesiaPanel());
    root->addWidget(grdList, 1);
    root->addWidget(StatusBar1);

    connectHandlers();
}
