#pragma once

#include "ModuleFixture.h"

#include "platform/db/Query.h"
#include "schema/Schema.h"
#include "tests/support/HospitalDatabase.h"
#include "tests/support/SqlProbe.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <string>

// A module fixture whose database holds the reference hospital schema (no
// demo rows) and whose server clock stands at 2026-12-13 09:30:00. Tests
// write the few rows they need with exec() and read results with text().
class SchemaModuleFixture : public ModuleFixture {
protected:
    using Params = platform::db::Params;
    using Value = platform::db::Value;

    SchemaModuleFixture() : ModuleFixture(test_support::hospitalTestDatabase()) {
        schema::attach(*db);
        db->setServerClock(QDateTime(QDate(2026, 12, 13), QTime(9, 30, 0)));
    }

    int exec(const std::string& sql, const Params& params = {}) { return db->execute(sql, params); }

    Value scalar(const std::string& sql, const Params& params = {}) { return test_support::scalarOf(*db, sql, params); }

    std::string text(const std::string& sql, const Params& params = {}) { return scalar(sql, params).asString(); }
};
