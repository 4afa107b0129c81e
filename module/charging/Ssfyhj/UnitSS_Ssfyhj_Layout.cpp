// Fee pricing's panels: the shared patient panel on the left, the new-order
// inputs and commands on top, the orders and their fee lines below.

#include "module/charging/Ssfyhj/UnitSS_Ssfyhj.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using platform::ui::GridColumnDef;
using platform::ui::named;
using platform::ui::newCaption;
using platform::ui::newComboBox;
using platform::ui::newDateEdit;
using platform::ui::newLineEdit;
using platform::ui::newPushButton;
using platform::ui::newRowGrid;
using platform::ui::readOnlyColumn;

// Steps run in this order: the patient panel, the two panels, the grid columns, and the handlers
// last. Grids must exist before defineGrids, and no handler should run while widgets are being
// built.
TfrmSS_SSFYHJ::TfrmSS_SSFYHJ() {
    setWindowTitle(QStringLiteral("手术费用划价"));
    QVBoxLayout* right = nullptr;
    // InFrameOf sets right to the layout of the area beside the patient panel. right is nullptr
    // until then and is used on the next lines.
    pnlPatient = TPricingPatientPanel::InFrameOf(*this, right);
    right->addWidget(buildOrderInputs());
    // Stretch 1 gives the order pages all height left over by the inputs panel.
    right->addWidget(buildOrderPages(), 1);
    defineGrids();
    connectHandlers();
}

QWidget* TfrmSS_SSFYHJ::buildOrderInputs() {
    auto* panel = named(new QWidget(pnlBaseFormContainer), "pnlOrderInputs");
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* inputs = new QHBoxLayout;
    cmbRequestingDepartment = newComboBox(panel, "cmbRequestingDepartment");
    // The department box stays at least eight characters wide even while it is empty.
    cmbRequestingDepartment->setMinimumContentsLength(8);
    edtDoctor = named(new TInputEditBDE(panel), "edtDoctor");
    // The coefficient allows 0.01 to 99, with two decimals, and starts at 1. The checks read its
    // text, and orderValues reads its value.
    spnCoefficient = named(new QDoubleSpinBox(panel), "spnCoefficient");
    spnCoefficient->setDecimals(2);
    spnCoefficient->setRange(0.01, 99);
    spnCoefficient->setValue(1);
    inputs->addWidget(newCaption(panel, QStringLiteral("申请科室")));
    inputs->addWidget(cmbRequestingDepartment);
    inputs->addWidget(newCaption(panel, QStringLiteral("开单医生")));
    // Stretch 1 gives the doctor box the spare width of the row.
    inputs->addWidget(edtDoctor, 1);
    inputs->addWidget(newCaption(panel, QStringLiteral("系数")));
    inputs->addWidget(spnCoefficient);
    rows->addLayout(inputs);

    auto* commands = new QHBoxLayout;
    btnTreatment = newPushButton(panel, "btnTreatment", QStringLiteral("诊疗"));
    btnNewOrders = newPushButton(panel, "btnNewOrders", QStringLiteral("新开"));
    btnMaterials = newPushButton(panel, "btnMaterials", QStringLiteral("材料"));
    btnSubOrder = newPushButton(panel, "btnSubOrder", QStringLiteral("新增子单"));
    btnChargeSheet = newPushButton(panel, "btnChargeSheet", QStringLiteral("增加收费单"));
    btnUseTemplate = newPushButton(panel, "btnUseTemplate", QStringLiteral("模板引用"));
    btnSaveTemplate = newPushButton(panel, "btnSaveTemplate", QStringLiteral("存为模板"));
    // Buttons appear left to right in this list's order.
    for (QPushButton* button :
         {btnTreatment, btnNewOrders, btnMaterials, btnSubOrder, btnChargeSheet, btnUseTemplate, btnSaveTemplate})
        commands->addWidget(button);
    // The stretch keeps the buttons packed at the left.
    commands->addStretch(1);
    rows->addLayout(commands);

    // This row holds the pathology label and medical record commands, which need a surgery but no
    // order.
    auto* outside = new QHBoxLayout;
    btnPathologyLabels = newPushButton(panel, "btnPathologyLabels", QStringLiteral("病理条码"));
    btnMedicalRecord = newPushButton(panel, "btnMedicalRecord", QStringLiteral("病历"));
    for (QPushButton* button : {btnPathologyLabels, btnMedicalRecord}) outside->addWidget(button);
    outside->addStretch(1);
    rows->addLayout(outside);
    return panel;
}

