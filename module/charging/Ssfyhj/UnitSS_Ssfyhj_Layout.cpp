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
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

using platform::ui::GridColumnDef;
using platform::ui::named;
using platform::ui::newCaption;
using platform::ui::newComboBox;
using platform::ui::newDateEdit;
using platform::ui::newLineEdit;

namespace {

QPushButton* newButton(QWidget* parent, const char* name, const QString& caption) {
    return named(new QPushButton(caption, parent), QString::fromLatin1(name));
}

platform::ui::DataGrid* newGrid(QWidget* parent, const char* name) {
    auto* grid = named(new platform::ui::DataGrid(parent), QString::fromLatin1(name));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grid;
}

}  // namespace

TfrmSS_SSFYHJ::TfrmSS_SSFYHJ() {
    setWindowTitle(QStringLiteral("手术费用划价"));
    auto* page = new QVBoxLayout(pnlBaseFormContainer);
    page->setContentsMargins(2, 2, 2, 2);
    auto* split = named(new QSplitter(Qt::Horizontal, pnlBaseFormContainer), "splMain");
    pnlPatient = new TPricingPatientPanel(*this, split);
    split->addWidget(pnlPatient);
    auto* right = named(new QWidget(split), "pnlRight");
    auto* rightRows = new QVBoxLayout(right);
    rightRows->setContentsMargins(0, 0, 0, 0);
    rightRows->addWidget(buildOrderInputs());
    rightRows->addWidget(buildOrderPages(), 1);
    split->addWidget(right);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    page->addWidget(split);
    defineGrids();
    connectHandlers();
}

QWidget* TfrmSS_SSFYHJ::buildOrderInputs() {
    auto* panel = named(new QWidget(pnlBaseFormContainer), "pnlOrderInputs");
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* inputs = new QHBoxLayout;
    cmbRequestingDepartment = newComboBox(panel, "cmbRequestingDepartment");
    cmbRequestingDepartment->setMinimumContentsLength(8);
    edtDoctor = named(new TInputEditBDE(panel), "edtDoctor");
    spnCoefficient = named(new QDoubleSpinBox(panel), "spnCoefficient");
    spnCoefficient->setDecimals(2);
    spnCoefficient->setRange(0.01, 99);
    spnCoefficient->setValue(1);
    inputs->addWidget(newCaption(panel, QStringLiteral("申请科室")));
    inputs->addWidget(cmbRequestingDepartment);
    inputs->addWidget(newCaption(panel, QStringLiteral("开单医生")));
    inputs->addWidget(edtDoctor, 1);
    inputs->addWidget(newCaption(panel, QStringLiteral("系数")));
    inputs->addWidget(spnCoefficient);
    rows->addLayout(inputs);

    auto* commands = new QHBoxLayout;
    btnTreatment = newButton(panel, "btnTreatment", QStringLiteral("诊疗"));
    btnNewOrders = newButton(panel, "btnNewOrders", QStringLiteral("新开"));
    btnMaterials = newButton(panel, "btnMaterials", QStringLiteral("材料"));
    btnSubOrder = newButton(panel, "btnSubOrder", QStringLiteral("新增子单"));
    btnChargeSheet = newButton(panel, "btnChargeSheet", QStringLiteral("增加收费单"));
    btnUseTemplate = newButton(panel, "btnUseTemplate", QStringLiteral("模板引用"));
    btnSaveTemplate = newButton(panel, "btnSaveTemplate", QStringLiteral("存为模板"));
    for (QPushButton* button :
         {btnTreatment, btnNewOrders, btnMaterials, btnSubOrder, btnChargeSheet, btnUseTemplate, btnSaveTemplate})
        commands->addWidget(button);
    commands->addStretch(1);
    rows->addLayout(commands);

    auto* outside = new QHBoxLayout;
    btnPathologyLabels = newButton(panel, "btnPathologyLabels", QStringLiteral("病理条码"));
    btnMedicalRecord = newButton(panel, "btnMedicalRecord", QStringLiteral("病历"));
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
    chkExcludeRefunds = named(new QCheckBox(QStringLiteral("不含退费"), tsPricing), "chkExcludeRefunds");
    orderBar->addWidget(chkExcludeRefunds);
    orderBar->addStretch(1);
    btnDeleteOrders = newButton(tsPricing, "btnDeleteOrders", QStringLiteral("删除"));
    btnCharge = newButton(tsPricing, "btnCharge", QStringLiteral("扣费执行"));
    btnRefund = newButton(tsPricing, "btnRefund", QStringLiteral("退费申请"));
    btnConfirmRefund = newButton(tsPricing, "btnConfirmRefund", QStringLiteral("退费确认"));
    for (QPushButton* button : {btnDeleteOrders, btnCharge, btnRefund, btnConfirmRefund}) orderBar->addWidget(button);
    rows->addLayout(orderBar);
    grdOrders = newGrid(tsPricing, "grdOrders");
    grdOrders->setSelectionMode(QAbstractItemView::ExtendedSelection);
    rows->addWidget(grdOrders, 1);

    auto* lineBar = new QHBoxLayout;
    lineBar->addWidget(newCaption(tsPricing, QStringLiteral("收费明细")));
    lineBar->addStretch(1);
    btnSaveLines = newButton(tsPricing, "btnSaveLines", QStringLiteral("保存"));
    btnCancelLines = newButton(tsPricing, "btnCancelLines", QStringLiteral("取消"));
    btnDeleteLines = newButton(tsPricing, "btnDeleteLines", QStringLiteral("删除"));
    btnLineRefund = newButton(tsPricing, "btnLineRefund", QStringLiteral("子单退费申请"));
    for (QPushButton* button : {btnSaveLines, btnCancelLines, btnDeleteLines, btnLineRefund})
        lineBar->addWidget(button);
    rows->addLayout(lineBar);
    grdLines = newGrid(tsPricing, "grdLines");
    grdLines->setSelectionMode(QAbstractItemView::ExtendedSelection);
    rows->addWidget(grdLines, 1);
    pgcOrders->addTab(tsPricing, QStringLiteral("划价"));

    tsExecution = named(new QWidget(pgcOrders), "tsExecution");
    auto* execution = new QVBoxLayout(tsExecution);
    execution->setContentsMargins(2, 2, 2, 2);
    auto* executeBar = new QHBoxLayout;
    executeBar->addWidget(newCaption(tsExecution, QStringLiteral("已收费未执行的医技单")));
    executeBar->addStretch(1);
    btnExecute = newButton(tsExecution, "btnExecute", QStringLiteral("执行"));
    executeBar->addWidget(btnExecute);
    execution->addLayout(executeBar);
    grdExecution = newGrid(tsExecution, "grdExecution");
    grdExecution->setReadOnly(true);
    grdExecution->setSelectionMode(QAbstractItemView::ExtendedSelection);
    execution->addWidget(grdExecution, 1);
    pgcOrders->addTab(tsExecution, QStringLiteral("项目执行"));
    return pgcOrders;
}

