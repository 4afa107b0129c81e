/*
 * Tests the demo data generator and its helpers. The fixture builds one demo database from the
 * default seed for the whole suite; other tests build their own. Determinism is checked by hashing
 * every table read in full column order and comparing the digests of separate builds. Staff
 * password hashes are reduced to set or unset because their salts vary. Further tests check views,
 * surgery states around the clock's day, identity numbers, search codes, parameter defaults, staff
 * passwords, and that a failed or invalid generation writes nothing or is refused.
 */
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "schema/Schema.h"
#include "schema/ddl/Ddl.h"
#include "schema/demo/DemoData.h"
#include "schema/demo/IdentityNumber.h"
#include "schema/demo/StaffPassword.h"
#include "tests/schema/demo/DemoDatabase.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace {

using platform::db::Database;
using platform::db::Query;

using schema_demo_test::demoDatabase;
const QDateTime& kClock = schema_demo_test::kDemoClock;

std::vector<std::string> namesOf(schema::ddl::ObjectKind kind) {
    using namespace schema::ddl;
    std::vector<std::string> names;
    // Gathers names from every table and view DDL list, keeping only objects of the requested
    // kind, in list order.
    for (const auto* list : {&ssTableDdl(), &yjTableDdl(), &bmTableDdl(), &xtTableDdl(), &zyBqTableDdl(),
                             &pharmacyTableDdl(), &otherTableDdl(), &ssViewDdl(), &bmViewDdl(), &otherViewDdl()})
        for (const auto& object : *list)
            if (object.kind == kind) names.emplace_back(object.name);
    return names;
}

// A digest of every row of every table, each table read in the order of all
// its columns, so equal digests mean equal contents; but for the staff
// password hashes, whose salts are random: of those only whether one is set.
std::map<std::string, QByteArray> tableDigests(Database& db) {
    std::map<std::string, QByteArray> digests;
    for (const auto& table : namesOf(schema::ddl::ObjectKind::Table)) {
        Query shape(db);
        // The query returns no rows but gives the column count, which builds the order by clause.
        // Three columns give "order by 1,2,3", so row order is fixed for any table.
        shape.setSql("select * from " + table + " where 1 = 0");
        shape.open();
        std::string order;
        for (int i = 1; i <= shape.fieldCount(); ++i) order += (i > 1 ? "," : "") + std::to_string(i);
        Query rows(db);
        rows.setSql("select * from " + table + " order by " + order);
        rows.open();
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // For every other table the index is -1, which matches no column.
        const int password = table == "BM_YGBM00" ? rows.fieldIndex("MM0000") : -1;
        for (; !rows.eof(); rows.next())
            for (int i = 0; i < rows.fieldCount(); ++i) {
                const platform::db::Value& value = rows.field(i);
                hash.addData(i == password ? QByteArray(value.isNull() ? "-" : "set")
                                           : QByteArray::fromStdString(value.asString()));
                // A separator byte after each value keeps neighbouring values apart, so "ab","c"
                // and "a","bc" hash differently.
                hash.addData(QByteArrayView("\x1f", 1));
            }
        digests[table] = hash.result();
    }
    return digests;
}

std::int64_t count(Database& db, const std::string& sql) {
    Query q(db);
    q.setSql(sql);
    q.open();
    // Returns the first column of the first row; it is meant for count(*) queries.
    return q.field(0).asInt();
}

class DemoDataTest : public ::testing::Test {
protected:
    // The suite's database is owned through this raw pointer until TearDownTestSuite deletes it.
    static void SetUpTestSuite() { db_ = demoDatabase(schema::demo::DemoOptions{}.seed).release(); }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    static Database* db_;
};

Database* DemoDataTest::db_ = nullptr;

TEST_F(DemoDataTest, SameSeedAndClockGiveIdenticalContentAndAnotherSeedDiffers) {
    const auto expected = tableDigests(*db_);
    EXPECT_EQ(tableDigests(*demoDatabase(schema::demo::DemoOptions{}.seed)), expected);

    const auto other = tableDigests(*demoDatabase(7));
    // Seed 7 must change at least the patient table and the surgery table.
    EXPECT_NE(other.at("BM_BRXXB0"), expected.at("BM_BRXXB0"));
    EXPECT_NE(other.at("SS_YW0000"), expected.at("SS_YW0000"));
}

// Records that only the workflow itself creates (prescriptions, ward orders
// and their execution, handover sheets, drug loans and claims, supply
// requests, personal grid layouts, the outgoing message queue): the demo
// starts without them.
const std::set<std::string> kViewsOfWorkflowRecords = {
    "VW_SS_MZCFMX",         "VW_SS_YZYPSQ", "VW_SS_BRSYYZ",  "VW_SS_YZCFMX_YZZXQK", "VW_SS_ZYSSJJD",
    "VW_SS_JYDXX0",         "VW_BQ_JYDXX0", "VW_SS_LYDXX0",  "VW_BQ_YZLL00_ZYYDHL", "VW_SS_YZXX",
    "VW_BQ_FJZXXM",         "VW_GY_KSWPLY", "VW_GY_WPLYMX",  "VW_XT_BGSZJY",        "VW_XT_GLMB00",
    "YJ_YFSSQD",            "BM_DFSBR0"};

