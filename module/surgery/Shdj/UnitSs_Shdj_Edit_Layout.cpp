// The controls of the registration form and where they sit.

#include "module/surgery/Shdj/UnitSs_Shdj_Edit.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/GridCellSearch.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QStatusBar>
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

namespace {

// In this Qt input mask each 0 allows one digit, "-", " " and ":" are fixed, and "_" shows
// unfilled places. This gives the "yyyy-MM-dd hh:mm" shape that SurgeryRegistration.start and end
// expect.
const QString kDateTimeMask = QStringLiteral("0000-00-00 00:00;_");

// A volume in ml: digits only.
QLineEdit* newVolumeEdit(QWidget* parent, const char* name) {
    QLineEdit* edit = newLineEdit(parent, QString::fromLatin1(name));
    // The pattern accepts zero to seven digits, so the field may stay blank, and it admits no sign
    // or decimal point.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,7}")), edit));
    // The field is sized to show six digits, although seven may be typed.
    fitWidthTo(*edit, QStringLiteral("000000"));
    return edit;
}

// The returned layout gets its parent when addCaptioned places it in the grid; parent is used only
// for the "ml" caption.
QHBoxLayout* withUnit(QWidget* parent, QLineEdit* edit) {
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(newCaption(parent, QStringLiteral("ml")));
    return row;
}

}  // namespace

void TfrmSs_Shdj_Edit::buildToolBar() {
    ToolBar1 = newToolBar(pnlBaseFormContainer, "ToolBar1");
    QToolBar& bar = *ToolBar1;
    // The & in each caption makes the next letter the Alt shortcut, so Alt+A triggers 新增.
    TBtnNew = addToolAction(bar, "TBtnNew", "新增(&A)");
    TBtnRegister = addToolAction(bar, "TBtnRegister", "登记(&E)");
    TBtnDelete = addToolAction(bar, "TBtnDelete", "删除(&D)");
    TBtnRefresh = addToolAction(bar, "TBtnRefresh", "刷新(&R)");
    TBtnSave = addToolAction(bar, "TBtnSave", "保存(&S)");
    bar.addSeparator();
    TBtnRegistered = addToolAction(bar, "TBtnRegistered", "已登记(&H)");
    // Being checkable, each trigger flips its checked state, and the triggered signal then runs
    // the refresh handler.
    TBtnRegistered->setCheckable(true);
    TBtnPrint = addToolAction(bar, "TBtnPrint", "特殊打印(&P)");
    bar.addSeparator();
    TBtnCancel = addToolAction(bar, "TBtnCancel", "取消(&C)");
    TBtnExit = addToolAction(bar, "TBtnExit", "退出(&X)");
}

QWidget* TfrmSs_Shdj_Edit::buildBrowser() {
    auto* side = named(new QWidget(pnlBaseFormContainer), "pnlBrowser");
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    auto* dates = new QGridLayout;
    dtpFrom = newDateEdit(side, "dtpFrom");
    dtpTo = newDateEdit(side, "dtpTo");
    addCaptioned(*dates, 0, 0, QStringLiteral("手术日期："), dtpFrom);
    addCaptioned(*dates, 1, 0, QStringLiteral("至"), dtpTo);
    column->addLayout(dates);
    column->addWidget(newCaption(side, QStringLiteral("病人浏览")));
    lvPatients = named(new QListWidget(side), "lvPatients");
    lvPatients->setMinimumWidth(200);
    // The patient list takes the column's spare height (stretch 1), while the dates and caption
    // keep their natural size.
    column->addWidget(lvPatients, 1);
    return side;
}

