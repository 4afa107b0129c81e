// Writing prescriptions while they are saved ('a'): the outpatient header and
// lines, the inpatient drug request lines, voiding a request line, the items
// a prescription brings along and the drug taboo check. Lines are priced
// from the drug master here; the caller's name and price are not trusted.

#include "schema/routines/RoutineGroups.h"

#include "schema/routines/ChargeDocuments.h"
#include "schema/routines/PrescriptionRecords.h"
#include "schema/routines/RoutineSupport.h"

#include "platform/db/Query.h"

#include <QStringList>

namespace schema::routines {

namespace {

using platform::db::Cents;
using platform::db::centsValue;
using platform::db::lineAmount;

// Numbered as POPFLAG arrives here: 0 new, 1 change, 2 remove. This differs from the order
// maintenance's 1/2/3.
enum class Edit { New, Change, Remove };

Edit editArg(const ProcedureArgs& args) {
    const std::int64_t flag = intArg(args, "POPFLAG", QStringLiteral("操作标志"));
    // The range is checked before the cast. For example, 3 or -1 is refused instead of becoming an
    // unnamed Edit.
    if (flag < 0 || flag > 2) throw Refusal{QStringLiteral("操作标志[%1]无效").arg(flag), {}};
    return static_cast<Edit>(flag);
}

// Only the exact `yes` text yields `yes`. Empty, lower case or any other text yields `no`, so "y"
// becomes "N".
QString flagArg(const ProcedureArgs& args, const std::string& name, const char* yes, const char* no) {
    const QString value = textArg(args, name);
    return value == QLatin1String(yes) ? QString::fromLatin1(yes) : QString::fromLatin1(no);
}

// The drug line columns of a line from the caller's arguments, priced from
// the drug master.
Params drugLineColumns(Database& db, const ProcedureArgs& args, const std::string& ownSuppliedParam) {
    // The name, specification, pack factor ZHL000 (default 1) and retail price LSJ000 (default 0)
    // come from BM_YD0000, whatever the caller passed.
    const std::int64_t drug = intArg(args, "PYPNM00", QStringLiteral("药品内码"));
    platform::db::Query master(db);
    openQuery(master,
              "select YPMC00, YPGG00, nvl(ZHL000,1) ZHL000, nvl(LSJ000,0) LSJ000 from BM_YD0000"
              " where YPNM00=:YPNM00",
              {{"YPNM00", Value(drug)}});
    if (master.eof()) throw Refusal{QStringLiteral("药品[%1]不存在").arg(drug), {}};
    const Value quantity = optionalNumberArg(args, "PYPZSL0", QStringLiteral("领药量"));
    // The quantity is compared after fixing to two decimals, so 0.004 counts as 0.00 and is
    // refused.
    if (quantity.isNull() || platform::db::toFixed(quantity, 2) <= 0)
        throw Refusal{QStringLiteral("药品[%1]的领药量必须大于0").arg(master.asString("YPMC00")), {}};
    const QString selfPaid = flagArg(args, "PZFFSBZ", "Y", "N");
    const QString ownSupplied = flagArg(args, ownSuppliedParam, "1", "0");
    // Own-supplied lines cost 0. Other lines are priced by lineAmount from the master price and
    // the quantity, with a coefficient of 1.
    const Cents amount = ownSupplied == QLatin1String("1") ? 0 : lineAmount(master.field("LSJ000"), quantity, Value(1));
    const auto optionalNumber = [&](const char* name, const char* caption) {
        return optionalNumberArg(args, name, QString::fromUtf8(caption));
    };
    // ZFBL00 is 1 for self-paid lines and 0 otherwise. totalOutpatientHeader multiplies it into
    // the amounts, so a self-paid line counts fully toward ZFJE00.
    return {{"ZB0000", optionalNumber("PZB0000", "组别")},
            {"YPNM00", Value(drug)},
            {"YPMC00", master.field("YPMC00")},
            {"YPGG00", master.field("YPGG00")},
            {"CSL000", optionalNumber("PCSL000", "剂量")},
            {"JLDW00", Value(textArg(args, "PJLDW00"))},
            {"PCMC00", Value(textArg(args, "PPCMC00"))},
            {"YPYFMC", Value(textArg(args, "PYPYFMC"))},
            {"XMYFMC", Value(textArg(args, "PXMYFMC"))},
            {"YYSJ00", optionalNumber("PYYSJ00", "用药时间")},
            {"YYSJDW", Value(textArg(args, "PYYSJDW"))},
            {"YPZSL0", quantity},
            {"CFDW00", Value(textArg(args, "PCFDW00"))},
            {"ZHL000", master.field("ZHL000")},
            {"YFSMMC", Value(textArg(args, "PYFSMMC"))},
            {"BZ0000", Value(textArg(args, "PBZ0000"))},
            {"PSMC00", Value(textArg(args, "PPSMC00"))},
            {"GJBZBM", Value(textArg(args, "PGJBZBM"))},
            {"LSDJ00", master.field("LSJ000")},
            {"JE0000", centsValue(amount)},
            {"ZFFSBZ", Value(selfPaid)},
            {"ZFBL00", Value(selfPaid == QLatin1String("Y") ? 1 : 0)},
            {"ZBYBZ0", Value(ownSupplied)},
            {"BLBZ00", Value(flagArg(args, "PBLBZ00", "1", "0"))}};
}

// Builds the column list and the matching :name binds in Params order. Every name must be a column
// of `table`, and a name given twice would appear twice.
void insertRow(Database& db, const char* table, const Params& columns) {
    QStringList names;
    QStringList binds;
    for (const auto& [name, value] : columns) {
        names << QString::fromStdString(name);
        binds << QStringLiteral(":") + QString::fromStdString(name);
    }
    db.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                   .arg(QString::fromLatin1(table), names.join(QLatin1Char(',')), binds.join(QLatin1Char(',')))
                   .toStdString(),
               columns);
}

// The set list is built before ROW_ID is appended, so the id is only bound in the where clause.
// `columns` is taken by value, so the caller's list is left as it was.
void updateRow(Database& db, const char* table, const char* idColumn, const Value& id, Params columns) {
    QStringList sets;
    for (const auto& [name, value] : columns)
        sets << QString::fromStdString(name) + QStringLiteral("=:") + QString::fromStdString(name);
    columns.push_back({"ROW_ID", id});
    db.execute(QStringLiteral("update %1 set %2 where %3=:ROW_ID")
                   .arg(QString::fromLatin1(table), sets.join(QLatin1Char(',')), QString::fromLatin1(idColumn))
                   .toStdString(),
               columns);
}

void requireSaved(const Prescription& prescription) {
    // Only saved prescriptions ('a') may be edited. Any later state is refused.
    if (prescription.state != QLatin1String("a"))
        throw Refusal{QStringLiteral("处方[%1]已提交药房，不能修改").arg(prescription.key.number), {}};
}

// --- outpatient header -------------------------------------------------------

void editOutpatientHeader(Database& db, ProcedureArgs& args) {
    const Edit edit = editArg(args);
    const PrescriptionKey key{false, textArg(args, "PCFLSH0")};
    if (key.number.isEmpty()) throw Refusal{QStringLiteral("处方号不能为空"), {}};
    const std::optional<Prescription> existing = findPrescription(db, key);
    // Removal is refused for headers. The earlier lookup serves only the change path.
    if (edit == Edit::Remove) throw Refusal{QStringLiteral("操作标志[2]无效"), {}};
    const std::int64_t pharmacy = intArg(args, "PYFBMBH", QStringLiteral("药房"));
    if (pharmacy == 0) throw Refusal{QStringLiteral("药房不能为空，请先选择药房！"), {}};
    const std::int64_t registration = intArg(args, "PGHID00", QStringLiteral("挂号ID"));
    // The patient is taken from the registration, not from the caller.
    const Value patient =
        queryValue(db, "select BRID00 from SF_BRXXB0 where GHID00=:GHID00", {{"GHID00", Value(registration)}});
    if (patient.isNull()) throw Refusal{QStringLiteral("挂号记录[%1]不存在").arg(registration), {}};
    Params columns = {{"YFBMBH", Value(pharmacy)},
                      {"GHID00", Value(registration)},
                      {"BRID00", patient},
                      {"KDYS00", optionalNumberArg(args, "PYSGZH0", QStringLiteral("医生"))},
                      {"KDKS00", optionalNumberArg(args, "PGHKS00", QStringLiteral("挂号科室"))},
                      {"SSKS00", optionalNumberArg(args, "PSSKS00", QStringLiteral("手术科室"))},
                      {"YPDLBH", Value(textArg(args, "PYPDLBH"))},
                      {"CFXZ00", Value(textArg(args, "PCFXZ00"))},
                      {"SFKSLY", Value(flagArg(args, "PSFKSLY", "Y", "N"))},
                      {"ZYTS00", optionalNumberArg(args, "PZYTS00", QStringLiteral("中药贴数"))},
                      {"ZYDJS0", optionalNumberArg(args, "PZYDJS0", QStringLiteral("中药代煎数"))},
                      {"ZDMC00", Value(textArg(args, "PZDMC00"))}};
    // A change needs an existing saved header. A new header needs the number to be unused in
    // YF_MZCF00.
    if (edit == Edit::Change) {
        if (!existing) throw Refusal{unknownPrescription(key), {}};
        requireSaved(*existing);
        updateRow(db, "YF_MZCF00", "CFLSH0", key.numberValue(), columns);
        return;
    }
    if (rowExists(db, "select 1 from YF_MZCF00 where CFLSH0=:CFLSH0", {{"CFLSH0", key.numberValue()}}))
        throw Refusal{QStringLiteral("处方[%1]已存在").arg(key.number), {}};
    // A new header starts saved ('a') and not voided ('Z'), stamped with the operator and the
    // server's date and time.
    columns.push_back({"CFLSH0", key.numberValue()});
    columns.push_back({"CFZT00", Value("a")});
    columns.push_back({"CXBZ00", Value("Z")});
    columns.push_back({"CZY000", optionalNumberArg(args, "PCZY000", QStringLiteral("操作员"))});
    columns.push_back({"SRRQ00", Value(serverDate(db))});
    columns.push_back({"SRSJ00", Value(serverTime(db))});
    insertRow(db, "YF_MZCF00", columns);
}

// The header's totals follow its lines.
void totalOutpatientHeader(Database& db, const Value& number) {
    // Both totals are recomputed from all lines. Lines of 14.00 self-paid and 6.00 not give HJJE00
    // 20.00 and ZFJE00 14.00.
    db.execute("update YF_MZCF00 set"
               " HJJE00=(select nvl(sum(JE0000),0) from YF_MZCFMX where CFLSH0=:CFLSH0),"
               " ZFJE00=(select nvl(sum(JE0000*ZFBL00),0) from YF_MZCFMX where CFLSH0=:CFLSH0)"
               " where CFLSH0=:CFLSH0",
               {{"CFLSH0", number}});
}

// --- outpatient lines --------------------------------------------------------

void editOutpatientLine(Database& db, ProcedureArgs& args) {
    const Edit edit = editArg(args);
    const PrescriptionKey key{false, textArg(args, "PCFLSH0")};
    const std::optional<Prescription> prescription = findPrescription(db, key);
    if (!prescription) throw Refusal{unknownPrescription(key), {}};
    // Every line edit, including adding one, needs the header to exist and still be saved.
    requireSaved(*prescription);
    std::int64_t line = intArg(args, "PCFID00", QStringLiteral("处方明细ID"));
    // For change and remove, the line id must belong to this prescription, so one prescription's
    // lines cannot be edited through another's number.
    if (edit != Edit::New
        && !rowExists(db, "select 1 from YF_MZCFMX where CFID00=:CFID00 and CFLSH0=:CFLSH0",
                      {{"CFID00", Value(line)}, {"CFLSH0", key.numberValue()}}))
        throw Refusal{QStringLiteral("处方[%1]没有明细[%2]").arg(key.number).arg(line), {}};
    if (edit == Edit::Remove) {
        db.execute("delete from YF_MZCFMX where CFID00=:CFID00", {{"CFID00", Value(line)}});
    } else {
        Params columns = drugLineColumns(db, args, "PSFZBY0");
        if (edit == Edit::Change) {
            updateRow(db, "YF_MZCFMX", "CFID00", Value(line), columns);
        } else {
            // New lines always take their id from the sequence. Whatever PCFID00 held is replaced,
            // and the new id is returned through PCFID00.
            line = queryValue(db, "select SQ_YF_MZCFMX_CFID00.nextval from dual").asInt();
            columns.push_back({"CFID00", Value(line)});
            columns.push_back({"CFLSH0", key.numberValue()});
            insertRow(db, "YF_MZCFMX", columns);
        }
    }
    args.setOut("PCFID00", Value(line));
    // Runs after every edit, removal included, so the header totals always match the lines.
    totalOutpatientHeader(db, key.numberValue());
}

// --- inpatient request lines ---------------------------------------------------

void editInpatientLine(Database& db, ProcedureArgs& args) {
    const Edit edit = editArg(args);
    const std::int64_t request = intArg(args, "PTQDJH0", QStringLiteral("请领单号"));
    if (request <= 0) throw Refusal{QStringLiteral("请领单号不能为空"), {}};
    // The request number doubles as the prescription key, as text.
    const PrescriptionKey key{true, QString::number(request)};
    const std::optional<Prescription> prescription = findPrescription(db, key);
    std::int64_t line = intArg(args, "PYPQLPC", QStringLiteral("请领批次"));
    // A new line may name a request that has no lines yet, which starts it. Otherwise the request
    // must exist and be saved.
    if (edit != Edit::New || prescription) {
        if (!prescription) throw Refusal{unknownPrescription(key), {}};
        requireSaved(*prescription);
    }
    // Change and remove need the line to belong to this request.
    if (edit != Edit::New
        && !rowExists(db, "select 1 from YF_YZYPSQ where YPQLPC=:YPQLPC and TQDJH0=:TQDJH0",
                      {{"YPQLPC", Value(line)}, {"TQDJH0", Value(request)}}))
        throw Refusal{QStringLiteral("请领单[%1]没有明细[%2]").arg(request).arg(line), {}};
    if (edit == Edit::Remove) {
        // Removal returns early, before the stay, date and pharmacy checks.
        db.execute("delete from YF_YZYPSQ where YPQLPC=:YPQLPC", {{"YPQLPC", Value(line)}});
        args.setOut("PYPQLPC", Value(line));
        return;
    }
    const std::int64_t stay = intArg(args, "PZYID00", QStringLiteral("住院ID"));
    if (!rowExists(db, "select 1 from ZY_BRXXB0 where ZYID00=:ZYID00", {{"ZYID00", Value(stay)}}))
        throw Refusal{QStringLiteral("住院记录[%1]不存在").arg(stay), {}};
    // All lines of one request must belong to the same stay.
    if (prescription && prescription->visit != stay)
        throw Refusal{QStringLiteral("请领单[%1]属于另一次住院").arg(request), {}};
    const QString date = textArg(args, "PSRRQ00");
    const QString time = textArg(args, "PSRSJ00");
    requireDateText(date, QStringLiteral("输入日期"));
    requireTimeText(time, QStringLiteral("输入时间"));
    const std::int64_t pharmacy = intArg(args, "PYFBMBH", QStringLiteral("药房"));
    if (pharmacy == 0) throw Refusal{QStringLiteral("药房不能为空，请先选择药房！"), {}};
    Params columns = drugLineColumns(db, args, "PZBYBZ0");
    for (Params::value_type column :
         Params{{"ZYID00", Value(stay)},
                {"YZID00", optionalNumberArg(args, "PYZID00", QStringLiteral("医嘱ID"))},
                {"YZMXID", optionalNumberArg(args, "PYZMXID", QStringLiteral("医嘱明细ID"))},
                {"SSDH00", optionalNumberArg(args, "PSSDH00", QStringLiteral("手术单号"))},
                {"YFBMBH", Value(pharmacy)},
                {"BQBMBH", optionalNumberArg(args, "PBQBMBH", QStringLiteral("病区"))},
                {"SSKS00", optionalNumberArg(args, "PSSKS00", QStringLiteral("手术科室"))},
                {"KDYS00", optionalNumberArg(args, "PYSGZH0", QStringLiteral("医生"))},
                {"YPDLBH", Value(textArg(args, "PYPDLBH"))},
                {"SFKSLY", Value(flagArg(args, "PSFKSLY", "Y", "N"))},
                {"ZYTS00", optionalNumberArg(args, "PZYTS00", QStringLiteral("中药贴数"))},
                {"ZYDJS0", optionalNumberArg(args, "PZYDJS0", QStringLiteral("中药代煎数"))},
                {"SRRQ00", Value(date.isEmpty() ? serverDate(db) : date)},
                {"SRSJ00", Value(time.isEmpty() ? serverTime(db) : time)},
                {"THBZ00", Value(flagArg(args, "PTHBZ00", "1", "0"))},
                {"YEXM00", Value(textArg(args, "PYEXM00"))}})
        columns.push_back(column);
    if (edit == Edit::Change) {
        updateRow(db, "YF_YZYPSQ", "YPQLPC", Value(line), columns);
    } else {
        // A new line uses the caller's batch number when nonzero, else the next sequence value.
        // Either way, the number must not be taken yet.
        if (line == 0) line = queryValue(db, "select SQ_YF_YZYPSQ_YPQLPC.nextval from dual").asInt();
        if (rowExists(db, "select 1 from YF_YZYPSQ where YPQLPC=:YPQLPC", {{"YPQLPC", Value(line)}}))
            throw Refusal{QStringLiteral("请领批次[%1]已存在").arg(line), {}};
        for (Params::value_type column :
             Params{{"YPQLPC", Value(line)},
                    {"TQDJH0", Value(request)},
                    {"QLZT00", Value("a")},
                    {"CXBZ00", Value("Z")},
                    {"CZY000", optionalNumberArg(args, "PCZY000", QStringLiteral("操作员"))}})
            columns.push_back(column);
        insertRow(db, "YF_YZYPSQ", columns);
    }
    args.setOut("PYPQLPC", Value(line));
}

// Voids one inpatient request line that is not charged yet, and its drug
// order when the ward has one.
void voidInpatientLine(Database& db, ProcedureArgs& args) {
    const std::int64_t line = intArg(args, "PYPQLPC", QStringLiteral("请领批次"));
    platform::db::Query found(db);
    // Only lines not voided (CXBZ00 'Z' or empty) are found.
    openQuery(found, "select QLZT00, YZID00 from YF_YZYPSQ where YPQLPC=:YPQLPC and nvl(CXBZ00,'Z')='Z'",
              {{"YPQLPC", Value(line)}});
    if (found.eof()) throw Refusal{QStringLiteral("药品请领[%1]不存在").arg(line), {}};
    const QString state = found.asString("QLZT00");
    // Lines in state 'a' or '0' can be voided. Later states are charged or dispensed.
    if (state != QLatin1String("a") && state != QLatin1String("0"))
        throw Refusal{QStringLiteral("药品请领[%1]已记账，不能作废").arg(line), {}};
    const Value order = found.field("YZID00");
    // The delete repeats the state just read. If it removes no row, the line changed since the
    // read.
    if (db.execute("delete from YF_YZYPSQ where YPQLPC=:YPQLPC and QLZT00=:QLZT00",
                   {{"YPQLPC", Value(line)}, {"QLZT00", Value(state)}})
        != 1)
        raise(QStringLiteral("药品请领[%1]已被他人修改").arg(line));
    if (!order.isNull())
        db.execute("update BQ_YPYZ00 set YZZT00='9' where YZID00=:YZID00 and YZZT00='0'", {{"YZID00", order}});
    // The commit flag here is spelled "Pcommit".
    if (commitRequested(args, "Pcommit")) db.commit();
}

// No department has items that prescriptions bring along; the call checks
// that it names a request of the stay so that a wrong call is not lost.
void addBroughtAlongItems(Database& db, ProcedureArgs& args) {
    // Every failure carries the same prefix. Nothing is written on success.
    const auto fail = [](const QString& why) { raise(QStringLiteral("处方带出项目出错：") + why); };
    bool ok = false;
    // toLongLong fails on empty or non-numeric text, so a missing id is refused, not read as 0.
    const std::int64_t request = textArg(args, "AS_YZCFID").toLongLong(&ok);
    if (!ok) fail(QStringLiteral("请领单号[%1]无效").arg(textArg(args, "AS_YZCFID")));
    const std::int64_t stay = textArg(args, "AD_ZYGHID").toLongLong(&ok);
    if (!ok) fail(QStringLiteral("住院ID[%1]无效").arg(textArg(args, "AD_ZYGHID")));
    const QString herbal = textArg(args, "AS_ZYCFPD");
    // The herbal flag may be empty, '0' or '1'.
    if (!herbal.isEmpty() && herbal != QLatin1String("0") && herbal != QLatin1String("1"))
        fail(QStringLiteral("中药处方标志[%1]无效").arg(herbal));
    if (!rowExists(db, "select 1 from YF_YZYPSQ where TQDJH0=:TQDJH0 and ZYID00=:ZYID00",
                   {{"TQDJH0", Value(request)}, {"ZYID00", Value(stay)}}))
        fail(QStringLiteral("住院[%1]没有请领单[%2]").arg(stay).arg(request));
}

// PYPBM00 the drug being entered, PBMBZ00 the drugs already on the
// prescription (comma list). PZB0000 1 and the names of the drugs it may not
// be taken with (BM_YPJJ00, either direction), else 0.
void checkDrugTaboo(Database& db, ProcedureArgs& args) {
    const std::int64_t drug = intArg(args, "PYPBM00", QStringLiteral("药品编码"));
    QStringList names;
    // Empty entries are skipped. Each other entry must parse as a number after trimming, or the
    // whole check raises.
    for (const QString& text : textArg(args, "PBMBZ00").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const std::int64_t other = text.trimmed().toLongLong(&ok);
        if (!ok) raise(QStringLiteral("药品编码[%1]无效").arg(text.trimmed()));
        // A taboo matches whichever of the two drugs is listed first in BM_YPJJ00. The name
        // returned is the other drug's, from the drug master.
        const Value name =
            queryValue(db,
                       "select d.YPMC00 from BM_YPJJ00 j join BM_YD0000 d on d.YPNM00=:OTHER"
                       " where (j.YPNM00=:YPNM00 and j.JJYPNM=:OTHER) or (j.YPNM00=:OTHER and j.JJYPNM=:YPNM00)",
                       {{"YPNM00", Value(drug)}, {"OTHER", Value(other)}});
        // Each name is kept once. For example, "101,,101" checks 101 twice but reports its name
        // once.
        if (!name.isNull() && !names.contains(name.asQString())) names << name.asQString();
    }
    // Outputs 1 with the comma-joined names, or 0 with an empty name list.
    args.setOut("PZB0000", Value(names.isEmpty() ? 0 : 1));
    args.setOut("PJJYPMC", names.isEmpty() ? Value() : Value(names.join(QLatin1Char(','))));
}

}  // namespace

