/*
 * Converts values between the platform's Value and SQLite: parameters on binding, columns and
 * function arguments on reading, and function results. DATE values cross as oracle::kDateBytes
 * BLOBs encoded from whole seconds. Every BLOB read back is first tried as a date and otherwise
 * kept as bytes. Empty text becomes NULL in both directions. The same type switch is used by
 * bindValue and setResult, so a change to one usually needs the other.
 */
#include "platform/db/sqlite/SqliteValues.h"

#include "platform/db/oracle/DateValue.h"

#include <sqlite3.h>

namespace platform::db::sqlite {

long long dateSecondsOf(const QDateTime& dt) {
    // Uses the date and time fields as they stand, dropping milliseconds and ignoring the time
    // zone.
    const QDate d = dt.date();
    const QTime t = dt.time();
    return oracle::secondsOf({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()});
}

QDateTime dateTimeOf(long long seconds) {
    const oracle::CivilTime t = oracle::civilOf(seconds);
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
}

// index is one-based here, as SQLite expects.
int bindValue(sqlite3_stmt* statement, int index, const Value& value) {
    switch (value.type()) {
    case ValueType::Null: return sqlite3_bind_null(statement, index);
    case ValueType::Integer: return sqlite3_bind_int64(statement, index, value.asInt());
    case ValueType::Float: return sqlite3_bind_double(statement, index, value.asDouble());
    case ValueType::Text: {
        const std::string& text = value.blobBytes();
        // Oracle treats '' as NULL, so empty text is bound as NULL.
        if (text.empty()) return sqlite3_bind_null(statement, index);
        // SQLITE_STATIC means the Value must stay alive and unchanged until the parameter is
        // rebound or the statement is finalized.
        return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    case ValueType::DateTime: {
        const QDateTime dt = value.asDateTime();
        if (!dt.isValid()) return sqlite3_bind_null(statement, index);
        unsigned char bytes[oracle::kDateBytes];
        oracle::encodeDate(dateSecondsOf(dt), bytes);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because they sit in a local array.
        return sqlite3_bind_blob(statement, index, bytes, oracle::kDateBytes, SQLITE_TRANSIENT);
    }
    case ValueType::Blob: {
        const std::string& bytes = value.blobBytes();
        // Unlike text, an empty blob binds as a zero-length BLOB rather than NULL.
        return sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_STATIC);
    }
    }
    // Only reached for a type value outside the cases above.
    return SQLITE_MISUSE;
}

namespace {

// A BLOB is rare in a result and may be a date: kept out of the row loop.
[[gnu::noinline]] void appendBlob(std::vector<Value>& out, sqlite3_value* value) {
    const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
    const int size = sqlite3_value_bytes(value);
    // A BLOB that decodeDate accepts is returned as a DateTime rather than as bytes.
    if (const std::optional<long long> date = oracle::decodeDate(data, size)) {
        out.emplace_back(dateTimeOf(*date));
        return;
    }
    // A zero-length BLOB may give a null data pointer, so it is not passed to the string
    // constructor.
    out.emplace_back(Bytes{size > 0 ? std::string(data, static_cast<std::size_t>(size)) : std::string()});
}

[[gnu::always_inline]] inline void append(std::vector<Value>& out, sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    // The cast selects Value's 64-bit integer constructor whatever type sqlite3_value_int64
    // returns.
    case SQLITE_INTEGER: out.emplace_back(static_cast<std::int64_t>(sqlite3_value_int64(value))); return;
    case SQLITE_FLOAT: out.emplace_back(sqlite3_value_double(value)); return;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const int size = sqlite3_value_bytes(value);
        // Empty text is read back as a default-constructed Value, matching the bind side.
        if (size == 0) out.emplace_back();
        else out.emplace_back(std::string_view(text, static_cast<std::size_t>(size)));
        return;
    }
    case SQLITE_BLOB: appendBlob(out, value); return;
    // SQLITE_NULL and any other type become a default-constructed Value.
    default: out.emplace_back(); return;
    }
}

}  // namespace

// An out-of-line entry for function arguments, while the column loop uses the inlined append.
void appendValue(std::vector<Value>& out, sqlite3_value* value) { append(out, value); }

void appendColumns(std::vector<Value>& out, sqlite3_stmt* statement) {
    // Read through each column's sqlite3_value: one call per value instead of
    // one per accessor. The connection is used by one thread only, so reading
    // the unprotected value is safe.
    const int count = sqlite3_column_count(statement);
    for (int i = 0; i < count; ++i) append(out, sqlite3_column_value(statement, i));
}

void setResult(sqlite3_context* context, const Value& value) {
    switch (value.type()) {
    case ValueType::Null: sqlite3_result_null(context); return;
    case ValueType::Integer: sqlite3_result_int64(context, value.asInt()); return;
    case ValueType::Float: sqlite3_result_double(context, value.asDouble()); return;
    case ValueType::Text: {
        const std::string& text = value.blobBytes();
        if (text.empty()) sqlite3_result_null(context);
        else sqlite3_result_text64(context, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        return;
    }
    case ValueType::DateTime: {
        const QDateTime dt = value.asDateTime();
        // The Value is invalid, so NULL is the result rather than an encoded date.
        if (!dt.isValid()) return sqlite3_result_null(context);
        unsigned char bytes[oracle::kDateBytes];
        oracle::encodeDate(dateSecondsOf(dt), bytes);
        sqlite3_result_blob(context, bytes, oracle::kDateBytes, SQLITE_TRANSIENT);
        return;
    }
    case ValueType::Blob: {
        const std::string& bytes = value.blobBytes();
        sqlite3_result_blob64(context, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
        return;
    }
    }
}

}  // namespace platform::db::sqlite
