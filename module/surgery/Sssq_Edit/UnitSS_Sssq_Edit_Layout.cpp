// The controls of the application form and where they sit.

#include "module/surgery/Sssq_Edit/UnitSS_Sssq_Edit.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QIntValidator>
#include <QRegularExpressionValidator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

template <class Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit* lineEdit(QWidget* parent, const char* name, bool readOnly = false) {
    auto* edit = named(new QLineEdit(parent), name);
    edit->setReadOnly(readOnly);
    return edit;
}

QLabel* caption(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

}  // namespace

void TfrmSS_Sssq_Edit::buildToolBar() {
    ToolBar1 = named(new QToolBar(pnlBaseFormContainer), "ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto add = [this](const char* name, const QString& text) {
        QAction* action = ToolBar1->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    TBtnReadCard = add("TBtnReadCard", QStringLiteral("读卡(&K)"));
    TBtnApply = add("TBtnApply", QStringLiteral("申请(&A)"));
    TBtnReapply = add("TBtnReapply", QStringLiteral("重新申请"));
    TBtnModify = add("TBtnModify", QStringLiteral("修改(&E)"));
    TBtnDelete = add("TBtnDelete", QStringLiteral("删主单(&D)"));
    TBtnDeleteItem = add("TBtnDeleteItem", QStringLiteral("删明细(&Z)"));
    TBtnRefresh = add("TBtnRefresh", QStringLiteral("刷新(&R)"));
    ToolBar1->addSeparator();
    TBtnSave = add("TBtnSave", QStringLiteral("保存(&S)"));
    TBtnCancel = add("TBtnCancel", QStringLiteral("取消(&C)"));
    ToolBar1->addSeparator();
    TBtnExit = add("TBtnExit", QStringLiteral("退出(&X)"));
}

QWidget* TfrmSS_Sssq_Edit::buildLeftPanel() {
    pnlLeft = named(new QWidget(pnlBaseFormContainer), "pnlLeft");
    pnlLeft->setFixedWidth(290);
    auto* column = new QVBoxLayout(pnlLeft);
    column->setContentsMargins(0, 0, 0, 0);

    pnlDate = named(new QWidget(pnlLeft), "pnlDate");
    auto* dates = new QGridLayout(pnlDate);
    dates->setContentsMargins(2, 2, 2, 2);
    dtpFrom = named(new QDateEdit(pnlDate), "dtpFrom");
    dtpTo = named(new QDateEdit(pnlDate), "dtpTo");
    for (QDateEdit* edit : {dtpFrom, dtpTo}) {
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
    }
    dates->addWidget(caption(pnlDate, QStringLiteral("时间：")), 0, 0);
    dates->addWidget(dtpFrom, 0, 1);
    dates->addWidget(caption(pnlDate, QStringLiteral("至")), 1, 0, Qt::AlignRight);
    dates->addWidget(dtpTo, 1, 1);
    column->addWidget(pnlDate);

    auto* buttons = new QHBoxLayout;
    btnZY = named(new QPushButton(QStringLiteral("在院"), pnlLeft), "btnZY");
    btnReadCard = named(new QPushButton(QStringLiteral("读卡(&K)"), pnlLeft), "btnReadCard");
    for (QPushButton* button : {btnZY, btnReadCard}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);

    pgcList = named(new QStackedWidget(pnlLeft), "pgcList");
    grdList = named(new platform::ui::DataGrid(pgcList), "grdList");
    grdList->setColumns({{QStringLiteral("SSDH00"), QStringLiteral("单号"), 60, true, -1, {}, true, QStringLiteral("colSSDH00")},
                         {QStringLiteral("XM0000"), QStringLiteral("姓名"), 70, true, -1, {}, true, QStringLiteral("colXM0000")},
                         {QStringLiteral("BRXZ00"), QStringLiteral("住院号/挂号号"), 130, true, -1, {}, true,
                          QStringLiteral("colBRXZ00")}});
    grdRegistrations = named(new platform::ui::DataGrid(pgcList), "grdRegistrations");
    grdRegistrations->setColumns(
        {{QStringLiteral("GHH000"), QStringLiteral("挂号号"), 90, true, -1, {}, true, QStringLiteral("colGHH000")},
         {QStringLiteral("XM0000"), QStringLiteral("姓名"), 70, true, -1, {}, true, QStringLiteral("colGHXM0000")},
         {QStringLiteral("GHRQ00"), QStringLiteral("挂号日期"), 80, true, -1, {}, true, QStringLiteral("colGHRQ00")}});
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

    cmbMZZYBZ = named(new QComboBox(pnlPatient), "cmbMZZYBZ");
    cmbMZZYBZ->addItem(QStringLiteral("门诊"), QStringLiteral("0"));
    cmbMZZYBZ->addItem(QStringLiteral("住院"), QStringLiteral("1"));
    lblZYHGHH = named(new QLabel(QStringLiteral("挂号号"), pnlPatient), "lblZYHGHH");
    edtZYHGHH = lineEdit(pnlPatient, "edtZYHGHH");
    edtZYHGHH->setMaxLength(12);
    // Numbers are digits and letters, with "." in some hospitals' formats.
    edtZYHGHH->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z.]*")), edtZYHGHH));
    edtBRID00 = lineEdit(pnlPatient, "edtBRID00", true);
    edtXM0000 = lineEdit(pnlPatient, "edtXM0000", true);
    edtXB0000 = lineEdit(pnlPatient, "edtXB0000", true);
    edtNL0000 = lineEdit(pnlPatient, "edtNL0000", true);
    edtKSMC00 = lineEdit(pnlPatient, "edtKSMC00", true);
    edtBQMC00 = lineEdit(pnlPatient, "edtBQMC00", true);

    grid->addWidget(cmbMZZYBZ, 0, 0);
    grid->addWidget(lblZYHGHH, 0, 1);
    grid->addWidget(edtZYHGHH, 0, 2);
    grid->addWidget(caption(pnlPatient, QStringLiteral("病人ID")), 0, 3);
    grid->addWidget(edtBRID00, 0, 4);
    grid->addWidget(caption(pnlPatient, QStringLiteral("姓名")), 0, 5);
    grid->addWidget(edtXM0000, 0, 6);
    grid->addWidget(caption(pnlPatient, QStringLiteral("性别")), 1, 0);
    grid->addWidget(edtXB0000, 1, 1);
    grid->addWidget(caption(pnlPatient, QStringLiteral("年龄")), 1, 2);
    grid->addWidget(edtNL0000, 1, 3);
    grid->addWidget(caption(pnlPatient, QStringLiteral("所在科室")), 1, 4);
    grid->addWidget(edtKSMC00, 1, 5, 1, 2);
    grid->addWidget(caption(pnlPatient, QStringLiteral("所在病区")), 2, 0);
    grid->addWidget(edtBQMC00, 2, 1, 1, 2);

    pnlBedBlood = named(new QWidget(pnlPatient), "pnlBedBlood");
    auto* bedBlood = new QHBoxLayout(pnlBedBlood);
    bedBlood->setContentsMargins(0, 0, 0, 0);
    edtCWH000 = lineEdit(pnlBedBlood, "edtCWH000");
    edtCWH000->setMaxLength(10);
    edtXX0000 = lineEdit(pnlBedBlood, "edtXX0000");
    edtXX0000->setMaxLength(10);
    bedBlood->addWidget(caption(pnlBedBlood, QStringLiteral("床位")));
    bedBlood->addWidget(edtCWH000);
    bedBlood->addWidget(caption(pnlBedBlood, QStringLiteral("血型")));
    bedBlood->addWidget(edtXX0000);
    grid->addWidget(pnlBedBlood, 2, 3, 1, 4);
    return pnlPatient;
}

