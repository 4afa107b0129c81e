/*
 * Builds the sign-in test hospital. create() fills either the prebuilt empty hospital database
 * (empty file name) or a new SQLite file given the schema. It adds one hospital, six departments,
 * three department grants and four staff rows, then commits. connect() opens a second connection
 * on such a file with the same fixed server clock, and storedPassword() reads back the MM0000
 * value of one operator so tests can inspect what sign-in left there.
 */
#include "SignInFixture.h"

#include "platform/db/Query.h"
#include "schema/Schema.h"
#include "schema/demo/StaffPassword.h"

#include <initializer_list>
#include <utility>

namespace host::test_support {

using platform::db::Value;

std::unique_ptr<platform::db::Database> SignInHospital::create(const QString& file)
{
    std::unique_ptr<platform::db::Database> db;
    // An empty name stays in memory; a file name needs createSchema here, because the SQLite file
    // starts with no tables.
    if (file.isEmpty()) {
        db = emptyHospitalDatabase();
    } else {
        db = platform::db::Database::openSqlite(file.toStdString());
        schema::createSchema(*db);
    }
    db->setServerClock(kNow);
    db->execute("insert into XT_YYXX00 (YYID00, YYMC00) values ('01', '中心医院')");
    const auto addDepartment = [&](int id, const char* name, const char* kind, const Value& parent, const char* state) {
        db->execute("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, PRBMBH, YYID00, CZBZ00) "
                    "values (:ID, :NAME, :KIND, :PARENT, '01', :STATE)",
                    {{"ID", id}, {"NAME", name}, {"KIND", kind}, {"PARENT", parent}, {"STATE", state}});
    };
    // Department 12 is added before 11 and 17, which name it as their parent; state "2" goes to 17
    // and 13.
    addDepartment(12, "手术室", "5", {}, "0");
    addDepartment(11, "外科病区", "9", 12, "0");
    addDepartment(17, "旧病区", "9", 12, "2");
    addDepartment(13, "旧科室", "0", {}, "2");
    addDepartment(15, "内科", "0", {}, "0");
    addDepartment(16, "麻醉科", "5", {}, "0");
    // Each pair is (staff, department): staff 7 gets 16 and 13, staff 8 gets 16.
    for (const auto& [staff, department] : std::initializer_list<std::pair<int, int>>{{7, 16}, {8, 16}, {7, 13}})
        db->execute("insert into XT_DLKS00 (YGBH00, BMBH00) values (:YGBH00, :BMBH00)",
                    {{"YGBH00", staff}, {"BMBH00", department}});

    const auto addStaff = [&](int id, const char* badge, const char* name, const QString& password, const char* active) {
        // Every staff row is placed in department 12.
        db->execute("insert into BM_YGBM00 (YGBH00, XKH000, ZWXM00, BMBH00, MM0000, SFYX00) "
                    "values (:ID, :BADGE, :NAME, 12, :MM, :ACTIVE)",
                    {{"ID", id}, {"BADGE", badge}, {"NAME", name}, {"MM", password}, {"ACTIVE", active}});
    };
    addStaff(7, "N0007", "王护士", schema::demo::hashStaffPassword(kNursePassword, schema::demo::minimumPasswordCost()),
             "1");
    // Operators 8 and 9 get an empty QString in MM0000.
    addStaff(8, "N0008", "李护士", QString(), "1");
    addStaff(9, "N0009", "赵护士", QString(), "0");
    addStaff(10, "N0010", "陈医生", schema::demo::legacyStaffPasswordHash(QStringLiteral("s4lt"), kDoctorPassword), "1");
    // Committing makes the rows visible to a connection opened later by connect().
    db->commit();
    return db;
}

std::unique_ptr<platform::db::Database> SignInHospital::connect(const QString& file)
{
    auto db = platform::db::Database::openSqlite(file.toStdString());
    // attach, not createSchema: the file already holds the tables create() made.
    schema::attach(*db);
    db->setServerClock(kNow);
    return db;
}

QString SignInHospital::storedPassword(platform::db::Database& db, int operatorId)
{
    platform::db::Query query(db);
    query.setSql("select MM0000 from BM_YGBM00 where YGBH00=:YGBH00");
    query.setParam("YGBH00", operatorId);
    query.open();
    return query.asString("MM0000");
}

}  // namespace host::test_support
