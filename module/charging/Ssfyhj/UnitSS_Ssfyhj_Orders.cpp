// Fee pricing's orders of the current surgery, the fee lines of the focused
// order, the self-pay flag edited in the order grid, and the charged orders
// waiting on page "项目执行".

#include "module/charging/Ssfyhj/UnitSS_Ssfyhj.h"

#include "module/common/Lists/BoundList.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScopedValueRollback>

// The list's SQL depends on the surgery number, the theatre category, the department and the
// refund box, so any of them changing needs a reload.
void TfrmSS_SSFYHJ::loadOrders() {
    FeeOrderListRequest request;
    request.surgeryNumber = surgery_.surgeryNumber;
    request.theatreSide = context_.theatreCategory;
    request.departmentId = context_.department;
    request.withoutRefunds = chkExcludeRefunds->isChecked();
    platform::db::Params params;
    const QString sql = FeeOrderListSql(request, params);
    {
        // Row changes during the open are silenced by loading_. The scope ends first, so the
        // orderChanged call below runs once for the final row.
        const QScopedValueRollback loading(loading_, true);
        orders_->open(sql, params);
    }
    orderChanged();
    loadExecution();
}

void TfrmSS_SSFYHJ::orderChanged() {
    // This runs on each row change. During loads it does nothing, and the loader calls it itself
    // afterwards.
    if (loading_) return;
    const int row = orders_->currentRow();
    // With no row, the caption comes from an empty state.
    btnRefund->setText(RefundButtonCaption(row < 0 ? QString() : orderRow(row).stateText));
    loadLines();
}

void TfrmSS_SSFYHJ::loadLines() {
    platform::db::Params params;
    // With no focused order the SQL is built for order 0.
    const QString sql = FeeLineListSql(focusedOrder(), params);
    const QScopedValueRollback loading(loading_, true);
    lines_->open(sql, params);
}

// Orders charged elsewhere and not yet executed, for "项目执行".
void TfrmSS_SSFYHJ::loadExecution() {
    // With the execution page setting off, that list is never opened.
    if (!settings_.executionPage) return;
    const QScopedValueRollback loading(loading_, true);
    execution_->open(QStringLiteral("select * from VW_YJ_YW0000 where YJDJH0 in (select YJDJH0 from SS_SSYJD0"
                                    " where SSDH00=:SSDH00) and XMZT00='2' order by YJDJH0"),
                     {{"SSDH00", platform::db::Value(surgery_.surgeryNumber)}});
}

namespace {

// Used for both the order list and the execution list, so both datasets must carry these fields.
FeeOrderRow rowOf(const platform::db::CachedDataSet& data, int row) {
    const auto text = [&](const char* field) { return data.value(row, field).asQString(); };
    const auto number = [&](const char* field) { return static_cast<qint64>(data.value(row, field).asInt()); };
    const auto amount = [&](const char* field) { return data.value(row, field).asDouble(); };
    FeeOrderRow order;
    order.order = number("YJDJH0");
    order.state = text("XMZT00");
    order.stateText = text("ZT0000");
    order.treatmentItem = number("ZLXMID");
    order.itemCategory = text("LBBH00");
    order.executingDepartment = number("YJKSBH");
    order.quantity = amount("SL0000");
    order.executed = amount("ZXSL00");
    order.returned = amount("CXSL00");
    order.reversal = number("CXDJH0");
    order.chargeDocument = number("SFDJH0");
    return order;
}

}  // namespace

FeeOrderRow TfrmSS_SSFYHJ::orderRow(int row) const { return rowOf(orders_->data(), row); }

QList<FeeOrderRow> TfrmSS_SSFYHJ::selectedOrders() const {
    QList<FeeOrderRow> orders;
    if (!orders_->isOpen()) return orders;
    for (int row : grdOrders->selectedDataRows()) orders << orderRow(row);
    return orders;
}

QList<FeeOrderRow> TfrmSS_SSFYHJ::selectedExecutionOrders() const {
    QList<FeeOrderRow> orders;
    if (!execution_->isOpen()) return orders;
    for (int row : grdExecution->selectedDataRows()) orders << rowOf(execution_->data(), row);
    return orders;
}

// 0 stands for "no order". Every caller in these files tests for it before writing.
qint64 TfrmSS_SSFYHJ::focusedOrder() const {
    const int row = orders_->isOpen() ? orders_->currentRow() : -1;
    return row < 0 ? 0 : orderRow(row).order;
}

// The flag is written at once; a refusal puts the shown value back.
void TfrmSS_SSFYHJ::selfPayEdited(int row) {
    // Edits echoed while loading, and edits with no row, are not written.
    if (loading_ || row < 0) return;
    const QString value = orders_->data().value(row, "SFZF00").asQString();
    const writing::Outcome outcome = SetSelfPay(orderRow(row), value);
    if (!outcome.ok) {
        writing::Show(outcome);
        const QScopedValueRollback loading(loading_, true);
        // The refresh runs under loading_, so the restored value does not trigger another write.
        orders_->refresh();
    }
}

// After a write: the list again (its counts of uncharged orders changed),
// the same surgery, and the order written focused.
void TfrmSS_SSFYHJ::showWritten(qint64 order) {
    // The surgery list is reloaded first, then the written order is located. locate is silenced so
    // orderChanged runs once, after the cursor has moved.
    pnlPatient->reloadSurgeries();
    if (order == 0 || !orders_->isOpen()) return;
    {
        const QScopedValueRollback loading(loading_, true);
        orders_->locate(platform::db::Value(order));
    }
    orderChanged();
}
