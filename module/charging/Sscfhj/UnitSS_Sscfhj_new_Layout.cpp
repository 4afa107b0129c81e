// Prescription pricing's panels: the shared patient panel on the left; the
// prescription header on top; the prescriptions with the buttons of the
// focused one's state and its lines, and the order view, below.

#include "module/charging/Sscfhj/UnitSS_Sscfhj_new.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/GridCellSearch.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using platform::ui::GridColumnDef;
using platform::ui::named;
using platform::ui::newCaption;
using platform::ui::newComboBox;
using platform::ui::newLineEdit;
using platform::ui::newPushButton;
using platform::ui::newRowGrid;
using platform::ui::readOnlyColumn;

namespace {

// Takes the column by value and returns the copy with its pick list set and pickOnly on, so the
// cell accepts only those texts; the frequency and usage columns pass an empty list here.
GridColumnDef picked(GridColumnDef column, const QStringList& texts) {
    column.pickList = texts;
    column.pickOnly = true;
    return column;
}

}  // namespace

// The patient panel is built first because InFrameOf sets right, the layout beside it. right is
// null before that call, and every later step adds to it. Both pages are built before defineGrids,
// which sets columns on the grids they create. connectHandlers runs last, once all widgets exist.
TfrmSS_Sscfhj_new::TfrmSS_Sscfhj_new() {
    setWindowTitle(QStringLiteral("手术用处方划价"));
    // Stays null until InFrameOf fills it; the lines below dereference it.
    QVBoxLayout* right = nullptr;
    pnlPatient = TPricingPatientPanel::InFrameOf(*this, right);
    right->addWidget(buildHeader());
    // The tab widget is parented to the widget that owns the right-hand layout, so it lives in the
    // same frame as the header.
    pgcPrescriptions = named(new QTabWidget(right->parentWidget()), "pgcPrescriptions");
    pgcPrescriptions->addTab(buildPrescriptionPage(), QStringLiteral("处方划价"));
    pgcPrescriptions->addTab(buildOrderPage(), QStringLiteral("医嘱查询"));
    // Stretch factor 1 gives the tabs all spare height, while the header keeps its natural size.
    right->addWidget(pgcPrescriptions, 1);
    defineGrids();
    connectHandlers();
}

// Builds the header's two rows with zero margins; showHeaderOf later fills these widgets from the
// focused prescription, and surgeryChanged fills the doctor and diagnosis for a new surgery.
QWidget* TfrmSS_Sscfhj_new::buildHeader() {
    auto* panel = named(new QWidget(pnlBaseFormContainer), "pnlHeader");
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* first = new QHBoxLayout;
    cmbPharmacy = newComboBox(panel, "cmbPharmacy");
    // The box stays wide enough for eight characters whatever its items are.
    cmbPharmacy->setMinimumContentsLength(8);
    cmbDrugCategory = newComboBox(panel, "cmbDrugCategory");
    edtDoctor = named(new TInputEditBDE(panel), "edtDoctor");
    chkOwnStock = named(new QCheckBox(QStringLiteral("科室领药"), panel), "chkOwnStock");
    first->addWidget(newCaption(panel, QStringLiteral("药房")));
    first->addWidget(cmbPharmacy);
    first->addWidget(newCaption(panel, QStringLiteral("药品类别")));
    first->addWidget(cmbDrugCategory);
    first->addWidget(newCaption(panel, QStringLiteral("开单医生")));
    // Stretch 1 gives the doctor field the row's spare width.
    first->addWidget(edtDoctor, 1);
    first->addWidget(chkOwnStock);
    rows->addLayout(first);

    auto* second = new QHBoxLayout;
    edtDiagnosis = named(new TInputEditBDE(panel), "edtDiagnosis");
    edtHerbalDoses = newLineEdit(panel, "edtHerbalDoses");
    edtDecoctions = newLineEdit(panel, "edtDecoctions");
    // Both count fields are capped at 48 wide; the cast gives the braced list one element type so
    // the loop can iterate it.
    for (QLineEdit* edit : {static_cast<QLineEdit*>(edtHerbalDoses), edtDecoctions}) edit->setMaximumWidth(48);
    btnNewPrescription = newPushButton(panel, "btnNewPrescription", QStringLiteral("新嘱"));
    btnCopy = newPushButton(panel, "btnCopy", QStringLiteral("复制处方"));
    second->addWidget(newCaption(panel, QStringLiteral("诊断")));
    second->addWidget(edtDiagnosis, 1);
    second->addWidget(newCaption(panel, QStringLiteral("中药贴数")));
    second->addWidget(edtHerbalDoses);
    second->addWidget(newCaption(panel, QStringLiteral("代煎数")));
    second->addWidget(edtDecoctions);
    second->addWidget(btnNewPrescription);
    second->addWidget(btnCopy);
    rows->addLayout(second);
    return panel;
}

