#include "HospitalDatabase.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "schema/Schema.h"

namespace host::test_support {

namespace {

void createIfMissing(platform::db::Database& db, const char* table, const char* ddl)
{
    try {
        platform::db::Query probe(db);
        probe.setSql(std::string("select 1 from ") + table + " where 1=0");
        probe.open();
    } catch (const platform::db::DatabaseError&) {
        db.execute(ddl);
        db.commit();
    }
}

}  // namespace

std::unique_ptr<platform::db::Database> emptyHospitalDatabase()
{
    auto db = platform::db::Database::openSqlite(":memory:");
    schema::createSchema(*db);
    createIfMissing(*db, "XT_GNMKKJ",
                    "CREATE TABLE XT_GNMKKJ (ID0000 NUMBER(12) NOT NULL, YGBH00 NUMBER(8) NOT NULL, "
                    "XTDM00 VARCHAR2(4), CTNAME VARCHAR2(60) NOT NULL, KJNAME VARCHAR2(60) NOT NULL, "
                    "SFXS00 VARCHAR2(1) DEFAULT 'Y', SFKY00 VARCHAR2(1) DEFAULT 'Y', "
                    "CONSTRAINT PK_XT_GNMKKJ PRIMARY KEY (ID0000))");
    createIfMissing(*db, "XT_GRCS00",
                    "CREATE TABLE XT_GRCS00 (YGBH00 NUMBER(8) NOT NULL, NAME00 VARCHAR2(60) NOT NULL, "
                    "VALUE0 VARCHAR2(500), CONSTRAINT PK_XT_GRCS00 PRIMARY KEY (YGBH00, NAME00))");
    return db;
}

}  // namespace host::test_support
