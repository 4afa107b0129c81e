// New orders and new lines of fee pricing.

#include "module/charging/Ssfyhj/FeeOrderWriting.h"

#include "module/charging/PricingCommon/PricingChecks.h"
#include "module/charging/Ssfyhj/FeeLineCalls.h"
#include "module/common/BranchRestriction.h"
#include "module/common/SelectInpatient/InpatientScope.h"
#include "module/framework/UnitDLLDM.h"
#include "module/framework/Writing/Statements.h"
#include "module/framework/XmlTags.h"
#include "platform/db/Query.h"

#include <vector>

using platform::db::Value;
using writing::Outcome;

namespace {

// The charge item search table of fee pricing and its filter.
const char* const kChargeItemTable = " from VW_SS_YBFY00_INP_DJBZ a where ";
// This filter follows each charge item query's own where clause and binds the charge level as
// SFBZDJ. Items not priced at that level drop out.
const char* const kChargeItemFilter = " and a.SFBZDJ=:SFBZDJ";

// A charge item to become a line, with its count.
struct ChargeItemRow {
    qint64 chargeItem = 0;
    Value count;
};

// Binds every given parameter, then reads SFXMID and SFCS00 from each row in the query's order. A
// null SFCS00 is kept as a null count.
std::vector<ChargeItemRow> readChargeItems(const QString& sql, const platform::db::Params& params) {
    platform::db::Query query(DLLDM().DBHis());
    query.setSql(sql);
    for (const auto& [name, value] : params) query.setParam(name, value);
    query.open();
    std::vector<ChargeItemRow> rows;
    for (; !query.eof(); query.next()) rows.push_back({query.asInt("SFXMID"), query.field("SFCS00")});
    return rows;
}

// Without materials: the charge items the treatment items map to, counted
// as mapped; with materials: the chosen charge items, once each.
std::vector<ChargeItemRow> chargeItemsOf(const TreatmentOrderRequest& request, bool withMaterials) {
    platform::db::Params params;
    platform::db::setParam(params, "SFBZDJ", Value(ChargeLevelOf(request.surgery)));
    QString sql;
    if (withMaterials) {
        // With materials, each chosen charge item is read once with the count 1, and only if it is
        // priced at the surgery's level.
        sql = QStringLiteral("select a.SFXMID,1 SFCS00") + kChargeItemTable + QStringLiteral("a.SFXMID")
              + BoundInList(QStringLiteral("SFXMID"), request.chargeItems, params);
    } else {
        // The bound list is built once and its text is used twice in the query. The count is the
        // largest SFCS00 among the chosen treatment items mapping to that charge item, so counts 1
        // and 2 give one line with 2.
        const QString items = BoundInList(QStringLiteral("ZLXMID"), request.treatmentItems, params);
        sql = QStringLiteral("select a.SFXMID,(select max(SFCS00) from XT_ZLSFGX where ZLXMID") + items
              + QStringLiteral(" and SFXMID=a.SFXMID) SFCS00") + kChargeItemTable
              + QStringLiteral("a.SFXMID in (select SFXMID from XT_ZLSFGX where ZLXMID") + items + QLatin1Char(')');
    }
    return readChargeItems(sql + kChargeItemFilter + QStringLiteral(" order by a.SFXMID"), params);
}

// Each row a line added as base says (its order or master order, multiple
// and surgery).
void addLines(FeeLineCall base, const std::vector<ChargeItemRow>& rows, const FeeSession& session) {
    // base is a copy, so each row replaces only the charge item and count. The first refused line
    // throws, and the later rows are not written.
    for (const ChargeItemRow& row : rows) {
        base.chargeItem = row.chargeItem;
        base.count = row.count;
        MaintainFeeLineOrRefuse(base, session);
    }
}

// The call keeps its default Add operation. An order of 0 with a master sends the lines to the
// master order, as MaintainFeeLineOrRefuse decides.
FeeLineCall addedTo(qint64 order, qint64 master, const Value& multiple, const PricingSurgery& surgery) {
    FeeLineCall call;
    call.order = order;
    call.masterOrder = master;
    call.multiple = multiple;
    call.surgeryNumber = surgery.surgeryNumber;
    return call;
}

// Lines into order, or into a new order for item; then cost control.
// Answers the order that took them.
qint64 writeLines(qint64 order, qint64 item, const std::vector<ChargeItemRow>& rows, const Value& multiple,
                  const PricingSurgery& surgery, const OrderValues& entry, const QString& bodySite,
                  const QString& purpose, const FeeSession& session) {
    // Order 0 means no order is focused, so a new order is created for item first.
    const qint64 target = order != 0 ? order : CreateSurgeryOrder(surgery, entry, item, bodySite, purpose, session);
    addLines(addedTo(target, 0, multiple, surgery), rows, session);
    // Cost control runs once, on the order that took the lines, after all of them are written.
    RequireCostControl(target, surgery, session);
    return target;
}

// A new-order step in one transaction: work answers the order that took the
// lines and throws writing::Refusal to stop; reads and questions run inside
// too, so a database error anywhere is answered like any other.
NewOrderResult newOrderStep(const std::function<qint64()>& work) {
    NewOrderResult result;
    result.outcome = writing::InTransaction([&] {
        result.order = work();
        return Outcome::Success();
    });
    // A failed step answers order 0, so a caller never receives the number of an order from a step
    // that did not succeed.
    if (!result.outcome.ok) result.order = 0;
    return result;
}

[[noreturn]] void refuse(const QString& message) {
    throw writing::Refusal{Outcome::Failure(message, {}, writing::Check::Warning)};
}

// Runs check on each item; stops the step at the first refusal.
void requireEach(const std::function<writing::Check(qint64)>& check, const QList<qint64>& items) {
    for (qint64 item : items) {
        // The check's message, detail and kind pass unchanged into the failure.
        const writing::Check verdict = check(item);
        if (!verdict.ok()) throw writing::Refusal{Outcome::Failure(verdict.message, verdict.detail, verdict.kind)};
    }
}

// The checks given, or the standard ones for surgery.
std::function<writing::Check(qint64)> noEscortCheck(const NewOrderChecks& checks, const PricingSurgery& surgery) {
    // A check set in checks replaces the standard one.
    if (checks.noEscort) return checks.noEscort;
    return [surgery](qint64 item) {
        return CheckNoEscortRestriction(surgery.category, item, surgery.stayId, surgery.patientId);
    };
}
std::function<writing::Check(qint64)> registrationCheck(const NewOrderChecks& checks, const PricingSurgery& surgery) {
    if (checks.registrationCategory) return checks.registrationCategory;
    return [surgery](qint64 item) {
        // The item's short name is read for each checked item and given to the registration check.
        const QString name =
            writing::Scalar("select ZLXMJC from BM_ZLZD00 where ZLXMID=:ZLXMID", {{"ZLXMID", Value(item)}}).asQString();
        return CheckRegistrationCategoryItem(surgery.category, surgery.number, item, name,
                                             PricedItemKind::TreatmentItem);
    };
}

// Parts that are empty or not whole numbers are dropped without notice: "12, x,,34" gives [12,
// 34].
QList<qint64> numbersOf(const QString& commaList) {
    QList<qint64> numbers;
    for (const QString& part : commaList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 number = part.trimmed().toLongLong(&ok);
        if (ok) numbers << number;
    }
    return numbers;
}

}  // namespace

