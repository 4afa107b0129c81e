// Saved and deleted lines, deleted orders and the self-pay flag of fee pricing.

#include "module/charging/Ssfyhj/FeeOrderWriting.h"

#include "module/charging/Ssfyhj/FeeLineCalls.h"
#include "module/common/Orders/OrderMaintenance.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/Writing/Statements.h"

using platform::db::Value;
using writing::Outcome;

namespace {

// The first-pass refusal of row, with the grid field the cursor goes to.
SaveLinesResult refusedRow(int row, const char* column, const QString& message) {
    // The failure has no server detail and is a warning. The row index and column name go with it
    // so the grid can put its cursor there.
    return {Outcome::Failure(message, {}, writing::Check::Warning), row, QLatin1String(column)};
}

// A blank text becomes a null value. Any other text is passed trimmed, for example " 2 " as "2".
Value numberText(const QString& text) { return text.trimmed().isEmpty() ? Value() : Value(text.trimmed()); }

// Asks the confirmation of a deletion of count rows.
bool deletionConfirmed(qsizetype count) {
    // The plural question is asked whenever more than one row is selected.
    return AskYesNo(count > 1 ? QStringLiteral("您确定要一次删除多个项目吗？")
                              : QStringLiteral("您确定要删除选定项目吗？"));
}

}  // namespace

SaveLinesResult SaveFeeLines(qint64 order, const QList<FeeLineEdit>& lines, const PricingSurgery& surgery,
                             const FeeSession& session) {
    // Every row is checked before anything is written, so one bad row stops the save with nothing
    // sent to the database.
    QList<FeeLineEdit> kept;
    for (int row = 0; row < lines.size(); ++row) {
        const FeeLineEdit& line = lines[row];
        // A row with a blank name is neither checked nor saved. The row index still counts it:
        // lines [blank name, no price] are refused at row 1 in JJJE00.
        if (line.name.trimmed().isEmpty()) continue;
        if (line.price.trimmed().isEmpty()) return refusedRow(row, "JJJE00", QStringLiteral("单价不能为空！"));
        if (line.coefficient.trimmed().isEmpty()) return refusedRow(row, "SFXS00", QStringLiteral("系数不能为空！"));
        // A line that must be packaged needs a chosen insurance consumable; packageMaterial 0
        // means none is chosen.
        if (line.packageRequired && line.packageMaterial == 0)
            return refusedRow(row, "HCDBMC", QStringLiteral("请选择“打包”的医保耗材！"));
        kept << line;
    }
    // Turns a server message into the step's failure, titled "保存出错!", and is passed to
    // InTransaction for that purpose.
    const auto saveFailed = [](const QString& serverMessage) {
        return Outcome::Failure(QStringLiteral("保存出错!"), serverMessage);
    };
    SaveLinesResult result;
    result.outcome = writing::InTransaction(
        [&] {
            for (const FeeLineEdit& line : kept) {
                FeeLineCall call;
                // A line with an id above zero is changed in place. A new row, with id 0, is added
                // to the order.
                call.operation = line.line > 0 ? FeeLineCall::Change : FeeLineCall::Add;
                call.order = order;
                call.line = line.line;
                call.chargeItem = line.chargeItem;
                // Each column goes back to the parameter it was written from.
                call.count = numberText(line.count);
                call.multiple = numberText(line.coefficient);
                call.stockDetail = line.stockDetail;
                call.material = line.material;
                call.batchBarcode = line.batchBarcode;
                call.packageMaterial = line.packageMaterial;
                call.surgeryNumber = surgery.surgeryNumber;
                call.expiry = line.expiry;
                MaintainFeeLineOrRefuse(call, session);
            }
            // Cost control runs once, after all kept lines are written, and checks the order as a
            // whole. A refusal there ends the step like a refused line.
            RequireCostControl(order, surgery, session);
            return Outcome::Success(QStringLiteral("保存成功！"));
        },
        saveFailed);
    return result;
}

namespace {

// Whether line bills the order's own treatment item.
bool billsOrderedItem(qint64 order, const FeeLineKey& line) {
    // One mapping row in XT_ZLSFGX between the order's treatment item and the line's charge item
    // is enough. A null answer means the line bills something else.
    return !writing::Scalar("select 1 from XT_ZLSFGX g, YJ_YW0000 o where o.YJDJH0=:YJDJH0 and g.ZLXMID=o.ZLXMID"
                            " and g.SFXMID=:SFXMID and rownum=1",
                            {{"YJDJH0", Value(order)}, {"SFXMID", Value(line.chargeItem)}})
                .isNull();
}

}  // namespace