// Every button is created here, but showButtons decides which are visible and rewrites the text of
// several, so the captions set here are only the starting ones.
QWidget* TfrmSS_Sscfhj_new::buildPrescriptionPage() {
    tsPrescriptions = named(new QWidget(pnlBaseFormContainer), "tsPrescriptions");
    auto* rows = new QVBoxLayout(tsPrescriptions);
    rows->setContentsMargins(2, 2, 2, 2);
    auto* listBar = new QHBoxLayout;
    listBar->addWidget(newCaption(tsPrescriptions, QStringLiteral("处方")));
    // The stretch pushes the buttons to the right edge, where they appear in the order of the list
    // below.
    listBar->addStretch(1);
    btnDeletePrescription = newPushButton(tsPrescriptions, "btnDeletePrescription", QStringLiteral("删除处方"));
    btnSubmit = newPushButton(tsPrescriptions, "btnSubmit", QStringLiteral("提交药房"));
    btnTakeBack = newPushButton(tsPrescriptions, "btnTakeBack", QStringLiteral("取回"));
    btnCharge = newPushButton(tsPrescriptions, "btnCharge", QStringLiteral("扣费"));
    btnRefund = newPushButton(tsPrescriptions, "btnRefund", QStringLiteral("退费申请"));
    btnReturn = newPushButton(tsPrescriptions, "btnReturn", QStringLiteral("退药申请"));
    btnConfirmRefund = newPushButton(tsPrescriptions, "btnConfirmRefund", QStringLiteral("退费确认"));
    btnNarcoticSheet = newPushButton(tsPrescriptions, "btnNarcoticSheet", QStringLiteral("麻精打印"));
    btnRemainder = newPushButton(tsPrescriptions, "btnRemainder", QStringLiteral("残余量打印"));
    for (QPushButton* button : {btnDeletePrescription, btnSubmit, btnTakeBack, btnCharge, btnRefund, btnReturn,
                                btnConfirmRefund, btnNarcoticSheet, btnRemainder})
        listBar->addWidget(button);
    rows->addLayout(listBar);
    grdPrescriptions = newRowGrid(tsPrescriptions, "grdPrescriptions");
    // The prescription list is only for choosing; lines are edited in grdLines.
    grdPrescriptions->setReadOnly(true);
    rows->addWidget(grdPrescriptions, 1);

    auto* lineBar = new QHBoxLayout;
    lineBar->addWidget(newCaption(tsPrescriptions, QStringLiteral("药品明细")));
    lineBar->addStretch(1);
    btnAddDrug = newPushButton(tsPrescriptions, "btnAddDrug", QStringLiteral("增加药品"));
    btnDeleteDrug = newPushButton(tsPrescriptions, "btnDeleteDrug", QStringLiteral("删除药品"));
    // The ampersand makes Alt+S the shortcut; showButtons matches this exact caption, ampersand
    // included, so the two must stay equal.
    btnSave = newPushButton(tsPrescriptions, "btnSave", QStringLiteral("保存(&S)"));
    btnCancel = newPushButton(tsPrescriptions, "btnCancel", QStringLiteral("取消"));
    // Same caption as btnReturn, but showButtons shows this one only in returnable states when not
    // editing.
    btnLineReturn = newPushButton(tsPrescriptions, "btnLineReturn", QStringLiteral("退药申请"));
    for (QPushButton* button : {btnAddDrug, btnDeleteDrug, btnSave, btnCancel, btnLineReturn})
        lineBar->addWidget(button);
    rows->addLayout(lineBar);
    grdLines = newRowGrid(tsPrescriptions, "grdLines");
    // Several lines can be selected at once.
    grdLines->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Enter moves to the next cell, so a line can be typed field by field from the keyboard.
    grdLines->setEnterMovesToNextCell(true);
    // Stretch 2 against the list's 1 gives the lines two thirds of the spare height.
    rows->addWidget(grdLines, 2);
    return tsPrescriptions;
}

// The order view puts kind filters and a void button above a read-only grid; defineGrids sets the
// grid's columns.
QWidget* TfrmSS_Sscfhj_new::buildOrderPage() {
    tsOrders = named(new QWidget(pnlBaseFormContainer), "tsOrders");
    auto* rows = new QVBoxLayout(tsOrders);
    rows->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QHBoxLayout;
    chkTemporary = named(new QCheckBox(QStringLiteral("临时"), tsOrders), "chkTemporary");
    chkLongTerm = named(new QCheckBox(QStringLiteral("长期"), tsOrders), "chkLongTerm");
    chkSurgery = named(new QCheckBox(QStringLiteral("手术"), tsOrders), "chkSurgery");
    chkAnaesthesia = named(new QCheckBox(QStringLiteral("麻醉"), tsOrders), "chkAnaesthesia");
    chkTakeHome = named(new QCheckBox(QStringLiteral("出院带药"), tsOrders), "chkTakeHome");
    // Temporary, long-term, surgery and anaesthesia orders start checked; take-home stays
    // unchecked.
    for (QCheckBox* box : {chkTemporary, chkLongTerm, chkSurgery, chkAnaesthesia}) box->setChecked(true);
    for (QCheckBox* box : {chkTemporary, chkLongTerm, chkSurgery, chkAnaesthesia, chkTakeHome}) bar->addWidget(box);
    bar->addStretch(1);
    btnVoid = newPushButton(tsOrders, "btnVoid", QStringLiteral("作废"));
    bar->addWidget(btnVoid);
    rows->addLayout(bar);
    grdOrders = newRowGrid(tsOrders, "grdOrders");
    grdOrders->setReadOnly(true);
    // Read-only, yet several orders can be selected together.
    grdOrders->setSelectionMode(QAbstractItemView::ExtendedSelection);
    rows->addWidget(grdOrders, 1);
    return tsOrders;
}