ItemCondition TreatmentItemCondition(const PricingSurgery& surgery, const FeeSettings& settings) {
    ItemCondition condition;
    // With materials the condition does not limit the charge level. Without them it binds the
    // surgery's level as ITEM_SFBZDJ.
    condition.sql =
        settings.treatmentItemsWithMaterials ? QStringLiteral("1=1") : QStringLiteral("a.SFBZDJ=:ITEM_SFBZDJ");
    if (!settings.treatmentItemsWithMaterials)
        platform::db::setParam(condition.params, "ITEM_SFBZDJ", Value(ChargeLevelOf(surgery)));
    condition.sql += TreatmentItemBranchCondition(QStringLiteral("a.ZLXMID"), condition.params);
    return condition;
}

ItemCondition ChargeItemCondition(const PricingSurgery& surgery) {
    ItemCondition condition;
    condition.sql = QStringLiteral("a.SFBZDJ=:ITEM_SFBZDJ");
    platform::db::setParam(condition.params, "ITEM_SFBZDJ", Value(ChargeLevelOf(surgery)));
    // The same branch restriction as for treatment items, applied to the charge item column.
    condition.sql += TreatmentItemBranchCondition(QStringLiteral("a.SFXMID"), condition.params);
    return condition;
}

bool ReadTreatmentSelection(const QString& selection, bool withMaterials, TreatmentOrderRequest& request) {
    if (withMaterials) {
        // The selection reads "treatment items|charge items", and section 1 takes everything after
        // the first '|': "5,0|101,102" gives [5, 0] and [101, 102]. It is usable only with charge
        // items.
        request.treatmentItems = numbersOf(selection.section(QLatin1Char('|'), 0, 0));
        request.chargeItems = numbersOf(selection.section(QLatin1Char('|'), 1));
        return !request.chargeItems.isEmpty();
    }
    // Otherwise the selection is tagged text carrying the items, body site and purpose under
    // ZLXMID, BWMC00 and BQZY00.
    request.treatmentItems = numbersOf(GetTagValue(selection, QStringLiteral("ZLXMID")));
    request.bodySite = GetTagValue(selection, QStringLiteral("BWMC00"));
    request.purpose = GetTagValue(selection, QStringLiteral("BQZY00"));
    return !request.treatmentItems.isEmpty();
}

