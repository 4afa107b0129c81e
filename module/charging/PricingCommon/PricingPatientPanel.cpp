/*
 * Builds and drives the patient side of the pricing forms: a date range, an outpatient/inpatient
 * box with a number field, card reading, stay pickers, a patient header and a surgery grid backed
 * by a BoundList. Every way of choosing a patient ends in showStay or showPatientSurgeries. These
 * set patient_ and store a PricingListRequest through loadSurgeries, and reloadSurgeries rebuilds
 * the list statement from that request with the dates then shown. Each row change copies the row
 * into surgery_, syncs the number field and header, and emits surgeryChanged for the form. start
 * creates surgeries_, so it has to run before any list is loaded.
 */
#include "module/charging/PricingCommon/PricingPatientPanel.h"

#include "module/charging/PricingCommon/CustomSurgery.h"
#include "module/charging/PricingCommon/PricingPatient.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/SelectInpatient/SelectInpatient.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/GuardedConnect.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleSettings/ModuleSettings.h"
#include "module/framework/SessionValues.h"
#include "module/framework/UnitBaseDLLForm.h"
#include "module/interfaces/ICK/PatientCard.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLayout.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QVBoxLayout>

using platform::ui::named;
using platform::ui::newCaption;
using platform::ui::newComboBox;
using platform::ui::newDateEdit;
using platform::ui::newLineEdit;
using platform::ui::newPushButton;
using platform::ui::newRowGrid;
using platform::ui::readOnlyColumn;

namespace {

// The patient kinds of the category box, in its order.
const QString kOutpatient = QStringLiteral("0");
// These match patient_.category and the order of cmbMZZYBZ's items: index 0 is outpatient, 1
// inpatient.
const QString kInpatient = QStringLiteral("1");

// Returns the edit so the constructor can keep it as a member and fill it later.
QLineEdit* headerField(QGridLayout& grid, QWidget* parent, int row, int column, const char* name,
                       const QString& caption) {
    QLineEdit* edit = newLineEdit(parent, QString::fromLatin1(name), true);
    platform::ui::addCaptioned(grid, row, column, caption, edit);
    return edit;
}

}  // namespace

