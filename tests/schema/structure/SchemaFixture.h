#pragma once

// A fresh in-memory database with the reference schema and a fixed server
// clock, and small helpers to write rows and read one value back.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "schema/Schema.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <memory>
#include <string>

namespace schema_structure_test {

using platform::db::Database;
using platform::db::Params;
using platform::db::Value;

class SchemaFixture : public ::testing::Test {
protected:
    void SetUp() override {
        db = Database::openSqlite(":memory:");
        schema::createSchema(*db);
        db->setServerClock(QDateTime(QDate(2026, 12, 13), QTime(9, 30, 0)));
    }

    int exec(const std::string& sql, const Params& params = {}) { return db->execute(sql, params); }

    Value scalar(const std::string& sql, const Params& params = {}) {
        platform::db::Query query(*db);
        query.setSql(std::string_view(sql));
        for (const auto& [name, value] : params) query.setParam(name, value);
        query.open();
        return query.eof() ? Value() : query.field(0);
    }

    std::string text(const std::string& sql, const Params& params = {}) { return scalar(sql, params).asString(); }

    // Rows of a query rendered as "a|b\n" lines.
    std::string rows(const std::string& sql, const Params& params = {}) {
        platform::db::Query query(*db);
        query.setSql(std::string_view(sql));
        for (const auto& [name, value] : params) query.setParam(name, value);
        query.open();
        std::string out;
        for (; !query.eof(); query.next()) {
            for (int i = 0; i < query.fieldCount(); ++i) out += (i ? "|" : "") + query.field(i).asString();
            out += "\n";
        }
        return out;
    }

    std::unique_ptr<Database> db;
};

}  // namespace schema_structure_test