NewOrderResult NewOrderFromTreatmentItems(const TreatmentOrderRequest& request, const FeeSession& session,
                                          const FeeSettings& settings, const NewOrderChecks& checks) {
    const bool withMaterials = settings.treatmentItemsWithMaterials;
    // An incomplete selection is declined before any transaction starts.
    if (request.treatmentItems.isEmpty() || (withMaterials && request.chargeItems.isEmpty())) return {writing::Outcome::Declined(), 0};
    return newOrderStep([&] {
        // Only the real treatment items; "0" stands for none beside the materials.
        QList<qint64> realItems = request.treatmentItems;
        realItems.removeAll(0);
        requireEach(noEscortCheck(checks, request.surgery), realItems);
        const std::vector<ChargeItemRow> rows = chargeItemsOf(request, withMaterials);
        // The refusal comes after the escort checks, when no selected item maps to a charge item
        // at the surgery's level.
        if (rows.empty()) refuse(QStringLiteral("该诊疗项目没对应的收费项目，请重新选择！"));
        const qint64 firstItem = request.treatmentItems.first();
        // Only a new order needs a real first item and the registration check. With a focused
        // order the lines go into it and firstItem is not used.
        if (request.focusedOrder == 0) {
            if (firstItem == 0) refuse(QStringLiteral("所选项目不能单独申请,请重新选择项目"));
            requireEach(registrationCheck(checks, request.surgery), {firstItem});
        }
        // The coefficient is the lines' multiple here, while the counts come from the mapping.
        return writeLines(request.focusedOrder, firstItem, rows, Value(request.entry.coefficient), request.surgery,
                          request.entry, request.bodySite, request.purpose, session);
    });
}

QString ChargeItemNotice(const QList<qint64>& chargeItems) {
    // An empty list gives an empty notice without a query.
    if (chargeItems.isEmpty()) return {};
    platform::db::Params params;
    const QString sql = QStringLiteral("select CWNR00 from BM_YYSFXM where SFXMID")
                        + BoundInList(QStringLiteral("SFXMID"), chargeItems, params)
                        + QStringLiteral(" order by SFXMID");
    platform::db::Query query(DLLDM().DBHis());
    query.setSql(sql);
    for (const auto& [name, value] : params) query.setParam(name, value);
    query.open();
    QStringList notices;
    for (; !query.eof(); query.next()) {
        const QString notice = query.asString("CWNR00").trimmed();
        if (!notice.isEmpty()) notices << notice;
    }
    // Only non-blank notices are kept, joined one per line in charge item order.
    return notices.join(QLatin1Char('\n'));
}

NewOrderResult NewLinesFromChargeItems(const ChargeItemLinesRequest& request, const FeeSession& session,
                                       const FeeSettings&) {
    if (request.chargeItems.isEmpty()) return {writing::Outcome::Declined(), 0};
    return newOrderStep([&] {
        platform::db::Params params;
        platform::db::setParam(params, "SFBZDJ", Value(ChargeLevelOf(request.surgery)));
        // The 0 count only holds the place until the next loop sets each count.
        std::vector<ChargeItemRow> rows =
            readChargeItems(QStringLiteral("select a.SFXMID,0 SFCS00") + kChargeItemTable + QStringLiteral("a.SFXMID")
                                + BoundInList(QStringLiteral("SFXMID"), request.chargeItems, params) + kChargeItemFilter
                                + QStringLiteral(" order by a.SFXMID"),
                            params);
        if (rows.empty()) refuse(QStringLiteral("该诊疗项目没对应的收费项目，请重新选择或者直接用下面收费项目开！"));
        // In this step the coefficient becomes each line's count and the multiple is 1:
        // coefficient 2 gives count 2 and multiple 1.
        for (ChargeItemRow& row : rows) row.count = Value(request.entry.coefficient);
        // Item 0 is passed, so a new order made here has no treatment item.
        return writeLines(request.focusedOrder, 0, rows, Value(1), request.surgery, request.entry, {}, {}, session);
    });
}

// "101=2,102=0.5" gives (101, 2) and (102, 0.5). "101", "101=2=3", "101=0" and "0=1" fail; pairs
// read before the bad part stay in the list. Empty text succeeds with no pairs.
bool ParseChargePairs(const QString& text, QList<ChargePair>& pairs) {
    pairs.clear();
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList sides = part.split(QLatin1Char('='));
        bool itemOk = false;
        bool countOk = false;
        const ChargePair pair{sides.value(0).trimmed().toLongLong(&itemOk),
                              sides.value(1).trimmed().toDouble(&countOk)};
        // Writing !(count > 0) also rejects a count that is not a number.
        if (sides.size() != 2 || !itemOk || !countOk || pair.chargeItem <= 0 || !(pair.count > 0)) return false;
        pairs << pair;
    }
    return true;
}