// Each entry gives the data field, the caption and the column width.
void TfrmSS_Sscfhj_new::defineGrids() {
    grdPrescriptions->setColumns({
        {"CFH000", QStringLiteral("处方号"), 80},
        {"ZTMC00", QStringLiteral("状态"), 64},
        {"YFBMMC", QStringLiteral("药房"), 80},
        {"YPLBMC", QStringLiteral("类别"), 56},
        {"KDYSXM", QStringLiteral("开单医生"), 64},
        {"HJJE00", QStringLiteral("金额"), 70},
        {"ZFJE00", QStringLiteral("自费金额"), 70},
        {"SRRQ00", QStringLiteral("录入日期"), 70},
        {"SRSJ00", QStringLiteral("录入时间"), 60},
        {"CZYXM0", QStringLiteral("操作员"), 60},
        {"ZYTS00", QStringLiteral("贴数"), 40},
        {"ZYDJS0", QStringLiteral("代煎数"), 48},
        {"CXBZ00", QStringLiteral("冲销"), 36},
        {"YEXM00", QStringLiteral("婴儿"), 56},
    });
    // Pick values shared by the own-drug and supplementary-entry flags; the self-pay column uses Y
    // and N instead.
    const QStringList flags = {QStringLiteral("1"), QStringLiteral("0")};
    // Plain entries are editable whenever showButtons leaves the grid writable, readOnlyColumn
    // entries never are, and picked entries take only a listed value.
    grdLines->setColumns({
        {"ZB0000", QStringLiteral("组"), 32},
        readOnlyColumn({"YPNM00", QStringLiteral("药品编号"), 64}),
        {"YPMC00", QStringLiteral("药品名称"), 160},
        readOnlyColumn({"YPGG00", QStringLiteral("规格"), 80}),
        {"CSL000", QStringLiteral("剂量"), 48},
        readOnlyColumn({"JLDW00", QStringLiteral("剂量单位"), 48}),
        picked({"PCMC00", QStringLiteral("频次"), 56}, {}),
        picked({"YPYFMC", QStringLiteral("用法"), 72}, {}),
        {"XMYFMC", QStringLiteral("详细用法"), 72},
        {"YYSJ00", QStringLiteral("用药时间"), 56},
        readOnlyColumn({"YYSJDW", QStringLiteral("时间单位"), 48}),
        {"YPZSL0", QStringLiteral("领药量"), 56},
        readOnlyColumn({"CFDW00", QStringLiteral("单位"), 40}),
        {"YFSMMC", QStringLiteral("用法说明"), 72},
        {"BZ0000", QStringLiteral("备注"), 80},
        readOnlyColumn({"PSMC00", QStringLiteral("皮试"), 48}),
        readOnlyColumn({"YBLBMC", QStringLiteral("医保类别"), 56}),
        readOnlyColumn({"ZFBL00", QStringLiteral("自付比例"), 56}),
        readOnlyColumn({"GJBZBM", QStringLiteral("国家医保编码"), 100}),
        readOnlyColumn({"GJBZMC", QStringLiteral("国家医保名称"), 100}),
        {"BCCXSL", QStringLiteral("申退数量"), 56},
        readOnlyColumn({"JLDJ00", QStringLiteral("剂量单价"), 64}),
        readOnlyColumn({"LSDJ00", QStringLiteral("单价"), 64}),
        readOnlyColumn({"JE0000", QStringLiteral("金额"), 70}),
        picked({"ZFFSBZ", QStringLiteral("自费"), 40}, {QStringLiteral("Y"), QStringLiteral("N")}),
        picked({"ZBYBZ0", QStringLiteral("自备药"), 48}, flags),
        picked({"BLBZ00", QStringLiteral("补录"), 40}, flags),
    });
    // Inpatient orders (VW_SS_BRSYYZ) and outpatient ones (VW_SS_MZBRYZ)
    // share the grid; a column the other view lacks stays empty.
    grdOrders->setColumns({
        {"YZID00", QStringLiteral("医嘱号"), 70},
        {"YZLXMC", QStringLiteral("类型"), 48},
        {"YZZTMC", QStringLiteral("状态"), 56},
        {"YZXX00", QStringLiteral("医嘱内容"), 220},
        {"SL0000", QStringLiteral("数量"), 48},
        {"DW0000", QStringLiteral("单位"), 40},
        {"KDRQ00", QStringLiteral("开单日期"), 70},
        {"KDYSXM", QStringLiteral("开单医生"), 64},
        {"SSZTMC", QStringLiteral("手术状态"), 60},
    });
}
