#pragma once

// Values crossing into and out of SQLite. Dates live there as REAL Julian
// day numbers in local time; Oracle's rule that '' is NULL applies both ways.

#include "platform/db/Value.h"

#include <QDateTime>

#include <vector>

struct sqlite3_stmt;
struct sqlite3_value;
struct sqlite3_context;

namespace platform::db::sqlite {

double julianFromDateTime(const QDateTime& dt);
QDateTime dateTimeFromJulian(double julian);

int bindValue(sqlite3_stmt* statement, int oneBasedIndex, const Value& value);  // SQLite result code
// Appends a column's value (sqlite3_column_value) or a function argument.
void appendValue(std::vector<Value>& out, sqlite3_value* value, bool isDate);
void setResult(sqlite3_context* context, const Value& value);

}  // namespace platform::db::sqlite
