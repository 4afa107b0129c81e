// The theatre side of the handover sheet, written back into the nursing
// document rows of the sheet.

#include "schema/routines/RoutineGroups.h"

#include "schema/routines/RoutineSupport.h"

#include <QDateTime>

#include <array>

namespace schema::routines {

namespace {

// A yes/no item: its "present" flag and, for some, a detail text.
struct CheckItem {
    // Used as TZLBID, the key of the content row for this item within the sheet.
    int id;
    // Name of the input whose value "1" marks the item as present.
    const char* flag;
    const char* detail;  // nullptr: no detail
};

// Every one of these eleven items is written on each call, whether or not its inputs were filled.
constexpr std::array<CheckItem, 11> kCheckItems = {{
    {2525, "PBL0000", nullptr},
    {2526, "PFSP000", nullptr},
    {2527, "PSSYK00", nullptr},
    {2528, "PJZ0000", "PJZBW00"},
    {2529, "PHDYC00", "PHDYCFS"},
    {2530, "PGZWP00", "PGZWPMC"},
    {2531, "PJMSY00", nullptr},
    {2532, "PLZDN00", nullptr},
    {2533, "PYLZZ00", "PYLZZMC"},
    {2534, "PSHYY00", "PSHYYYM"},
    {2535, "PWYWXZP", "PXZPMC0"},
}};

// An item whose input text is stored as it arrives, without the "#" fields of a CheckItem.
struct TextItem {
    int id;
    const char* param;
};

// PFHBFSJ is stored like the others but is first checked as a timestamp in saveHandoverSheet.
constexpr std::array<TextItem, 6> kTextItems = {{
    {2524, "PTDHS00"},
    {2536, "PPFQK00"},
    {2537, "PSHSYQK"},
    {2538, "PQRHS00"},
    {2542, "PZYHS00"},
    {2543, "PFHBFSJ"},
}};

// "1#0" when present is ticked, else "0#0" (the call does not say whether
// "absent" was ticked, so it is not claimed); the detail follows as field 3.
QString checkItemContent(const ProcedureArgs& args, const CheckItem& item) {
    // Anything but "1", including empty or "0", counts as not present.
    const bool present = textArg(args, item.flag) == QLatin1String("1");
    QString content = present ? QStringLiteral("1#0") : QStringLiteral("0#0");
    const QString detail = item.detail ? textArg(args, item.detail) : QString();
    // Example: PJZ0000 "1" with PJZBW00 "X" gives "1#0#X", while an empty detail leaves just
    // "1#0".
    if (!detail.isEmpty()) content += QLatin1Char('#') + detail;
    return content;
}

void saveHandoverSheet(Database& db, ProcedureArgs& args) {
    // These three columns identify one sheet, and every item row written below carries them.
    const Params sheet = {{"ZYID00", Value(intArg(args, "PZYID00", QStringLiteral("住院ID")))},
                          {"LRRQ00", Value(textArg(args, "PLRRQ00"))},
                          {"LRSJ00", Value(textArg(args, "PLRSJ00"))}};
    // A sheet with no row at all is refused, so this call only fills item rows of an existing
    // sheet and never starts a new one.
    if (!rowExists(db, "select 1 from BQ_BRTZXX where ZYID00=:ZYID00 and LRRQ00=:LRRQ00 and LRSJ00=:LRSJ00", sheet))
        throw Refusal{QStringLiteral("未找到该交接单"), QStringLiteral("护理文书记录不存在")};
    const QString returnTime = textArg(args, "PFHBFSJ");
    // An empty return time is allowed. A non-empty one must match yyyy-MM-dd HH:mm:ss exactly, so
    // a value with only a date part is refused.
    if (!returnTime.isEmpty() &&
        !QDateTime::fromString(returnTime, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
        throw Refusal{QStringLiteral("返回病房时间[%1]格式有误").arg(returnTime), {}};

    // The update is tried first and the insert is done only when no row matched. LRR000 is set
    // only on insert, so existing rows keep the operator who first recorded them.
    const auto write = [&](int id, const QString& content) {
        Params row = sheet;
        row.emplace_back("TZLBID", Value(id));
        row.emplace_back("TZNR00", Value(content));
        if (db.execute("update BQ_BRTZXX set TZNR00=:TZNR00 where ZYID00=:ZYID00 and LRRQ00=:LRRQ00"
                       " and LRSJ00=:LRSJ00 and TZLBID=:TZLBID",
                       row) > 0)
            return;
        row.emplace_back("LRR000", args.in("PCZY000"));
        db.execute("insert into BQ_BRTZXX (ZYID00, LRRQ00, LRSJ00, TZLBID, TZNR00, LRR000)"
                   " values (:ZYID00, :LRRQ00, :LRSJ00, :TZLBID, :TZNR00, :LRR000)",
                   row);
    };
    // Check items are written first and text items second. An empty text input overwrites the
    // stored content with empty text.
    for (const CheckItem& item : kCheckItems) write(item.id, checkItemContent(args, item));
    for (const TextItem& item : kTextItems) write(item.id, textArg(args, item.param));
    // Without a commit request the writes stay in the caller's transaction.
    if (commitRequested(args, "PCOMMIT")) db.commit();
}

}  // namespace

void registerWardProcedures(Database& db) {
    db.registerProcedure(
        "SP_BQ_SSJJDCZ",
        flaggedProcedure({"PZYID00", "PLRRQ00", "PLRSJ00", "PCZY000", "PBL0000", "PFSP000", "PSSYK00", "PJZ0000",
                          "PJZBW00", "PHDYC00", "PHDYCFS", "PGZWP00", "PGZWPMC", "PJMSY00", "PLZDN00", "PYLZZ00",
                          "PYLZZMC", "PSHYY00", "PSHYYYM", "PWYWXZP", "PXZPMC0", "PPFQK00", "PSHSYQK", "PQRHS00",
                          "PZYHS00", "PFHBFSJ", "PTDHS00", "PCOMMIT"},
                         {"PZXCGBZ", "PTSXX00", "PXXXX00"}, OutcomeNames{}, saveHandoverSheet));
}

}  // namespace schema::routines
