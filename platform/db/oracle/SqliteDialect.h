#pragma once

// The Oracle dialect of the module's statements, translated for SQLite.
//
// Conventions shared by the translator, the SQL functions and the SQLite
// backend:
// - A DATE is stored and computed in SQLite as a REAL Julian day number in
//   the server's local time, so Oracle's day arithmetic (sysdate+0.5/24,
//   sysdate-9, date-date) is plain arithmetic. Columns declared DATE, and the
//   result columns the translator lists in Translation::dateColumns, come back
//   to the client as dates.
// - Parameters stay :NAME, upper-cased, so the backend binds them by name.
// - Sequences live in the table ORA_SEQUENCES; nextval and currval reach them
//   through SqlFunctionEnvironment, which keeps them outside transactions.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace platform::db::oracle {

enum class StatementKind { Select, Insert, Update, Delete, Ddl, Other };

struct Translation {
    std::string sql;                       // SQLite text
    StatementKind kind = StatementKind::Other;
    std::vector<std::string> dateColumns;  // upper-case result column names carrying DATE values
};

struct TranslationContext {
    // True for a registered stored function that takes no arguments and may
    // therefore be written without parentheses (name upper-case).
    std::function<bool(const std::string& upperName)> isFunctionWithoutArgs;
};

// Throws UnsupportedSqlError naming the construct when the statement cannot
// be translated without changing its meaning.
Translation translateForSqlite(std::string_view oracleSql, const TranslationContext& context);

// The Oracle functions SQLite lacks, and the hooks they need from the
// connection. The environment must outlive the connection.
struct SqlFunctionEnvironment {
    std::function<double()> nowJulian;                           // SYSDATE
    std::function<long long(const std::string& upperSeq)> nextval;  // throws DatabaseError for an unknown sequence
    std::function<long long(const std::string& upperSeq)> currval;
};

void registerOracleFunctions(sqlite3* connection, SqlFunctionEnvironment* environment);

// Julian day number (with fraction) <-> broken-down local time.
double toJulian(int year, int month, int day, int hour, int minute, double second);
void fromJulian(double julian, int& year, int& month, int& day, int& hour, int& minute, int& second);

}  // namespace platform::db::oracle