namespace {

// The pairs of text as lines with their items; stops the step when text is
// malformed.
std::vector<ChargeItemRow> pairRows(const QString& text, QList<qint64>& items) {
    QList<ChargePair> pairs;
    // The refusal quotes the whole text, not just the bad part.
    if (!ParseChargePairs(text, pairs)) refuse(QStringLiteral("收费单格式错误：") + text);
    std::vector<ChargeItemRow> rows;
    for (const ChargePair& pair : pairs) {
        ChargeItemRow& row = rows.emplace_back();
        row.chargeItem = pair.chargeItem;
        row.count = Value(pair.count);
        // The charge items are collected so the escort check can run on each.
        items << pair.chargeItem;
    }
    return rows;
}

// An order by charge items inside a step.
qint64 orderByPairs(const ChargePairOrderRequest& request, const FeeSession& session, const FeeSettings& settings,
                    const NewOrderChecks& checks) {
    // -1 is the value FeeSettings gives when XT_FJGYXMID is unset or not a whole number.
    if (settings.commonTreatmentItem == -1) refuse(QStringLiteral("未配置附加公用项目ID, 不能按收费项目开单！"));
    QList<qint64> items;
    const std::vector<ChargeItemRow> rows = pairRows(request.pairs, items);
    requireEach(noEscortCheck(checks, request.surgery), items);
    // The registration check runs on the common treatment item, the order's item, not on the
    // charge items.
    requireEach(registrationCheck(checks, request.surgery), {settings.commonTreatmentItem});
    // Order 0 here means a new order for the common item is always created.
    return writeLines(0, settings.commonTreatmentItem, rows, Value(request.entry.coefficient), request.surgery,
                      request.entry, {}, {}, session);
}

}  // namespace

NewOrderResult NewOrderFromChargePairs(const ChargePairOrderRequest& request, const FeeSession& session,
                                       const FeeSettings& settings, const NewOrderChecks& checks) {
    // Blank pairs are declined before any transaction.
    if (request.pairs.trimmed().isEmpty()) return {writing::Outcome::Declined(), 0};
    return newOrderStep([&] { return orderByPairs(request, session, settings, checks); });
}

NewOrderResult NewSubOrder(const SubOrderRequest& request, const FeeSession& session, const FeeSettings& settings,
                           const NewOrderChecks& checks) {
    // A reversed focused order is refused with a warning before anything is read.
    if (request.focusedReversal != 0)
        return {Outcome::Failure(QStringLiteral("本医技单已经被冲销，不能再新增子单"), {}, writing::Check::Warning), 0};
    if (request.pairs.trimmed().isEmpty()) return {writing::Outcome::Declined(), 0};
    return newOrderStep([&] {
        const platform::db::Params surgery = {{"SSDH00", Value(request.surgery.surgeryNumber)},
                                              {"SSMZBZ", Value(session.theatreSide)}};
        // This checks whether the surgery has any order linked on the login side.
        const bool hasOrders = !writing::Scalar("select 1 from SS_SSYJD0 where SSDH00=:SSDH00"
                                                " and nvl(SSMZBZ,'0')=:SSMZBZ and rownum=1",
                                                surgery)
                                    .isNull();
        if (!hasOrders) {
            if (!settings.chargeItemOrders)
                refuse(QStringLiteral("系统限制没有医技主单不允许进行收费项目开单，操作终止"));
            // With no linked order, the sub-order becomes a new order by charge items, but only
            // when SS_FYHJSFYXSFXMKD allows it.
            return orderByPairs({request.surgery, request.entry, request.pairs}, session, settings, checks);
        }
        QList<qint64> items;
        const std::vector<ChargeItemRow> rows = pairRows(request.pairs, items);
        requireEach(noEscortCheck(checks, request.surgery), items);
        // The master order comes from SF_SS_GETZDDJH. An answer of 0 stops the step.
        const qint64 master = writing::Scalar("select SF_SS_GETZDDJH(:SSDH00,:SSMZBZ) from dual", surgery).asInt();
        if (master == 0) refuse(QStringLiteral("主单不存在，请先增加主单"));
        // The lines are added with order 0 and the master, so they reach the procedure through
        // PZYJDJH.
        addLines(addedTo(0, master, Value(request.entry.coefficient), request.surgery), rows, session);
        RequireCostControl(master, request.surgery, session);
        return master;
    });
}
