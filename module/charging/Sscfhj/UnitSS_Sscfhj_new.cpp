// Prescription pricing's start: the mode of the opening action, the caption
// and doctors by the login department's side, the settings read on show and
// the choices of the header and the line editor.

#include "module/charging/Sscfhj/UnitSS_Sscfhj_new.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/GridCellSearch.h"
#include "module/common/Lookups/LookupPresets.h"
#include "module/framework/GuardedConnect.h"
#include "module/framework/ModuleGuard.h"
#include "module/framework/ModuleSettings/ModuleSettings.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The caption that marks anaesthesia pricing. SetBusinessKind and FormShow both compare mode_ with
// it, so mode_ must be set before the first show for FormShow's context to match.
const QString kAnaesthesiaMode = QStringLiteral("麻醉处方划价");

// SelectInpatient's categories for prescription pricing.
constexpr TPricingPatientPanel::Categories kCategories{2, 5};

// Clears first, so a refill does not duplicate items. Each code goes in as item data, which
// header() reads back through currentData.
void fill(QComboBox& box, const QList<Choice>& choices) {
    box.clear();
    for (const Choice& choice : choices) box.addItem(choice.name, choice.code);
}

// Names keep the choices' order, so a name's place in a pick list is its place in the choices; the
// digit keys of the usage column rely on this.
QStringList namesOf(const QList<Choice>& choices) {
    QStringList names;
    for (const Choice& choice : choices) names << choice.name;
    return names;
}

}  // namespace

TfrmSS_Sscfhj_new::~TfrmSS_Sscfhj_new() = default;

// "麻醉处方划价" hides the own-supplied and supplementary columns; the other
// modes hide voiding in the order view.
void TfrmSS_Sscfhj_new::SetBusinessKind(const QString& kind) {
    mode_ = kind;
    // mode_ is kept so that fillChoices can apply the mode again after setColumns.
    const bool anaesthesia = kind == kAnaesthesiaMode;
    for (const char* field : {"ZBYBZ0", "BLBZ00"})
        grdLines->setColumnVisible(grdLines->columnOfField(QLatin1String(field)), !anaesthesia);
    btnVoid->setVisible(anaesthesia);
}

void TfrmSS_Sscfhj_new::showEvent(QShowEvent* event) {
    TBaseDLLForm::showEvent(event);
    // showEvent runs on every show. The flag is set before FormShow, so FormShow runs only the
    // first time, and a FormShow that throws is not retried on a later show.
    if (shown_) return;
    shown_ = true;
    RunGuarded([this] { FormShow(); });
}

void TfrmSS_Sscfhj_new::FormShow() {
    // A setting of "0" picks the surgery title and the doctor list; any other value gives the
    // anaesthesia title and the anaesthetists.
    const bool surgerySide = ModuleSettings().SSMZBZ == QLatin1String("0");
    setWindowTitle(surgerySide ? QStringLiteral("手术用处方划价") : QStringLiteral("麻醉用药处方划价"));
    pricing_ = PricingSettings::Read();
    context_ = PricingContext::Current(mode_ == kAnaesthesiaMode);
    settings_ = PrescriptionSettings::Current();
    fees_ = FeeSettings::Current();
    session_ = FeeSession::Current();
    prescriptions_ = std::make_unique<BoundList>(*this, *grdPrescriptions, QStringLiteral("CFH000"));
    lines_ = std::make_unique<BoundList>(*this, *grdLines, QStringLiteral("CFID00"));
    orders_ = std::make_unique<BoundList>(*this, *grdOrders);
    UseStaffPicker(*edtDoctor, surgerySide ? StaffSource::Doctors : StaffSource::Anaesthetists);
    UseDiagnosisSearch(*edtDiagnosis, DiagnosisSource::Dictionary);
    // Runs after the staff and diagnosis searches are set up and before pnlPatient->start, so the
    // pharmacy and category boxes are filled by the time the panel starts.
    fillChoices();
    btnCharge->setVisible(fees_.quickCharge);
    pnlPatient->btnOtherHospital->setVisible(false);
    pnlPatient->btnCustomSurgery->setVisible(false);
    pnlPatient->start(pricing_, context_, kCategories);
}

