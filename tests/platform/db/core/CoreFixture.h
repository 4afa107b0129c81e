#pragma once

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace platform::db::testing {

// A connection to a private in-memory database, and helpers to read it back.
class MemoryDatabase : public ::testing::Test {
protected:
    std::unique_ptr<Database> db = Database::openSqlite(":memory:");

    std::int64_t count(const std::string& sql, const Params& params = {}) { return firstValue(sql, params).asInt(); }

    Value firstValue(const std::string& sql, const Params& params = {}) {
        Query q(*db);
        q.setSql(sql);
        for (const auto& [name, value] : params) q.setParam(name, value);
        q.open();
        return q.eof() ? Value() : q.field(0);
    }
};

// Two workstations on one database file.
class SharedFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string path = dir.filePath("his.db").toStdString();

    std::unique_ptr<Database> open(int busyTimeoutMs = 10000) {
        OpenOptions options;
        options.busyTimeoutMs = busyTimeoutMs;
        return Database::openSqlite(path, options);
    }
};

}  // namespace platform::db::testing
