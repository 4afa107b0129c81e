// The controls of the application form and where they sit.

#include "module/surgery/Sssq_Edit/UnitSS_Sssq_Edit.h"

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
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

using platform::ui::addCaptioned;
using platform::ui::addToolAction;
using platform::ui::Column;
using platform::ui::named;
using platform::ui::newCaption;
using platform::ui::newDateEdit;
using platform::ui::newLineEdit;
using platform::ui::newToolBar;

// Adds the tool bar's actions in display order, with separators after the browsing actions and
// after Save/Cancel. The text after '&' is the Alt mnemonic, for example Alt+K for 读卡. The
// constructor runs this first, because connectHandlers and setEditMode dereference every action
// pointer it sets.
void TfrmSS_Sssq_Edit::buildToolBar() {
    ToolBar1 = newToolBar(pnlBaseFormContainer, "ToolBar1");
    QToolBar& bar = *ToolBar1;
    TBtnReadCard = addToolAction(bar, "TBtnReadCard", "读卡(&K)");
    TBtnApply = addToolAction(bar, "TBtnApply", "申请(&A)");
    TBtnReapply = addToolAction(bar, "TBtnReapply", "重新申请");
    TBtnModify = addToolAction(bar, "TBtnModify", "修改(&E)");
    TBtnDelete = addToolAction(bar, "TBtnDelete", "删主单(&D)");
    TBtnDeleteItem = addToolAction(bar, "TBtnDeleteItem", "删明细(&Z)");
    TBtnRefresh = addToolAction(bar, "TBtnRefresh", "刷新(&R)");
    bar.addSeparator();
    TBtnSave = addToolAction(bar, "TBtnSave", "保存(&S)");
    TBtnCancel = addToolAction(bar, "TBtnCancel", "取消(&C)");
    bar.addSeparator();
    TBtnExit = addToolAction(bar, "TBtnExit", "退出(&X)");
}

QWidget* TfrmSS_Sssq_Edit::buildLeftPanel() {
    pnlLeft = named(new QWidget(pnlBaseFormContainer), "pnlLeft");
    // The fixed width keeps the list column from growing when the form is resized; the right-hand
    // side takes the extra space.
    pnlLeft->setFixedWidth(290);
    auto* column = new QVBoxLayout(pnlLeft);
    column->setContentsMargins(0, 0, 0, 0);

    pnlDate = named(new QWidget(pnlLeft), "pnlDate");
    auto* dates = new QGridLayout(pnlDate);
    dates->setContentsMargins(2, 2, 2, 2);
    dtpFrom = newDateEdit(pnlDate, "dtpFrom");
    dtpTo = newDateEdit(pnlDate, "dtpTo");
    addCaptioned(*dates, 0, 0, QStringLiteral("时间："), dtpFrom);
    addCaptioned(*dates, 1, 0, QStringLiteral("至"), dtpTo);
    column->addWidget(pnlDate);

    auto* buttons = new QHBoxLayout;
    btnZY = named(new QPushButton(QStringLiteral("在院"), pnlLeft), "btnZY");
    btnReadCard = named(new QPushButton(QStringLiteral("读卡(&K)"), pnlLeft), "btnReadCard");
    // Without auto-default, pressing Enter in a field does not click one of these buttons. Enter
    // is left to the field-to-field navigation.
    for (QPushButton* button : {btnZY, btnReadCard}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);

    // The stack holds the application list and the registrations. selectedSurgeryNumber and
    // loadSelected act only while grdList is the current page.
    pgcList = named(new QStackedWidget(pnlLeft), "pgcList");
    grdList = named(new platform::ui::DataGrid(pgcList), "grdList");
    // BRXZ00 is the display column built in the list query, combining the 门/住 origin with the
    // patient number.
    grdList->setColumns({Column("SSDH00", "单号", 60).asReadOnly(), Column("XM0000", "姓名", 70).asReadOnly(),
                         Column("BRXZ00", "住院号/挂号号", 130).asReadOnly()});
    grdRegistrations = named(new platform::ui::DataGrid(pgcList), "grdRegistrations");
    // The registrations grid also shows XM0000, so its column gets its own name, colGHXM0000.
    grdRegistrations->setColumns({Column("GHH000", "挂号号", 90).asReadOnly(),
                                  Column("XM0000", "姓名", 70).asReadOnly().withName("colGHXM0000"),
                                  Column("GHRQ00", "挂号日期", 80).asReadOnly()});
    // Both grids are read-only and select one whole row, so the current row always identifies a
    // single record.
    for (platform::ui::DataGrid* grid : {grdList, grdRegistrations}) {
        grid->setReadOnly(true);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        pgcList->addWidget(grid);
    }
    column->addWidget(pgcList, 1);
    return pnlLeft;
}

