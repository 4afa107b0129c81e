#pragma once

// Statements of the Oracle dialect, translated and run through the layer on
// the backend under test; results come back as text ("<null>" for NULL,
// numbers and dates as the client renders them). The server clock reads
// 2026-03-14 09:26:53, a Saturday.

#include "platform/db/Backend.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ResultRows.h"
#include "tests/support/TestDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::db::oracle::testing {

using Rows = std::vector<std::vector<std::string>>;

class DialectFixture : public ::testing::Test {
protected:
    void SetUp() override { db->setServerClock(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53))); }

    static bool onPostgres() { return test_support::backendUnderTest() == test_support::TestBackend::Postgres; }

    // The backend's text for a statement; SF_NOARGS counts as a function
    // that may be written without parentheses.
    Translation translate(const std::string& oracleSql) {
        TranslationContext context;
        context.isFunctionWithoutArgs = [](const std::string& name) { return name == "SF_NOARGS"; };
        return db->backend().translate(oracleSql, context);
    }

    Rows run(const std::string& oracleSql, const std::map<std::string, std::string>& params = {}) {
        Params bound;
        for (const auto& [name, text] : params) bound.emplace_back(name, Value(text));
        ResultRows result;
        db->run(oracleSql, bound, &result);
        Rows rows;
        for (int r = 0; r < result.rowCount; ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < result.columns->count(); ++c) {
                const Value& v = result.at(r, c);
                row.push_back(v.isNull() ? "<null>" : v.asString());
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }
    std::string value(const std::string& oracleSql) { return run(oracleSql).at(0).at(0); }

    std::string errorOf(const std::string& oracleSql) {
        try {
            run(oracleSql);
        } catch (const DatabaseError& e) {
            return e.what();
        }
        return "(no error)";
    }

    // SF_NOARGS() answers 42: a stand-in in C++ on the embedded backend, a
    // server function on PostgreSQL.
    void defineFunctionWithoutArguments() {
        if (onPostgres()) {
            db->executeNative("CREATE FUNCTION sf_noargs() RETURNS integer LANGUAGE sql AS 'SELECT 42'");
            db->commit();
        }
        db->registerFunction("SF_NOARGS", {0, [](Database&, const std::vector<Value>&) { return Value(42); }});
    }

    test_support::TestDatabase database;
    std::unique_ptr<Database> db = database.open();
};

}  // namespace platform::db::oracle::testing