void TfrmSs_Shdj_Edit::buildGrids() {
    grdList = named(new platform::ui::DataGrid(pnlBaseFormContainer), "grdList");
    // Each Column gives a field name, a caption and a width in pixels.
    grdList->setColumns({Column("SSQSRQ", "手术日期", 70), Column("XM0000", "病人姓名", 60),
                         Column("XB0000", "性别", 35), Column("NL0000", "年龄", 40), Column("SQZDMC", "诊断", 120),
                         Column("SSMC00", "手术名称", 160), Column("MZMC00", "麻醉方法", 80),
                         Column("SSYSXM", "手术医生", 70), Column("QKDJMC", "切口等级", 50),
                         Column("YHDJMC", "愈合等级", 50), Column("BZ0000", "备注", 100),
                         Column("SSQSSJ", "手术起始时间", 70), Column("SSJSSJ", "手术结束时间", 70)});
    grdList->setReadOnly(true);
    // grdList stays hidden but is still added to the body layout; Qt layouts give hidden widgets
    // no space.
    grdList->hide();

    grdItems = named(new platform::ui::DataGrid(pnlBaseFormContainer), "grdItems");
    // Typing z or 1 picks 主, f or 2 picks 副 (the initials of their pinyin).
    grdItems->setColumns({Column("SFZSMC", "主副手术", 70).withFixedPickList({"主", "副"}, {"z1", "f2"}),
                          Column("SSMC00", "手术名称", 240), Column("SSDJMC", "手术等级", 70),
                          Column("QKDJMC", "切口等级", 70), Column("YHDJMC", "愈合等级", 70)});
    // With Enter moving to the next cell, rows can be keyed in across the five columns.
    grdItems->setEnterMovesToNextCell(true);
    grdItems->setMinimumHeight(110);
    // The search is bound to the SSMC00 column under the name edtSSMCSearch; readSettings sets how
    // it opens later.
    itemSearch = new GridCellSearch(*grdItems, QStringLiteral("SSMC00"), QStringLiteral("edtSSMCSearch"));
}

QWidget* TfrmSs_Shdj_Edit::buildPatientPanel() {
    auto* panel = named(new QGroupBox(pnlBaseFormContainer), "pnlPatient");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 2, 2, 2);
    cmbMZZYBZ = named(new QComboBox(panel), "cmbMZZYBZ");
    cmbMZZYBZ->addItems({QStringLiteral("门诊"), QStringLiteral("住院")});
    // Index 1 (住院) matches category_'s default "1".
    cmbMZZYBZ->setCurrentIndex(1);
    // This spaced caption shows only until TBtnNewClick or cmbMZZYBZExit sets "住院号" or "挂号号".
    lblNumber = named(new QLabel(QStringLiteral("住 院 号"), panel), "lblNumber");
    edtNumber = newLineEdit(panel, "edtNumber");
    // Letters, digits and dots are allowed, in any number, including none.
    edtNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z.]*")), edtNumber));
    edtBRID00 = newLineEdit(panel, "edtBRID00", true);
    edtXM0000 = newLineEdit(panel, "edtXM0000", true);
    edtBQMC00 = newLineEdit(panel, "edtBQMC00", true);
    edtKSMC00 = newLineEdit(panel, "edtKSMC00", true);
    edtXB0000 = newLineEdit(panel, "edtXB0000", true);
    edtNL0000 = newLineEdit(panel, "edtNL0000", true);
    // Each field is sized to its sample text: eight digits for the numbers, a four-character name,
    // one character for sex and "00岁" for age.
    fitWidthTo(*edtNumber, QStringLiteral("00000000"));
    fitWidthTo(*edtBRID00, QStringLiteral("00000000"));
    fitWidthTo(*edtXM0000, QStringLiteral("欧阳某某"));
    fitWidthTo(*edtXB0000, QStringLiteral("男"));
    fitWidthTo(*edtNL0000, QStringLiteral("00岁"));
    grid->addWidget(cmbMZZYBZ, 0, 0);
    grid->addWidget(lblNumber, 0, 1);
    grid->addWidget(edtNumber, 0, 2);
    addCaptioned(*grid, 0, 3, QStringLiteral("病人ID"), edtBRID00);
    addCaptioned(*grid, 0, 5, QStringLiteral("姓名"), edtXM0000);
    addCaptioned(*grid, 1, 0, QStringLiteral("所在病区"), edtBQMC00, 2);
    addCaptioned(*grid, 1, 3, QStringLiteral("所在科室"), edtKSMC00);
    addCaptioned(*grid, 1, 5, QStringLiteral("性别"), edtXB0000);
    addCaptioned(*grid, 1, 7, QStringLiteral("年龄"), edtNL0000);
    return panel;
}

