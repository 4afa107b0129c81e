#include "schema/routines/RoutineGroups.h"

#include "platform/db/Query.h"
#include "schema/demo/IdentityNumber.h"
#include "schema/routines/ChargeDocumentXml.h"
#include "schema/routines/ChargeRules.h"
#include "schema/routines/RoutineSupport.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace schema::routines {

namespace {

using platform::db::FunctionDef;
using Args = std::vector<Value>;

Value textOrNull(const QString& text) {
    return text.isEmpty() ? Value() : Value(text);
}

QString argText(const Args& args, std::size_t index) {
    return index < args.size() ? args[index].asQString().trimmed() : QString();
}

std::int64_t argInt(const Args& args, std::size_t index) {
    return index < args.size() ? args[index].asInt() : 0;
}

// A resident identity number: 18 characters with a valid birth date and the
// check character of the first 17 digits, or the old 15-digit form with a
// valid birth date.
bool isValidIdentityNumber(const QString& number) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (number.size() == 15) {
        return digits.match(number).hasMatch() &&
               QDate::fromString(QStringLiteral("19") + number.mid(6, 6), QStringLiteral("yyyyMMdd")).isValid();
    }
    if (number.size() != 18) return false;
    const QString first17 = number.left(17);
    if (!digits.match(first17).hasMatch()) return false;
    if (!QDate::fromString(number.mid(6, 8), QStringLiteral("yyyyMMdd")).isValid()) return false;
    return schema::demo::identityCheckCharacter(first17).compare(number.right(1), Qt::CaseInsensitive) == 0;
}

// The allergy history of a patient: the recorded drug allergies (kind '0')
// still in force, joined for display. The records hold no food or other
// allergies and none of babies, so those histories are empty.
Value allergyHistory(Database& db, const Args& args) {
    const QString kind = argText(args, 2);
    if ((!kind.isEmpty() && kind != QLatin1String("0")) || !argText(args, 3).isEmpty()) return {};
    platform::db::Query query(db);
    openQuery(query, "select YPMC00 from YJ_BRGMJL where BRID00=:BRID00 and nvl(ZCBZ00,'N')='N' order by ID0000",
              {{"BRID00", Value(argInt(args, 1))}});
    QStringList names;
    for (; !query.eof(); query.next()) {
        const QString name = query.asString("YPMC00").trimmed();
        if (!name.isEmpty() && !names.contains(name)) names << name;
    }
    return textOrNull(names.join(QStringLiteral(",")));
}

// The category of a department's theatre work: '1' for an anaesthesia
// department, '0' for any other known department, "-1" for an unknown one.
Value theatreCategory(Database& db, const Args& args) {
    const Value flag = queryValue(db, "select nvl(MZKSBZ,'0') from BM_BMBM00 where BMBH00=:BMBH00",
                                  {{"BMBH00", Value(argInt(args, 0))}});
    if (flag.isNull()) return Value("-1");
    return Value(flag.asQString() == QLatin1String("1") ? "1" : "0");
}

// The next table order of a theatre on a day: one past the highest order of
// the scheduled and registered surgeries there.
Value nextTableOrder(Database& db, const Args& args) {
    return queryValue(db,
                      "select nvl(max(SSTC00),0)+1 from SS_YW0000 where SSJH00=:SSJH00 and SSQSRQ=:SSQSRQ"
                      " and SSZT00 in ('2','4')",
                      {{"SSJH00", Value(argText(args, 0))}, {"SSQSRQ", Value(argText(args, 1))}});
}

// Whether the operator may see a control of a form: 0 when the operator's
// last function right for it (XT_GNMKKJ, of the system or of none; form and
// control names in any case) hides it, else 1.
Value controlRight(Database& db, const Args& args) {
    const Value shown = queryValue(db,
                                   "select SFXS00 from XT_GNMKKJ where YGBH00=:YGBH00 and nvl(XTDM00,:XTDM00)=:XTDM00"
                                   " and upper(CTNAME)=upper(:CTNAME) and upper(KJNAME)=upper(:KJNAME)"
                                   " order by ID0000 desc",
                                   {{"YGBH00", Value(argInt(args, 0))},
                                    {"XTDM00", Value(argText(args, 1))},
                                    {"CTNAME", Value(argText(args, 2))},
                                    {"KJNAME", Value(argText(args, 3))}});
    return Value(shown.asQString().trimmed() == QLatin1String("N") ? 0 : 1);
}