TEST_F(DemoDataTest, EveryViewOpensAndTheMasterDataViewsReturnRows) {
    for (const auto& view : namesOf(schema::ddl::ObjectKind::View)) {
        SCOPED_TRACE(view);
        std::int64_t rows = -1;
        EXPECT_NO_THROW(rows = count(*db_, "select count(*) from " + view));
        // Views listed in kViewsOfWorkflowRecords may be empty but must still open.
        if (!kViewsOfWorkflowRecords.contains(view)) {
            EXPECT_GT(rows, 0);
        }
    }
}

TEST_F(DemoDataTest, EveryStateOfTheSurgeryRecordIsPresentAroundToday) {
    std::set<std::string> states;
    Query q(*db_);
    q.setSql("select distinct SSZT00 from SS_YW0000 where SSZT00 is not null");
    for (q.open(); !q.eof(); q.next()) states.insert(q.field(0).asString());
    EXPECT_EQ(states, (std::set<std::string>{"0", "1", "2", "3", "4", "6"}));

    // Lists of the scheduling forms show the coming week and today.
    EXPECT_GT(count(*db_, "select count(*) from SS_YW0000 where SSZT00 = '2' and SSQSRQ = '20261213'"), 0);
    EXPECT_GT(count(*db_, "select count(*) from SS_YW0000 where SSZT00 = '0' and SSQSRQ > '20261213'"), 0);
    // No surgery in state 4 is dated after the clock's day.
    EXPECT_EQ(count(*db_, "select count(*) from SS_YW0000 where SSZT00 = '4' and SSQSRQ > '20261213'"), 0);
    // Every surgery record has at least one detail row with SFZSS0 = 0.
    EXPECT_EQ(count(*db_, "select count(*) from SS_YW0000 a where not exists "
                          "(select 1 from SS_YWMX00 b where b.SSDH00 = a.SSDH00 and b.SFZSS0 = 0)"),
              0);
}

TEST_F(DemoDataTest, IdentityNumbersCarryValidCheckCharacters) {
    Query q(*db_);
    q.setSql("select BRZJBH from BM_BRXXB0");
    int checked = 0;
    for (q.open(); !q.eof(); q.next(), ++checked) {
        const QString number = q.asString("BRZJBH");
        // Each number must have 18 characters, and its last character must equal the check
        // computed from the first 17.
        ASSERT_EQ(number.size(), 18) << number.toStdString();
        EXPECT_EQ(number.right(1), schema::demo::identityCheckCharacter(QStringView(number).left(17)))
            << number.toStdString();
    }
    // More than 100 rows shows the loop checked real data, not an empty table.
    EXPECT_GT(checked, 100);
}

TEST(IdentityNumber, CheckCharacterFollowsTheWeightedSum) {
    struct Case {
        const char16_t* first17;
        const char16_t* check;
    };
    const Case cases[] = {
        {u"11010519491231002", u"X"},  // the published example number
        {u"44052418800101001", u"4"},
        {u"11010119900307001", u"1"},  // a sum divisible by 11 gives "1"
        {u"1101011990030700", u""},    // too short
        {u"1101011990030700A", u""},   // not a digit
    };
    // Any input that is not exactly 17 digits gives an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(schema::demo::identityCheckCharacter(QString::fromUtf16(c.first17)), QString::fromUtf16(c.check))
            << QString::fromUtf16(c.first17).toStdString();
}

TEST_F(DemoDataTest, SearchCodesAreTheInitialsOfEachCharacter) {
    Query q(*db_);
    q.setSql("select PYSM00, WBSM00 from XT_ICD900 where JBMC00 = :NAME");
    struct Case {
        const char16_t* name;
        const char* pinyin;
        const char* wubi;
    };
    // Both codes take one letter per character, and digits pass through: 2型糖尿病 gives 2XTNB and
    // 2GONU.
    const Case cases[] = {{u"急性阑尾炎", "JXLWY", "QNUNO"}, {u"2型糖尿病", "2XTNB", "2GONU"}, {u"声带息肉", "SDXR", "FGTM"}};
    for (const auto& c : cases) {
        q.setParam("NAME", QString::fromUtf16(c.name));
        q.open();
        ASSERT_FALSE(q.eof()) << c.pinyin;
        EXPECT_EQ(q.asString("PYSM00").toStdString(), c.pinyin);
        EXPECT_EQ(q.asString("WBSM00").toStdString(), c.wubi);
    }
}

