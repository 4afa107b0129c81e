#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <string_view>

namespace schema {

// A patient's age on `today` from a birth date text 'YYYYMMDD', as the lists
// show it: "45岁" from one year on, "5月" under a year, "12天" under a month.
// No value when the birth date is missing or not a date: a malformed value
// must not break a whole list.
std::optional<QString> ageText(std::string_view birthDate, const QDate& today);

}  // namespace schema
