#include "CoreFixture.h"

namespace platform::db::testing {
namespace {

class Queries : public MemoryDatabase {
protected:
    void SetUp() override {
        db->execute("create table ROOM (ROOMNO number(5), ROOMNAME varchar2(20))");
        for (int i = 1; i <= 3; ++i)
            db->execute("insert into ROOM values (:N, :NAME)", {{"N", i}, {"NAME", "room " + std::to_string(i)}});
        db->commit();
    }
};

TEST_F(Queries, FieldNamesAreUpperCaseAndFoundInAnyCase) {
    Query q(*db);
    q.setSql("select roomno, RoomName as label, roomno + 2 total from room order by roomno");
    q.open();
    ASSERT_EQ(q.fieldCount(), 3);
    EXPECT_EQ(q.fieldName(0), "ROOMNO");
    EXPECT_EQ(q.fieldName(1), "LABEL");
    EXPECT_EQ(q.fieldIndex("Label"), 1);
    EXPECT_EQ(q.asString("label"), "room 1");
    EXPECT_EQ(q.asInt("Total"), 3);
    EXPECT_EQ(q.fieldType(0), ValueType::Integer);
    EXPECT_EQ(q.fieldType(1), ValueType::Text);
    EXPECT_FALSE(q.hasField("ROOMNAME"));
    try {
        q.field("ROOMNAME");
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "Field 'ROOMNAME' not found");
    }
}

TEST_F(Queries, NavigationOverTheWholeResult) {
    Query q(*db);
    q.setSql("select ROOMNO from ROOM order by ROOMNO");
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_TRUE(q.bof());
    std::vector<std::int64_t> seen;
    for (; !q.eof(); q.next()) seen.push_back(q.asInt("ROOMNO"));
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(q.asInt("ROOMNO"), 3) << "past the end stays on the last row";
    q.prior();
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(q.recordNo(), 1);
    q.first();
    EXPECT_EQ(q.asInt("ROOMNO"), 1);
    q.last();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.asInt("ROOMNO"), 3);
}

TEST_F(Queries, AnEmptyResultIsAtEndWithNullFields) {
    Query q(*db);
    q.setSql("select ROOMNO from ROOM where ROOMNO < 0");
    q.open();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_TRUE(q.isNull("ROOMNO"));
}

TEST_F(Queries, ExecAnswersTheRowsAffected) {
    Query q(*db);
    q.setSql("update ROOM set ROOMNAME = :NAME where ROOMNO >= :FROM_NO");
    q.setParam("name", "closed");
    q.setParam("From_No", 2);
    EXPECT_EQ(q.exec(), 2);
    EXPECT_EQ(q.rowsAffected(), 2);
    q.setSql("delete from ROOM where ROOMNO = 99");
    EXPECT_EQ(q.exec(), 0);
}

TEST_F(Queries, ParametersAreReadFromTheTextOutsideLiteralsAndKeptAcrossTexts) {
    Query q(*db);
    q.setSql("select :B, ':NOT', :a, :b from DUAL -- :C");
    EXPECT_EQ(q.paramNames(), (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(q.hasParam("a"));
    EXPECT_FALSE(q.hasParam("NOT"));
    q.setParam("A", "kept");
    q.setSql("select :A as V from DUAL");
    q.open();
    EXPECT_EQ(q.asString("V"), "kept");
}

TEST_F(Queries, ClosedQueryRefusesNavigationAndFields) {
    Query q(*db);
    q.setSql("select ROOMNO from ROOM");
    EXPECT_THROW(q.next(), DatabaseError);
    EXPECT_THROW(q.field("ROOMNO"), DatabaseError);
    q.open();
    q.setSql("select ROOMNAME from ROOM");
    EXPECT_FALSE(q.isOpen());
}

TEST_F(Queries, SysdateReadsTheConnectionsClockAsADate) {
    const QDateTime fixed(QDate(2026, 2, 28), QTime(23, 45, 0));
    db->setServerClock(fixed);
    Query q(*db);
    q.setSql("select SYSDATE NOW, SYSDATE + 0.5/24 LATER from DUAL");
    q.open();
    EXPECT_EQ(q.field("NOW").type(), ValueType::DateTime);
    EXPECT_EQ(q.asDateTime("NOW"), fixed);
    EXPECT_EQ(q.asDateTime("LATER"), QDateTime(QDate(2026, 3, 1), QTime(0, 15, 0)));

    db->setServerClock(std::nullopt);
    q.open();
    EXPECT_LE(std::abs(q.asDateTime("NOW").secsTo(QDateTime::currentDateTime())), 60);
}

TEST_F(Queries, ErrorsCarryTheServerTextAndTheCallersStatement) {
    try {
        db->execute("insert into NO_SUCH_TABLE values (1)");
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "ORA-00942: table or view does not exist");
        EXPECT_EQ(e.sql(), "insert into NO_SUCH_TABLE values (1)");
    }
}

}  // namespace
}  // namespace platform::db::testing
