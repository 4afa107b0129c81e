/*
 * Writes charge and refund documents and moves the patient's account along with them.
 * postChargeDocument first moves the money: an inpatient stay's FYZE00, an outpatient's SF_BRZHXX
 * balance, or, for a refund of a card-paid charge, a waiting SF_DJZFFS row. Only then does it
 * insert the document row into ZY_BRJFB0 or SF_BRJFB0, so a raise from the account step means its
 * insert is never reached. findBilledOrder and readBilledOrder read an order's YJ_YW0000 row with
 * nulls mapped to defaults, and raise turns a message into a DatabaseError.
 */
#include "schema/routines/ChargeDocuments.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

namespace schema::routines {

using platform::db::Cents;
using platform::db::centsText;
using platform::db::centsValue;

namespace {

const char* documentTable(bool inpatient) { return inpatient ? "ZY_BRJFB0" : "SF_BRJFB0"; }

// True when any account row of the patient has YBSBK0 '1'.
bool paysByMedicalCard(Database& db, std::int64_t patient) {
    return rowExists(db, "select 1 from SF_BRZHXX where BRID00=:BRID00 and YBSBK0='1'", {{"BRID00", Value(patient)}});
}

// The card that paid an outpatient charge document; nothing when none did.
std::optional<Value> payingCard(Database& db, const Value& chargeDocument) {
    // A null givesBack, a refund whose charge had no document, has no card to look up.
    if (chargeDocument.isNull()) return std::nullopt;
    platform::db::Query payment(db);
    // Only card payments (DJLX00 '2') with a positive amount count; with several matching rows,
    // the first row the query returns is taken.
    openQuery(payment, "select YKTID0 from SF_DJZFFS where DJH000=:DJH000 and DJLX00='2' and MSTZF0>0",
              {{"DJH000", chargeDocument}});
    if (payment.eof()) return std::nullopt;
    return payment.field("YKTID0");
}

// A refund of a card payment waits for the card refund: the card has it
// back then, not the balance now.
void awaitCardRefund(Database& db, std::int64_t patient, std::int64_t refundDocument, const Value& card, Cents amount) {
    // The refund's negative amount is stored as MSTZF0 with YKTHBZ '0', and the outpatient balance
    // is left untouched.
    db.execute("insert into SF_DJZFFS (DJH000, DJLX00, BRID00, YKTID0, MSTZF0, YKTHBZ) values (:DJH000, '2',"
               " :BRID00, :YKTID0, :MSTZF0, '0')",
               {{"DJH000", Value(refundDocument)},
                {"BRID00", Value(patient)},
                {"YKTID0", card},
                {"MSTZF0", centsValue(amount)}});
}

void chargeStay(Database& db, std::int64_t stay, Cents amount) {
    // No bound is checked, so a stay's costs can grow into arrears; a refund's negative amount
    // lowers them through the same update.
    const int rows = db.execute("update ZY_BRXXB0 set FYZE00=nvl(FYZE00,0)+:JE0000 where ZYID00=:ZYID00",
                                {{"JE0000", centsValue(amount)}, {"ZYID00", Value(stay)}});
    // Zero updated rows means no stay has that ZYID00; raising here stops postChargeDocument
    // before its document insert.
    if (rows == 0) raise(QStringLiteral("住院记录[%1]不存在，不能记账").arg(stay));
}

void chargeOutpatient(Database& db, std::int64_t patient, std::int64_t document, Cents amount) {
    // nvl turns a null balance into 0, so the null checked next stands for a missing account row
    // rather than an empty balance.
    const Value balance =
        queryValue(db, "select nvl(ZHYE00,0) from SF_BRZHXX where BRID00=:BRID00", {{"BRID00", Value(patient)}});
    if (balance.isNull()) raise(QStringLiteral("病人[%1]没有门诊账户，不能扣费").arg(patient));
    // With a balance of 10.00, an amount of 12.50 raises, while an amount equal to the balance is
    // allowed and leaves 0.
    if (platform::db::toCents(balance) < amount)
        raise(QStringLiteral("病人[%1]账户余额不足：余额%2元，本次扣费%3元")
                  .arg(patient)
                  .arg(centsText(platform::db::toCents(balance)), centsText(amount)));
    creditOutpatientBalance(db, patient, -amount);
    // A card patient also gets a payment row for the full amount, against the patient's highest
    // active (ZT0000 '1') card number in IC_YHXX00.
    if (!paysByMedicalCard(db, patient)) return;
    db.execute("insert into SF_DJZFFS (DJH000, DJLX00, BRID00, YKTID0, MSTZF0) values (:DJH000, '2', :BRID00,"
               " (select max(ICKH00) from IC_YHXX00 where BRID00=:BRID00 and ZT0000='1'), :MSTZF0)",
               {{"DJH000", Value(document)}, {"BRID00", Value(patient)}, {"MSTZF0", centsValue(amount)}});
}

}  // namespace

void raise(const QString& text) { throw platform::db::DatabaseError(text.toStdString()); }

std::optional<BilledOrder> findBilledOrder(Database& db, std::int64_t order) {
    platform::db::Query query(db);
    // The nvl defaults let a null state read as '0' and null numbers as 0, so asInt and charged()
    // see no nulls; SQCXSL is kept as read.
    openQuery(query,
              "select BRID00, ZYGHID, MZZYBZ, nvl(XMZT00,'0') XMZT00, nvl(ZLXMID,0) ZLXMID, nvl(SL0000,0) SL0000,"
              " nvl(CXSL00,0) CXSL00, nvl(SFDJH0,0) SFDJH0, nvl(CXDJH0,0) CXDJH0,"
              " nvl(TFSQ00,'0') TFSQ00, SQCXSL"
              " from YJ_YW0000 where YJDJH0=:YJDJH0",
              {{"YJDJH0", Value(order)}});
    if (query.eof()) return std::nullopt;
    BilledOrder billed;
    billed.order = order;
    billed.patient = query.asInt("BRID00");
    billed.visit = query.asInt("ZYGHID");
    // Only MZZYBZ '1' is inpatient; any other value counts as outpatient.
    billed.inpatient = query.asString("MZZYBZ") == QLatin1String("1");
    billed.state = query.asString("XMZT00");
    billed.item = query.asInt("ZLXMID");
    billed.quantity = query.field("SL0000");
    billed.returned = query.field("CXSL00");
    billed.chargeDocument = query.asInt("SFDJH0");
    billed.reverses = query.asInt("CXDJH0");
    billed.refundRequested = query.asString("TFSQ00") == QLatin1String("1");
    billed.requestedQuantity = query.field("SQCXSL");
    return billed;
}

BilledOrder readBilledOrder(Database& db, std::int64_t order) {
    std::optional<BilledOrder> found = findBilledOrder(db, order);
    if (!found) raise(QStringLiteral("医技单[%1]不存在").arg(order));
    return *found;
}

// Each side has its own sequence, and nextval advances it even when the number is never used.
std::int64_t nextChargeDocumentNumber(Database& db, bool inpatient) {
    return queryValue(db, inpatient ? "select SQ_ZY_BRJFB0_DJH000.nextval from dual"
                                    : "select SQ_SF_BRJFB0_DJH000.nextval from dual")
        .asInt();
}

bool chargeDocumentExists(Database& db, bool inpatient, std::int64_t number) {
    return rowExists(db, std::string("select 1 from ") + documentTable(inpatient) + " where DJH000=:DJH000",
                     {{"DJH000", Value(number)}});
}

void postChargeDocument(Database& db, const BilledOrder& owner, const ChargeDocument& document) {
    const bool refund = document.refund;
    // The branch order decides where the money goes. Any inpatient document, charge or refund,
    // goes to the stay. For outpatients, a charge debits the balance and a refund of a card-paid
    // charge waits for the card. Any other refund credits the balance, since the negated negative
    // amount is positive: -30.00 gives +30.00.
    if (owner.inpatient) {
        chargeStay(db, owner.visit, document.amount);
    } else if (!refund) {
        chargeOutpatient(db, owner.patient, document.number, document.amount);
    } else if (const std::optional<Value> card = payingCard(db, document.givesBack)) {
        awaitCardRefund(db, owner.patient, document.number, *card, document.amount);
    } else {
        creditOutpatientBalance(db, owner.patient, -document.amount);
    }
    db.execute(
        std::string("insert into ") + documentTable(owner.inpatient)
            + " (DJH000, JFLB00, BRID00, ZYGHID, YJDJH0, YDJH00, JE0000, ZFJE00, CZY000, KSBH00, JFRQ00, JFSJ00)"
              " values (:DJH000, :JFLB00, :BRID00, :ZYGHID, :YJDJH0, :YDJH00, :JE0000, :ZFJE00, :CZY000, :KSBH00,"
              " :JFRQ00, :JFSJ00)",
        {{"DJH000", Value(document.number)},
         {"JFLB00", Value(refund ? "2" : "1")},
         {"BRID00", Value(owner.patient)},
         {"ZYGHID", Value(owner.visit)},
         {"YJDJH0", document.order != 0 ? Value(document.order) : Value()},
         {"YDJH00", document.givesBack},
         {"JE0000", centsValue(document.amount)},
         {"ZFJE00", centsValue(document.selfPay)},
         {"CZY000", document.operatorId},
         {"KSBH00", document.department},
         {"JFRQ00", Value(serverDate(db))},
         {"JFSJ00", Value(serverTime(db))}});
}

void creditOutpatientBalance(Database& db, std::int64_t patient, Cents amount) {
    // A null ZHYE00 counts as 0 before adding, so crediting an account with no balance yet still
    // works.
    const int rows = db.execute("update SF_BRZHXX set ZHYE00=nvl(ZHYE00,0)+:JE0000 where BRID00=:BRID00",
                                {{"JE0000", centsValue(amount)}, {"BRID00", Value(patient)}});
    if (rows == 0) raise(QStringLiteral("病人[%1]没有门诊账户").arg(patient));
}

}  // namespace schema::routines