QWidget* TfrmSS_SSFYHJ::buildOrderPages() {
    pgcOrders = named(new QTabWidget(pnlBaseFormContainer), "pgcOrders");
    tsPricing = named(new QWidget(pgcOrders), "tsPricing");
    auto* rows = new QVBoxLayout(tsPricing);
    rows->setContentsMargins(2, 2, 2, 2);

    auto* orderBar = new QHBoxLayout;
    orderBar->addWidget(newCaption(tsPricing, QStringLiteral("医技单")));
    // loadOrders reads this box into withoutRefunds each time it builds the order list.
    chkExcludeRefunds = named(new QCheckBox(QStringLiteral("不含退费"), tsPricing), "chkExcludeRefunds");
    orderBar->addWidget(chkExcludeRefunds);
    orderBar->addStretch(1);
    btnDeleteOrders = newPushButton(tsPricing, "btnDeleteOrders", QStringLiteral("删除"));
    btnCharge = newPushButton(tsPricing, "btnCharge", QStringLiteral("扣费执行"));
    // orderChanged replaces this caption from the focused order's state, and btnRefundClick
    // compares it to choose between request and withdrawal.
    btnRefund = newPushButton(tsPricing, "btnRefund", QStringLiteral("退费申请"));
    btnConfirmRefund = newPushButton(tsPricing, "btnConfirmRefund", QStringLiteral("退费确认"));
    for (QPushButton* button : {btnDeleteOrders, btnCharge, btnRefund, btnConfirmRefund}) orderBar->addWidget(button);
    rows->addLayout(orderBar);
    grdOrders = newRowGrid(tsPricing, "grdOrders");
    // Extended selection lets selectedOrders return several rows for delete, charge and refund.
    grdOrders->setSelectionMode(QAbstractItemView::ExtendedSelection);
    rows->addWidget(grdOrders, 1);

    auto* lineBar = new QHBoxLayout;
    lineBar->addWidget(newCaption(tsPricing, QStringLiteral("收费明细")));
    lineBar->addStretch(1);
    btnSaveLines = newPushButton(tsPricing, "btnSaveLines", QStringLiteral("保存"));
    btnCancelLines = newPushButton(tsPricing, "btnCancelLines", QStringLiteral("取消"));
    btnDeleteLines = newPushButton(tsPricing, "btnDeleteLines", QStringLiteral("删除"));
    btnLineRefund = newPushButton(tsPricing, "btnLineRefund", QStringLiteral("子单退费申请"));
    for (QPushButton* button : {btnSaveLines, btnCancelLines, btnDeleteLines, btnLineRefund})
        lineBar->addWidget(button);
    rows->addLayout(lineBar);
    grdLines = newRowGrid(tsPricing, "grdLines");
    // Several selected lines can be deleted at once. btnDeleteLinesClick falls back to the current
    // line when none is selected.
    grdLines->setSelectionMode(QAbstractItemView::ExtendedSelection);
    rows->addWidget(grdLines, 1);
    // The pricing page is added first, so it is the page shown at start.
    pgcOrders->addTab(tsPricing, QStringLiteral("划价"));

    tsExecution = named(new QWidget(pgcOrders), "tsExecution");
    auto* execution = new QVBoxLayout(tsExecution);
    execution->setContentsMargins(2, 2, 2, 2);
    auto* executeBar = new QHBoxLayout;
    executeBar->addWidget(newCaption(tsExecution, QStringLiteral("已收费未执行的医技单")));
    executeBar->addStretch(1);
    btnExecute = newPushButton(tsExecution, "btnExecute", QStringLiteral("执行"));
    executeBar->addWidget(btnExecute);
    execution->addLayout(executeBar);
    grdExecution = newRowGrid(tsExecution, "grdExecution");
    // The execution page is read-only as a whole. Its rows are only chosen for btnExecute, several
    // at a time.
    grdExecution->setReadOnly(true);
    grdExecution->setSelectionMode(QAbstractItemView::ExtendedSelection);
    execution->addWidget(grdExecution, 1);
    pgcOrders->addTab(tsExecution, QStringLiteral("项目执行"));
    return pgcOrders;
}

