// Refund and drug-return requests of prescriptions and their confirmation.
// A request asks for each line's return count (BCCXSL, set by the caller);
// the confirmation writes the reversal lines, one refund document per charge
// document that gets money back, and for a return of dispensed drugs puts
// the stock back.

#include "schema/routines/RoutineGroups.h"

#include "schema/routines/ChargeDocuments.h"
#include "schema/routines/PrescriptionRecords.h"
#include "schema/routines/RoutineSupport.h"

#include <map>

namespace schema::routines {

namespace {

using platform::db::Cents;
using platform::db::centsValue;
using platform::db::fixedValue;
using platform::db::lineAmount;
using platform::db::toFixed;

// One transition of the request procedure: `from` is the state the prescription must be in, and
// `to` is what moveState writes.
struct RequestStep {
    const char* caption;
    const char* from;
    const char* to;
    bool request;  // false: a withdrawal
};

// Indexed directly by POPFLAG 0 to 3, so the row order is the flag's meaning. 0 and 2 are requests
// (1→4 refund, 2→3 return), and 1 and 3 withdraw them.
const RequestStep kRequestSteps[] = {
    {"退费申请", "1", "4", true},
    {"退费撤销", "4", "1", false},
    {"退药申请", "2", "3", true},
    {"退药撤销", "3", "2", false},
};

// Each line's return count must lie between 0 and its quantity, compared at two decimals. At least
// one count must be positive. For example, quantity 10 with count 12 is refused, and all zero is
// refused.
void requireReturnCounts(const Prescription& prescription) {
    bool any = false;
    for (const DrugLine& line : prescription.lines) {
        const std::int64_t count = toFixed(line.returnCount, 2);
        if (count < 0 || count > toFixed(line.quantity, 2))
            throw Refusal{QStringLiteral(" 本次申退数量+已退数量 不能超过 原数量,请重新录入!"), {}};
        any = any || count > 0;
    }
    if (!any) throw Refusal{QStringLiteral("请在药品明细中输入申退数量"), {}};
}

void requestRefund(Database& db, ProcedureArgs& args) {
    // The flag is range-checked before it indexes kRequestSteps.
    const std::int64_t op = intArg(args, "POPFLAG", QStringLiteral("操作标志"));
    if (op < 0 || op > 3) throw Refusal{QStringLiteral("操作标志[%1]无效").arg(op), {}};
    const RequestStep& step = kRequestSteps[op];
    const PrescriptionKey key = prescriptionKeyArg(args, "PTQDJH0");
    // The date and time are only validated here; nothing below stores them.
    requireDateText(textArg(args, "PSRRQ00"), QStringLiteral("申请日期"));
    requireTimeText(textArg(args, "PSRSJ00"), QStringLiteral("申请时间"));
    const std::optional<Prescription> prescription = findPrescription(db, key);
    if (!prescription) throw Refusal{unknownPrescription(key), {}};
    // The state must equal the step's `from`. An inpatient request whose lines disagree has state
    // "" and fails here.
    if (prescription->state != QLatin1String(step.from))
        throw Refusal{QStringLiteral("处方[%1]当前状态不能进行%2").arg(key.number, QString::fromUtf8(step.caption)),
                      {}};
    // A prescription takes one refund or return only, so a request is refused once a reversal
    // exists. A withdrawal instead zeroes the ordinary lines' return counts so they do not carry
    // into a later request.
    if (step.request) {
        if (prescription->hasReversal) throw Refusal{QStringLiteral("你选定的处方已经做了退药申请!"), {}};
        requireReturnCounts(*prescription);
    } else {
        db.execute(std::string("update ") + lineTable(key.inpatient) + " set BCCXSL=0 where "
                       + lineNumberColumn(key.inpatient) + "=:NUMBER" + ordinaryLinesOnly(key.inpatient),
                   {{"NUMBER", key.numberValue()}});
    }
    // The state is moved only from step.from. A false result means another session moved it after
    // it was read, which is raised as an error rather than refused.
    if (!moveState(db, key, QString::fromLatin1(step.from), QString::fromLatin1(step.to)))
        raise(QStringLiteral("处方[%1]已被他人修改").arg(key.number));
}

// The columns a reversal line copies from the line it reverses.
constexpr const char* kCopiedLineColumns =
    "ZB0000, YPNM00, YPMC00, YPGG00, CSL000, JLDW00, PCMC00, YPYFMC, XMYFMC, YYSJ00, YYSJDW, CFDW00, ZHL000,"
    " YFSMMC, BZ0000, PSMC00, YBLBMC, ZFBL00, GJBZBM, GJBZMC, JLDJ00, LSDJ00, ZFFSBZ, ZBYBZ0, BLBZ00";
// The trailing ", " lets this list be concatenated directly before kCopiedLineColumns. Both lists
// appear in the same order in the insert and select parts.
constexpr const char* kCopiedRequestColumns =
    "TQDJH0, ZYID00, YZID00, YZMXID, SSDH00, YFBMBH, BQBMBH, SSKS00, KDYS00, YPDLBH, SFKSLY, ZYTS00, ZYDJS0,"
    " THBZ00, YEXM00, ";

// Shared by the header and line writers. The number is only used on the outpatient side.
struct Reversal {
    QString number;  // the outpatient reversal prescription
    QString state;   // the state the prescription returns to
    Value operatorId;
    QString date;
    QString time;
};

// Copies the source line (line.id) by insert-select, with quantity and amount negated. A return
// count of 2.5 gives YPZSL0 -2.5, and BCCXSL is zeroed. An inpatient reversal gets a new YPQLPC,
// CXBZ00 '-', the target state and the refund document (null when none), and stays under the same
// TQDJH0. An outpatient one goes under the reversal prescription's number instead.
void writeReversalLine(Database& db, const PrescriptionKey& key, const Reversal& reversal, const DrugLine& line,
                       Cents amount, const Value& document) {
    Params params = {{"SOURCE", Value(line.id)},
                     {"YPZSL0", fixedValue(-toFixed(line.returnCount, 2), 2)},
                     {"JE0000", centsValue(-amount)}};
    if (key.inpatient) {
        params.push_back({"ID", queryValue(db, "select SQ_YF_YZYPSQ_YPQLPC.nextval from dual")});
        params.push_back({"QLZT00", Value(reversal.state)});
        params.push_back({"DJH000", document});
        params.push_back({"CZY000", reversal.operatorId});
        params.push_back({"SRRQ00", Value(reversal.date)});
        params.push_back({"SRSJ00", Value(reversal.time)});
        db.execute(std::string("insert into YF_YZYPSQ (YPQLPC, ") + kCopiedRequestColumns + kCopiedLineColumns
                       + ", YPZSL0, JE0000, BCCXSL, CXBZ00, QLZT00, DJH000, CZY000, SRRQ00, SRSJ00)"
                         " select :ID, "
                       + kCopiedRequestColumns + kCopiedLineColumns
                       + ", :YPZSL0, :JE0000, 0, '-', :QLZT00, :DJH000, :CZY000, :SRRQ00, :SRSJ00"
                         " from YF_YZYPSQ where YPQLPC=:SOURCE",
                   params);
        return;
    }
    params.push_back({"ID", queryValue(db, "select SQ_YF_MZCFMX_CFID00.nextval from dual")});
    params.push_back({"CFLSH0", Value(reversal.number)});
    db.execute(std::string("insert into YF_MZCFMX (CFID00, CFLSH0, ") + kCopiedLineColumns
                   + ", YPZSL0, JE0000, BCCXSL) select :ID, :CFLSH0, " + kCopiedLineColumns
                   + ", :YPZSL0, :JE0000, 0 from YF_MZCFMX where CFID00=:SOURCE",
               params);
}

// Copies the source header under the new number, marked '-'. BCCFH0 is set to the source CFLSH0,
// and the positive totals are written negated.
void writeReversalHeader(Database& db, const Prescription& prescription, const Reversal& reversal,
                         const Value& document, Cents amount, Cents selfPay) {
    db.execute("insert into YF_MZCF00 (CFLSH0, CFZT00, GHID00, BRID00, YFBMBH, KDYS00, KDKS00, SSKS00, YPDLBH,"
               " CFXZ00, SFKSLY, ZYTS00, ZYDJS0, ZDMC00, SRRQ00, SRSJ00, CZY000, CXBZ00, HJJE00, ZFJE00, BCCFH0,"
               " DJH000)"
               " select :CFLSH0, :CFZT00, GHID00, BRID00, YFBMBH, KDYS00, KDKS00, SSKS00, YPDLBH, CFXZ00, SFKSLY,"
               " ZYTS00, ZYDJS0, ZDMC00, :SRRQ00, :SRSJ00, :CZY000, '-', :HJJE00, :ZFJE00, CFLSH0, :DJH000"
               " from YF_MZCF00 where CFLSH0=:SOURCE",
               {{"CFLSH0", Value(reversal.number)},
                {"CFZT00", Value(reversal.state)},
                {"SRRQ00", Value(reversal.date)},
                {"SRSJ00", Value(reversal.time)},
                {"CZY000", reversal.operatorId},
                {"HJJE00", centsValue(-amount)},
                {"ZFJE00", centsValue(-selfPay)},
                {"DJH000", document},
                {"SOURCE", prescription.key.numberValue()}});
}

// Adds the returned quantity back to the pharmacy's stock of the drug. Exactly one stock row must
// match, or the call raises.
void putStockBack(Database& db, const Prescription& prescription, const DrugLine& line) {
    if (db.execute("update YF_YPKCXX set YKKCSL=YKKCSL+:SL where YFBMBH=:YFBMBH and YPNM00=:YPNM00",
                   {{"SL", line.returnCount}, {"YFBMBH", Value(prescription.pharmacy)}, {"YPNM00", Value(line.drug)}})
        != 1)
        raise(QStringLiteral("药房[%1]没有药品[%2]的库存记录").arg(prescription.pharmacy).arg(line.drug));
}

// State '3' means a drug return, which goes back to '2' and restocks. State '4' means a refund,
// which goes back to '1'. Any other state is refused.
void confirmRefund(Database& db, ProcedureArgs& args) {
    const PrescriptionKey key = prescriptionKeyArg(args, "PTQDJH0");
    const std::optional<Prescription> prescription = findPrescription(db, key);
    if (!prescription) throw Refusal{unknownPrescription(key), {}};
    const bool drugReturn = prescription->state == QLatin1String("3");
    if (!drugReturn && prescription->state != QLatin1String("4"))
        throw Refusal{QStringLiteral("处方[%1]没有待确认的退费或退药申请").arg(key.number), {}};
    if (prescription->hasReversal) throw Refusal{QStringLiteral("你选定的处方已经做了退药申请!"), {}};

    Reversal reversal;
    reversal.state = drugReturn ? QStringLiteral("2") : QStringLiteral("1");
    reversal.operatorId = optionalNumberArg(args, "PCZY000", QStringLiteral("操作员"));
    reversal.date = serverDate(db);
    reversal.time = serverTime(db);
    const Value department = optionalNumberArg(args, "PCZYKS0", QStringLiteral("科室"));

    // The money of each charge document that gets some back, in cents.
    std::map<std::int64_t, std::pair<Cents, Cents>> refunds;  // charge document -> amount, self-paid
    std::vector<std::pair<const DrugLine*, Cents>> returned;
    for (const DrugLine& line : prescription->lines) {
        if (toFixed(line.returnCount, 2) <= 0) continue;
        // Own-supplied lines cost nothing, but they still get reversal lines below.
        const Cents amount = line.ownSupplied ? 0 : lineAmount(line.price, line.returnCount, Value(1));
        returned.emplace_back(&line, amount);
        const std::int64_t charged = key.inpatient ? line.chargeDocument : prescription->chargeDocument;
        // Lines with no money or no charge document are still reversed but add nothing to any
        // refund document.
        if (amount == 0 || charged == 0) continue;
        refunds[charged].first += amount;
        if (line.selfPaid) refunds[charged].second += amount;
    }
    // Counts may have changed since the request, so at least one positive count is required again
    // here.
    if (returned.empty()) throw Refusal{QStringLiteral("请在药品明细中输入申退数量"), {}};

    BilledOrder owner;
    owner.patient = prescription->patient;
    owner.visit = prescription->visit;
    owner.inpatient = key.inpatient;
    std::map<std::int64_t, std::int64_t> refundOf;  // charge document -> its refund document
    Cents total = 0;
    Cents selfPay = 0;
    // One negative refund document per charge document, taken in ascending charge-document order
    // by the map. total and selfPay add up all refunds as positive sums for the outpatient header.
    for (const auto& [charged, money] : refunds) {
        ChargeDocument refund;
        refund.number = nextChargeDocumentNumber(db, key.inpatient);
        refund.refund = true;
        refund.givesBack = Value(charged);
        refund.amount = -money.first;
        refund.selfPay = -money.second;
        refund.operatorId = reversal.operatorId;
        refund.department = department;
        postChargeDocument(db, owner, refund);
        refundOf[charged] = refund.number;
        total += money.first;
        selfPay += money.second;
    }
    // A charge document with no refund maps to a null Value, which is written as an empty DJH000.
    const auto refundDocument = [&](std::int64_t charged) {
        const auto found = refundOf.find(charged);
        return found == refundOf.end() ? Value() : Value(found->second);
    };
    // The outpatient reversal header is written before its lines, which are inserted under its new
    // number.
    if (!key.inpatient) {
        reversal.number = queryValue(db, "select SQ_YF_MZCF00_CFLSH0.nextval from dual").asQString();
        writeReversalHeader(db, *prescription, reversal, refundDocument(prescription->chargeDocument), total, selfPay);
    }
    for (const auto& [line, amount] : returned) {
        writeReversalLine(db, key, reversal, *line, amount,
                          refundDocument(key.inpatient ? line->chargeDocument : prescription->chargeDocument));
        // Stock goes back only for a return of dispensed drugs and never for own-supplied ones.
        if (drugReturn && !line->ownSupplied) putStockBack(db, *prescription, *line);
    }
    // Ordinary lines' return counts are cleared. Inpatient reversal lines are excluded by the
    // condition and were already inserted with 0.
    db.execute(std::string("update ") + lineTable(key.inpatient) + " set BCCXSL=0 where "
                   + lineNumberColumn(key.inpatient) + "=:NUMBER" + ordinaryLinesOnly(key.inpatient),
               {{"NUMBER", key.numberValue()}});
    // The state moves from the one read (3 or 4) to 2 or 1, and the call raises if another session
    // changed it first.
    if (!moveState(db, key, prescription->state, reversal.state))
        raise(QStringLiteral("处方[%1]已被他人修改").arg(key.number));
}

}  // namespace

// Both procedures answer the flag and prompt outputs through kFlagAndPrompt.
void registerPrescriptionRefunds(Database& db) {
    db.registerProcedure("SP_SS_YZTFSQ",
                         flaggedProcedure({"POPFLAG", "PMZZYBZ", "PTQDJH0", "PSRRQ00", "PSRSJ00", "PCZY000", "PCZYKS0"},
                                          {"PZXCGBZ", "PTSXX00"}, kFlagAndPrompt, requestRefund));
    db.registerProcedure("SP_SS_YZTFQR", flaggedProcedure({"PMZZYBZ", "PTQDJH0", "PCZY000", "PCZYKS0"},
                                                          {"PZXCGBZ", "PTSXX00"}, kFlagAndPrompt, confirmRefund));
}

}  // namespace schema::routines
