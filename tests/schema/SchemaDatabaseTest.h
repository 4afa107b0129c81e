#pragma once

// A fresh database with the reference schema (stand-ins attached) on the
// backend under test and a fixed server clock, with helpers to write rows
// and read values back.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "schema/Schema.h"
#include "tests/support/HospitalDatabase.h"
#include "tests/support/SqlProbe.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <memory>
#include <string>

namespace schema_test {

class SchemaDatabaseTest : public ::testing::Test {
protected:
    using Params = platform::db::Params;
    using Value = platform::db::Value;

    void SetUp() override {
        hospital = test_support::hospitalTestDatabase();
        db = hospital->open();
        schema::attach(*db);
        db->setServerClock(QDateTime(QDate(2026, 12, 13), QTime(9, 30, 0)));
    }

    int exec(const std::string& sql, const Params& params = {}) { return db->execute(sql, params); }

    Value scalar(const std::string& sql, const Params& params = {}) { return test_support::scalarOf(*db, sql, params); }

    std::string text(const std::string& sql, const Params& params = {}) { return scalar(sql, params).asString(); }

    std::unique_ptr<test_support::TestDatabase> hospital;
    std::unique_ptr<platform::db::Database> db;
};

}  // namespace schema_test
