#pragma once

// Money in exact cents. Amounts are read, multiplied and summed as whole
// cents so that a total is the sum of its lines to the cent; binary floating
// point only ever meets a NUMBER(12,2) column through centsValue.

#include "platform/db/Value.h"

#include <QString>

#include <cstdint>

namespace platform::db {

using Cents = std::int64_t;

// A stored amount (integer, number or decimal text) in cents, rounded half
// away from zero; NULL and non-numeric text are 0.
Cents toCents(const Value& amount);

// The same for any stored number in units of 10^-places (0 <= places <= 6):
// a count of NUMBER(6,4) is toFixed(v, 4). toCents(v) == toFixed(v, 2).
std::int64_t toFixed(const Value& number, int places);

// price x count x multiple, multiplied exactly from their decimal digits and
// rounded half away from zero to cents once. Throws DatabaseError (ORA-01426)
// when the product is beyond any amount column.
Cents lineAmount(const Value& price, const Value& count, const Value& multiple);

// A value that stores `cents` exactly in a NUMBER(12,2) column and takes part
// in arithmetic on every backend.
Value centsValue(Cents cents);
// The same for a number in units of 10^-places.
Value fixedValue(std::int64_t units, int places);

// "12.30", "-0.05", "0.00".
QString centsText(Cents cents);

}  // namespace platform::db
