// The checks of a save, in the order the form has always made them.

#include "module/surgery/Sssq_Edit/SurgeryApplicationWriting.h"
#include "module/surgery/SurgeryRecord/SurgeryValues.h"

#include <algorithm>

namespace {

// "23:59:59" is both the default cut-off and the marker for having none: a cut-off equal to it
// switches the same-day check off.
const QString kNoCutoff = QStringLiteral("23:59:59");

ApplicationCheck refuse(ApplicationCheck::Kind kind, const char* message) {
    return {kind, QString::fromUtf8(message)};
}

template <typename Predicate>
void dropRows(std::vector<ApplicationItem>& items, Predicate drop) {
    // Erase-remove keeps the surviving rows in their grid order, so later row numbers and the
    // main-surgery count see the same order as the grid.
    items.erase(std::remove_if(items.begin(), items.end(), drop), items.end());
}

// A main/secondary flag of "0" marks the main surgery.
bool isMain(const ApplicationItem& item) { return item.mainFlag == QLatin1String("0"); }

// Nameless rows are dropped first, so only rows that name a surgery need a grade and count towards
// the at-most-one main rule.
ApplicationCheck checkSurgeonRules(SurgeryApplication& app) {
    if (!app.surgeon || *app.surgeon == 0) return refuse(ApplicationCheck::Error, "未指定手术医生，不能保存！");
    dropRows(app.items, [](const ApplicationItem& item) { return item.name.trimmed().isEmpty(); });
    for (const ApplicationItem& item : app.items)
        if (item.grade.trimmed().isEmpty()) return refuse(ApplicationCheck::Info, "手术等级不能为空");
    if (std::count_if(app.items.begin(), app.items.end(), isMain) > 1)
        return refuse(ApplicationCheck::Info, "主手术多于一个！");
    return {};
}

ApplicationCheck checkItems(SurgeryApplication& app) {
    // Rows without a main/secondary flag are dropped here, named or not; CheckItemFlags exists so
    // that a named one is refused instead of silently lost.
    dropRows(app.items, [](const ApplicationItem& item) { return item.mainFlag.trimmed().isEmpty(); });
    for (const ApplicationItem& item : app.items)
        if (item.name.trimmed().isEmpty())
            return refuse(ApplicationCheck::Error, "‘主副手术’或者‘手术名称’未指定，不能保存！");
    // Reached when every row was dropped above, or the grid was empty.
    if (app.items.empty()) return refuse(ApplicationCheck::Error, "手术名称未指定，不能保存！");
    if (std::none_of(app.items.begin(), app.items.end(), isMain))
        return refuse(ApplicationCheck::Error, "应至少安排一个主手术！");
    return {};
}

// The values that must fit their columns before anything is written.
ApplicationCheck checkValues(const SurgeryApplication& app, const RequestedDate& requested) {
    if (!requested.valid) return refuse(ApplicationCheck::Error, "手术日期及时间无效，不能保存！");
    // A blank field passes as 0 ml; any text that is not a whole number is refused.
    if (!BloodMillilitres(app.blood)) return refuse(ApplicationCheck::Error, "备血量必须是整数（ml），不能保存！");
    for (const auto& [list, label] : {std::pair{&app.assistants, "手术助手"}, std::pair{&app.anaesthesia, "麻醉方法"}}) {
        const QString error = list->WidthError(QString::fromUtf8(label));
        if (!error.isEmpty()) return {ApplicationCheck::Error, error};
    }
    return {};
}

}  // namespace

ApplicationCheck CheckItemFlags(const SurgeryApplication& app) {
    for (std::size_t row = 0; row < app.items.size(); ++row) {
        const ApplicationItem& item = app.items[row];
        // The message counts rows from 1: the row at index 2 is reported as "第3行".
        if (!item.name.trimmed().isEmpty() && item.mainFlag.trimmed().isEmpty())
            return {ApplicationCheck::Error,
                    QStringLiteral("第%1行“%2”未指定‘主副手术’（主或副），不能保存！").arg(row + 1).arg(item.name.trimmed())};
    }
    return {};
}

ApplicationCheck CheckApplication(SurgeryApplication& app, const ApplicationSettings& settings,
                                  const QDateTime& serverNow, const QTime& workstationTime) {
    const RequestedDate requested = ParseRequestedDate(app.requestedDateTime, settings.dateOnly);
    // Only in date-only mode: the requested day at 23:59 must be later than the server clock. A
    // request for today at 10:00 server time passes (23:59 is later); a request for yesterday is
    // refused.
    if (settings.dateOnly && requested.requested && requested.valid &&
        QDateTime(requested.date, QTime(23, 59)) <= serverNow)
        return refuse(ApplicationCheck::Error, "预约日期不能小于系统日期!");

    // The groups run in a fixed order: date, then surgeon rules when shown, then items, then
    // values. The first refusal is returned, and any rows dropped before it stay dropped in app.
    if (settings.showSurgeonFields)
        if (ApplicationCheck check = checkSurgeonRules(app); !check.ok()) return check;
    if (ApplicationCheck check = checkItems(app); !check.ok()) return check;
    if (ApplicationCheck check = checkValues(app, requested); !check.ok()) return check;

    const QString cutoff = settings.sameDayCutoff.isEmpty() ? kNoCutoff : settings.sameDayCutoff;
    // The "HH:mm:ss" strings are fixed-width and zero-padded, so a plain string comparison orders
    // them by time: with cutoff "16:00:00", a workstation time of 16:30:05 is past it.
    const bool pastCutoff = cutoff != kNoCutoff && workstationTime.toString(QStringLiteral("HH:mm:ss")) > cutoff;
    // No requested date counts as a surgery for today, as does any date up to today's server date.
    const bool forToday = !requested.requested || requested.date <= serverNow.date();
    // Emergencies are never held back by the cut-off.
    if (!app.emergency && pastCutoff && forToday)
        return refuse(ApplicationCheck::Error, "超过限制时间不能开当天手术申请，不能保存！");
    return {};
}
