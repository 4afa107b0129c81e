/*
 * Deletes a surgery record and everything that hangs off it. DeleteSurgery first asks
 * ChargedItemsMessage whether any item is charged, and refuses on a non-empty answer or when that
 * check throws. Only then does it run DeleteSurgeryRows inside writing::InTransaction.
 * DeleteSurgeryRows removes the items' orders, the item rows, the link rows and finally the
 * record, and its false answer becomes a failure, so the transaction leaves nothing deleted.
 */
#include "module/surgery/SurgeryItems/SurgeryDeletion.h"

#include "module/common/Orders/OrderMaintenance.h"
#include "module/framework/UnitDLLDM.h"
#include "module/framework/Writing/Statements.h"
#include "module/surgery/SurgeryRecord/SurgeryRecord.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <vector>

namespace {

using platform::db::Value;

// Collects the order numbers of the surgery's items in ID0000 order, skipping items that have no
// order; the vector is empty when no item has one.
std::vector<qint64> itemOrders(qint64 surgery) {
    platform::db::Query query(DLLDM().DBHis());
    query.setSql("select YJDJH0 from ss_ywmx00 where ssdh00=:SSDH00 and YJDJH0 is not null order by ID0000");
    query.setParam("SSDH00", Value(surgery));
    std::vector<qint64> orders;
    for (query.open(); !query.eof(); query.next()) orders.push_back(query.asInt("YJDJH0"));
    return orders;
}

}  // namespace

bool DeleteSurgeryRows(qint64 surgeryNumber, const QString& listedState, const SessionValues& who) {
    // The orders must go before the item rows, because itemOrders reads their numbers from those
    // rows.
    for (const qint64 order : itemOrders(surgeryNumber)) {
        OrderCall call;
        call.operation = OrderCall::Delete;
        call.orderNumber = order;
        call.operatorId = who.operatorId;
        call.operatorDepartment = who.departmentId;
        MaintainOrderOrRefuse(call);
    }
    const platform::db::Params key = {{"SSDH00", Value(surgeryNumber)}};
    writing::Exec("delete from ss_ywmx00 where ssdh00=:SSDH00", key);
    writing::Exec("delete from SS_SSYJD0 where ssdh00=:SSDH00", key);
    // The SSZT00 condition is the stale-row guard. A record already moved to another state, or
    // already deleted, matches no row, so the count is 0 and the answer is false, even though the
    // item and link deletions above already ran in this transaction.
    return writing::Exec("delete from ss_yw0000 where ssdh00=:SSDH00 and SSZT00=:SSZT00",
                         {{"SSDH00", Value(surgeryNumber)}, {"SSZT00", Value(listedState)}})
           > 0;
}

writing::Outcome DeleteSurgery(qint64 surgeryNumber, const QString& listedState, const SessionValues& who) {
    using writing::Outcome;
    // Charged items keep the surgery; when the check cannot run, nothing is deleted.
    try {
        // A non-empty answer lists what is charged, and the refusal appends "，不能删除" to it.
        const QString charged = ChargedItemsMessage(surgeryNumber);
        if (!charged.isEmpty()) return Outcome::Failure(charged + QStringLiteral("，不能删除"));
    } catch (const platform::db::DatabaseError& error) {
        return Outcome::DatabaseFailure(QString::fromUtf8(error.what()));
    }
    return writing::InTransaction(
        [&] {
            // MovedOnMessage reads the record again to report its current state, or that it is
            // gone.
            if (!DeleteSurgeryRows(surgeryNumber, listedState, who))
                return Outcome::Failure(MovedOnMessage(surgeryNumber, "不能删除"), {}, writing::Check::Warning);
            return Outcome::Success();
        },
        [](const QString& serverMessage) {
            // Any database error inside the step arrives here, and the server's text becomes the
            // failure's detail.
            return Outcome::Failure(QStringLiteral("删除出错!"), serverMessage, writing::Check::Warning);
        });
}