void TfrmSS_SSFYHJ::defineGrids() {
    const auto readOnly = [](GridColumnDef column) {
        column.readOnly = true;
        return column;
    };
    grdOrders->setColumns({
        readOnly({"YJDJH0", QStringLiteral("医技单号"), 80}),
        readOnly({"ZLXMJC", QStringLiteral("诊疗项目"), 150}),
        readOnly({"SL0000", QStringLiteral("数量"), 48}),
        readOnly({"ZXSL00", QStringLiteral("执行数"), 48}),
        readOnly({"CXSL00", QStringLiteral("退费数"), 48}),
        readOnly({"ZT0000", QStringLiteral("状态"), 64}),
        readOnly({"ZJE000", QStringLiteral("金额"), 70}),
        {"SFZF00", QStringLiteral("自费"), 40, true, -1, {QStringLiteral("1"), QStringLiteral("0")}, false, {}, true},
        readOnly({"YJKSMC", QStringLiteral("执行科室"), 80}),
        readOnly({"KDKSMC", QStringLiteral("开单科室"), 80}),
        readOnly({"KDYSXM", QStringLiteral("开单医生"), 64}),
        readOnly({"KDRQ00", QStringLiteral("开单日期"), 70}),
        readOnly({"KDSJ00", QStringLiteral("开单时间"), 60}),
        readOnly({"LRRYXM", QStringLiteral("录入人"), 60}),
        readOnly({"BQZY00", QStringLiteral("检查目的"), 100}),
        readOnly({"BWMC00", QStringLiteral("部位"), 80}),
        readOnly({"CXDJH0", QStringLiteral("冲销单号"), 80}),
        readOnly({"SFDJH0", QStringLiteral("收费单号"), 80}),
    });
    QList<GridColumnDef> lines = {
        readOnly({"XH0000", QStringLiteral("序号"), 36}),
        readOnly({"SFXMMC", QStringLiteral("收费项目"), 150}),
        readOnly({"SFXMDW", QStringLiteral("单位"), 40}),
        {"JJJE00", QStringLiteral("单价"), 64},
        {"SFCS00", QStringLiteral("倍数"), 48},
        {"SFXS00", QStringLiteral("系数"), 48},
        readOnly({"ZJE000", QStringLiteral("金额"), 70}),
        readOnly({"ZFJE00", QStringLiteral("自费金额"), 70}),
        readOnly({"YBBZ00", QStringLiteral("医保"), 36}),
        readOnly({"CXSL00", QStringLiteral("已退数"), 48}),
        {"BCCXSL", QStringLiteral("申退数"), 48},
        readOnly({"GJBM00", QStringLiteral("物价编码"), 80}),
        readOnly({"BKEH83", QStringLiteral("国家医保编码"), 100}),
        readOnly({"GJBZMC", QStringLiteral("国家医保名称"), 100}),
        readOnly({"WZTXM0", QStringLiteral("产品条码"), 90}),
        readOnly({"PCTXM0", QStringLiteral("批次条码"), 90}),
        readOnly({"GHDWMC", QStringLiteral("供货单位"), 90}),
        readOnly({"WZGGXH", QStringLiteral("规格型号"), 90}),
        readOnly({"HCDBMC", QStringLiteral("打包"), 80}),
        readOnly({"YPSXRQ", QStringLiteral("失效日期"), 70}),
        readOnly({"SJKCSL", QStringLiteral("库存"), 48}),
    };
    grdLines->setColumns(lines);
    grdExecution->setColumns({
        {"YJDJH0", QStringLiteral("医技单号"), 80},
        {"ZLXMJC", QStringLiteral("诊疗项目"), 150},
        {"SL0000", QStringLiteral("数量"), 48},
        {"ZJE000", QStringLiteral("金额"), 70},
        {"ZT0000", QStringLiteral("状态"), 64},
        {"KDYSXM", QStringLiteral("开单医生"), 64},
    });
}
