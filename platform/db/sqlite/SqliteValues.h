#pragma once

// Values crossing into and out of SQLite. Dates travel as the BLOBs of
// oracle/DateValue.h, in the server's local time; Oracle's rule that '' is
// NULL applies both ways.

#include "platform/db/Value.h"

#include <QDateTime>

#include <vector>

struct sqlite3_stmt;
struct sqlite3_value;
struct sqlite3_context;

namespace platform::db::sqlite {

long long dateSecondsOf(const QDateTime& dt);  // whole seconds, as a DATE holds
QDateTime dateTimeOf(long long seconds);

int bindValue(sqlite3_stmt* statement, int oneBasedIndex, const Value& value);  // SQLite result code
// Appends a function argument; every column of the statement's current row.
void appendValue(std::vector<Value>& out, sqlite3_value* value);
void appendColumns(std::vector<Value>& out, sqlite3_stmt* statement);
void setResult(sqlite3_context* context, const Value& value);

}  // namespace platform::db::sqlite