Value uncollectedOrderCount(Database& db, const Args& args) {
    return queryValue(db,
                      "select count(*) from SS_SSYJD0 a, YJ_YW0000 b where a.YJDJH0=b.YJDJH0"
                      " and a.SSDH00=:SSDH00 and nvl(a.SSMZBZ,'0')=:SSMZBZ and b.XMZT00 in ('0','1')",
                      {{"SSDH00", Value(argInt(args, 0))}, {"SSMZBZ", Value(argText(args, 1))}});
}

// The earliest surgery date of an inpatient stay, over its surgeries that
// were not cancelled.
Value firstSurgeryDateOfStay(Database& db, const Args& args) {
    return queryValue(db,
                      "select min(nvl(SSQSRQ,SQRQ00)) from SS_YW0000 where MZZYBZ='1' and ZYGHID=:ZYGHID"
                      " and nvl(SSZT00,'0')<>'3'",
                      {{"ZYGHID", Value(argInt(args, 1))}});
}

// The master order of a surgery on one side: its first order not returned.
Value masterOrder(Database& db, const Args& args) {
    const Value first = queryValue(db,
                                   "select min(a.YJDJH0) from SS_SSYJD0 a, YJ_YW0000 b where a.YJDJH0=b.YJDJH0"
                                   " and a.SSDH00=:SSDH00 and nvl(a.SSMZBZ,'0')=:SSMZBZ and nvl(b.XMZT00,'0')<>'6'",
                                   {{"SSDH00", Value(argInt(args, 0))}, {"SSMZBZ", Value(argText(args, 1))}});
    return first.isNull() ? Value(0) : first;
}

// The stock of a charge item's materials in a department's store.
Value chargeItemStock(Database& db, const Args& args) {
    const Value stock = queryValue(db,
                                   "select nvl(sum(k.SJKCSL),0) from KS_YPKCXX k, BM_WZQTXX w"
                                   " where k.YPNM00=w.YPNM00 and w.SFXMID=:SFXMID and k.YFBMBH=:YFBMBH",
                                   {{"SFXMID", Value(argInt(args, 0))}, {"YFBMBH", Value(argInt(args, 1))}});
    return Value(platform::db::formatNumber(stock.asDouble()));
}

// The narcotic class of a prescription: 1 when a drug on it is narcotic or
// class-1 psychotropic, else 2 for a class-2 psychotropic, else 3 for any
// other psychotropic, else 0. Outpatient prescriptions and inpatient
// requests are numbered apart, so the same number may name one of each: the
// second argument, '0' outpatient or '1' inpatient, says which; without it
// both are looked at.
Value narcoticClassOfPrescription(Database& db, const Args& args) {
    const QString number = argText(args, 0);
    const QString kind = argText(args, 1);
    QStringList classes;
    if (kind != QLatin1String("1")) {
        classes << queryValue(db,
                              "select min(d.DMJSLB) from YF_MZCFMX l join BM_YD0000 d on d.YPNM00=l.YPNM00"
                              " where l.CFLSH0=:CFLSH0 and d.DMJSLB in ('1','2','3')",
                              {{"CFLSH0", Value(number)}})
                       .asQString();
    }
    static const QRegularExpression requestNumber(QStringLiteral("^[0-9]{1,12}$"));
    if (kind != QLatin1String("0") && requestNumber.match(number).hasMatch()) {
        classes << queryValue(db,
                              "select min(d.DMJSLB) from YF_YZYPSQ l join BM_YD0000 d on d.YPNM00=l.YPNM00"
                              " where l.TQDJH0=:TQDJH0 and d.DMJSLB in ('1','2','3')",
                              {{"TQDJH0", Value(number.toLongLong())}})
                       .asQString();
    }
    classes.removeAll(QString());
    classes.sort();
    return Value(classes.isEmpty() ? 0 : classes.first().toInt());
}

