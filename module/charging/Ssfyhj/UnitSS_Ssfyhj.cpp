// Fee pricing's start: the caption by the login department's side, the
// settings read on show, which commands are shown, and the list of today.

#include "module/charging/Ssfyhj/UnitSS_Ssfyhj.h"

#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/LookupPresets.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/GuardedConnect.h"
#include "module/framework/ModuleGuard.h"
#include "module/framework/ModuleSettings/ModuleSettings.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

TfrmSS_SSFYHJ::~TfrmSS_SSFYHJ() = default;

void TfrmSS_SSFYHJ::SetBusinessKind(const QString& kind) {
    // Only this exact caption turns anaesthesia mode on; any other kind, an empty one included,
    // leaves it off and hides the custom surgery button.
    anaesthesiaFees_ = kind == QStringLiteral("麻醉费用划价");
    pnlPatient->btnCustomSurgery->setVisible(anaesthesiaFees_);
}

void TfrmSS_SSFYHJ::showEvent(QShowEvent* event) {
    TBaseDLLForm::showEvent(event);
    // shown_ makes FormShow run on the first show only; later shows skip it.
    if (shown_) return;
    shown_ = true;
    RunGuarded([this] { FormShow(); });
}

void TfrmSS_SSFYHJ::FormShow() {
    // The title follows SSMZBZ of the module settings, not anaesthesiaFees_: "0" gives the surgery
    // caption, any other value the anaesthesia one.
    setWindowTitle(ModuleSettings().SSMZBZ == QLatin1String("0") ? QStringLiteral("手术费用划价")
                                                                 : QStringLiteral("麻醉费用划价"));
    settings_ = FeePricingSettings::Read();
    pricing_ = PricingSettings::Read();
    context_ = PricingContext::Current(anaesthesiaFees_);
    fees_ = FeeSettings::Current();
    session_ = FeeSession::Current();
    // The lists are keyed by YJDJH0 for orders and execution, and by ID0000 for lines.
    orders_ = std::make_unique<BoundList>(*this, *grdOrders, QStringLiteral("YJDJH0"));
    lines_ = std::make_unique<BoundList>(*this, *grdLines, QStringLiteral("ID0000"));
    execution_ = std::make_unique<BoundList>(*this, *grdExecution, QStringLiteral("YJDJH0"));
    UseStaffPicker(*edtDoctor, StaffSource::Doctors);
    // Runs after settings_ and fees_ are read above, since it reads both.
    applySettings();
    // The patient panel starts last, with the pricing settings and context read above.
    pnlPatient->start(pricing_, context_, {});
}

void TfrmSS_SSFYHJ::applySettings() {
    pgcOrders->setTabVisible(pgcOrders->indexOf(tsExecution), settings_.executionPage);
    // In quick charge mode the record button stays hidden.
    btnMedicalRecord->setVisible(!fees_.quickCharge);
    if (settings_.overviewCaption) btnMedicalRecord->setText(QStringLiteral("患者360"));
    // Shown only when the parameter allows it and SameLevelHospitals is neither empty nor "0".
    pnlPatient->btnOtherHospital->setVisible(settings_.otherHospitals && !ModuleSettings().SameLevelHospitals.isEmpty()
                                             && ModuleSettings().SameLevelHospitals != QLatin1String("0"));
    const int stock = grdLines->columnOfField(QStringLiteral("SJKCSL"));
    grdLines->setColumnVisible(stock, settings_.stockColumn);
}

void TfrmSS_SSFYHJ::connectHandlers() {
    using Form = TfrmSS_SSFYHJ;
    // Each button is paired with its handler and connected through ConnectGuarded; "取消" simply
    // reloads the lines, so unsaved grid edits are dropped.
    const std::pair<QPushButton*, void (Form::*)()> buttons[] = {
        {btnTreatment, &Form::btnTreatmentClick},
        {btnNewOrders, &Form::btnNewOrdersClick},
        {btnMaterials, &Form::btnMaterialsClick},
        {btnSubOrder, &Form::btnSubOrderClick},
        {btnChargeSheet, &Form::btnChargeSheetClick},
        {btnUseTemplate, &Form::btnUseTemplateClick},
        {btnSaveTemplate, &Form::btnSaveTemplateClick},
        {btnPathologyLabels, &Form::btnPathologyLabelsClick},
        {btnMedicalRecord, &Form::btnMedicalRecordClick},
        {btnDeleteOrders, &Form::btnDeleteOrdersClick},
        {btnCharge, &Form::btnChargeClick},
        {btnRefund, &Form::btnRefundClick},
        {btnConfirmRefund, &Form::btnConfirmRefundClick},
        {btnSaveLines, &Form::btnSaveLinesClick},
        {btnCancelLines, &Form::loadLines},
        {btnDeleteLines, &Form::btnDeleteLinesClick},
        {btnLineRefund, &Form::btnLineRefundClick},
        {btnExecute, &Form::btnExecuteClick},
    };
    for (const auto& [button, handler] : buttons) ConnectGuarded(button, &QPushButton::clicked, this, handler);
    ConnectGuarded(pnlPatient, &TPricingPatientPanel::surgeryChanged, this, &Form::surgeryChanged);
    // Unlike the other handlers, cardRead is connected with a plain connect, not through
    // ConnectGuarded.
    connect(pnlPatient, &TPricingPatientPanel::cardRead, this, &Form::cardRead);
    ConnectGuarded(grdOrders, &platform::ui::DataGrid::currentRowChanged, this, &Form::orderChanged);
    ConnectGuarded(chkExcludeRefunds, &QCheckBox::toggled, this, &Form::loadOrders);
    // The self-pay column index is looked up once, here, and captured by the lambda.
    const int selfPay = grdOrders->columnOfField(QStringLiteral("SFZF00"));
    connect(grdOrders->model(), &QAbstractItemModel::dataChanged, this, [this, selfPay](const QModelIndex& topLeft) {
        // Only a change whose top-left cell is in the self-pay column is handled; its model row is
        // mapped to the shown row before selfPayEdited.
        if (topLeft.column() == selfPay) RunGuarded([&] { selfPayEdited(grdOrders->shownRow(topLeft.row())); });
    });
}
