/*
 * Copies every table of an embedded demo database into the PostgreSQL schema named by a conninfo,
 * in one transaction, then sets the sequences and vacuums. copyToServer walks the schema's table
 * objects in order, with user triggers turned off around each copy. copyTable streams the rows
 * over COPY FROM STDIN in rowid pages of kPageRows, each value encoded by appendField, and checks
 * that the row count the server reports matches the rows sent. Every libpq failure throws
 * runtime_error through fail; the transaction then stays uncommitted and is lost when the
 * connection closes. The target tables must already exist.
 */
#include "ServerCopy.h"

#include "platform/db/Database.h"
#include "platform/db/ResultRows.h"
#include "platform/db/postgres/PostgresValues.h"
#include "schema/ddl/Ddl.h"

#include <libpq-fe.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench_demo {

namespace {

using platform::db::Database;
using platform::db::Value;

// Rows read from the embedded database at a time: bounds memory on a
// million surgeries, whose tables do not fit in it whole as values.
constexpr long long kPageRows = 20000;

// These deleters let unique_ptr finish the connection and clear each result on every way out,
// throws included.
struct ConnectionCloser {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};
using Connection = std::unique_ptr<PGconn, ConnectionCloser>;

struct ResultCloser {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultCloser>;

// The message is the step's text followed by libpq's latest error for the connection.
[[noreturn]] void fail(PGconn* connection, const std::string& step) {
    throw std::runtime_error(step + ": " + PQerrorMessage(connection));
}

// Takes ownership of the result, so it is cleared whether or not the check throws.
void expect(PGconn* connection, Result result, ExecStatusType status, const std::string& step) {
    if (PQresultStatus(result.get()) != status) fail(connection, step);
}

// Only for commands that return no rows; on failure the SQL itself names the step.
void execute(PGconn* connection, const std::string& sql) {
    expect(connection, Result(PQexec(connection, sql.c_str())), PGRES_COMMAND_OK, sql);
}

// One field in COPY's text format: the value as the layer would bind it
// ('' and NULL alike as \N), with the format's escapes; a blob as bytea hex.
void appendField(std::string& line, const Value& value) {
    const auto parameter = platform::db::postgres::parameterOf(value);
    if (parameter.isNull) {
        line += "\\N";
        return;
    }
    // Each byte becomes two hex digits from its high and low nibble, so 0xA7 gives "a7". The
    // backslash is doubled because COPY unescapes once, which leaves \x for bytea input.
    if (parameter.binary) {
        static constexpr char kHex[] = "0123456789abcdef";
        line += "\\\\x";
        for (unsigned char c : parameter.text) {
            line += kHex[c >> 4];
            line += kHex[c & 0x0f];
        }
        return;
    }
    // Only the backslash and COPY's tab, newline and carriage-return delimiters are escaped; all
    // other bytes pass through unchanged.
    for (char c : parameter.text) {
        switch (c) {
        case '\\': line += "\\\\"; break;
        case '\t': line += "\\t"; break;
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        default: line += c; break;
        }
    }
}

// {"A", "B", "C"} gives "A, B, C"; an empty list gives "".
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The highest rowid marks where paging stops.
long long lastRowid(Database& source, const std::string& table) {
    platform::db::ResultRows rows;
    source.run("select max(rowid) from " + table, {}, &rows);
    return rows.at(0, 0).asInt();
}

// Streams one table; answers the rows sent.
long long copyTable(Database& source, PGconn* target, const std::string& table,
                    const std::vector<std::string>& columns) {
    // From here until PQputCopyEnd the connection is in COPY mode, so no other command can go to
    // the server on it; the pages are read from the source meanwhile.
    const std::string copy = "COPY " + table + " (" + joined(columns) + ") FROM STDIN";
    expect(target, Result(PQexec(target, copy.c_str())), PGRES_COPY_IN, copy);
    // Pages cover (AFTER, UPTO], so missing rowids only make a page shorter. With a last rowid of
    // 45000, the pages are (0,20000], (20000,40000] and (40000,60000].
    const std::string page = "select " + joined(columns) + " from " + table + " where rowid > :AFTER and rowid <= :UPTO";
    const long long last = lastRowid(source, table);
    long long sent = 0;
    std::string data;
    for (long long after = 0; after < last; after += kPageRows) {
        platform::db::ResultRows rows;
        source.run(page, {{"AFTER", after}, {"UPTO", after + kPageRows}}, &rows);
        data.clear();
        for (int row = 0; row < rows.rowCount; ++row) {
            for (std::size_t column = 0; column < columns.size(); ++column) {
                if (column > 0) data += '\t';
                appendField(data, rows.at(row, static_cast<int>(column)));
            }
            data += '\n';
        }
        // One send per page; anything other than 1 counts as failure.
        if (PQputCopyData(target, data.data(), static_cast<int>(data.size())) != 1) fail(target, copy);
        sent += rows.rowCount;
    }
    // Ending the copy makes the server apply it; PQgetResult then returns the COPY's final status.
    if (PQputCopyEnd(target, nullptr) != 1) fail(target, copy);
    Result done(PQgetResult(target));
    if (PQresultStatus(done.get()) != PGRES_COMMAND_OK) fail(target, copy);
    // PQcmdTuples gives the number of rows loaded, as text.
    const long long arrived = std::stoll(PQcmdTuples(done.get()));
    if (arrived != sent)
        throw std::runtime_error(table + ": " + std::to_string(sent) + " rows sent, " + std::to_string(arrived)
                                 + " arrived");
    return sent;
}

// The embedded backend keeps each sequence's last number in ORA_SEQUENCES.
void copySequences(Database& source, PGconn* target) {
    platform::db::ResultRows rows;
    // Each NAME is cast to regclass, so it must name a sequence found through the connection's
    // search_path; after setval the next nextval returns LAST_NUMBER + 1.
    source.run("select NAME, LAST_NUMBER from ORA_SEQUENCES where LAST_NUMBER > 0", {}, &rows);
    for (int row = 0; row < rows.rowCount; ++row) {
        const std::string name = rows.at(row, 0).asString();
        const std::string number = rows.at(row, 1).asString();
        const char* values[] = {name.c_str(), number.c_str()};
        expect(target,
               Result(PQexecParams(target, "SELECT setval($1::regclass, $2::bigint)", 2, nullptr, values, nullptr,
                                   nullptr, 0)),
               PGRES_TUPLES_OK, "setting sequence " + name);
    }
}

}  // namespace

void copyToServer(Database& source, const std::string& serverConninfo) {
    // A failed connection throws before any work starts.
    Connection target(PQconnectdb(serverConninfo.c_str()));
    if (PQstatus(target.get()) != CONNECTION_OK) fail(target.get(), "connecting");
    std::vector<std::string> tables;
    // All table copies and sequence settings share this one transaction.
    execute(target.get(), "BEGIN");
    for (const auto& object : schema::ddl::schemaObjects()) {
        if (object.kind != schema::ddl::ObjectKind::Table) continue;
        const std::string table(object.name);
        // DISABLE TRIGGER USER leaves the constraint triggers active, so foreign keys are still
        // checked as the rows arrive.
        execute(target.get(), "ALTER TABLE " + table + " DISABLE TRIGGER USER");
        copyTable(source, target.get(), table, schema::ddl::declaredColumns(object.sql));
        execute(target.get(), "ALTER TABLE " + table + " ENABLE TRIGGER USER");
        tables.push_back(table);
    }
    copySequences(source, target.get());
    // VACUUM cannot run inside a transaction block, so the per-table VACUUM ANALYZE comes after
    // the commit.
    execute(target.get(), "COMMIT");
    // As a server in service would be: statistics for the planner, the
    // visibility map for index-only scans.
    for (const auto& table : tables) execute(target.get(), "VACUUM ANALYZE " + table);
}

}  // namespace bench_demo