// Private: panels come only from InFrameOf, which also installs the form's key filter. Rows are
// laid out top to bottom: range, search, pickers, header, grid.
TPricingPatientPanel::TPricingPatientPanel(TBaseDLLForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("pnlPatient"));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);

    auto* range = new QHBoxLayout;
    dtpBegin = newDateEdit(this, "dtpBegin");
    dtpEnd = newDateEdit(this, "dtpEnd");
    btnRefresh = newPushButton(this, "btnRefresh", QStringLiteral("刷新"));
    range->addWidget(newCaption(this, QStringLiteral("手术日期")));
    range->addWidget(dtpBegin);
    range->addWidget(newCaption(this, QStringLiteral("至")));
    range->addWidget(dtpEnd);
    range->addWidget(btnRefresh);
    range->addStretch(1);
    rows->addLayout(range);

    auto* find = new QHBoxLayout;
    // outpatientChosen, currentRowChanged, showStay and btnReadCardClick all rely on this item
    // order.
    cmbMZZYBZ = newComboBox(this, "cmbMZZYBZ", {QStringLiteral("门诊"), QStringLiteral("住院")});
    edtZYHGHH = newLineEdit(this, "edtZYHGHH");
    edtZYHGHH->setPlaceholderText(QStringLiteral("住院号/挂号号"));
    edtCardNo = newLineEdit(this, "edtCardNo");
    edtCardNo->setPlaceholderText(QStringLiteral("卡号"));
    edtCardNo->setReadOnly(true);  // the number of the card read
    btnReadCard = newPushButton(this, "btnReadCard", QStringLiteral("读卡(&-)"));
    find->addWidget(cmbMZZYBZ);
    find->addWidget(edtZYHGHH, 1);
    find->addWidget(edtCardNo, 1);
    find->addWidget(btnReadCard);
    rows->addLayout(find);

    auto* choose = new QHBoxLayout;
    btnInHospital = newPushButton(this, "btnInHospital", QStringLiteral("在院.."));
    btnDischarged = newPushButton(this, "btnDischarged", QStringLiteral("出院.."));
    btnOtherHospital = newPushButton(this, "btnOtherHospital", QStringLiteral("外院"));
    btnCustomSurgery = newPushButton(this, "btnCustomSurgery", QStringLiteral("添加自定义手术"));
    for (QPushButton* button : {btnInHospital, btnDischarged, btnOtherHospital, btnCustomSurgery})
        choose->addWidget(button);
    choose->addStretch(1);
    rows->addLayout(choose);

    auto* header = named(new QGroupBox(QStringLiteral("病人信息"), this), "gbPatient");
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(4, 2, 4, 2);
    edtXM0000 = headerField(*grid, header, 0, 0, "edtXM0000", QStringLiteral("姓名"));
    edtXB0000 = headerField(*grid, header, 0, 2, "edtXB0000", QStringLiteral("性别"));
    edtNL0000 = headerField(*grid, header, 0, 4, "edtNL0000", QStringLiteral("年龄"));
    edtRYCWH0 = headerField(*grid, header, 1, 0, "edtRYCWH0", QStringLiteral("床号"));
    edtFBMC00 = headerField(*grid, header, 1, 2, "edtFBMC00", QStringLiteral("费别"));
    edtKYYE00 = headerField(*grid, header, 1, 4, "edtKYYE00", QStringLiteral("可用余额"));
    edtDQKSMC = headerField(*grid, header, 2, 0, "edtDQKSMC", QStringLiteral("科室"));
    edtYBZXLB = headerField(*grid, header, 2, 2, "edtYBZXLB", QStringLiteral("医保类别"));
    edtWPHMC0 = headerField(*grid, header, 2, 4, "edtWPHMC0", QStringLiteral("无陪护"));
    edtDBZMC0 = headerField(*grid, header, 3, 0, "edtDBZMC0", QStringLiteral("单病种"));
    rows->addWidget(header);

    grdSurgeries = named(new platform::ui::DataGrid(this), "grdSurgeries");
    grdSurgeries->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSurgeries->setReadOnly(true);
    // The field names are those of the list statement. SSDH00 is also the key that start gives the
    // BoundList, and the key that locateSurgery searches by.
    grdSurgeries->setColumns({
        {"XH0000", QStringLiteral("序号"), 36},
        {"XM0000", QStringLiteral("姓名"), 64},
        {"SSDH00", QStringLiteral("手术单号"), 64},
        {"BRLB00", QStringLiteral("类别"), 40},
        {"ZYHGHH", QStringLiteral("住院/挂号号"), 84},
        {"SSMC00", QStringLiteral("手术名称"), 150},
        {"SSZTMC", QStringLiteral("手术状态"), 60},
        {"WSFSL0", QStringLiteral("未收费"), 48},
        {"YYRQSJ", QStringLiteral("手术时间"), 120},
        {"GCYSXM", QStringLiteral("手术医生"), 64},
        {"MZMC00", QStringLiteral("麻醉方法"), 80},
        {"SQKSMC", QStringLiteral("申请科室"), 80},
        {"DQBQMC", QStringLiteral("病区"), 80},
        {"RYCWH0", QStringLiteral("床号"), 40},
        {"JZBZMC", QStringLiteral("急诊"), 40},
    });
    rows->addWidget(grdSurgeries, 1);

    using Panel = TPricingPatientPanel;
    // Refresh returns to the All mode and drops any patient filter from an earlier choice.
    ConnectGuarded(btnRefresh, &QPushButton::clicked, this, [this] { loadSurgeries(PricingListMode::All); });
    // In-hospital and discharged both pass "0" as the hospital list. Other hospitals use the
    // in-hospital category with the module's SameLevelHospitals.
    ConnectGuarded(btnInHospital, &QPushButton::clicked, this,
                   [this] { pickInpatient(categories_.inHospital, QStringLiteral("0")); });
    ConnectGuarded(btnDischarged, &QPushButton::clicked, this,
                   [this] { pickInpatient(categories_.discharged, QStringLiteral("0")); });
    ConnectGuarded(btnOtherHospital, &QPushButton::clicked, this,
                   [this] { pickInpatient(categories_.inHospital, ModuleSettings().SameLevelHospitals); });
    ConnectGuarded(btnReadCard, &QPushButton::clicked, this, &Panel::btnReadCardClick);
    ConnectGuarded(btnCustomSurgery, &QPushButton::clicked, this, &Panel::btnCustomSurgeryClick);
    ConnectGuarded(edtZYHGHH, &QLineEdit::returnPressed, this, &Panel::edtZYHGHHReturn);
    // Row changes during a fill are ignored through loading_; reloadSurgeries handles the final
    // row itself.
    ConnectGuarded(grdSurgeries, &platform::ui::DataGrid::currentRowChanged, this, &Panel::currentRowChanged);
}