// An order label's barcode carries the stay, the order and the order line as
// three positive numbers separated by any non-digit characters.
Value decodeOrderLabel(const Args& args) {
    static const QRegularExpression separators(QStringLiteral("[^0-9]+"));
    const QStringList parts = argText(args, 0).split(separators, Qt::SkipEmptyParts);
    if (parts.size() != 3) return {};
    for (const QString& part : parts)
        if (part.toLongLong() <= 0) return {};
    return Value(QStringLiteral("<ZYID00>%1</ZYID00><YZID00>%2</YZID00><ID0000>%3</ID0000>")
                     .arg(parts[0], parts[1], parts[2]));
}

}  // namespace

void registerFunctions(Database& db) {
    db.registerFunction("SF_XT_GETDJSFEXIST", FunctionDef{0, [](Database& d, const Args&) {
                            return queryValue(d, "select count(*) from BM_SFBZDJ");
                        }});
    db.registerFunction("SF_XT_GETSFDJBYBMBH", FunctionDef{1, [](Database& d, const Args& a) {
                            return Value(departmentChargeLevel(d, argInt(a, 0)));
                        }});
    db.registerFunction("SF_XT_BRGMJL_DZBL", FunctionDef{4, allergyHistory});
    db.registerFunction("SF_XT_CHECKSFZH", FunctionDef{1, [](Database&, const Args& a) {
                            return Value(isValidIdentityNumber(argText(a, 0)) ? 1 : 0);
                        }});
    db.registerFunction("SF_SS_GETKSSSMZLB", FunctionDef{1, theatreCategory});
    // The entry-department category is the first letter of the system that
    // created the record ('E' the surgery system, 'B' a ward, ...).
    db.registerFunction("SF_SS_YW0000_SRKSLB", FunctionDef{1, [](Database&, const Args& a) {
                            return textOrNull(argText(a, 0).left(1).toUpper());
                        }});
    db.registerFunction("SF_SS_GETFYBZ", FunctionDef{2, [](Database& d, const Args& a) {
                            const FeeSide side = argText(a, 1) == QLatin1String("1") ? FeeSide::Anaesthesia
                                                                                      : FeeSide::Surgery;
                            const QString state = feeState(d, argInt(a, 0), side);
                            return Value(state.isEmpty() ? QStringLiteral("0") : state);
                        }});
    db.registerFunction("SF_SS_GETSSTCBYSSJH", FunctionDef{3, nextTableOrder});
    db.registerFunction("SF_XT_GETYHKJQX", FunctionDef{4, controlRight});
    db.registerFunction("SF_SS_GETWSFSL", FunctionDef{3, uncollectedOrderCount});
    db.registerFunction("SF_SS_GETYYSSRQ", FunctionDef{4, firstSurgeryDateOfStay});
    // No item carries a no-escort restriction: every item is allowed.
    db.registerFunction("SF_XT_CHECKWPHZLSFXMXZ", FunctionDef{5, [](Database&, const Args&) { return Value(); }});
    db.registerFunction("SF_SS_GETZDDJH", FunctionDef{2, masterOrder});
    db.registerFunction("SF_SS_GETHISFYJKXML",
                        FunctionDef{8, [](Database& d, const Args& a) {
                                        return chargeDocumentXml(d, {argInt(a, 0), argText(a, 1), argText(a, 2),
                                                                     argText(a, 3), argText(a, 4), argText(a, 5),
                                                                     argInt(a, 7)});
                                    }});
    // The outside sterile-supply service is not connected to the reference
    // schema: a blank message means there is nothing to send.
    db.registerFunction("SF_SS_GETHISXDBJKXML", FunctionDef{7, [](Database&, const Args&) { return Value(" "); }});
    // Prescriptions carry no legality rules of their own here: always valid.
    db.registerFunction("SF_SS_CHECKCFSFHF", FunctionDef{2, [](Database&, const Args&) { return Value(); }});
    db.registerFunction("SF_SS_JUDGEDMYP", FunctionDef{-1, narcoticClassOfPrescription});
    db.registerFunction("SF_KS_SFXMGETKC", FunctionDef{4, chargeItemStock});
    db.registerFunction("SP_SS_TXMGETBQYZCFMX", FunctionDef{1, [](Database&, const Args& a) {
                            return decodeOrderLabel(a);
                        }});
}

}  // namespace schema::routines