QWidget* TfrmSS_Sssq_Edit::buildPatientPanel() {
    pnlPatient = named(new QWidget(pnlBaseFormContainer), "pnlPatient");
    auto* grid = new QGridLayout(pnlPatient);
    grid->setContentsMargins(2, 2, 2, 2);

    // The item data "0" and "1" are the category codes that setCategory looks up with findData.
    // The default caption 挂号号 matches the outpatient start.
    cmbMZZYBZ = named(new QComboBox(pnlPatient), "cmbMZZYBZ");
    cmbMZZYBZ->addItem(QStringLiteral("门诊"), QStringLiteral("0"));
    cmbMZZYBZ->addItem(QStringLiteral("住院"), QStringLiteral("1"));
    lblZYHGHH = named(new QLabel(QStringLiteral("挂号号"), pnlPatient), "lblZYHGHH");
    edtZYHGHH = newLineEdit(pnlPatient, "edtZYHGHH");
    // Twelve characters is the longest patient number that can be typed. The validator rejects any
    // other character as it is typed.
    edtZYHGHH->setMaxLength(12);
    // Numbers are digits and letters, with "." in some hospitals' formats.
    edtZYHGHH->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z.]*")), edtZYHGHH));
    edtBRID00 = newLineEdit(pnlPatient, "edtBRID00", true);
    edtXM0000 = newLineEdit(pnlPatient, "edtXM0000", true);
    edtXB0000 = newLineEdit(pnlPatient, "edtXB0000", true);
    edtNL0000 = newLineEdit(pnlPatient, "edtNL0000", true);
    edtKSMC00 = newLineEdit(pnlPatient, "edtKSMC00", true);
    edtBQMC00 = newLineEdit(pnlPatient, "edtBQMC00", true);

    grid->addWidget(cmbMZZYBZ, 0, 0);
    grid->addWidget(lblZYHGHH, 0, 1);
    grid->addWidget(edtZYHGHH, 0, 2);
    addCaptioned(*grid, 0, 3, QStringLiteral("病人ID"), edtBRID00);
    addCaptioned(*grid, 0, 5, QStringLiteral("姓名"), edtXM0000);
    addCaptioned(*grid, 1, 0, QStringLiteral("性别"), edtXB0000);
    addCaptioned(*grid, 1, 2, QStringLiteral("年龄"), edtNL0000);
    // The department and ward fields span two columns so longer names fit.
    addCaptioned(*grid, 1, 4, QStringLiteral("所在科室"), edtKSMC00, 2);
    addCaptioned(*grid, 2, 0, QStringLiteral("所在病区"), edtBQMC00, 2);

    // The bed and blood-type fields share one panel so that FormShow can hide both with a single
    // setVisible.
    pnlBedBlood = named(new QWidget(pnlPatient), "pnlBedBlood");
    auto* bedBlood = new QHBoxLayout(pnlBedBlood);
    bedBlood->setContentsMargins(0, 0, 0, 0);
    edtCWH000 = newLineEdit(pnlBedBlood, "edtCWH000");
    edtCWH000->setMaxLength(10);
    edtXX0000 = newLineEdit(pnlBedBlood, "edtXX0000");
    edtXX0000->setMaxLength(10);
    bedBlood->addWidget(newCaption(pnlBedBlood, QStringLiteral("床位")));
    bedBlood->addWidget(edtCWH000);
    bedBlood->addWidget(newCaption(pnlBedBlood, QStringLiteral("血型")));
    bedBlood->addWidget(edtXX0000);
    grid->addWidget(pnlBedBlood, 2, 3, 1, 4);
    return pnlPatient;
}

