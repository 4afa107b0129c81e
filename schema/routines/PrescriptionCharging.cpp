// Charging prescriptions handed to the pharmacy ('0' -> '1') and dispensing
// them ('1' -> '2'). A charge is one charge document for the lines' total
// (ChargeDocuments.h moves the account); dispensing lowers the pharmacy's
// stock by each line's quantity.

#include "schema/routines/RoutineGroups.h"

#include "schema/routines/ChargeDocuments.h"
#include "schema/routines/PrescriptionRecords.h"
#include "schema/routines/RoutineSupport.h"

#include "platform/db/Query.h"

namespace schema::routines {

namespace {

using platform::db::Cents;
using platform::db::centsText;
using platform::db::toCents;

// Why a prescription in `state` cannot be charged; empty when it can.
QString chargeRefusal(const QString& number, const QString& state) {
    // Only state '0' can be charged. 'a' means not yet handed to the pharmacy. Every other state,
    // '2' included, is reported as already charged.
    if (state == QLatin1String("0")) return {};
    if (state == QLatin1String("a")) return QStringLiteral("处方[%1]未提交药房，不能收费").arg(number);
    return QStringLiteral("处方[%1]已收费").arg(number);
}

void chargeOutpatientPrescription(Database& db, ProcedureArgs& args) {
    // Only settlement state '1' is accepted.
    if (textArg(args, "P_CFJSZT") != QLatin1String("1"))
        raise(QStringLiteral("结算状态[%1]无效").arg(textArg(args, "P_CFJSZT")));
    const PrescriptionKey key{false, textArg(args, "P_CFLSH0")};
    const std::optional<Prescription> prescription = findPrescription(db, key);
    if (!prescription) raise(unknownPrescription(key));
    if (const QString refused = chargeRefusal(key.number, prescription->state); !refused.isEmpty()) raise(refused);
    const std::int64_t pharmacy = intArg(args, "P_YFBMBH", QStringLiteral("药房"));
    // The pharmacy charging must be the one the prescription was sent to.
    if (pharmacy != prescription->pharmacy)
        raise(QStringLiteral("处方[%1]不属于药房[%2]").arg(key.number).arg(pharmacy));
    const std::int64_t document = intArg(args, "P_DJH000", QStringLiteral("单据号"));
    if (document <= 0) raise(QStringLiteral("单据号不能为空"));
    // The caller supplies the document number, and it must not already be in use.
    if (chargeDocumentExists(db, false, document)) raise(QStringLiteral("单据号[%1]已被使用").arg(document));

    ChargeDocument charge;
    charge.number = document;
    charge.operatorId = optionalNumberArg(args, "P_CZYBH0", QStringLiteral("操作员"));
    charge.department = Value(pharmacy);
    // The amount sums every line, while selfPay sums only self-paid lines. Lines of 10.00
    // self-paid and 5.00 not give amount 15.00 and selfPay 10.00.
    for (const DrugLine& line : prescription->lines) {
        charge.amount += line.amount;
        if (line.selfPaid) charge.selfPay += line.amount;
    }
    BilledOrder owner;
    owner.patient = prescription->patient;
    owner.visit = prescription->visit;
    postChargeDocument(db, owner, charge);
    // moveState only succeeds while the state is still '0'. A charge made by someone else between
    // the read and here is therefore refused after posting.
    if (!moveState(db, key, QStringLiteral("0"), QStringLiteral("1")))
        raise(QStringLiteral("处方[%1]已被他人修改").arg(key.number));
    // Records the charge document on the header.
    db.execute("update YF_MZCF00 set DJH000=:DJH000 where CFLSH0=:CFLSH0",
               {{"DJH000", Value(document)}, {"CFLSH0", key.numberValue()}});
}

// The lines of one drug order of a stay waiting for their charge; own-supplied
// lines cost nothing and follow their request instead.
constexpr std::string_view kWaitingLines = " from YF_YZYPSQ where ZYID00=:ZYID00 and YZID00=:YZID00 and QLZT00='0'"
                                           " and nvl(CXBZ00,'Z')='Z' and nvl(ZBYBZ0,'0')='0'";

void chargeInpatientOrder(Database& db, ProcedureArgs& args) {
    const std::int64_t stay = intArg(args, "PZYID00", QStringLiteral("住院ID"));
    const std::int64_t order = intArg(args, "PYZID00", QStringLiteral("医嘱ID"));
    requireDateText(textArg(args, "PYYRQ00"), QStringLiteral("用药日期"));
    platform::db::Query account(db);
    // The balance is prepaid minus fees, with empty values as zero.
    openQuery(account, "select BRID00, nvl(YJJZE0,0)-nvl(FYZE00,0) YE0000 from ZY_BRXXB0 where ZYID00=:ZYID00",
              {{"ZYID00", Value(stay)}});
    if (account.eof()) throw Refusal{QStringLiteral("住院记录[%1]不存在").arg(stay), {}};
    const Params key = {{"ZYID00", Value(stay)}, {"YZID00", Value(order)}};
    platform::db::Query waiting(db);
    // Counts and sums the same waiting lines in one query. The self-paid sum takes only lines with
    // ZFFSBZ 'Y'.
    openQuery(waiting,
              std::string("select count(*) LINES, nvl(sum(JE0000),0) JE0000,"
                          " nvl(sum(case when ZFFSBZ='Y' then JE0000 else 0 end),0) ZFJE00")
                  + std::string(kWaitingLines),
              key);
    const int lines = waiting.asInt("LINES");
    // With nothing waiting, the refusal tells apart an order whose lines have already moved past
    // 'a'/'0' from one with nothing to charge at all.
    if (lines == 0) {
        if (rowExists(db, "select 1 from YF_YZYPSQ where ZYID00=:ZYID00 and YZID00=:YZID00 and QLZT00 not in ('a','0')",
                      key))
            throw Refusal{QStringLiteral("医嘱[%1]的药品已记账").arg(order), {}};
        throw Refusal{QStringLiteral("医嘱[%1]没有待记账的药品").arg(order), {}};
    }
    ChargeDocument charge;
    charge.amount = toCents(waiting.field("JE0000"));
    charge.selfPay = toCents(waiting.field("ZFJE00"));
    const Cents available = toCents(account.field("YE0000"));
    // The balance is checked only when psfqfjz is 'N' in any case. A balance of 80.00 against a
    // charge of 100.00 with 'n' is refused, while with 'Y' or empty it is posted.
    if (textArg(args, "psfqfjz").toUpper() == QLatin1String("N") && available < charge.amount)
        throw Refusal{QStringLiteral("预交金余额不足：余额%1元，本次记账%2元")
                          .arg(centsText(available), centsText(charge.amount)),
                      {}};

    // The number comes from nextChargeDocumentNumber, not from the caller.
    charge.number = nextChargeDocumentNumber(db, true);
    charge.operatorId = optionalNumberArg(args, "PCZY000", QStringLiteral("操作员"));
    charge.department = optionalNumberArg(args, "PCZYKS0", QStringLiteral("科室"));
    BilledOrder owner;
    owner.patient = account.asInt("BRID00");
    owner.visit = stay;
    owner.inpatient = true;
    postChargeDocument(db, owner, charge);
    Params marked = key;
    marked.push_back({"DJH000", Value(charge.number)});
    // Marks exactly the lines that were counted. A different row count means lines changed between
    // the count and this update.
    if (db.execute(std::string("update YF_YZYPSQ set QLZT00='1', DJH000=:DJH000 where YPQLPC in (select YPQLPC")
                       + std::string(kWaitingLines) + ")",
                   marked)
        != lines)
        raise(QStringLiteral("医嘱[%1]的药品已被他人修改").arg(order));
    // Own-supplied lines of the same requests move to '1' with the charged lines. They get no
    // document number and no amount.
    db.execute("update YF_YZYPSQ set QLZT00='1' where QLZT00='0' and nvl(ZBYBZ0,'0')='1' and nvl(CXBZ00,'Z')='Z'"
               " and TQDJH0 in (select TQDJH0 from YF_YZYPSQ where DJH000=:DJH000)",
               {{"DJH000", Value(charge.number)}});
}

// Hands out a charged prescription: the stock of its pharmacy falls by each
// line that is not own-supplied; short stock refuses the whole prescription.
void dispensePrescription(Database& db, ProcedureArgs& args) {
    const PrescriptionKey key = prescriptionKeyArg(args, "PTQDJH0");
    const std::optional<Prescription> prescription = findPrescription(db, key);
    if (!prescription) raise(unknownPrescription(key));
    // Only prescriptions in state '1' (charged, not dispensed) are handed out.
    if (prescription->state != QLatin1String("1"))
        raise(QStringLiteral("处方[%1]不是已收费未发药状态，不能发药").arg(key.number));
    for (const DrugLine& line : prescription->lines) {
        if (line.ownSupplied) continue;
        // The stock guard YKKCSL>=SL makes the update touch no row when stock is short or the
        // pharmacy has no stock row for the drug. Both cases give the same message.
        if (db.execute("update YF_YPKCXX set YKKCSL=YKKCSL-:SL where YFBMBH=:YFBMBH and YPNM00=:YPNM00"
                       " and YKKCSL>=:SL",
                       {{"SL", line.quantity}, {"YFBMBH", Value(prescription->pharmacy)}, {"YPNM00", Value(line.drug)}})
            != 1)
            raise(QStringLiteral("药品[%1]库存不足，处方[%2]不能发药").arg(line.drug).arg(key.number));
    }
    // Moves '1' to '2' only if no one moved it since the read.
    if (!moveState(db, key, QStringLiteral("1"), QStringLiteral("2")))
        raise(QStringLiteral("处方[%1]已被他人修改").arg(key.number));
}

}  // namespace

// The outpatient charge and dispensing raise their errors. The inpatient charge reports through
// flag and prompt outputs.
void registerPrescriptionCharging(Database& db) {
    db.registerProcedure("SP_YF_MZCFCL", raisingProcedure({"P_CFLSH0", "P_CFJSZT", "P_YFBMBH", "P_CZYBH0", "P_DJH000"},
                                                          {}, chargeOutpatientPrescription));
    db.registerProcedure("SP_YF_ZYYZJZ_NEW",
                         flaggedProcedure({"PZYID00", "PYYRQ00", "PYZID00", "psfqfjz", "PCZY000", "PCZYKS0"},
                                          {"PZXCGBZ", "PTSXX00"}, kFlagAndPrompt, chargeInpatientOrder));
    db.registerProcedure("SP_YF_CFFY00",
                         raisingProcedure({"PMZZYBZ", "PTQDJH0", "PCZY000", "PCZYKS0"}, {}, dispensePrescription));
}

}  // namespace schema::routines
