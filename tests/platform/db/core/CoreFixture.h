#pragma once

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace platform::db::testing {

// A connection to a private database (in memory on SQLite), and helpers to
// read it back.
class MemoryDatabase : public ::testing::Test {
protected:
    test_support::TestDatabase database;
    std::unique_ptr<Database> db = database.open();

    std::int64_t count(const std::string& sql, const Params& params = {}) { return firstValue(sql, params).asInt(); }

    Value firstValue(const std::string& sql, const Params& params = {}) {
        Query q(*db);
        q.setSql(sql);
        for (const auto& [name, value] : params) q.setParam(name, value);
        q.open();
        return q.eof() ? Value() : q.field(0);
    }
};

// Two workstations on one database (a file on SQLite).
class SharedFile : public ::testing::Test {
protected:
    test_support::TestDatabase database{true};

    std::unique_ptr<Database> open(int busyTimeoutMs = 10000) {
        OpenOptions options;
        options.busyTimeoutMs = busyTimeoutMs;
        return database.open(options);
    }
};

}  // namespace platform::db::testing
