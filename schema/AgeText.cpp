/*
 * Turns an eight-digit birth date into its largest whole unit of age, years, then months, then
 * days. Each unit counts only once its anniversary day is reached.
 */
#include "schema/AgeText.h"

#include <algorithm>
#include <cctype>

namespace schema {

std::optional<QString> ageText(std::string_view birthDate, const QDate& today) {
    if (birthDate.size() != 8 ||
        !std::all_of(birthDate.begin(), birthDate.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    const auto number = [&](std::size_t from, std::size_t length) {
        int v = 0;
        for (std::size_t i = from; i < from + length; ++i) v = v * 10 + (birthDate[i] - '0');
        return v;
    };
    const int year = number(0, 4), month = number(4, 2), day = number(6, 2);
    // Dates compare as month * 100 + day: today 0315 against birthday 0320 gives 315 < 320, so one
    // year less.
    const bool beforeBirthday = today.month() * 100 + today.day() < month * 100 + day;
    const int years = today.year() - year - (beforeBirthday ? 1 : 0);
    if (years >= 1) return QString::number(years) + QStringLiteral("岁");
    // Born 20240120, today 2024-03-15: 0 * 12 + 3 - 1 - 1 = 1, giving "1月".
    const int months = (today.year() - year) * 12 + today.month() - month - (today.day() < day ? 1 : 0);
    if (months >= 1) return QString::number(months) + QStringLiteral("月");
    const QDate birth(year, month, day);
    // The date is checked only here, where days need a real QDate.
    if (!birth.isValid()) return std::nullopt;
    return QString::number(birth.daysTo(today)) + QStringLiteral("天");
}

}  // namespace schema
