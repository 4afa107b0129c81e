// The workbench's scheduling and registration of a surgery: one call writes
// the whole scheduling page into the surgery record and its secondary items.

#include "schema/routines/RoutineGroups.h"

#include "platform/db/Query.h"
#include "platform/text/Gbk.h"
#include "schema/routines/RoutineSupport.h"

#include <QStringList>

#include <vector>

namespace schema::routines {

namespace {

using platform::db::Query;

// These caps apply to the joined `;` lists of codes and names, measured in GBK bytes, not
// characters.
constexpr std::size_t kCodeListBytes = 60;
constexpr std::size_t kNameListBytes = 80;
// Only this many secondary rows, the first by id, are replaced or removed; rows beyond them are
// left alone.
constexpr int kSecondaryItemsShown = 4;

// The values match POPFLAG 0 and 1; scheduleSurgery casts the checked number straight to this
// enum.
enum class ScheduleMode { Schedule = 0, Register = 1 };

// Two parallel `;` lists of staff codes and names.
struct StaffList {
    QStringList codes;
    QStringList names;
};

// Staff pickers hold "name/badge number"; the badge finds the employee. A
// colleague without a badge is shown as "name/" and found by a name that
// only one employee has.
StaffList resolveStaff(Database& db, const ProcedureArgs& args, std::initializer_list<const char*> params,
                       const QString& caption) {
    // The parameters are read in the order given and empty ones are skipped, so positions close
    // up: if only PSSZS03 is filled, it becomes the first assistant.
    StaffList list;
    for (const char* param : params) {
        const QString text = textArg(args, param);
        if (text.isEmpty()) continue;
        // The text is split at the last slash, so "name/1024" gives badge "1024"; text without a
        // slash is all name. Any badge selects the look-up by XKH000, otherwise by ZWXM00.
        const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
        const QString badge = slash < 0 ? QString() : text.mid(slash + 1).trimmed();
        const QString name = (slash < 0 ? text : text.left(slash)).trimmed();
        Query staff(db);
        if (!badge.isEmpty())
            openQuery(staff, "select YGBH00, ZWXM00 from BM_YGBM00 where XKH000=:XKH000", {{"XKH000", Value(badge)}});
        else
            openQuery(staff, "select YGBH00, ZWXM00 from BM_YGBM00 where ZWXM00=:ZWXM00", {{"ZWXM00", Value(name)}});
        if (staff.eof()) throw Refusal{QStringLiteral("%1[%2]：未找到该人员").arg(caption, text), {}};
        // A badge or name matching several employees is refused, rather than taking the first one.
        if (staff.recordCount() > 1)
            throw Refusal{QStringLiteral("%1[%2]：同名人员不止一位，请按“姓名/工号”选择").arg(caption, text), {}};
        list.codes << staff.asString("YGBH00");
        list.names << staff.asString("ZWXM00");
    }
    const QString codes = list.codes.join(QLatin1Char(';'));
    const QString names = list.names.join(QLatin1Char(';'));
    // The length limits are checked after joining, so the separators count toward the byte totals.
    if (platform::text::gbkLength(codes.toStdString()) > kCodeListBytes ||
        platform::text::gbkLength(names.toStdString()) > kNameListBytes)
        throw Refusal{QStringLiteral("%1人数过多，超出可保存的长度").arg(caption), {}};
    return list;
}

Value joined(const QStringList& parts) {
    // An empty list writes NULL, which clears the column.
    return parts.isEmpty() ? Value() : Value(parts.join(QLatin1Char(';')));
}

// The type text of the page as the record's emergency flag.
Value emergencyFlag(const QString& typeText) {
    // An empty type returns NULL; the update writes nvl(:JZBZ00,JZBZ00), so the stored flag is
    // kept.
    if (typeText.isEmpty()) return {};
    if (typeText == QStringLiteral("急诊")) return Value("Y");
    if (typeText == QStringLiteral("择期")) return Value("N");
    if (typeText == QStringLiteral("日间")) return Value("R");
    throw Refusal{QStringLiteral("手术类型[%1]无效，应为急诊、择期或日间").arg(typeText), {}};
}

struct SecondaryItem {
    std::int64_t code = 0;
    QString name;
};

// "code^name|code^name", in picker order.
std::vector<SecondaryItem> parseSecondaryItems(const QString& text) {
    std::vector<SecondaryItem> items;
    // Empty pieces between bars are skipped. "12^A|^B|C" gives (12,A), (0,B) and (0,C); "x^A" is
    // refused, and so is any pair whose name is empty.
    for (const QString& pair : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const qsizetype caret = pair.indexOf(QLatin1Char('^'));
        const QString codeText = (caret < 0 ? QString() : pair.left(caret)).trimmed();
        const QString name = (caret < 0 ? pair : pair.mid(caret + 1)).trimmed();
        // ok starts true only when the code text is empty, so a missing code passes as 0 and any
        // other text must parse as an integer.
        bool ok = codeText.isEmpty();
        const std::int64_t code = ok ? 0 : codeText.toLongLong(&ok);
        if (!ok || name.isEmpty()) throw Refusal{QStringLiteral("副手术[%1]格式有误").arg(pair.trimmed()), {}};
        items.push_back({code, name});
    }
    return items;
}

// The states the surgery may be in for this mode; refuses it in any other.
// The update repeats the condition: another workstation may move the
// surgery on between this reading and the writing.
std::pair<QString, QString> requireState(Database& db, std::int64_t surgery, ScheduleMode mode) {
    // nvl turns a NULL state into ' ', which trims to empty, so a NULL result here can only mean
    // there is no row.
    const Value state = queryValue(db, "select nvl(SSZT00,' ') from SS_YW0000 where SSDH00=:SSDH00",
                                   {{"SSDH00", Value(surgery)}});
    if (state.isNull()) throw Refusal{QStringLiteral("手术单[%1]不存在").arg(surgery), {}};
    const QString code = state.asQString().trimmed();
    // Scheduling accepts a surgery not yet scheduled ("0") or already scheduled ("2"), and both
    // become allowed states for the update's condition.
    if (mode == ScheduleMode::Schedule) {
        if (code != QLatin1String("0") && code != QLatin1String("2"))
            throw Refusal{QStringLiteral("只有未安排或已安排的手术才能安排"), {}};
        return {QStringLiteral("0"), QStringLiteral("2")};
    }
    // The system parameter set to "1" lets a registered surgery be registered again. Any other
    // value, or a missing row, forbids it.
    const Value adjustable = queryValue(db, "select VALUE0 from XT_XTCS00 where NAME00='SS_MZAPHSFYXZJXMZTZ'");
    const bool registeredMayChange = adjustable.asQString().trimmed() == QLatin1String("1");
    // A scheduled surgery may be registered; the pair also admits "4" only when re-registration is
    // allowed, so a concurrent registration is tolerated only then.
    if (code == QLatin1String("2")) return {code, registeredMayChange ? QStringLiteral("4") : code};
    if (code == QLatin1String("4")) {
        if (registeredMayChange) return {QStringLiteral("2"), QStringLiteral("4")};
        throw Refusal{QStringLiteral("该手术已登记，不允许再调整"), {}};
    }
    // Every other state, including "0", "3" and empty, is refused for registration.
    throw Refusal{QStringLiteral("只有已安排的手术才能登记"), {}};
}

// A theatre's table order on a day holds one surgery. Schedulers of one
// theatre take turns (its rows in the theatre master are locked until they
// commit), so two cannot both take a free place.
void requireFreeTableOrder(Database& db, std::int64_t surgery, const Value& theatre, const Value& day,
                           const Value& order) {
    // The check is skipped unless theatre, day and order are all non-NULL.
    if (theatre.isNull() || day.isNull() || order.isNull()) return;
    // The lock on the theatre's master rows is held until commit; the selected value is discarded.
    queryValue(db, "select 1 from SS_SST000 where FJH000=:SSJH00 for update", {{"SSJH00", theatre}});
    // Looks for another surgery in state 2 or 4 holding the same theatre, start date and table
    // order; min() names one holder deterministically.
    const Value holder =
        queryValue(db,
                   "select min(SSDH00) from SS_YW0000 where SSJH00=:SSJH00 and SSQSRQ=:SSQSRQ"
                   " and SSTC00=:SSTC00 and SSZT00 in ('2','4') and SSDH00<>:SSDH00",
                   {{"SSJH00", theatre}, {"SSQSRQ", day}, {"SSTC00", order}, {"SSDH00", Value(surgery)}});
    if (!holder.isNull())
        throw Refusal{QStringLiteral("%1 %2 第%3台已安排手术单[%4]，请另选台次")
                          .arg(theatre.asQString(), day.asQString(), order.asQString(), holder.asQString()),
                      {}};
}

// The dates and times of the page, checked as one.
struct Times {
    QString plannedDate, plannedTime, startDate, startTime, endDate, endTime;
};

Times readTimes(const ProcedureArgs& args) {
    Times t{textArg(args, "PYYSSRQ"), textArg(args, "PYYSSSJ"), textArg(args, "PSSQSRQ"),
            textArg(args, "PSSQSSJ"), textArg(args, "PSSJSRQ"), textArg(args, "PSSJSSJ")};
    requireDateText(t.plannedDate, QStringLiteral("手术预约日期"));
    requireTimeText(t.plannedTime, QStringLiteral("手术预约时间"));
    requireDateText(t.startDate, QStringLiteral("手术开始日期"));
    requireTimeText(t.startTime, QStringLiteral("手术开始时间"));
    requireDateText(t.endDate, QStringLiteral("手术结束日期"));
    requireTimeText(t.endTime, QStringLiteral("手术结束时间"));
    // Both texts are fixed-width, so comparing date + time as strings orders them in time. For
    // example, an end of 08:00:00 on the same day as a 09:00:00 start is refused; the check only
    // runs when both dates are given.
    if (!t.endDate.isEmpty() && !t.startDate.isEmpty() && t.endDate + t.endTime < t.startDate + t.startTime)
        throw Refusal{QStringLiteral("手术结束时间不能早于手术开始时间"), {}};
    return t;
}

// Replaces the secondary items shown on the page (the first four by id) with
// the page's list, keeping each row's order. A surplus row that carries an
// order stays: its order is removed through the application, not here.
void writeSecondaryItems(Database& db, std::int64_t surgery, const std::vector<SecondaryItem>& items) {
    // Collects the first four secondary rows (SFZSS0=1) by id, each with whether YJDJH0 holds an
    // order.
    std::vector<std::pair<std::int64_t, bool>> shown;  // row id, has an order
    {
        Query rows(db);
        openQuery(rows, "select ID0000, YJDJH0 from SS_YWMX00 where SSDH00=:SSDH00 and SFZSS0=1 order by ID0000",
                  {{"SSDH00", Value(surgery)}});
        for (; !rows.eof() && static_cast<int>(shown.size()) < kSecondaryItemsShown; rows.next())
            shown.emplace_back(rows.asInt("ID0000"), !rows.isNull("YJDJH0"));
    }
    // The i-th item overwrites the i-th shown row, so row ids and their orders stay in place;
    // further items are inserted with a sequence id as secondary rows.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Params values = {{"SSBH00", Value(items[i].code)}, {"SSXMJC", Value(items[i].name)}};
        if (i < shown.size()) {
            Params update = values;
            update.emplace_back("ID0000", Value(shown[i].first));
            db.execute("update SS_YWMX00 set SSBH00=:SSBH00, SSXMJC=:SSXMJC where ID0000=:ID0000", update);
        } else {
            Params insert = values;
            insert.emplace_back("SSDH00", Value(surgery));
            db.execute("insert into SS_YWMX00 (ID0000, SSDH00, SFZSS0, SSBH00, SSXMJC)"
                       " values (SQ_SS_SSYWMX_ID0000.NEXTVAL, :SSDH00, 1, :SSBH00, :SSXMJC)",
                       insert);
        }
    }
    // With 3 shown rows and 1 item, row 1 is updated and rows 2 and 3 are deleted, except a row
    // that carries an order, which stays.
    for (std::size_t i = items.size(); i < shown.size(); ++i)
        if (!shown[i].second)
            db.execute("delete from SS_YWMX00 where ID0000=:ID0000", {{"ID0000", Value(shown[i].first)}});
}

void scheduleSurgery(Database& db, ProcedureArgs& args) {
    // intArg refuses non-numeric text; any number other than 0 or 1 is refused before the cast
    // below.
    const std::int64_t mode = intArg(args, "POPFLAG", QStringLiteral("操作标志"));
    if (mode != 0 && mode != 1) throw Refusal{QStringLiteral("操作标志[%1]无效").arg(mode), {}};
    const auto scheduleMode = static_cast<ScheduleMode>(mode);
    const std::int64_t surgery = intArg(args, "PSSDH00", QStringLiteral("手术单号"));
    // Every check and parse runs before the first write, so a Refusal leaves the record untouched,
    // as the flag convention requires.
    const auto [stateBefore, otherStateBefore] = requireState(db, surgery, scheduleMode);
    const Times times = readTimes(args);

    const StaffList surgeons = resolveStaff(db, args, {"PSSYS00"}, QStringLiteral("手术医生"));
    // At least one surgeon must be resolved; the other staff lists may be empty.
    if (surgeons.codes.isEmpty()) throw Refusal{QStringLiteral("未指定手术医生，不能保存"), {}};
    const StaffList transfusion = resolveStaff(db, args, {"PSXYS00"}, QStringLiteral("输血医生"));
    const StaffList assistants =
        resolveStaff(db, args, {"PSSZS01", "PSSZS02", "PSSZS03", "PSSZS04"}, QStringLiteral("手术助手"));
    const StaffList circulating = resolveStaff(db, args, {"PXHHS01", "PXHHS02"}, QStringLiteral("巡回护士"));
    const StaffList onTable = resolveStaff(db, args, {"PTSHS01", "PTSHS02"}, QStringLiteral("台上护士"));
    const StaffList scrub = resolveStaff(db, args, {"PXSHS01", "PXSHS02"}, QStringLiteral("洗手护士"));
    const std::vector<SecondaryItem> secondary = parseSecondaryItems(textArg(args, "PSSMC00"));
    const Value emergency = emergencyFlag(textArg(args, "PJZBZ00"));
    // An empty department reads as 0, and any value of 0 or less is stored as NULL.
    const std::int64_t anaesthesiaDepartment = intArg(args, "PMZKS00", QStringLiteral("麻醉科室"));

    Params values = {
        {"SSZT00", Value(scheduleMode == ScheduleMode::Schedule ? "2" : "4")},
        {"YYSSRQ", Value(times.plannedDate)},
        {"YYSSSJ", Value(times.plannedTime)},
        {"YYBZ00", Value(times.plannedDate.isEmpty() ? "N" : "Y")},
        {"SSQSRQ", Value(times.startDate)},
        {"SSQSSJ", Value(times.startTime)},
        {"SSJSRQ", Value(times.endDate)},
        {"SSJSSJ", Value(times.endDate.isEmpty() ? QString() : times.endTime)},
        {"SSJH00", Value(textArg(args, "PSSJH00"))},
        {"SSTC00", optionalNumberArg(args, "PSSTC00", QStringLiteral("手术台次"))},
        {"SSTCZF", Value(textArg(args, "PSSTCZF"))},
        {"MZKS00", anaesthesiaDepartment > 0 ? Value(anaesthesiaDepartment) : Value()},
        {"JZBZ00", emergency},
        {"SSLXMC", Value(textArg(args, "PSSLXMC"))},
        {"SQBQSM", Value(textArg(args, "PSQBQSM"))},
        {"SHZD00", Value(textArg(args, "PSHZD00"))},
        {"SSYS00", joined(surgeons.codes)},
        {"SSYSXM", joined(surgeons.names)},
        {"SXYS00", joined(transfusion.codes)},
        {"SXYSXM", joined(transfusion.names)},
        {"SSZS00", joined(assistants.codes)},
        {"SSZSXM", joined(assistants.names)},
        {"GYHS00", joined(circulating.codes)},
        {"GYHSXM", joined(circulating.names)},
        {"TSHS00", joined(onTable.codes)},
        {"TSHSXM", joined(onTable.names)},
        {"XSHS00", joined(scrub.codes)},
        {"XSHSXM", joined(scrub.names)},
        {"SSDJMC", Value(textArg(args, "PSSDJMC"))},
        {"GLDJMC", Value(textArg(args, "PGLDJMC"))},
        {"SSFXDJ", Value(textArg(args, "PSSFXDJ"))},
        {"SSSLMC", Value(textArg(args, "PSSSLMC"))},
        {"ZCL000", optionalNumberArg(args, "PZCL000", QStringLiteral("总出量"))},
        {"ZRL000", optionalNumberArg(args, "PZRL000", QStringLiteral("总入量"))},
        {"CXL000", optionalNumberArg(args, "PCXL000", QStringLiteral("出血量"))},
        {"SXL000", optionalNumberArg(args, "PSXL000", QStringLiteral("输血量"))},
        {"BZ0000", Value(textArg(args, "PBZ0000"))},
        {"CZY000", args.in("PCZY000")},
        {"SSDH00", Value(surgery)},
        {"STATE_BEFORE", Value(stateBefore)},
        {"OTHER_STATE_BEFORE", Value(otherStateBefore)},
    };
    // Runs after the theatre lock is taken inside the check, so the free-place test and the update
    // below see the same occupancy; the table order is parsed again from PSSTC00.
    requireFreeTableOrder(db, surgery, Value(textArg(args, "PSSJH00")), Value(times.startDate),
                          optionalNumberArg(args, "PSSTC00", QStringLiteral("手术台次")));
    const int written =
        db.execute("update SS_YW0000 set SSZT00=:SSZT00, YYSSRQ=:YYSSRQ, YYSSSJ=:YYSSSJ, YYBZ00=:YYBZ00,"
                   " SSQSRQ=:SSQSRQ, SSQSSJ=:SSQSSJ, SSJSRQ=:SSJSRQ, SSJSSJ=:SSJSSJ, SSJH00=:SSJH00, SSTC00=:SSTC00,"
                   " SSTCZF=:SSTCZF, MZKS00=:MZKS00, JZBZ00=nvl(:JZBZ00,JZBZ00), SSLXMC=:SSLXMC, SQBQSM=:SQBQSM,"
                   " SHZD00=:SHZD00, SSYS00=:SSYS00, SSYSXM=:SSYSXM, SXYS00=:SXYS00, SXYSXM=:SXYSXM, SSZS00=:SSZS00,"
                   " SSZSXM=:SSZSXM, GYHS00=:GYHS00, GYHSXM=:GYHSXM, TSHS00=:TSHS00, TSHSXM=:TSHSXM, XSHS00=:XSHS00,"
                   " XSHSXM=:XSHSXM, SSDJMC=:SSDJMC, GLDJMC=:GLDJMC, SSFXDJ=:SSFXDJ, SSSLMC=:SSSLMC, ZCL000=:ZCL000,"
                   " ZRL000=:ZRL000, CXL000=:CXL000, SXL000=:SXL000, BZ0000=:BZ0000, CZY000=:CZY000"
                   " where SSDH00=:SSDH00 and SSZT00 in (:STATE_BEFORE, :OTHER_STATE_BEFORE)",
                   values);
    // The WHERE clause repeats the allowed states; zero rows means another workstation changed the
    // state after requireState read it.
    if (written == 0) throw Refusal{stateChangedMeanwhile(surgery), {}};
    // The incision grade belongs to the main operation.
    db.execute("update SS_YWMX00 set QKDJMC=:QKDJMC where SSDH00=:SSDH00 and SFZSS0=0",
               {{"QKDJMC", Value(textArg(args, "PQKDJMC"))}, {"SSDH00", Value(surgery)}});
    writeSecondaryItems(db, surgery, secondary);
    // Commits only when PCOMMIT asks for it; otherwise the writes stay in the caller's
    // transaction.
    if (commitRequested(args, "PCOMMIT")) db.commit();
}

}  // namespace