QWidget* TfrmSS_Sssq_Edit::buildApplicationPanel() {
    pnlApplication = named(new QWidget(pnlBaseFormContainer), "pnlApplication");
    auto* grid = new QGridLayout(pnlApplication);
    grid->setContentsMargins(2, 2, 2, 2);

    edtSQYS00 = named(new TInputEditBDE(pnlApplication), "edtSQYS00");
    chkJZBZ00 = named(new QCheckBox(QStringLiteral("急诊"), pnlApplication), "chkJZBZ00");
    edtBZ0000 = lineEdit(pnlApplication, "edtBZ0000");
    edtSQBQSM = lineEdit(pnlApplication, "edtSQBQSM");
    edtSQZD00 = named(new TInputEditBDE(pnlApplication), "edtSQZD00");
    cmbBWMC00 = named(new QComboBox(pnlApplication), "cmbBWMC00");
    edtYYSSRQ = lineEdit(pnlApplication, "edtYYSSRQ");

    grid->addWidget(caption(pnlApplication, QStringLiteral("申请医生")), 0, 0);
    grid->addWidget(edtSQYS00, 0, 1);
    grid->addWidget(chkJZBZ00, 0, 2);
    grid->addWidget(caption(pnlApplication, QStringLiteral("手术日期及时间")), 0, 3);
    grid->addWidget(edtYYSSRQ, 0, 4);
    grid->addWidget(caption(pnlApplication, QStringLiteral("备注/特殊用品")), 1, 0);
    grid->addWidget(edtBZ0000, 1, 1, 1, 4);
    grid->addWidget(caption(pnlApplication, QStringLiteral("术前病情")), 2, 0);
    grid->addWidget(edtSQBQSM, 2, 1, 1, 4);
    grid->addWidget(caption(pnlApplication, QStringLiteral("术前诊断")), 3, 0);
    auto* diagnosis = new QHBoxLayout;
    diagnosis->addWidget(edtSQZD00, 1);
    lblBWMC00 = named(caption(pnlApplication, QStringLiteral("部位")), "lblBWMC00");
    diagnosis->addWidget(lblBWMC00);
    diagnosis->addWidget(cmbBWMC00);
    grid->addLayout(diagnosis, 3, 1, 1, 4);

    pnlSurgeon = named(new QWidget(pnlApplication), "pnlSurgeon");
    auto* surgeon = new QGridLayout(pnlSurgeon);
    surgeon->setContentsMargins(0, 0, 0, 0);
    edtSSYS00 = named(new TInputEditBDE(pnlSurgeon), "edtSSYS00");
    edtSSZSXM = lineEdit(pnlSurgeon, "edtSSZSXM");
    edtSSZSSearch = named(new TInputEditBDE(pnlSurgeon), "edtSSZSSearch");
    edtMZMC00 = lineEdit(pnlSurgeon, "edtMZMC00");
    edtMZSearch = named(new TInputEditBDE(pnlSurgeon), "edtMZSearch");
    edtBX0000 = lineEdit(pnlSurgeon, "edtBX0000");
    edtBX0000->setValidator(new QIntValidator(0, 99999, edtBX0000));
    edtYYX000 = named(new TInputEditBDE(pnlSurgeon), "edtYYX000");
    // The list fields are edited only through their search boxes, which
    // open over them when the user types.
    for (QLineEdit* search : {static_cast<QLineEdit*>(edtSSZSSearch), static_cast<QLineEdit*>(edtMZSearch)})
        search->hide();

    surgeon->addWidget(caption(pnlSurgeon, QStringLiteral("手术医生")), 0, 0);
    surgeon->addWidget(edtSSYS00, 0, 1);
    surgeon->addWidget(caption(pnlSurgeon, QStringLiteral("手术助手")), 0, 2);
    surgeon->addWidget(edtSSZSXM, 0, 3);
    surgeon->addWidget(caption(pnlSurgeon, QStringLiteral("麻醉方法")), 1, 0);
    surgeon->addWidget(edtMZMC00, 1, 1);
    surgeon->addWidget(caption(pnlSurgeon, QStringLiteral("备血")), 1, 2);
    auto* blood = new QHBoxLayout;
    blood->addWidget(edtBX0000);
    blood->addWidget(caption(pnlSurgeon, QStringLiteral("ml")));
    blood->addWidget(caption(pnlSurgeon, QStringLiteral("感染")));
    blood->addWidget(edtYYX000, 1);
    surgeon->addLayout(blood, 1, 3);
    grid->addWidget(pnlSurgeon, 4, 0, 1, 5);
    return pnlApplication;
}

