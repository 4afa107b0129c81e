// Fee pricing's commands: new orders and lines, the fee templates and the
// charge sheet, saving and deleting lines and orders, charging, refunds and
// item execution. The checks run first; each step then writes in one
// transaction and the lists are read again to show what it wrote.

#include "module/charging/Ssfyhj/UnitSS_Ssfyhj.h"

#include "module/charging/FeeDialogs/FeeDialogs.h"
#include "module/charging/PricingCommon/DoctorBox.h"
#include "module/charging/PricingCommon/PricingChecks.h"
#include "module/charging/PricingCommon/PricingDefaults.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/ItemSelection/SelectItems.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/WebViewer/MedicalRecordViewer.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/MessageDialogs.h"
#include "platform/db/CachedDataSet.h"
#include "platform/db/Cents.h"
#include "platform/ui/DataGrid.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using platform::db::Value;

// The charge items the fee pricing form lists: the "9" categories, the "C"
// ones when charging goes through the fee web service.
QString chargeItemTree(const FeeSettings& settings) {
    return settings.quickCharge ? QStringLiteral("C") : QStringLiteral("9");
}

}  // namespace

// Returns true only when CheckBeforeNewOrder passes. The entry it checks holds whether any
// department is chosen (index -1 means none), plus the trimmed doctor text and coefficient text.
// The date it checks against comes from ServerNow, not from the local clock.
bool TfrmSS_SSFYHJ::passesNewOrderChecks() {
    const OrderEntry entry{cmbRequestingDepartment->currentIndex() >= 0, edtDoctor->text().trimmed(),
                           spnCoefficient->text().trimmed()};
    const OrderCheck check = CheckBeforeNewOrder(surgery_, entry, pricing_, context_, ServerNow().date());
    if (check.ok()) return true;
    writing::Show(check.check);
    // A lapsed registration changes the surgery list, so the list is reloaded while the failed
    // check is shown.
    if (check.registrationLapsed) pnlPatient->reloadSurgeries();
    return false;
}

// Runs the same entry checks as passesNewOrderChecks, but passes whether an order is focused
// instead of a date, because sub-orders and added lines need that order.
bool TfrmSS_SSFYHJ::passesSubOrderChecks() {
    const OrderEntry entry{cmbRequestingDepartment->currentIndex() >= 0, edtDoctor->text().trimmed(),
                           spnCoefficient->text().trimmed()};
    const OrderCheck check = CheckBeforeSubOrder(surgery_, focusedOrder() != 0, entry, pricing_, context_);
    if (check.ok()) return true;
    writing::Show(check.check);
    if (check.registrationLapsed) pnlPatient->reloadSurgeries();
    return false;
}

// The department, doctor and coefficient a new order is made with; nothing
// (and the reason shown) when the doctor box names no employee.
std::optional<OrderValues> TfrmSS_SSFYHJ::orderValues() {
    OrderValues values;
    // With no department chosen, currentData is an invalid QVariant and toLongLong gives 0. The
    // callers' checks run before this.
    values.requestingDepartment = cmbRequestingDepartment->currentData().toLongLong();
    values.coefficient = spnCoefficient->value();
    const std::optional<qint64> doctor = OrderingDoctorOfBox(*edtDoctor, *this);
    if (!doctor) return std::nullopt;
    values.doctor = *doctor;
    return values;
}

// Both lambdas capture a copy of surgery_, so they check against the surgery as it was when the
// checks were built. NewOrderFromTreatmentItems and NewSubOrder call them once per item.
NewOrderChecks TfrmSS_SSFYHJ::itemChecks() const {
    const PricingSurgery surgery = surgery_;
    NewOrderChecks checks;
    checks.noEscort = [surgery](qint64 item) {
        return CheckNoEscortRestriction(surgery.category, item, surgery.stayId, surgery.patientId);
    };
    checks.registrationCategory = [surgery](qint64 item) {
        // Each call looks up the item's ZLXMJC name afresh, so that CheckRegistrationCategoryItem
        // can name the item.
        const QString name = QueryFirstValue(QStringLiteral("select ZLXMJC from BM_ZLZD00 where ZLXMID=:ZLXMID"),
                                             {{"ZLXMID", Value(item)}});
        return CheckRegistrationCategoryItem(surgery.category, surgery.number, item, name,
                                             PricedItemKind::TreatmentItem);
    };
    return checks;
}

