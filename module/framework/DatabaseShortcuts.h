#pragma once

#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace platform::db {
class Query;
}

// One-value statements and the server clock, on the data module's shared
// qryGeneral (module/framework/UnitDLLDM.h). Every value is a bound parameter.
// Database errors pass to the caller as platform::db::DatabaseError, so that
// a failed read is never taken for a value; the module's guard shows them.

// Runs sql: empty when there is no row, otherwise the first column of the
// first row as text.
QString QueryFirstValue(const QString& sql, const platform::db::Params& params = {});

// The same with named text parameters (name, value); qryGeneral is closed
// afterwards.
QString QueryFirstValue(const QString& sql, const QString& name1, const QString& value1);
QString QueryFirstValue(const QString& sql, const QString& name1, const QString& value1, const QString& name2,
                        const QString& value2);
QString QueryFirstValue(const QString& sql, const QString& name1, const QString& value1, const QString& name2,
                        const QString& value2, const QString& name3, const QString& value3);

// QueryFirstValue for a blob column: its bytes read as GBK text (a text
// column as it stands); empty when there is no row.
QString QueryFirstBlobAsText(const QString& sql, const platform::db::Params& params = {});

// The first column of the first row as an integer; 0 when there is no row.
std::int64_t QueryFirstInteger(const QString& sql, const platform::db::Params& params = {});

// Closes query, makes sql its statement with these parameters and opens it.
// Errors are swallowed and leave the query closed; answers whether it opened.
bool ReopenQuery(platform::db::Query& query, const QString& sql, const platform::db::Params& params = {});

// The next value of a sequence, truncated to an integer. The name is spliced
// into the statement, so anything but a plain identifier is refused with
// std::invalid_argument; database errors pass to the caller.
std::int64_t NextSequenceValue(const QString& sequenceName);

// The text of the current row's field when the query has that field,
// otherwise (or on any error) defaultValue.
QString FieldValueOr(const platform::db::Query& dataSet, const QString& fieldName, const QString& defaultValue);

// The server clock as To_Char(SYSDATE, format) with an Oracle date format;
// a blank format means "yyyy-MM-dd". Database errors pass to the caller.
QString ServerDateTime(const QString& format = {});
// The server clock to the second. Database errors pass to the caller.
QDateTime ServerNow();

// dateTime holds year (characters 1-4), month (6-7), day (9-10) and hours
// and minutes (12-16), as "2026-12-13 09:30". True when that minute (seconds
// ":00") is strictly later than the server's clock, or than the server's
// clock plus half an hour. Database errors pass to the caller.
bool IsAfterServerNow(const QString& dateTime);
bool IsAfterServerNowPlusHalfHour(const QString& dateTime);