writing::Outcome DeleteFeeLines(qint64 order, const QList<FeeLineKey>& lines, const FeeSettings& settings) {
    // An empty selection is declined without asking the user anything.
    if (lines.isEmpty()) return writing::Outcome::Declined();
    return writing::InTransaction([&] {
        // When mapped lines may not be deleted, a single such line refuses the whole deletion
        // before the question is asked.
        if (!settings.mappedLinesDeletable)
            for (const FeeLineKey& line : lines)
                if (billsOrderedItem(order, line))
                    return Outcome::Failure(QStringLiteral("为所开诊疗项目的收费项目，不允许删除！"), {},
                                            writing::Check::Warning);
        // The confirmation is asked inside the step, after the mapping check, so a refused
        // selection is never offered for deletion.
        if (!deletionConfirmed(lines.size())) return writing::Outcome::Declined();
        for (const FeeLineKey& line : lines) {
            // Only lines of an order still uncharged: another workstation may
            // have charged it since the grid was read.
            const int deleted =
                writing::Exec("delete from YJ_YWJJ00 where ID0000=:ID0000 and YJDJH0=:YJDJH0"
                              " and exists (select 1 from YJ_YW0000 where YJDJH0=:YJDJH0 and XMZT00 in ('0','1'))",
                              {{"ID0000", Value(line.line)}, {"YJDJH0", Value(order)}});
            // Zero deleted rows means the line is gone or its order has left states 0 and 1. The
            // step then stops with a warning.
            if (deleted == 0)
                return Outcome::Failure(QStringLiteral("项目已收费或已执行，不可删除！"), {}, writing::Check::Warning);
        }
        // The order's total is recomputed from the lines that remain. nvl makes it 0 when no line
        // is left.
        writing::Exec("update YJ_YW0000 set ZJE000=(select nvl(sum(ZJE000),0) from YJ_YWJJ00 where YJDJH0=:YJDJH0)"
                      " where YJDJH0=:YJDJH0",
                      {{"YJDJH0", Value(order)}});
        return Outcome::Success();
    });
}

writing::Outcome DeleteUnchargedOrders(const QList<FeeOrderRow>& orders, const PricingSurgery& surgery,
                                       const FeeSession& session) {
    // Nothing is asked and nothing is written for an empty selection or a declined question.
    if (orders.isEmpty() || !deletionConfirmed(orders.size())) return writing::Outcome::Declined();
    return writing::InTransaction([&] {
        for (const FeeOrderRow& order : orders) {
            OrderCall call;
            call.operation = OrderCall::Delete;
            call.orderNumber = order.order;
            call.admissionId = surgery.stayId;
            call.category = surgery.category;
            call.treatmentItem = order.treatmentItem;
            call.executingDepartment = order.executingDepartment;
            call.quantity = order.quantity;
            call.operatorId = session.operatorId;
            call.operatorDepartment = session.departmentId;
            call.surgeryNumber = surgery.surgeryNumber;
            call.chargeFlag = 0;
            // Each order is deleted through the order maintenance call with its own item,
            // executing department and quantity. A refusal throws and ends the step.
            MaintainOrderOrRefuse(call);
        }
        return Outcome::Success();
    });
}

writing::Outcome SetSelfPay(const FeeOrderRow& order, const QString& value) {
    const Outcome refused =
        Outcome::Failure(QStringLiteral("修改出错!"), QStringLiteral("项目已收费或已执行，不可修改自费标志！"));
    // The grid's state is checked first, so an order shown as charged is refused without a
    // transaction.
    if (!order.isUncharged()) return refused;
    return writing::InTransaction([&] {
        // The state condition keeps an order charged meanwhile as it is.
        const int changed =
            writing::Exec("update YJ_YW0000 set SFZF00=:SFZF00 where YJDJH0=:YJDJH0 and XMZT00 in ('0','1')",
                          {{"SFZF00", Value(value)}, {"YJDJH0", Value(order.order)}});
        // Anything other than exactly one updated row gives the same refusal. For example, an
        // order charged elsewhere since the grid was read updates 0 rows.
        return changed == 1 ? Outcome::Success() : refused;
    });
}
