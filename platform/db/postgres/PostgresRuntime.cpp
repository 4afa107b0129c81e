/*
 * Brings a database's ss_oracle runtime up to the script this build carries, then sets up the
 * session. prepareSession compares the schema's comment with kVersionComment plus runtimeDigest, a
 * hash over the same parts that install sends, in the same order. A missing schema or comment, or
 * any edit to the script text, makes the two differ and runs install in one transaction.
 */
#include "platform/db/postgres/PostgresRuntime.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/postgres/PostgresSession.h"

#include <libpq-fe.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform::db::postgres {
namespace {

const std::string kVersionComment = "Oracle functions of the operating-room module, script ";

std::vector<std::string_view> scriptParts() {
    return {runtimeText(), runtimeNumbers(), runtimeAggregates(), runtimeDates(), runtimeOperators()};
}

std::string text(const Result& result, int column) {
    return PQgetisnull(result.get(), 0, column) ? std::string() : PQgetvalue(result.get(), 0, column);
}

void install(PostgresSession& session) {
    // The lock lasts until COMMIT or ROLLBACK, so workstations that connect together install one
    // at a time.
    std::string script = "BEGIN;\n"
                         "SELECT pg_advisory_xact_lock(hashtext('ss_oracle runtime'));\n"
                         "CREATE SCHEMA IF NOT EXISTS ss_oracle;\n"
                         "GRANT USAGE ON SCHEMA ss_oracle TO PUBLIC;\n";
    for (std::string_view part : scriptParts()) script.append(part).append("\n");
    // The comment comes last in the transaction: a failing script rolls it back too, and the next
    // connection tries again.
    script += "COMMENT ON SCHEMA ss_oracle IS '" + kVersionComment + runtimeDigest() + "';\nCOMMIT;";
    try {
        session.executeDirect(script);
    } catch (const DatabaseError& e) {
        session.executeDirect("ROLLBACK");
        throw DatabaseError(
            std::string("The database lacks the Oracle functions of this version (schema ss_oracle), and "
                        "they could not be installed: ")
            + e.what() + ". Run hisdb --init or --check once as the database's owner.");
    }
}

}  // namespace

std::string runtimeDigest() {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (std::string_view part : scriptParts())
        for (unsigned char c : part) hash = (hash ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

void prepareSession(PostgresSession& session, int lockTimeoutMs) {
    Result state(PQexec(session.connection(),
                        "SELECT obj_description(to_regnamespace('ss_oracle'), 'pg_namespace'), current_schema()"));
    if (PQresultStatus(state.get()) != PGRES_TUPLES_OK)
        throw DatabaseError(oracleMessage(state.get(), StatementAction::Other));
    if (text(state, 0) != kVersionComment + runtimeDigest()) install(session);
    // This is NULL when no schema on the search path exists; text() turns that into the empty
    // string.
    const std::string schema = text(state, 1);
    if (schema.empty())
        throw DatabaseError("The connection's search path names no schema that exists: set the user's schema or "
                            "options=-csearch_path=... in the connection string");
    const std::string timeout = std::to_string(lockTimeoutMs) + "ms";
    const char* values[] = {schema.c_str(), timeout.c_str()};
    // Parameters carry the schema and the timeout, and quote_ident keeps a mixed-case name as one
    // identifier. A lockTimeoutMs of 3000 sets lock_timeout to '3000ms', and false keeps each
    // setting for the whole session.
    Result settings(
        PQexecParams(session.connection(),
                     "SELECT set_config('search_path', quote_ident($1) || ', ss_oracle, pg_catalog', false),"
                     " set_config('lock_timeout', $2, false), set_config('DateStyle', 'ISO, YMD', false)",
                     2, nullptr, values, nullptr, nullptr, 0));
    if (PQresultStatus(settings.get()) != PGRES_TUPLES_OK)
        throw DatabaseError(oracleMessage(settings.get(), StatementAction::Other));
}

}  // namespace platform::db::postgres