void registerSurgeryScheduling(Database& db) {
    // Uses the default outcome names, so a refusal sets PZXCGBZ to 0 with its text in PTSXX00, and
    // success sets it to 1.
    db.registerProcedure(
        "SP_SS_YW0000_SSAP",
        flaggedProcedure({"POPFLAG", "PSSDH00", "PYYSSRQ", "PYYSSSJ", "PSSQSRQ", "PSSQSSJ", "PSSJSRQ", "PSSJSSJ",
                          "PSSJH00", "PSSTC00", "PSSTCZF", "PMZKS00", "PJZBZ00", "PSSLXMC", "PSQBQSM", "PSHZD00",
                          "PSSYS00", "PSXYS00", "PSSZS01", "PSSZS02", "PSSZS03", "PSSZS04", "PXHHS01", "PXHHS02",
                          "PTSHS01", "PTSHS02", "PXSHS01", "PXSHS02", "PSSMC00", "PSSDJMC", "PGLDJMC", "PQKDJMC",
                          "PSSFXDJ", "PSSSLMC", "PZCL000", "PZRL000", "PCXL000", "PSXL000", "PBZ0000", "PCZY000",
                          "PCZYKS0", "PCOMMIT"},
                         {"PZXCGBZ", "PXXXX00", "PTSXX00"}, OutcomeNames{}, scheduleSurgery));
}

}  // namespace schema::routines
