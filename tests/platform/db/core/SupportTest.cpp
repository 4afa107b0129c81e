#include "CoreFixture.h"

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
