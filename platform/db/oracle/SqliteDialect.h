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
// - Oracle functions are called under their own names with an ora_ prefix
//   (SUBSTR -> ora_substr, TO_CHAR -> ora_to_char, || -> ora_concat ...);
//   SQLite's built-ins of the same name keep their meaning for native SQL.
//   NVL becomes coalesce and WM_CONCAT group_concat. TRUNC and ROUND are
//   the date variants (ora_trunc_date) when the argument is visibly a date
//   (SYSDATE, TO_DATE, ...) or a format text is given, else the numeric ones.
//
// What the translation adds so that results are Oracle's:
// - '' is NULL; || treats NULL as empty; a / b never truncates integers.
// - A bare column compared with a number literal is converted with
//   ora_to_number, so a text column compares numerically (ORA-01722 for a
//   non-number, as on the server); col = :P and col = 'text' stay as written
//   and keep their index.
// - ORDER BY sorts NULL last ascending and first descending.
// - ROWNUM limits become LIMIT; in a block that aggregates, groups or uses
//   DISTINCT, the limit applies to the rows first, in a derived table. Beside
//   ORDER BY in the same block the limit applies after sorting (Oracle's pick
//   of rows is arbitrary there). ROWNUM in a select list is row_number().
// - (+) outer joins become LEFT JOINs, with the marked conditions in ON.
// - Unaliased expression columns are named as Oracle names them: the
//   expression text upper-cased without blanks ("COUNT(1)",
//   "TO_CHAR(SYSDATE,'YYYYMMDD')"), a lone seq.NEXTVAL as "NEXTVAL".
// - FOR UPDATE is dropped: SQLite's write transaction locks the database, and
//   a competing writer fails instead of overwriting.
// - Sized text columns get a CHECK calling ora_check_width (GBK bytes) or
//   ora_check_chars (NVARCHAR2, CHAR semantics), which raises ORA-12899.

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
    // Statements to run, in order, before sql: an Oracle statement that
    // SQLite needs several for (CREATE OR REPLACE VIEW is DROP VIEW IF
    // EXISTS + CREATE VIEW; ALTER TABLE ADD of several columns is one ADD
    // COLUMN each). Empty for everything but such DDL.
    std::vector<std::string> leadingStatements;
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