// One new order of treatment items, or their lines into the focused order
// when intoFocused; true when written.
bool TfrmSS_SSFYHJ::newOrderFromTreatmentItems(bool intoFocused) {
    // The order of steps matters: checks first, then the doctor and department, then the picker,
    // then one write. A failure at any step returns false before anything is written.
    if (!passesNewOrderChecks()) return false;
    const std::optional<OrderValues> values = orderValues();
    if (!values) return false;
    const ItemCondition condition = TreatmentItemCondition(surgery_, fees_);
    const bool withMaterials = fees_.treatmentItemsWithMaterials;
    // The picker depends on treatmentItemsWithMaterials. Both pickers filter by the same condition
    // built from the surgery and the fee settings.
    const QString selection =
        withMaterials ? SelectTreatmentItemsWithMaterials(QStringLiteral("0"), {}, condition.sql, condition.params)
                      : SelectTreatmentItems({}, condition.sql, condition.params);
    TreatmentOrderRequest request;
    request.surgery = surgery_;
    request.entry = *values;
    // 0 means a new order. With intoFocused set but no order focused, focusedOrder() is also 0, so
    // a new order is made.
    request.focusedOrder = intoFocused ? focusedOrder() : 0;
    if (!ReadTreatmentSelection(selection, withMaterials, request)) return false;
    const NewOrderResult made = NewOrderFromTreatmentItems(request, session_, fees_, itemChecks());
    // The outcome is shown whether or not the write succeeded. Only a success refocuses on the
    // written order.
    writing::Show(made.outcome);
    if (!made.outcome.ok) return false;
    showWritten(made.order);
    return true;
}

void TfrmSS_SSFYHJ::btnTreatmentClick() { newOrderFromTreatmentItems(true); }

// "新开": a new order each time, for as long as the user wants another.
void TfrmSS_SSFYHJ::btnNewOrdersClick() {
    // Each pass reruns the checks and the picker. The loop ends when a pass writes nothing, or
    // when the user answers no.
    do {
        if (!newOrderFromTreatmentItems(false)) return;
    } while (AskYesNo(QStringLiteral("新开成功，是否继续开单？")));
}

void TfrmSS_SSFYHJ::btnMaterialsClick() {
    // Material lines go into the focused order, so these are the sub-order checks, not the
    // new-order ones.
    if (!passesSubOrderChecks()) return;
    const std::optional<OrderValues> values = orderValues();
    if (!values) return;
    const ItemCondition condition = ChargeItemCondition(surgery_);
    const QString chosen =
        SelectChargeItems(QStringLiteral("1"), chargeItemTree(fees_), condition.sql, condition.params);
    // An empty string means nothing was chosen, and nothing is written.
    if (chosen.isEmpty()) return;
    ChargeItemLinesRequest request;
    request.surgery = surgery_;
    request.entry = *values;
    request.focusedOrder = focusedOrder();
    // The picker returns ids separated by commas. SkipEmptyParts drops empty pieces, so "12,,15,"
    // gives the two items 12 and 15.
    for (const QString& item : chosen.split(QLatin1Char(','), Qt::SkipEmptyParts))
        request.chargeItems << item.toLongLong();
    const QString notice = ChargeItemNotice(request.chargeItems);
    // The notice is shown before the write, and it does not stop the write.
    if (!notice.isEmpty()) ShowInfo(notice);
    const NewOrderResult made = NewLinesFromChargeItems(request, session_, fees_);
    writing::Show(made.outcome);
    if (made.outcome.ok) showWritten(made.order);
}

// The charge sheet's or a template's items: lines of a new sub-order.
void TfrmSS_SSFYHJ::addChargePairs(const QString& pairs) {
    // An empty string means the dialog was closed without items.
    if (pairs.isEmpty()) return;
    const std::optional<OrderValues> values = orderValues();
    if (!values) return;
    SubOrderRequest request;
    request.surgery = surgery_;
    request.entry = *values;
    const int row = orders_->isOpen() ? orders_->currentRow() : -1;
    // The focused row's CXDJH0 goes with the request. It is 0 when the list is closed or has no
    // current row.
    request.focusedReversal = row < 0 ? 0 : orderRow(row).reversal;
    request.pairs = pairs;
    const NewOrderResult made = NewSubOrder(request, session_, fees_, itemChecks());
    writing::Show(made.outcome);
    if (made.outcome.ok) showWritten(made.order);
}

void TfrmSS_SSFYHJ::btnSubOrderClick() {
    if (!passesSubOrderChecks()) return;
    const ItemCondition condition = ChargeItemCondition(surgery_);
    // The charge sheet uses the same item tree and condition as the materials picker.
    addChargePairs(AskChargeSheet(chargeItemTree(fees_), condition.sql, condition.params, this));
}

// Both buttons run the same charge sheet path.
void TfrmSS_SSFYHJ::btnChargeSheetClick() { btnSubOrderClick(); }

void TfrmSS_SSFYHJ::btnUseTemplateClick() {
    if (!passesSubOrderChecks()) return;
    addChargePairs(PickFeeTemplate(this));
}