TfrmSS_Sssq_Edit::TfrmSS_Sssq_Edit() {
    setWindowTitle(QStringLiteral("手术申请"));
    buildToolBar();

    auto* right = new QVBoxLayout;
    right->addWidget(buildPatientPanel());
    right->addWidget(buildApplicationPanel());
    grdItems = named(new platform::ui::DataGrid(pnlBaseFormContainer), "grdItems");
    grdItems->setColumns(
        {{QStringLiteral("SFZSMC"), QStringLiteral("主副手术"), 70, true, -1, {QStringLiteral("主"), QStringLiteral("副")}, false,
          QStringLiteral("colSFZSMC")},
         {QStringLiteral("SSMC00"), QStringLiteral("手术名称"), 260, true, -1, {}, false, QStringLiteral("colSSMC00")},
         {QStringLiteral("SL0000"), QStringLiteral("数量"), 50, true, -1, {}, false, QStringLiteral("colSL0000")},
         {QStringLiteral("SSDJMC"), QStringLiteral("手术等级"), 90, true, -1, {}, false, QStringLiteral("colSSDJMC")}});
    right->addWidget(grdItems, 1);
    edtSSMCSearch = named(new TInputEditBDE(grdItems->viewport()), "edtSSMCSearch");
    edtSSMCSearch->hide();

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
    pnlBaseFormContainer->setContextMenuPolicy(Qt::CustomContextMenu);

    connectHandlers();
}