// Builds the application fields. The body-part caption and combo sit beside the diagnosis so
// FormShow can hide them together. pnlSurgeon is a child of pnlApplication, so disabling
// pnlApplication in setEditMode disables the surgeon fields as well.
QWidget* TfrmSS_Sssq_Edit::buildApplicationPanel() {
    pnlApplication = named(new QWidget(pnlBaseFormContainer), "pnlApplication");
    auto* grid = new QGridLayout(pnlApplication);
    grid->setContentsMargins(2, 2, 2, 2);

    edtSQYS00 = named(new TInputEditBDE(pnlApplication), "edtSQYS00");
    chkJZBZ00 = named(new QCheckBox(QStringLiteral("急诊"), pnlApplication), "chkJZBZ00");
    edtBZ0000 = newLineEdit(pnlApplication, "edtBZ0000");
    edtSQBQSM = newLineEdit(pnlApplication, "edtSQBQSM");
    edtSQZD00 = named(new TInputEditBDE(pnlApplication), "edtSQZD00");
    cmbBWMC00 = named(new QComboBox(pnlApplication), "cmbBWMC00");
    edtYYSSRQ = newLineEdit(pnlApplication, "edtYYSSRQ");

    addCaptioned(*grid, 0, 0, QStringLiteral("申请医生"), edtSQYS00);
    grid->addWidget(chkJZBZ00, 0, 2);
    addCaptioned(*grid, 0, 3, QStringLiteral("手术日期及时间"), edtYYSSRQ);
    addCaptioned(*grid, 1, 0, QStringLiteral("备注/特殊用品"), edtBZ0000, 4);
    addCaptioned(*grid, 2, 0, QStringLiteral("术前病情"), edtSQBQSM, 4);
    auto* diagnosis = new QHBoxLayout;
    diagnosis->addWidget(edtSQZD00, 1);
    lblBWMC00 = named(newCaption(pnlApplication, QStringLiteral("部位")), "lblBWMC00");
    diagnosis->addWidget(lblBWMC00);
    diagnosis->addWidget(cmbBWMC00);
    addCaptioned(*grid, 3, 0, QStringLiteral("术前诊断"), diagnosis, 4);

    pnlSurgeon = named(new QWidget(pnlApplication), "pnlSurgeon");
    auto* surgeon = new QGridLayout(pnlSurgeon);
    surgeon->setContentsMargins(0, 0, 0, 0);
    edtSSYS00 = named(new TInputEditBDE(pnlSurgeon), "edtSSYS00");
    edtSSZSXM = newLineEdit(pnlSurgeon, "edtSSZSXM");
    edtSSZSSearch = named(new TInputEditBDE(pnlSurgeon), "edtSSZSSearch");
    edtMZMC00 = newLineEdit(pnlSurgeon, "edtMZMC00");
    edtMZSearch = named(new TInputEditBDE(pnlSurgeon), "edtMZSearch");
    edtBX0000 = newLineEdit(pnlSurgeon, "edtBX0000");
    // Blood volume is limited to whole numbers from 0 to 99999. For example, "1500" passes, while
    // "-5" or "100000" are not accepted.
    edtBX0000->setValidator(new QIntValidator(0, 99999, edtBX0000));
    edtYYX000 = named(new TInputEditBDE(pnlSurgeon), "edtYYX000");

    addCaptioned(*surgeon, 0, 0, QStringLiteral("手术医生"), edtSSYS00);
    addCaptioned(*surgeon, 0, 2, QStringLiteral("手术助手"), edtSSZSXM);
    addCaptioned(*surgeon, 1, 0, QStringLiteral("麻醉方法"), edtMZMC00);
    auto* blood = new QHBoxLayout;
    blood->addWidget(edtBX0000);
    blood->addWidget(newCaption(pnlSurgeon, QStringLiteral("ml")));
    blood->addWidget(newCaption(pnlSurgeon, QStringLiteral("感染")));
    blood->addWidget(edtYYX000, 1);
    addCaptioned(*surgeon, 1, 2, QStringLiteral("备血"), blood);
    grid->addWidget(pnlSurgeon, 4, 0, 1, 5);
    return pnlApplication;
}

// The column names SFZSMC and SSMC00 match the aliases produced by openItems' query. The search is
// attached to the SSMC00 cell, and edtSSMCSearch is taken from it, so that pointer depends on
// itemSearch. Enter moves to the next cell so rows can be filled from the keyboard.
void TfrmSS_Sssq_Edit::buildItemGrid() {
    grdItems = named(new platform::ui::DataGrid(pnlBaseFormContainer), "grdItems");
    // Typing z or 1 picks 主, f or 2 picks 副 (the initials of their pinyin).
    grdItems->setColumns({Column("SFZSMC", "主副手术", 70).withFixedPickList({"主", "副"}, {"z1", "f2"}),
                          Column("SSMC00", "手术名称", 260), Column("SL0000", "数量", 50),
                          Column("SSDJMC", "手术等级", 90)});
    grdItems->setEnterMovesToNextCell(true);
    itemSearch = new GridCellSearch(*grdItems, QStringLiteral("SSMC00"), QStringLiteral("edtSSMCSearch"));
    edtSSMCSearch = &itemSearch->search();
}

// The order of steps matters. buildItemGrid must run before grdItems is added to the right-hand
// column. The left panel is added first so it sits on the left. connectHandlers comes last because
// it needs every control. No data is loaded here; that waits for the first show.
TfrmSS_Sssq_Edit::TfrmSS_Sssq_Edit() {
    setWindowTitle(QStringLiteral("手术申请"));
    buildToolBar();

    auto* right = new QVBoxLayout;
    right->addWidget(buildPatientPanel());
    right->addWidget(buildApplicationPanel());
    buildItemGrid();
    right->addWidget(grdItems, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(buildLeftPanel());
    body->addLayout(right, 1);

    StatusBar1 = named(new QStatusBar(pnlBaseFormContainer), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);

    auto* root = new QVBoxLayout(pnlBaseFormContainer);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(ToolBar1);
    root->addLayout(body, 1);
    root->addWidget(StatusBar1);

    pmMain = named(new QMenu(this), "pmMain");
    N_SXSQ = pmMain->addAction(QStringLiteral("输血申请"));
    N_SXSQ->setObjectName(QStringLiteral("N_SXSQ"));
    // The custom policy makes right-clicks emit customContextMenuRequested, which connectHandlers
    // turns into pmMain's popup.
    pnlBaseFormContainer->setContextMenuPolicy(Qt::CustomContextMenu);

    connectHandlers();
}