TPricingPatientPanel::~TPricingPatientPanel() = default;

// right is an out-parameter that receives the right column's layout for the form's panels. The
// splitter shares width 2:3 between panel and column. Installing the panel as the form's event
// filter is what lets eventFilter see the minus key.
TPricingPatientPanel* TPricingPatientPanel::InFrameOf(TBaseDLLForm& form, QVBoxLayout*& right) {
    QWidget* container = form.pnlBaseFormContainer;
    auto* page = new QVBoxLayout(container);
    page->setContentsMargins(2, 2, 2, 2);
    auto* split = named(new QSplitter(Qt::Horizontal, container), "splMain");
    auto* panel = new TPricingPatientPanel(form, split);
    split->addWidget(panel);
    auto* column = named(new QWidget(split), "pnlRight");
    right = new QVBoxLayout(column);
    right->setContentsMargins(0, 0, 0, 0);
    split->addWidget(column);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    page->addWidget(split);
    form.installEventFilter(panel);
    return panel;
}

// Keys reach the form when no field took them: the minus key there reads
// the card.
bool TPricingPatientPanel::eventFilter(QObject* watched, QEvent* event) {
    // Only presses the form itself receives are handled. The minus key must come without
    // modifiers, and the button must be enabled (start enables it only when outpatients are
    // priced) and visible. Returning true consumes the key.
    if (watched == &form_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Minus && key->modifiers() == Qt::NoModifier && btnReadCard->isEnabled()
            && btnReadCard->isVisible()) {
            btnReadCard->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Settings are copied, so later changes need another start. Both dates are set to the server's
// day, not the local clock, before the first All list.
void TPricingPatientPanel::start(const PricingSettings& pricing, const PricingContext& context, Categories categories) {
    pricing_ = pricing;
    context_ = context;
    categories_ = categories;
    surgeries_ = std::make_unique<BoundList>(form_, *grdSurgeries, QStringLiteral("SSDH00"));
    btnReadCard->setEnabled(pricing_.outpatientsPriced);
    edtCardNo->setEnabled(pricing_.outpatientsPriced);
    const QDate today = ServerNow().date();
    dtpBegin->setDate(today);
    dtpEnd->setDate(today);
    loadSurgeries(PricingListMode::All);
}

bool TPricingPatientPanel::outpatientChosen() const { return cmbMZZYBZ->currentIndex() == 0; }

// Only the patient's identity is copied from patient_; the surgery fields keep their defaults.
PricingSurgery TPricingPatientPanel::ChosenPatient() const {
    PricingSurgery patient;
    patient.category = patient_.category;
    patient.patientId = patient_.patientId;
    patient.stayId = patient_.stayId;
    patient.number = patient_.number;
    patient.patientName = patient_.name;
    return patient;
}

// The request is kept so that reloadSurgeries can repeat it later with the same mode and patient.
void TPricingPatientPanel::loadSurgeries(PricingListMode mode, qint64 stayId, qint64 patientId) {
    listRequest_.mode = mode;
    listRequest_.stayId = stayId;
    listRequest_.patientId = patientId;
    reloadSurgeries();
}

void TPricingPatientPanel::reloadSurgeries() {
    // The dates are read at every reload, so a refresh after the user edits the range uses the new
    // range.
    listRequest_.from = dtpBegin->date();
    listRequest_.to = dtpEnd->date();
    const PricingListStatement statement = PricingSurgeryListStatement(listRequest_, pricing_, context_);
    {
        // QScopedValueRollback restores loading_ even if open throws a DatabaseError. After the
        // fill, one currentRowChanged call handles whatever row ends up current.
        const QScopedValueRollback loading(loading_, true);
        surgeries_->open(statement.sql, statement.params);
    }
    currentRowChanged();
}

bool TPricingPatientPanel::locateSurgery(qint64 surgeryNumber) {
    // currentRowChanged is called explicitly so that surgery_, the header and the form follow the
    // located row.
    if (!surgeries_->locate(platform::db::Value(surgeryNumber))) return false;
    currentRowChanged();
    return true;
}

void TPricingPatientPanel::currentRowChanged() {
    if (loading_) return;
    // When the list has no current surgery, the category box, number, patient_ and header keep
    // their earlier values, but the form is still told.
    surgery_ = PricingSurgeryFromRow([this](const char* field) { return surgeries_->current(field); });
    if (surgery_.exists()) {
        // patient_ follows the row, so a later custom surgery goes to the patient of the current
        // surgery.
        cmbMZZYBZ->setCurrentIndex(surgery_.outpatient() ? 0 : 1);
        edtZYHGHH->setText(surgery_.number);
        patient_ = {surgery_.category, surgery_.patientId, surgery_.stayId, surgery_.number, surgery_.patientName};
        showHeader();
    }
    emit surgeryChanged();
}

void TPricingPatientPanel::showHeader() {
    const auto show = [this](QLineEdit* edit, const char* field) {
        edit->setText(surgeries_->current(field).asQString());
    };
    show(edtXM0000, "XM0000");
    show(edtXB0000, "XB0000");
    show(edtNL0000, "NL0000");
    show(edtRYCWH0, "RYCWH0");
    show(edtFBMC00, "FBMC00");
    show(edtKYYE00, "KYYE00");
    show(edtDQKSMC, "DQKSMC");
    show(edtYBZXLB, "YBZXLB");
    show(edtDBZMC0, "DBZMC0");
    show(edtWPHMC0, "WPHMC0");
}

void TPricingPatientPanel::clearHeader() {
    for (QLineEdit* edit :
         {edtXM0000, edtXB0000, edtNL0000, edtRYCWH0, edtFBMC00, edtKYYE00, edtDQKSMC, edtYBZXLB, edtDBZMC0, edtWPHMC0})
        edit->clear();
}

// A negative result means no stay was chosen.
void TPricingPatientPanel::pickInpatient(int category, const QString& hospitalList) {
    const double stay = SelectInpatient(category, -1, -1, hospitalList, {}, {}, {});
    if (stay < 0) return;
    showStay(static_cast<qint64>(stay));
}

// A chosen stay: its surgeries from its first surgery date; a patient
// without any is offered a custom surgery, else shown from the stay alone.
void TPricingPatientPanel::showStay(qint64 stayId) {
    // A stay with no ZY_BRXXB0 row changes nothing on the panel.
    const std::optional<StayPatient> patient = StayPatientOf(stayId);
    if (!patient) return;
    cmbMZZYBZ->setCurrentIndex(1);
    edtZYHGHH->setText(patient->number);
    // The range is set first because loadSurgeries reads it when it builds the list.
    const PricingPeriod period = StayPeriod(stayId, context_, ServerNow().date());
    dtpBegin->setDate(period.from);
    dtpEnd->setDate(period.to);
    showPatientSurgeries(kInpatient, patient->patientId, stayId, patient->number, patient->name);
    // When rows exist, the header comes from the current row. Otherwise it is filled from
    // VW_ZY_BRXXB0, and balance, insurance, single-disease and no-escort fields stay cleared by
    // showPatientSurgeries.
    if (surgeries_->rowCount() > 0) return;
    const std::optional<StayHeader> header = StayHeaderOf(stayId);
    if (!header) return;
    edtXM0000->setText(header->name);
    edtXB0000->setText(header->sex);
    edtNL0000->setText(header->age);
    edtRYCWH0->setText(header->bed);
    edtFBMC00->setText(header->feeCategory);
    edtDQKSMC->setText(header->departmentName);
}

void TPricingPatientPanel::showPatientSurgeries(const QString& category, qint64 patientId, qint64 stayId,
                                                const QString& number, const QString& name) {
    // patient_ is set before loading so that a custom surgery targets this patient. Inpatients are
    // listed by stay, outpatients by patient id rather than registration.
    patient_ = {category, patientId, stayId, number, name};
    clearHeader();
    if (category == kInpatient) loadSurgeries(PricingListMode::Inpatients, stayId);
    else loadSurgeries(PricingListMode::Outpatients, 0, patientId);
    // A custom surgery is offered only for an empty list when the setting allows it. ask=true lets
    // AddCustomSurgery ask first, and the reload shows the new surgery.
    if (surgeries_->rowCount() > 0 || !pricing_.customSurgeryOffered) return;
    if (addCustomSurgery(true)) reloadSurgeries();
}

// The custom surgery of the patient chosen last; true when one was made.
bool TPricingPatientPanel::addCustomSurgery(bool ask) {
    CustomSurgeryRequest request;
    request.category = patient_.category;
    request.patientId = patient_.patientId;
    request.stayId = patient_.stayId;
    request.number = patient_.number;
    request.patientName = patient_.name;
    request.ask = ask;
    const CustomSurgeryOutcome made = AddCustomSurgery(request, pricing_, SessionValues::Current());
    // A failure without an error text is not shown, for example when the user declines; any other
    // failure is.
    if (!made.outcome.ok) {
        if (!made.outcome.error.isEmpty()) writing::Show(made.outcome);
        return false;
    }
    return true;
}

// The user confirms first, so addCustomSurgery does not ask again. patientId stays 0 until some
// patient has been chosen.
void TPricingPatientPanel::btnCustomSurgeryClick() {
    if (!AskYesNo(QStringLiteral("是否确认临时添加自定义手术吗？"))) return;
    if (patient_.patientId <= 0) {
        ShowWarning(QStringLiteral("病人ID无效！"));
        return;
    }
    if (addCustomSurgery(false)) reloadSurgeries();
}

// Blank input does nothing. For outpatients, the registration id is stored as patient_'s stayId.
void TPricingPatientPanel::edtZYHGHHReturn() {
    const QString number = edtZYHGHH->text().trimmed();
    if (number.isEmpty()) return;
    if (outpatientChosen()) {
        const RegistrationLookup found = FindRegistrationByNumber(number);
        if (!found.ok()) {
            writing::Show(found.check);
            return;
        }
        const PricingRegistration& registration = found.registration;
        showPatientSurgeries(kOutpatient, registration.patientId, registration.registrationId, registration.number,
                             registration.name);
        return;
    }
    // The stay is searched only among wards of the context's hospital.
    const StayLookup found = FindStayByNumber(number, context_.hospitalId);
    if (!found.ok()) {
        writing::Show(found.check);
        return;
    }
    showStay(found.stayId);
}

// The card's patient and one of its valid registrations of the period.
void TPricingPatientPanel::btnReadCardClick() {
    // PatientIdOfCard fills cardNumber. Without a patient nothing changes. cardRead is emitted
    // before the registration lookup, so listeners learn of the card even when no registration is
    // found.
    QString cardNumber;
    const std::optional<qint64> patientId = PatientIdOfCard(&cardNumber);
    if (!patientId) return;
    edtCardNo->setText(cardNumber);
    emit cardRead(*patientId, cardNumber);
    const CardRegistrations found =
        ValidRegistrationsOfPatient(*patientId, dtpBegin->date(), dtpEnd->date(), pricing_, context_);
    if (!found.ok()) {
        writing::Show(found.check);
        return;
    }
    // choices line up one to one with found.registrations, so indexOf maps the chosen text back to
    // its registration. Duplicate texts map to the first one, and a cancelled or unknown choice
    // gives -1 and the refusal.
    QStringList choices;
    for (const ValidRegistration& registration : found.registrations)
        choices << QStringLiteral("%1 %2 %3").arg(registration.number, registration.name, registration.date);
    const QString chosen = InputChoice(QStringLiteral("请选择挂号："), QStringLiteral("有效挂号"),
                                       choices.join(QLatin1Char('|')), QStringLiteral("|"));
    const qsizetype index = choices.indexOf(chosen);
    if (index < 0) {
        writing::Show(NoRegistrationChosen());
        return;
    }
    const ValidRegistration& registration = found.registrations.at(index);
    cmbMZZYBZ->setCurrentIndex(0);
    edtZYHGHH->setText(registration.number);
    showPatientSurgeries(kOutpatient, *patientId, registration.registrationId, registration.number, registration.name);
}
