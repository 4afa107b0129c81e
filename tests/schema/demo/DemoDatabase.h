#pragma once

// The demo hospital, generated into a fresh in-memory database whose clock
// stands at a fixed time, so the same seed always gives the same rows.

#include "platform/db/Database.h"
#include "schema/Schema.h"
#include "schema/demo/DemoData.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>
#include <memory>

namespace schema_demo_test {

inline const QDateTime kDemoClock(QDate(2026, 12, 13), QTime(9, 30));

inline std::unique_ptr<platform::db::Database> demoDatabase(std::uint64_t seed = schema::demo::DemoOptions{}.seed) {
    auto db = platform::db::Database::openSqlite(":memory:");
    db->setServerClock(kDemoClock);
    schema::createSchema(*db);
    schema::demo::generate(*db, {.scale = 1, .seed = seed});
    return db;
}

}  // namespace schema_demo_test
