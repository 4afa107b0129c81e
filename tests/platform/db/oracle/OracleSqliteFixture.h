/*
 * Gives tests a fresh in-memory SQLite connection for each test, set up for Oracle functions, with
 * a clock and sequence callbacks owned by the fixture. SetUp opens the database, wires
 * `nowSeconds`, `nextval` and `currval` into `environment_`, hands that environment to
 * `configureForOracle`, and only then creates the sequence table. `nextval` keeps `ORA_SEQUENCES`
 * up to date and records each returned number in `current_`, which is the only thing `currval`
 * reads. `run` translates and executes, and `nativeRows` turns every result cell into text.
 */
#pragma once

// A raw in-memory SQLite connection with the Oracle functions, a fixed
// clock and sequences kept in ORA_SEQUENCES: statements are translated and
// run, and results come back as text ("<null>" for NULL).

#include "platform/db/DatabaseError.h"
#include "platform/db/oracle/DateValue.h"
#include "platform/db/oracle/SqliteDialect.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace platform::db::oracle::testing {

using Rows = std::vector<std::vector<std::string>>;

class OracleSqliteFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // The clock reads `now_` on each call, so a test can move time by assigning `now_`.
        environment_.nowSeconds = [this] { return now_; };
        environment_.nextval = [this](const std::string& name) {
            // The update comes first so that zero changed rows reveals an unknown name before
            // anything is read; the returned number is `LAST_NUMBER` after `INCREMENT_BY` has been
            // added.
            nativeRows("UPDATE ORA_SEQUENCES SET LAST_NUMBER=LAST_NUMBER+INCREMENT_BY WHERE NAME=:N", {{"N", name}});
            if (sqlite3_changes(db_) == 0) throw DatabaseError("ORA-02289: sequence does not exist");
            const Rows last = nativeRows("SELECT LAST_NUMBER FROM ORA_SEQUENCES WHERE NAME=:N", {{"N", name}});
            // Recording the value here is what later lets `currval` succeed for this name.
            return current_[name] = std::stoll(last[0][0]);
        };
        environment_.currval = [this](const std::string& name) {
            auto found = current_.find(name);
            if (found == current_.end())
                throw DatabaseError("ORA-08002: sequence " + name + ".CURRVAL is not yet defined in this session");
            return found->second;
        };
        // `environment_` is a member, so the callbacks it holds stay alive as long as `db_` is
        // open.
        configureForOracle(db_, &environment_);
        native("CREATE TABLE ORA_SEQUENCES(NAME TEXT PRIMARY KEY, LAST_NUMBER INTEGER, INCREMENT_BY INTEGER)");
    }
    void TearDown() override { sqlite3_close(db_); }

    // Only the bare name `SF_NOARGS` is reported as a function taken without parentheses; every
    // other bare name is left to the translator as an identifier.
    Translation translate(const std::string& oracleSql) {
        TranslationContext context;
        context.isFunctionWithoutArgs = [](const std::string& name) { return name == "SF_NOARGS"; };
        return translateForSqlite(oracleSql, context);
    }

    // Translates and runs; throws DatabaseError with SQLite's message.
    Rows run(const std::string& oracleSql, const std::map<std::string, std::string>& params = {}) {
        const Translation t = translate(oracleSql);
        // Leading and trailing statements run without the caller's parameters; only the main
        // statement is bound.
        for (const std::string& before : t.leadingStatements) nativeRows(before);
        Rows rows = nativeRows(t.sql, params);
        for (const std::string& after : t.trailingStatements) nativeRows(after);
        return rows;
    }
    // Takes the first cell of the first row; `at` throws if the statement returned no rows.
    std::string value(const std::string& oracleSql) { return run(oracleSql).at(0).at(0); }

    void native(const std::string& sql) { nativeRows(sql); }
    Rows nativeRows(const std::string& sql, const std::map<std::string, std::string>& params = {}) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw DatabaseError(sqlite3_errmsg(db_), sql);
        for (const auto& [name, text] : params)
            sqlite3_bind_text(stmt, sqlite3_bind_parameter_index(stmt, (":" + name).c_str()), text.c_str(), -1, SQLITE_TRANSIENT);
        Rows rows;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                // A BLOB is shown as a date only when `decodeDate` accepts its bytes; any other
                // BLOB falls through to the text path below.
                if (const auto date = sqlite3_column_type(stmt, c) == SQLITE_BLOB
                                          ? decodeDate(sqlite3_column_blob(stmt, c), sqlite3_column_bytes(stmt, c))
                                          : std::nullopt) {
                    const CivilTime t = civilOf(*date);
                    char text[32];
                    // Formats as a four-digit year and two-digit month, day, hour, minute and
                    // second: 19 characters, which fit the 32-byte buffer.
                    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                                  t.minute, t.second);
                    row.push_back(text);
                    continue;
                }
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                // SQLite returns a null pointer for a NULL cell, and it is shown as `<null>`.
                row.push_back(text ? text : "<null>");
            }
            rows.push_back(row);
        }
        // The statement is finalized before the status check so it is released on the error path
        // as well; `rc` from the last step decides between success and an error.
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(db_), sql);
        return rows;
    }
    // Returns the message of a `DatabaseError` raised by translation or execution, or `(no error)`
    // when the statement runs.
    std::string errorOf(const std::string& oracleSql) {
        try {
            run(oracleSql);
        } catch (const DatabaseError& e) {
            return e.what();
        }
        return "(no error)";
    }

    sqlite3* db_ = nullptr;
    long long now_ = secondsOf({2026, 3, 14, 9, 26, 53});
    SqlFunctionEnvironment environment_;
    // The last `nextval` result for each sequence name; entries are never removed.
    std::map<std::string, long long> current_;
};

}  // namespace platform::db::oracle::testing
