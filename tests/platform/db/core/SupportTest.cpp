#include "CoreFixture.h"

#include "platform/db/StatementLog.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace platform::db::testing {
namespace {

class Support : public MemoryDatabase {
protected:
    void SetUp() override {
        db->execute("create table T (ID number(10), PASSWORD varchar2(20))");
        db->commit();
    }
};

TEST_F(Support, TheFaultSeamFailsExactlyTheNthStatementBeforeItRuns) {
    db->failStatementAfter(2, "ORA-03113: end-of-file on communication channel");
    db->execute("insert into T (ID) values (1)");
    try {
        db->execute("insert into T (ID) values (2)");
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "ORA-03113: end-of-file on communication channel");
        EXPECT_EQ(e.sql(), "insert into T (ID) values (2)");
    }
    db->execute("insert into T (ID) values (3)");
    db->commit();
    EXPECT_EQ(count("select count(*) from T"), 2);
    EXPECT_EQ(count("select count(*) from T where ID = 2"), 0);
}

TEST_F(Support, TheStatementLogShowsTranslatedSqlWithParametersButNoPasswords) {
    std::vector<std::string> lines;
    db->setStatementLog([&](const std::string& line) { lines.push_back(line); });
    db->execute("insert into T (ID, PASSWORD)\nvalues (:ID, :PASSWORD)", {{"ID", 7}, {"PASSWORD", "s3cret"}});
    db->execute("delete from T where PASSWORD = :NOTE", {{"NOTE", "it's"}});
    db->execute("commit");
    db->setStatementLog(nullptr);
    db->execute("delete from T");

    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].find('\n'), std::string::npos);
    EXPECT_NE(lines[0].find("ID=7"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("s3cret"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("NOTE='it''s'"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], "commit");
}

TEST_F(Support, TheStatementLogMasksWhatGoesToOrComesFromASecretColumn) {
    db->execute("create table STAFF (ID number(10), NAME varchar2(20), MM0000 varchar2(64))");
    db->commit();
    db->addSecretColumn("mm0000");
    std::vector<std::string> lines;
    db->setStatementLog([&](const std::string& line) { lines.push_back(line); });
    const struct {
        const char* sql;
        Params params;
        const char* shown;  // a parameter that stays visible
    } cases[] = {
        {"insert into STAFF (ID, MM0000, NAME) values (:ID, lower(:HASH), :NAME)",
         {{"ID", 1}, {"HASH", "s3cret"}, {"NAME", "张三"}},
         "ID=1"},
        {"update STAFF set MM0000 = :NEW, NAME = :NAME where ID = :ID",
         {{"NEW", "s3cret"}, {"NAME", "x"}, {"ID", 1}},
         "NAME='x'"},
        {"select count(*) from STAFF s where s.ID = :ID and s.MM0000 = upper(:GIVEN)",
         {{"ID", 1}, {"GIVEN", "s3cret"}},
         "ID=1"},
        {"select count(*) from STAFF where nvl(:TYPED, 'x') <> MM0000 and ID = :ID",
         {{"TYPED", "s3cret"}, {"ID", 2}},
         "ID=2"},
        {"update STAFF set NAME = :NAME where MM0000 is null and NAME = :MM0000_ID",
         {{"NAME", "y"}, {"MM0000_ID", "s3cret"}},
         "NAME='y'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        lines.clear();
        db->execute(c.sql, c.params);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].find("s3cret"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("'***'"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.shown), std::string::npos) << lines[0];
    }
}

TEST_F(Support, TheStatementLogFileIsReadableByItsOwnerOnly) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sql.log");
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    existing.close();
    qputenv("SS_SQL_LOG", QFile::encodeName(path));
    const StatementLogSink sink = statementLogFromEnvironment();
    qunsetenv("SS_SQL_LOG");
    ASSERT_TRUE(sink);
    sink("select 1 from dual");
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(QFileInfo(path).permissions() & QFile::ReadOwner);
}

TEST_F(Support, TheStatementCacheReusesEntriesAndStaysBounded) {
    const std::size_t before = db->cachedStatementCount();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(count("select count(*) from T where ID = :ID", {{"ID", i}}), 0);
    EXPECT_EQ(db->cachedStatementCount(), before + 1);

    for (int i = 0; i < static_cast<int>(Database::kStatementCacheCapacity) + 50; ++i)
        EXPECT_EQ(count("select " + std::to_string(i) + " from dual"), i);
    EXPECT_EQ(db->cachedStatementCount(), Database::kStatementCacheCapacity);
}

}  // namespace
}  // namespace platform::db::testing