void TfrmSS_SSFYHJ::defineGrids() {
    // SFZF00 is the only editable column. Its values "1" and "0" are what selfPayEdited reads back
    // from the dataset and passes to SetSelfPay.
    grdOrders->setColumns({
        readOnlyColumn({"YJDJH0", QStringLiteral("医技单号"), 80}),
        readOnlyColumn({"ZLXMJC", QStringLiteral("诊疗项目"), 150}),
        readOnlyColumn({"SL0000", QStringLiteral("数量"), 48}),
        readOnlyColumn({"ZXSL00", QStringLiteral("执行数"), 48}),
        readOnlyColumn({"CXSL00", QStringLiteral("退费数"), 48}),
        readOnlyColumn({"ZT0000", QStringLiteral("状态"), 64}),
        readOnlyColumn({"ZJE000", QStringLiteral("金额"), 70}),
        {"SFZF00", QStringLiteral("自费"), 40, true, -1, {QStringLiteral("1"), QStringLiteral("0")}, false, {}, true},
        readOnlyColumn({"YJKSMC", QStringLiteral("执行科室"), 80}),
        readOnlyColumn({"KDKSMC", QStringLiteral("开单科室"), 80}),
        readOnlyColumn({"KDYSXM", QStringLiteral("开单医生"), 64}),
        readOnlyColumn({"KDRQ00", QStringLiteral("开单日期"), 70}),
        readOnlyColumn({"KDSJ00", QStringLiteral("开单时间"), 60}),
        readOnlyColumn({"LRRYXM", QStringLiteral("录入人"), 60}),
        readOnlyColumn({"BQZY00", QStringLiteral("检查目的"), 100}),
        readOnlyColumn({"BWMC00", QStringLiteral("部位"), 80}),
        readOnlyColumn({"CXDJH0", QStringLiteral("冲销单号"), 80}),
        readOnlyColumn({"SFDJH0", QStringLiteral("收费单号"), 80}),
    });
    // The editable columns are JJJE00, SFCS00, SFXS00 and BCCXSL. btnSaveLinesClick reads the
    // first three as price, count and coefficient, and btnLineRefundClick reads BCCXSL as the
    // amount entered.
    QList<GridColumnDef> lines = {
        readOnlyColumn({"XH0000", QStringLiteral("序号"), 36}),
        readOnlyColumn({"SFXMMC", QStringLiteral("收费项目"), 150}),
        readOnlyColumn({"SFXMDW", QStringLiteral("单位"), 40}),
        {"JJJE00", QStringLiteral("单价"), 64},
        {"SFCS00", QStringLiteral("倍数"), 48},
        {"SFXS00", QStringLiteral("系数"), 48},
        readOnlyColumn({"ZJE000", QStringLiteral("金额"), 70}),
        readOnlyColumn({"ZFJE00", QStringLiteral("自费金额"), 70}),
        readOnlyColumn({"YBBZ00", QStringLiteral("医保"), 36}),
        readOnlyColumn({"CXSL00", QStringLiteral("已退数"), 48}),
        {"BCCXSL", QStringLiteral("申退数"), 48},
        readOnlyColumn({"GJBM00", QStringLiteral("物价编码"), 80}),
        readOnlyColumn({"BKEH83", QStringLiteral("国家医保编码"), 100}),
        readOnlyColumn({"GJBZMC", QStringLiteral("国家医保名称"), 100}),
        readOnlyColumn({"WZTXM0", QStringLiteral("产品条码"), 90}),
        readOnlyColumn({"PCTXM0", QStringLiteral("批次条码"), 90}),
        readOnlyColumn({"GHDWMC", QStringLiteral("供货单位"), 90}),
        readOnlyColumn({"WZGGXH", QStringLiteral("规格型号"), 90}),
        readOnlyColumn({"HCDBMC", QStringLiteral("打包"), 80}),
        readOnlyColumn({"YPSXRQ", QStringLiteral("失效日期"), 70}),
        readOnlyColumn({"SJKCSL", QStringLiteral("库存"), 48}),
    };
    grdLines->setColumns(lines);
    // These columns are not wrapped in readOnlyColumn. The grid's setReadOnly makes them all
    // read-only.
    grdExecution->setColumns({
        {"YJDJH0", QStringLiteral("医技单号"), 80},
        {"ZLXMJC", QStringLiteral("诊疗项目"), 150},
        {"SL0000", QStringLiteral("数量"), 48},
        {"ZJE000", QStringLiteral("金额"), 70},
        {"ZT0000", QStringLiteral("状态"), 64},
        {"KDYSXM", QStringLiteral("开单医生"), 64},
    });
}