QWidget* TfrmSs_Shdj_Edit::buildDiagnosisPanel() {
    // Kept as a member so that setEditMode can enable or disable the whole panel at once.
    pnlDiagnosis = named(new QGroupBox(pnlBaseFormContainer), "pnlDiagnosis");
    auto* grid = new QGridLayout(pnlDiagnosis);
    grid->setContentsMargins(2, 2, 2, 2);
    QWidget* panel = pnlDiagnosis;
    edtSQZDMC = named(new TInputEditBDE(panel), "edtSQZDMC");
    edtSQBQSM = newLineEdit(panel, "edtSQBQSM");
    edtSHZD00 = named(new TInputEditBDE(panel), "edtSHZD00");
    edtSHBQSM = newLineEdit(panel, "edtSHBQSM");
    edtBZ0000 = newLineEdit(panel, "edtBZ0000");
    chkHSHBBZ = named(new QCheckBox(QStringLiteral("护士换班"), panel), "chkHSHBBZ");
    chkJZBZ00 = named(new QCheckBox(QStringLiteral("急诊"), panel), "chkJZBZ00");
    chkJZBZ00->setEnabled(false);  // shows the application's flag
    addCaptioned(*grid, 0, 0, QStringLiteral("术前诊断"), edtSQZDMC);
    addCaptioned(*grid, 0, 2, QStringLiteral("病情"), edtSQBQSM);
    addCaptioned(*grid, 1, 0, QStringLiteral("术后诊断"), edtSHZD00);
    addCaptioned(*grid, 1, 2, QStringLiteral("病情"), edtSHBQSM);
    addCaptioned(*grid, 2, 0, QStringLiteral("备注或特殊用品"), edtBZ0000);
    auto* checks = new QHBoxLayout;
    checks->addWidget(chkHSHBBZ);
    checks->addWidget(chkJZBZ00);
    // The two check boxes share row 2, spanning columns 2 and 3 beside the remark.
    grid->addLayout(checks, 2, 2, 1, 2);
    return pnlDiagnosis;
}

