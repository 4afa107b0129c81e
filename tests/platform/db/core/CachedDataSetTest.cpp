#include "CoreFixture.h"

#include "platform/db/CachedDataSet.h"

namespace platform::db::testing {
namespace {

class CachedRows : public MemoryDatabase {
protected:
    void SetUp() override {
        db->execute("create table ITEM (CODE varchar2(10) primary key, QTY number(5))");
        db->execute("insert into ITEM values ('A', 1)");
        db->execute("insert into ITEM values ('B', 2)");
        db->execute("insert into ITEM values ('C', 3)");
        db->commit();
        set.setSelectSql("select CODE, QTY from ITEM where QTY <= :MAXQTY order by CODE");
        set.setParam("MAXQTY", 99);
        set.setInsertSql("insert into ITEM (CODE, QTY) values (:CODE, :QTY)");
        set.setModifySql("update ITEM set CODE = :CODE, QTY = :QTY where CODE = :OLD_CODE");
        set.setDeleteSql("delete from ITEM where CODE = :OLD_CODE");
        set.open();
    }

    std::string table() {
        Query q(*db);
        q.setSql("select CODE, QTY from ITEM order by CODE");
        q.open();
        std::string out;
        for (; !q.eof(); q.next()) out += q.asString("CODE").toStdString() + "=" + q.asString("QTY").toStdString() + " ";
        return out;
    }

    CachedDataSet set{*db};
};

TEST_F(CachedRows, EditsStayInMemoryUntilAppliedInsideTheTransaction) {
    set.setValue(0, "code", "A2");  // a key change: the row is found by its old key
    set.deleteRow(1);
    const int added = set.appendRow();
    set.setValue(added, "CODE", "D");
    set.setValue(added, "QTY", 4);
    EXPECT_EQ(set.rowCount(), 3);
    EXPECT_EQ(set.rowState(0), RowState::Modified);
    EXPECT_EQ(set.rowState(added), RowState::Inserted);
    EXPECT_EQ(table(), "A=1 B=2 C=3 ");

    set.applyUpdates();
    EXPECT_TRUE(db->inTransaction()) << "applying does not commit";
    EXPECT_EQ(table(), "A2=1 C=3 D=4 ");
    set.commitUpdates();
    EXPECT_FALSE(set.hasPendingUpdates());
    db->commit();
    EXPECT_EQ(table(), "A2=1 C=3 D=4 ");
}

TEST_F(CachedRows, CancelForgetsEveryEdit) {
    set.setValue(2, "QTY", 30);
    set.deleteRow(0);
    set.appendRow();
    set.cancelUpdates();
    EXPECT_FALSE(set.hasPendingUpdates());
    ASSERT_EQ(set.rowCount(), 3);
    EXPECT_EQ(set.value(0, "CODE").asString(), "A");
    EXPECT_EQ(set.value(2, "QTY").asInt(), 3);
}

TEST_F(CachedRows, AFailingApplyWritesNothingAndKeepsTheEditsPending) {
    set.setValue(0, "QTY", 10);
    const int added = set.appendRow();
    set.setValue(added, "CODE", "B");  // duplicate key
    EXPECT_THROW(set.applyUpdates(), DatabaseError);
    EXPECT_EQ(table(), "A=1 B=2 C=3 ") << "the modified row went back too";
    EXPECT_TRUE(set.hasPendingUpdates());
    db->rollback();

    set.setValue(added, "CODE", "E");
    set.applyUpdates();
    db->commit();
    EXPECT_EQ(table(), "A=10 B=2 C=3 E= ");
}

TEST_F(CachedRows, ARowChangedByAnotherUserIsNotOverwrittenSilently) {
    db->execute("update ITEM set CODE = 'Z' where CODE = 'B'");
    db->commit();
    set.setValue(1, "QTY", 20);
    try {
        set.applyUpdates();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("Update failed"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(set.hasPendingUpdates());
}

TEST_F(CachedRows, UnknownFieldAndMissingStatementAreClearErrors) {
    EXPECT_THROW(set.value(0, "NOPE"), DatabaseError);
    set.setDeleteSql("");
    set.deleteRow(0);
    try {
        set.applyUpdates();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "No SQL statement for deleting rows");
    }
}

}  // namespace
}  // namespace platform::db::testing
