/*
 * Splits the staff pickers' "name/card" text into a name and a staff number, and gathers a
 * schedule's pickers into code-name lists. PickerName and PickerStaffNumber both split at the last
 * "/"; the staff number is looked up by card in BM_YGBM00. ScheduleTeam passes six groups of
 * pickers through listOf in a fixed order.
 */
#include "module/surgery/Ssxxwh/WorkbenchTeam.h"

#include "module/framework/DatabaseShortcuts.h"

using platform::db::Value;

QString PickerName(const QString& pickerText) {
    // Using the last "/" keeps any earlier ones in the name: "A/B/123" gives the name "A/B" and
    // the card "123".
    const qsizetype slash = pickerText.lastIndexOf(QLatin1Char('/'));
    return (slash < 0 ? pickerText : pickerText.left(slash)).trimmed();
}

std::optional<qint64> PickerStaffNumber(const QString& pickerText) {
    const qsizetype slash = pickerText.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return std::nullopt;
    const QString card = pickerText.mid(slash + 1).trimmed();
    if (card.isEmpty()) return std::nullopt;
    // A looked-up value that does not convert to an integer gives nullopt, the same as no card.
    bool number = false;
    const qint64 staff =
        QueryFirstValue(QStringLiteral("select YGBH00 from BM_YGBM00 where XKH000=:XKH000"), {{"XKH000", Value(card)}})
            .toLongLong(&number);
    if (!number) return std::nullopt;
    return staff;
}

namespace {

template <std::size_t N>
CodeNameList listOf(const std::array<QString, N>& pickers) {
    CodeNameList list;
    const auto add = [&list](const QString& picker) {
        // An empty picker is skipped, while one whose card gives no staff number is still added,
        // with an empty code and its name.
        if (picker.isEmpty()) return;
        const std::optional<qint64> staff = PickerStaffNumber(picker);
        list.Append(staff ? QString::number(*staff) : QString(), PickerName(picker));
    };
    for (const QString& picker : pickers) add(picker);
    return list;
}

}  // namespace

std::vector<CodeNameList> ScheduleTeam(const WorkbenchSchedule& schedule, const AnaesthesiaArrangement& anaesthesia) {
    // The single surgeon is wrapped in a one-element array so the same template serves it; N
    // follows from each array's size.
    return {listOf(std::array<QString, 1>{schedule.surgeon}),
            listOf(schedule.assistants),
            listOf(anaesthesia.anaesthetists),
            listOf(schedule.onTableNurses),
            listOf(schedule.circulatingNurses),
            listOf(schedule.scrubNurses)};
}