QWidget* TfrmSs_Shdj_Edit::buildRegistrationPanel() {
    // Like pnlDiagnosis, setEditMode enables it as a whole; grdItems is made read-only separately.
    pnlRegistration = named(new QGroupBox(pnlBaseFormContainer), "pnlRegistration");
    auto* grid = new QGridLayout(pnlRegistration);
    grid->setContentsMargins(2, 2, 2, 2);
    QWidget* panel = pnlRegistration;

    edtStart = newLineEdit(panel, "edtStart");
    edtEnd = newLineEdit(panel, "edtEnd");
    for (QLineEdit* time : {edtStart, edtEnd}) {
        // Both time fields take the mask and are sized to its full "0000-00-00 00:00" width.
        time->setInputMask(kDateTimeMask);
        fitWidthTo(*time, QStringLiteral("0000-00-00 00:00"));
    }
    edtSSJH00 = named(new TInputEditBDE(panel), "edtSSJH00");
    edtSSTC00 = newLineEdit(panel, "edtSSTC00");
    // The table order is limited to two characters.
    edtSSTC00->setMaxLength(2);
    cmbSSKS00 = named(new QComboBox(panel), "cmbSSKS00");
    cmbGLDJMC = named(new QComboBox(panel), "cmbGLDJMC");
    cmbSSLXMC = named(new QComboBox(panel), "cmbSSLXMC");
    cmbSSDJMC = named(new QComboBox(panel), "cmbSSDJMC");
    edtSSYSXM = newLineEdit(panel, "edtSSYSXM");
    edtSSZSXM = newLineEdit(panel, "edtSSZSXM");
    edtSXYSXM = newLineEdit(panel, "edtSXYSXM");
    edtTSHSXM = newLineEdit(panel, "edtTSHSXM");
    edtGYHSXM = newLineEdit(panel, "edtGYHSXM");
    edtMZYSXM = newLineEdit(panel, "edtMZYSXM");
    edtMZMC00 = newLineEdit(panel, "edtMZMC00");
    cmbMZKS00 = named(new QComboBox(panel), "cmbMZKS00");
    cmbMZMYMC = named(new QComboBox(panel), "cmbMZMYMC");
    cmbSSSLMC = named(new QComboBox(panel), "cmbSSSLMC");
    edtCXL000 = newVolumeEdit(panel, "edtCXL000");
    edtSXL000 = newVolumeEdit(panel, "edtSXL000");
    edtZRL000 = newVolumeEdit(panel, "edtZRL000");
    edtZCL000 = newVolumeEdit(panel, "edtZCL000");
    edtStaffSearch = named(new TInputEditBDE(panel), "edtStaffSearch");
    edtMethodSearch = named(new TInputEditBDE(panel), "edtMethodSearch");

    addCaptioned(*grid, 0, 0, QStringLiteral("开始日期时间"), edtStart);
    addCaptioned(*grid, 0, 2, QStringLiteral("结束日期时间"), edtEnd);
    addCaptioned(*grid, 0, 4, QStringLiteral("手 术 间"), edtSSJH00);
    addCaptioned(*grid, 0, 6, QStringLiteral("台次"), edtSSTC00);
    addCaptioned(*grid, 1, 0, QStringLiteral("手术科室"), cmbSSKS00);
    addCaptioned(*grid, 1, 2, QStringLiteral("手术隔离"), cmbGLDJMC);
    addCaptioned(*grid, 1, 4, QStringLiteral("手术类型"), cmbSSLXMC);
    addCaptioned(*grid, 1, 6, QStringLiteral("手术等级"), cmbSSDJMC);
    addCaptioned(*grid, 2, 0, QStringLiteral("手术医生"), edtSSYSXM);
    addCaptioned(*grid, 2, 2, QStringLiteral("手术助手"), edtSSZSXM, 3);
    addCaptioned(*grid, 2, 6, QStringLiteral("输血医生"), edtSXYSXM);
    addCaptioned(*grid, 3, 0, QStringLiteral("台上护士"), edtTSHSXM);
    addCaptioned(*grid, 3, 2, QStringLiteral("供应护士"), edtGYHSXM);
    addCaptioned(*grid, 3, 4, QStringLiteral("麻醉医生"), edtMZYSXM);
    addCaptioned(*grid, 3, 6, QStringLiteral("麻醉方法"), edtMZMC00);
    addCaptioned(*grid, 4, 0, QStringLiteral("麻醉科室"), cmbMZKS00);
    addCaptioned(*grid, 4, 2, QStringLiteral("麻醉满意"), cmbMZMYMC);
    addCaptioned(*grid, 4, 4, QStringLiteral("手术顺利"), cmbSSSLMC);
    // Each volume is placed together with its "ml" unit through withUnit's row layout.
    addCaptioned(*grid, 5, 0, QStringLiteral("失血量"), withUnit(panel, edtCXL000));
    addCaptioned(*grid, 5, 2, QStringLiteral("输血量"), withUnit(panel, edtSXL000));
    addCaptioned(*grid, 5, 4, QStringLiteral("总入量"), withUnit(panel, edtZRL000));
    addCaptioned(*grid, 5, 6, QStringLiteral("总出量"), withUnit(panel, edtZCL000));
    return pnlRegistration;
}

TfrmSs_Shdj_Edit::TfrmSs_Shdj_Edit() {
    setObjectName(QStringLiteral("frmSs_Shdj_Edit"));
    setWindowTitle(QStringLiteral("术后登记"));
    buildToolBar();
    QWidget* browser = buildBrowser();
    // The grids are built before the layout below, which places grdItems between the diagnosis and
    // registration panels and adds grdList to the body.
    buildGrids();

    auto* right = new QVBoxLayout;
    right->addWidget(buildPatientPanel());
    right->addWidget(buildDiagnosisPanel());
    right->addWidget(grdItems, 1);
    right->addWidget(buildRegistrationPanel());
    auto* body = new QHBoxLayout;
    body->addWidget(browser);
    // The right column takes the spare width, while the browser keeps its own size.
    body->addLayout(right, 1);
    body->addWidget(grdList);

    StatusBar1 = named(new QStatusBar(pnlBaseFormContainer), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);

    // The whole form is laid out on the base class's pnlBaseFormContainer with no margins, and the
    // body takes the spare height.
    auto* root = new QVBoxLayout(pnlBaseFormContainer);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(ToolBar1);
    root->addLayout(body, 1);
    root->addWidget(StatusBar1);

    // This runs last, because connectHandlers connects to, and installs event filters on, the
    // widgets built above.
    connectHandlers();
}
