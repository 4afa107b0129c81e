/*
 * Turns a libpq error result into an Oracle-style message, keyed mainly on SQLSTATE, with schema,
 * table, column and constraint names taken from diagnostic fields or the message text and
 * upper-cased as Oracle prints them. Messages that already start with ORA- pass through untouched.
 * A null result and the connection-class states become ORA-03113. Anything not mapped returns the
 * primary message, or libpq's full message when that is empty.
 */
#include "platform/db/postgres/PostgresErrors.h"

#include <libpq-fe.h>

#include <cctype>
#include <string_view>

namespace platform::db::postgres {
namespace {

// An absent field gives an empty string, so constraintName yields just "." when both names are
// missing.
std::string field(const PGresult* result, int code) {
    const char* value = PQresultErrorField(result, code);
    return value ? value : "";
}

std::string upperName(std::string name) {
    // Casting to unsigned char keeps std::toupper defined for bytes above 0x7F.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// SCHEMA.NAME, as Oracle names a constraint.
std::string constraintName(const PGresult* result) {
    return upperName(field(result, PG_DIAG_SCHEMA_NAME)) + "." + upperName(field(result, PG_DIAG_CONSTRAINT_NAME));
}

// "SCHEMA"."TABLE"."COLUMN"
std::string columnPath(const PGresult* result) {
    return "\"" + upperName(field(result, PG_DIAG_SCHEMA_NAME)) + "\".\"" + upperName(field(result, PG_DIAG_TABLE_NAME))
           + "\".\"" + upperName(field(result, PG_DIAG_COLUMN_NAME)) + "\"";
}

// The quoted name in a message such as: column "abc" does not exist.
std::string quotedName(const std::string& message) {
    // Only the first pair of double quotes counts; with fewer than two, the result is empty.
    const auto open = message.find('"');
    if (open == std::string::npos) return {};
    const auto close = message.find('"', open + 1);
    if (close == std::string::npos) return {};
    return message.substr(open + 1, close - open - 1);
}

}  // namespace

std::string oracleMessage(const PGresult* result, StatementAction action) {
    // No result at all means the server gave no answer, reported as a lost connection.
    if (!result) return connectionLostMessage("");
    const std::string state = field(result, PG_DIAG_SQLSTATE);
    const std::string primary = field(result, PG_DIAG_MESSAGE_PRIMARY);
    // Our own server functions raise Oracle's texts already.
    if (primary.rfind("ORA-", 0) == 0) return primary;

    if (state == "23505") return "ORA-00001: unique constraint (" + constraintName(result) + ") violated";
    // A NOT NULL violation is worded by the action, since Oracle uses different codes for update
    // and insert.
    if (state == "23502")
        return action == StatementAction::Update ? "ORA-01407: cannot update (" + columnPath(result) + ") to NULL"
                                                 : "ORA-01400: cannot insert NULL into (" + columnPath(result) + ")";
    if (state == "23503") {
        // A missing parent is told from a referenced parent by the wording of PostgreSQL's primary
        // message.
        const bool parentMissing = primary.find("insert or update") != std::string::npos;
        return parentMissing
                   ? "ORA-02291: integrity constraint (" + constraintName(result) + ") violated - parent key not found"
                   : "ORA-02292: integrity constraint (" + constraintName(result) + ") violated - child record found";
    }
    if (state == "23514") return "ORA-02290: check constraint (" + constraintName(result) + ") violated";
    // Bad text input is sorted by the type named in the message; other types fall through to the
    // final return.
    if (state == "22P02") {
        if (primary.find("numeric") != std::string::npos || primary.find("integer") != std::string::npos)
            return "ORA-01722: invalid number";
        if (primary.find("timestamp") != std::string::npos || primary.find("date") != std::string::npos)
            return "ORA-01861: literal does not match format string";
    }
    if (state == "22007" || state == "22008") return "ORA-01861: literal does not match format string";
    if (state == "22003") return "ORA-01438: value larger than specified precision allowed for this column";
    if (state == "22012") return "ORA-01476: divisor is equal to zero";
    if (state == "22001") return "ORA-12899: value too large for column (" + primary + ")";
    if (state == "55P03") return "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired";
    if (state == "40P01") return "ORA-00060: deadlock detected while waiting for resource";
    if (state == "57014") return "ORA-01013: user requested cancel of current operation";
    if (state == "42P01") return "ORA-00942: table or view does not exist";
    if (state == "42703" || state == "42883") {
        std::string name = quotedName(primary);
        // For an undefined function the name lies between the first blank and the first
        // parenthesis: "function foo(integer) does not exist" gives FOO.
        if (state == "42883") name = primary.substr(primary.find(' ') + 1, primary.find('(') - primary.find(' ') - 1);
        return "ORA-00904: \"" + upperName(name) + "\": invalid identifier";
    }
    if (state == "42P07") return "ORA-00955: name is already used by an existing object (" + quotedName(primary) + ")";
    if (state == "42601") return "ORA-00900: invalid SQL statement (" + primary + ")";
    // Class 08 states and 57P01 (server shutdown) mean the connection is gone.
    if (state.rfind("08", 0) == 0 || state == "57P01") return connectionLostMessage(primary);
    return primary.empty() ? PQresultErrorMessage(result) : primary;
}

std::string connectionLostMessage(const std::string& libpqMessage) {
    std::string detail = libpqMessage;
    while (!detail.empty() && std::isspace(static_cast<unsigned char>(detail.back()))) detail.pop_back();
    return "ORA-03113: end-of-file on communication channel" + (detail.empty() ? std::string() : " (" + detail + ")");
}

}  // namespace platform::db::postgres
