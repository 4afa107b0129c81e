#include "platform/db/DatabaseLocation.h"

#include <gtest/gtest.h>

namespace {

TEST(DatabaseLocation, AServerIsToldFromAFileAndShownWithoutItsPassword) {
    const struct {
        const char* location;
        bool server;
        const char* shown;
    } cases[] = {
        {"/data/his/hospital.db", false, "/data/his/hospital.db"},
        {":memory:", false, ":memory:"},
        {"postgresql://nurse1:s3cret@dbserver:5433/hospital", true,
         "PostgreSQL database hospital as nurse1 on dbserver:5433"},
        {"postgres://dbserver/hospital", true, "PostgreSQL database hospital on dbserver"},
        {"host=/run/postgresql dbname=hospital user=his password=s3cret", true,
         "PostgreSQL database hospital as his on /run/postgresql"},
        {"host=dbserver dbname='unclosed", true, "a PostgreSQL database (unreadable connection string)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(platform::db::isServerLocation(c.location), c.server);
        EXPECT_EQ(platform::db::displayLocation(c.location), c.shown);
    }
}

}  // namespace