void TfrmSS_SSFYHJ::btnSaveTemplateClick() {
    const qint64 order = focusedOrder();
    // 0 means no order row is current, which happens when the list is closed or empty.
    if (order == 0) {
        ShowWarning(QStringLiteral("请先选定一个医技单"));
        return;
    }
    SaveOrderAsFeeTemplate(order, this);
}

void TfrmSS_SSFYHJ::btnPathologyLabelsClick() {
    if (!surgery_.exists()) {
        ShowWarning(QStringLiteral("请先选定一个手术或麻醉单记录"));
        return;
    }
    PrintPathologyLabels(surgery_.stayId, this);
}

void TfrmSS_SSFYHJ::btnMedicalRecordClick() {
    // With no surgery selected, nothing is shown and no warning is given.
    if (!surgery_.exists()) return;
    // The lambda reads each field the address needs from the current surgery row as text.
    // MedicalInfoAddress builds the URL from the settings_.medicalInfo setting.
    const QUrl address = MedicalInfoAddress(settings_.medicalInfo, [this](const char* field) {
        return Surgeries().current(field).asQString();
    });
    if (!ShowMedicalRecord(address)) ShowWarning(QStringLiteral("患者信息浏览链接地址有误，请联系管理员重新设置！"));
}

void TfrmSS_SSFYHJ::btnSaveLinesClick() {
    const qint64 order = focusedOrder();
    // Every row of the lines dataset is sent, not only the selected ones, so SaveFeeLines sees the
    // whole order.
    if (order == 0 || !lines_->isOpen()) return;
    const platform::db::CachedDataSet& data = lines_->data();
    QList<FeeLineEdit> lines;
    for (int row = 0; row < data.rowCount(); ++row) {
        const auto text = [&](const char* field) { return data.value(row, field).asQString().trimmed(); };
        // Ids are read with asInt and then widened to qint64.
        const auto number = [&](const char* field) { return static_cast<qint64>(data.value(row, field).asInt()); };
        FeeLineEdit line;
        line.line = number("ID0000");
        line.chargeItem = number("SFXMID");
        line.name = text("SFXMMC");
        line.price = text("JJJE00");
        line.count = text("SFCS00");
        line.coefficient = text("SFXS00");
        line.material = number("YPNM00");
        line.batchBarcode = text("PCTXM0");
        line.packageMaterial = number("BZYPNM");
        line.expiry = text("YPSXRQ");
        lines << line;
    }
    const SaveLinesResult saved = SaveFeeLines(order, lines, surgery_, session_);
    writing::Show(saved.outcome);
    // On failure, saved.row and saved.column name the line and field that were refused. The grid's
    // cursor is moved there so the user can correct it.
    if (saved.outcome.ok) {
        showWritten(order);
    } else if (saved.row >= 0) {
        grdLines->setCurrentRow(saved.row);
        const int column = grdLines->columnOfField(saved.column);
        // columnOfField returns -1 when the field has no shown column. In that case only the row
        // is selected.
        if (column >= 0) grdLines->setCurrentIndex(grdLines->model()->index(grdLines->currentIndex().row(), column));
        grdLines->setFocus();
    }
}

void TfrmSS_SSFYHJ::btnDeleteLinesClick() {
    const qint64 order = focusedOrder();
    // A current row below 0 means the list is empty, so there is nothing to delete.
    if (order == 0 || !lines_->isOpen() || lines_->currentRow() < 0) return;
    QList<FeeLineKey> keys;
    const QModelIndexList selected = grdLines->selectionModel()->selectedRows();
    QList<int> rows;
    // Selected view rows are converted by shownRow before the dataset is read. With no selection,
    // the current line alone is deleted.
    for (const QModelIndex& index : selected) rows << grdLines->shownRow(index.row());
    if (rows.isEmpty()) rows << lines_->currentRow();
    for (int row : rows)
        keys << FeeLineKey{static_cast<qint64>(lines_->data().value(row, "ID0000").asInt()),
                           static_cast<qint64>(lines_->data().value(row, "SFXMID").asInt())};
    const writing::Outcome outcome = DeleteFeeLines(order, keys, fees_);
    writing::Show(outcome);
    if (outcome.ok) showWritten(order);
}

