#pragma once

// The Oracle dialect of the module's statements, translated for SQLite.
//
// Conventions shared by the translator, the SQL functions and the SQLite
// backend:
// - A DATE is an 8-byte BLOB that knows it is a date (oracle/DateValue.h),
//   so whatever expression carries one (a column, NVL, DECODE, MAX, GREATEST,
//   arithmetic) hands a date to the client and to the next function:
//   TRUNC/ROUND/TO_CHAR of a date are the date variants at run time.
//   Day arithmetic (sysdate+0.5/24, date-date) computes in whole seconds;
//   TO_CHAR(date) and text|| date use kDefaultDateFormat, as the server's
//   session date format.
// - Numbers are SQLite's integers and doubles, with Oracle's decimal
//   results: + - * / and SUM/AVG are ora_* functions that keep integers
//   exact and round a fractional result to 15 significant decimal digits
//   (what a double holds exactly), so amounts of up to 15 digits add,
//   multiply, sum and compare exactly (0.1 + 0.2 = 0.3). NUMBER(p,s) columns
//   round what is stored to their scale (triggers the DDL adds) and refuse
//   more digits than their precision (ORA-01438). Division by zero raises
//   ORA-01476. A server backend gets the same results from its exact NUMERIC.
// - Text compares and sorts in GBK byte order, as the hospital's GBK server
//   does: text columns are declared COLLATE GBK, and ORDER BY terms that are
//   no plain column take it too. LIKE is case-sensitive.
// - Parameters stay :NAME, upper-cased, so the backend binds them by name.
// - Sequences live in the table ORA_SEQUENCES; nextval and currval reach them
//   through SqlFunctionEnvironment, which keeps them outside transactions.
// - Oracle functions are called under their own names with an ora_ prefix
//   (SUBSTR -> ora_substr, TO_CHAR -> ora_to_char, || -> ora_concat ...);
//   SQLite's built-ins of the same name keep their meaning for native SQL.
//   NVL becomes coalesce and WM_CONCAT group_concat.
//
// What the translation adds so that results are Oracle's:
// - '' is NULL; || treats NULL as empty. q'[...]' and N'...' are read.
// - Where a number meets text in a comparison (=, <, BETWEEN, IN), the text
//   side is converted to a number (ora_as_number; ORA-01722 for a non-number,
//   as on the server): a side is numeric when it is a number literal, an
//   arithmetic result or a numeric function. col = :P and col = 'text' stay as
//   written and keep their index.
// - ORDER BY sorts NULL last ascending and first descending.
// - ROWNUM limits become LIMIT; in a block that aggregates, groups or uses
//   DISTINCT, the limit applies to the rows first, in a derived table. Beside
//   ORDER BY in the same block the limit applies after sorting (Oracle's pick
//   of rows is arbitrary there). ROWNUM in a select list is row_number().
// - (+) outer joins become LEFT JOINs, with the marked conditions in ON.
// - Unaliased expression columns are named as Oracle names them: the
//   expression text upper-cased without blanks ("COUNT(1)",
//   "TO_CHAR(SYSDATE,'YYYYMMDD')"), a lone seq.NEXTVAL as "NEXTVAL".
// - FOR UPDATE is dropped from the text and marks the translation as
//   locking (Translation::locksRows): the statement then runs in the write
//   transaction, whose lock keeps other writers out until Commit or Rollback.
// - Sized text columns get a CHECK calling ora_check_width (GBK bytes) or
//   ora_check_chars (NVARCHAR2, CHAR semantics), which raises ORA-12899;
//   number columns one calling ora_check_number (ORA-01722, ORA-01438).
// - Only statements Oracle has are translated: the engine's own (PRAGMA,
//   ATTACH, VACUUM, BEGIN, END ...) are refused with ORA-00900.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace platform::db::oracle {

enum class StatementKind { Select, Insert, Update, Delete, Ddl };

struct Translation {
    std::string sql;                       // SQLite text
    StatementKind kind = StatementKind::Select;
    // SELECT ... FOR UPDATE: runs inside the write transaction, beginning it.
    // On SQLite that takes the database's write lock, so the clause itself is
    // dropped; a server backend keeps it and locks the rows.
    bool locksRows = false;
    // Statements to run, in order, before and after sql: an Oracle statement
    // that SQLite needs several for (CREATE OR REPLACE VIEW is DROP VIEW IF
    // EXISTS + CREATE VIEW; ALTER TABLE ADD of several columns is one ADD
    // COLUMN each; a NUMBER(p,s) column gets the triggers that round it).
    // Empty for everything but such DDL.
    std::vector<std::string> leadingStatements;
    std::vector<std::string> trailingStatements;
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
// The server's session date format: TO_CHAR(date) and TO_DATE(text)
// without a format, and a date meeting text, use it.
inline constexpr std::string_view kDefaultDateFormat = "YYYY-MM-DD HH24:MI:SS";

struct SqlFunctionEnvironment {
    std::function<long long()> nowSeconds;                       // SYSDATE, as DateValue.h counts
    std::function<long long(const std::string& upperSeq)> nextval;  // throws DatabaseError for an unknown sequence
    std::function<long long(const std::string& upperSeq)> currval;
};

// Gives a connection Oracle's behaviour: the ora_* functions, the GBK
// collation, case-sensitive LIKE, and double quotes for names only.
void configureForOracle(sqlite3* connection, SqlFunctionEnvironment* environment);

}  // namespace platform::db::oracle