TEST_F(DemoDataTest, EverySystemParameterIsListedWithItsDefault) {
    // The table holds 115 parameters. An empty default such as SS_HTDZBLURL reads back as an empty
    // string.
    EXPECT_EQ(count(*db_, "select count(*) from XT_XTCS00"), 115);
    Query q(*db_);
    q.setSql("select VALUE0 from XT_XTCS00 where NAME00 = :NAME");
    const std::pair<const char*, const char*> defaults[] = {
        {"SS_MZSFDL", "Y"},   {"SS_SSXXWHZDSXJGFZS", "60"}, {"YJ_YJGHZDBTGN", "0|0"},
        {"XT_INPUTEDITCOLOR", "15922386"}, {"ZS_KDTSSSJFGD", "23:59:59"}, {"SS_HTDZBLURL", ""}};
    for (const auto& [name, value] : defaults) {
        q.setParam("NAME", name);
        q.open();
        ASSERT_FALSE(q.eof()) << name;
        EXPECT_EQ(q.field(0).asString(), value) << name;
    }
}

TEST(StaffPassword, MatchesOnlyThePasswordItWasMadeFromAndAsksForTheCurrentForm) {
    using schema::demo::PasswordCheck;
    const QString current = schema::demo::hashStaffPassword(QStringLiteral("密码1"));
    // cheap uses the minimum cost and legacy uses the legacy salted form. A correct password
    // matches either one but asks for a rehash.
    const QString cheap = schema::demo::hashStaffPassword(QStringLiteral("密码1"), schema::demo::minimumPasswordCost());
    const QString legacy = schema::demo::legacyStaffPasswordHash(QStringLiteral("a1b2"), QStringLiteral("密码1"));
    struct Case {
        QString stored;
        QString password;
        PasswordCheck check;
    };
    const Case cases[] = {{current, QStringLiteral("密码1"), PasswordCheck::Match},
                          {current, QStringLiteral("密码2"), PasswordCheck::Mismatch},
                          {current, QString(), PasswordCheck::Mismatch},
                          {cheap, QStringLiteral("密码1"), PasswordCheck::MatchNeedsRehash},
                          {cheap, QStringLiteral("密码2"), PasswordCheck::Mismatch},
                          {legacy, QStringLiteral("密码1"), PasswordCheck::MatchNeedsRehash},
                          {legacy, QStringLiteral("密码2"), PasswordCheck::Mismatch},
                          {legacy.mid(legacy.indexOf(u'$')), QStringLiteral("密码1"), PasswordCheck::Mismatch},
                          {current.left(current.size() - 1), QStringLiteral("密码1"), PasswordCheck::Mismatch},
                          {QString(), QString(), PasswordCheck::Mismatch}};  // no password stored
    for (const auto& c : cases)
        EXPECT_EQ(schema::demo::checkStaffPassword(c.stored, c.password), c.check) << c.stored.toStdString();
    // Random salts: the same password never gives the same stored value.
    EXPECT_NE(schema::demo::hashStaffPassword(QStringLiteral("密码1")), current);
    // Current hashes use the Argon2id string form.
    EXPECT_TRUE(current.startsWith(QStringLiteral("$argon2id$")));
}

TEST(DemoGeneration, SomeOperatorsHaveTheDemoPasswordStoredOnlyAsAHash) {
    auto db = demoDatabase(7);
    Query q(*db);
    q.setSql("select XKH000, MM0000 from BM_YGBM00 where MM0000 is not null");
    q.open();
    ASSERT_FALSE(q.eof());
    for (; !q.eof(); q.next()) {
        const QString stored = q.asString("MM0000");
        // Every operator with a stored password has a card number ending in 0. The stored value
        // never contains the demo password as plain text, yet verifies against it.
        EXPECT_TRUE(q.asString("XKH000").endsWith(u'0'));
        EXPECT_FALSE(stored.contains(QLatin1String(schema::demo::kDemoStaffPassword)));
        EXPECT_EQ(schema::demo::checkStaffPassword(stored, QLatin1String(schema::demo::kDemoStaffPassword)),
                  schema::demo::PasswordCheck::Match);
    }
}

TEST(DemoGeneration, AFailureLeavesNothingWritten) {
    auto db = Database::openSqlite(":memory:");
    db->setServerClock(kClock);
    schema::createSchema(*db);
    // A statement failure is armed partway into generation. Afterwards the department and staff
    // tables must still be empty.
    db->failStatementAfter(500, "ORA-01653: unable to extend table");
    EXPECT_THROW(schema::demo::generate(*db), platform::db::DatabaseError);
    EXPECT_EQ(count(*db, "select count(*) from BM_BMBM00"), 0);
    EXPECT_EQ(count(*db, "select count(*) from BM_YGBM00"), 0);
}

TEST(DemoGeneration, RefusesAScaleBelowOne) {
    auto db = Database::openSqlite(":memory:");
    schema::createSchema(*db);
    // A scale of 0 throws std::invalid_argument.
    EXPECT_THROW(schema::demo::generate(*db, {.scale = 0}), std::invalid_argument);
}

}  // namespace