void registerPrescriptionEditing(Database& db) {
    // The three editors report through flag and prompt outputs. The line editors also return the
    // line id through their last list.
    db.registerProcedure("SP_YF_MZCF00_EDIT",
                         flaggedProcedure({"POPFLAG", "PCFLSH0", "PYFBMBH", "PGHID00", "PYSGZH0", "PSSKS00", "PGHKS00",
                                           "PYPDLBH", "PCFXZ00", "PZYTS00", "PSFKSLY", "PCFSRBZ", "PZYDJS0", "PZDMC00",
                                           "PZDM000", "PDBRZJH", "PSFKSJC", "PCZY000", "PCZYKS0"},
                                          {"PZXCGBZ", "PTSXX00"}, kFlagAndPrompt, editOutpatientHeader));
    db.registerProcedure("SP_YF_MZCFMX_EDIT",
                         flaggedProcedure({"POPFLAG", "PCFLSH0", "PYPNM00", "PYPMC00", "PYPGG00", "PYPYFMC", "PXMYFMC",
                                           "PPCMC00", "PCSL000", "PJLDW00", "PYYSJ00", "PYYSJDW", "PZB0000", "PYFSMMC",
                                           "PYPZSL0", "PCFDW00", "PPSMC00", "PBZ0000", "PCXBZ00", "PZFFSBZ", "PGJBZBM",
                                           "PSFZBY0", "PBLBZ00", "PCZY000", "PCZYKS0"},
                                          {"PZXCGBZ", "PTSXX00"}, kFlagAndPrompt, editOutpatientLine, {"PCFID00"}));
    db.registerProcedure("SP_YF_YZYPSQ_EDIT",
                         flaggedProcedure({"POPFLAG", "PTQDJH0", "PYFBMBH", "PBQBMBH", "PSSKS00", "PDQKS00", "PZYID00",
                                           "PYFLBID", "PYZID00", "PYZMXID", "PYPNM00", "PYPMC00", "PYPGG00", "PCSL000",
                                           "PJLDW00", "PPCMC00", "PYPYFMC", "PXMYFMC", "PYYSJ00", "PYYSJDW", "PZB0000",
                                           "PYFSMMC", "PYPZSL0", "PCFDW00", "PPSMC00", "PBZ0000", "PYSGZH0", "PYPDLBH",
                                           "PZYTS00", "PZYDJS0", "PCXBZ00", "PSRRQ00", "PSRSJ00", "PSFXJJZ", "PTHBZ00",
                                           "PYYRQ00", "PYZXZ00", "PSFKSLY", "PSSDH00", "PZFFSBZ", "PGJBZBM", "PYEXM00",
                                           "PZDMC00", "PZBYBZ0", "PBLBZ00", "PCZY000", "PCZYKS0"},
                                          {"PZXCGBZ", "PTSXX00"}, kFlagAndPrompt, editInpatientLine, {"PYPQLPC"}));
    // Voiding reports through flags with no prompt names given.
    db.registerProcedure("SP_SS_ZFYZYPSQ", flaggedProcedure({"PYPQLPC", "Pcommit", "PCZY000", "PCZYKS0"},
                                                            {"PZXCGBZ", "PTSXX00", "PXXXX00"}, {}, voidInpatientLine));
    // The brought-along check and the taboo check raise their errors.
    db.registerProcedure("SP_SS_CFHJDCXM",
                         raisingProcedure({"AS_YZCFID", "AD_ZYGHID", "AS_LRXM00", "AS_JZBZ00", "AS_ZYCFPD"}, {},
                                          addBroughtAlongItems));
    db.registerProcedure("SP_BM_YPJJPD",
                         raisingProcedure({"PYPBM00", "PBMBZ00"}, {"PZB0000", "PJJYPMC"}, checkDrugTaboo));
}

}  // namespace schema::routines