void TfrmSS_Sscfhj_new::fillChoices() {
    fill(*cmbPharmacy, PharmacyChoices());
    fill(*cmbDrugCategory, DrugCategoryChoices());
    usages_ = UsageChoices();
    QList<platform::ui::GridColumnDef> columns;
    // setColumns takes the whole list, so every definition is copied, two are changed and all are
    // set back. Both fields must exist in the grid, because their column numbers index the list.
    for (int column = 0; column < grdLines->columnCount(); ++column) columns << grdLines->columnDef(column);
    columns[grdLines->columnOfField(QStringLiteral("PCMC00"))].pickList = namesOf(FrequencyChoices());
    platform::ui::GridColumnDef& usage = columns[grdLines->columnOfField(QStringLiteral("YPYFMC"))];
    // usages_ keeps the full choices with their codes, while the column gets only the names. The
    // digit keys added next follow the same order: with 12 usages they are "1" to "9", and with 4
    // usages they are "1" to "4".
    usage.pickList = namesOf(usages_);
    // The first nine usages also go by their place in the list, typed as a
    // digit: usage names are Chinese, which a pick list cannot be typed into.
    for (int place = 1; place <= std::min<int>(9, usage.pickList.size()); ++place)
        usage.pickKeys << QString::number(place);
    grdLines->setColumns(columns);
    // setColumns shows every column again: the mode decides.
    SetBusinessKind(mode_);
}

void TfrmSS_Sscfhj_new::connectHandlers() {
    using Form = TfrmSS_Sscfhj_new;
    // One table of buttons and handlers, so every click handler is connected through
    // ConnectGuarded by the same loop.
    const std::pair<QPushButton*, void (Form::*)()> buttons[] = {
        {btnNewPrescription, &Form::btnNewPrescriptionClick},
        {btnCopy, &Form::btnCopyClick},
        {btnDeletePrescription, &Form::btnDeletePrescriptionClick},
        {btnSubmit, &Form::btnSubmitClick},
        {btnTakeBack, &Form::btnTakeBackClick},
        {btnCharge, &Form::btnChargeClick},
        {btnRefund, &Form::btnRefundClick},
        {btnReturn, &Form::btnReturnClick},
        {btnConfirmRefund, &Form::btnConfirmRefundClick},
        {btnNarcoticSheet, &Form::btnNarcoticSheetClick},
        {btnRemainder, &Form::btnRemainderClick},
        {btnAddDrug, &Form::btnAddDrugClick},
        {btnDeleteDrug, &Form::btnDeleteDrugClick},
        {btnSave, &Form::btnSaveClick},
        {btnCancel, &Form::btnCancelClick},
        {btnLineReturn, &Form::btnLineReturnClick},
        {btnVoid, &Form::btnVoidClick},
    };
    for (const auto& [button, handler] : buttons) ConnectGuarded(button, &QPushButton::clicked, this, handler);
    ConnectGuarded(pnlPatient, &TPricingPatientPanel::surgeryChanged, this, &Form::surgeryChanged);
    ConnectGuarded(grdPrescriptions, &platform::ui::DataGrid::currentRowChanged, this, &Form::prescriptionChanged);
    // The order view follows the patient and the ticked kinds while it is shown.
    ConnectGuarded(pgcPrescriptions, &QTabWidget::currentChanged, this, &Form::loadOrderView);
    // chkTakeHome reloads the view too, though loadOrderView passes it as a separate flag rather
    // than as one of the kinds.
    for (QCheckBox* kind : {chkTemporary, chkLongTerm, chkSurgery, chkAnaesthesia, chkTakeHome})
        ConnectGuarded(kind, &QCheckBox::toggled, this, &Form::loadOrderView);
    drugSearch_ =
        std::make_unique<GridCellSearch>(*grdLines, QStringLiteral("YPMC00"), QStringLiteral("edtDrugSearch"));
    // Runs before each search, so the pharmacy chosen at that moment and the outpatient state
    // decide which drugs are found.
    drugSearch_->beforeSearch = [this](int, TInputEditBDE& search) {
        UseDrugSearch(search, cmbPharmacy->currentData().toLongLong(), outpatient());
    };
    // drugChosen gets the grid row being filled and runs under RunGuarded inside the callback.
    drugSearch_->fill = [this](int row, const TInputEditBDE& search) { RunGuarded([&] { drugChosen(row, search); }); };
}