void TfrmSS_SSFYHJ::btnLineRefundClick() {
    const qint64 order = focusedOrder();
    if (order == 0 || !lines_->isOpen()) return;
    const platform::db::CachedDataSet& data = lines_->data();
    QList<LineRefund> lines;
    // All lines are sent. entry comes from the editable BCCXSL column and returned from CXSL00, so
    // RequestLineRefund can compare them line by line.
    for (int row = 0; row < data.rowCount(); ++row) {
        LineRefund line;
        line.line = data.value(row, "ID0000").asInt();
        line.name = data.value(row, "SFXMMC").asQString();
        line.count = data.value(row, "SFXS00").asDouble();
        line.returned = data.value(row, "CXSL00").asDouble();
        line.entry = data.value(row, "BCCXSL").asDouble();
        lines << line;
    }
    const writing::Outcome outcome = RequestLineRefund(order, lines, session_);
    writing::Show(outcome);
    if (outcome.ok) showWritten(order);
}

void TfrmSS_SSFYHJ::btnDeleteOrdersClick() {
    const QList<FeeOrderRow> orders = selectedOrders();
    if (orders.isEmpty()) return;
    // On success only the surgery list is reloaded. No written order remains to focus, unlike the
    // other writes that call showWritten.
    const writing::Outcome outcome = DeleteUnchargedOrders(orders, surgery_, session_);
    writing::Show(outcome);
    if (outcome.ok) pnlPatient->reloadSurgeries();
}

// The prepaid card read for the current surgery's patient, with the balance
// the header shows; nothing when no card of this patient was read.
std::optional<PrepaidCard> TfrmSS_SSFYHJ::cardOfPatient() const {
    // A card read for a different patient is not used. The charge then goes ahead with no card.
    if (cardNumber_.isEmpty() || cardPatient_ != surgery_.patientId) return std::nullopt;
    PrepaidCard card;
    card.cardNumber = cardNumber_;
    // The balance is parsed from the patient header's text into cents.
    card.balanceCents = platform::db::toCents(Value(pnlPatient->edtKYYE00->text()));
    card.pendingCents = cardPendingCents_;
    return card;
}

void TfrmSS_SSFYHJ::btnChargeClick() {
    const QList<FeeOrderRow> orders = selectedOrders();
    if (!surgery_.exists() || orders.isEmpty()) return;
    // The checks run in this order: a surgery and a selection, then the surgery's state for
    // pricing, then a diagnosis. The diagnosis is required only when the setting is on and the
    // surgery is outpatient.
    const writing::Check state = CheckSurgeryStateForPricing(surgery_, pricing_, context_);
    if (!state.ok()) {
        writing::Show(state);
        return;
    }
    if (pricing_.registrationDiagnosisRequired && surgery_.outpatient() && !RegistrationHasDiagnosis(surgery_.stayId)) {
        ShowWarning(QStringLiteral("当前挂号无诊断信息，请先补充诊断信息后再执行当前项目"));
        return;
    }
    const ChargeResult charged = ChargeAndExecute({surgery_, orders, cardOfPatient()}, session_, fees_);
    // The card's pending amount is taken from the result even when the charge failed. It is kept
    // only when the result carries one.
    if (charged.pendingCents) cardPendingCents_ = *charged.pendingCents;
    writing::Show(charged.outcome);
    if (charged.outcome.ok) pnlPatient->reloadSurgeries();
}

void TfrmSS_SSFYHJ::btnRefundClick() {
    const QList<FeeOrderRow> orders = selectedOrders();
    if (orders.isEmpty()) return;
    // The button's caption decides the action. It is set in orderChanged from the focused row's
    // state. When it matches the caption for kRefundRequestedText, a click withdraws the request;
    // any other caption requests a refund.
    const bool withdrawing = btnRefund->text() == RefundButtonCaption(kRefundRequestedText);
    const writing::Outcome outcome = withdrawing ? WithdrawRefund(orders, session_) : RequestRefund(orders, session_);
    writing::Show(outcome);
    if (outcome.ok) showWritten(focusedOrder());
}

void TfrmSS_SSFYHJ::btnConfirmRefundClick() {
    const QList<FeeOrderRow> orders = selectedOrders();
    if (orders.isEmpty()) return;
    // Unlike charging, no surgery state or diagnosis check runs first. The card and its pending
    // amount are handled as in btnChargeClick.
    const ChargeResult confirmed = ConfirmRefund({surgery_, orders, cardOfPatient()}, session_, fees_);
    if (confirmed.pendingCents) cardPendingCents_ = *confirmed.pendingCents;
    writing::Show(confirmed.outcome);
    if (confirmed.outcome.ok) pnlPatient->reloadSurgeries();
}

void TfrmSS_SSFYHJ::btnExecuteClick() {
    // The orders come from the execution page's grid, not the pricing grid. Afterwards the pricing
    // page's focused order is shown again.
    const QList<FeeOrderRow> orders = selectedExecutionOrders();
    if (orders.isEmpty()) return;
    const writing::Outcome outcome = ExecuteItems(orders, session_);
    writing::Show(outcome);
    if (outcome.ok) showWritten(focusedOrder());
}
