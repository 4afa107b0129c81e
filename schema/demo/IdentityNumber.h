#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

namespace schema::demo {

// The check character of a resident identity number: the weighted sum of the
// first 17 digits modulo 11 indexes "10X98765432". Empty when the input is
// not 17 digits.
QString identityCheckCharacter(QStringView first17Digits);

// An 18-character identity number: region code (6 digits), birth date,
// sequence (3 digits; odd for men, even for women), check character.
QString makeIdentityNumber(const QString& regionCode, const QDate& birthDate, int sequence);

}  // namespace schema::demo
