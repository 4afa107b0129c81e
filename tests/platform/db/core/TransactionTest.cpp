#include "CoreFixture.h"

#include <future>
#include <thread>

namespace platform::db::testing {
namespace {

class Transactions : public MemoryDatabase {
protected:
    void SetUp() override {
        db->execute("create table T (ID number(10), NAME varchar2(20))");
        db->execute("insert into T values (1, 'kept')");
        db->commit();
    }
};

TEST_F(Transactions, FirstWriteBeginsOneAndRollbackRestoresEverything) {
    EXPECT_EQ(count("select count(*) from T"), 1);
    EXPECT_FALSE(db->inTransaction()) << "a select alone begins nothing";

    db->execute("update T set NAME = 'changed'");
    EXPECT_TRUE(db->inTransaction());
    db->execute("insert into T values (2, 'new')");
    EXPECT_EQ(count("select count(*) from T"), 2) << "the transaction sees its own work";

    db->rollback();
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(count("select count(*) from T"), 1);
    EXPECT_EQ(firstValue("select NAME from T").asString(), "kept");
}

TEST_F(Transactions, CommitAndRollbackStatementTextsEndTheTransaction) {
    const struct {
        const char* text;
        bool keeps;
    } cases[] = {
        {"Commit", true},     {"commit;", true},     {"  COMMIT \n", true}, {"Rollback", false},
        {"RollBack;", false}, {" rollback ", false},
    };
    int expected = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        db->execute("insert into T values (:ID, 'x')", {{"ID", expected + 1}});
        Query q(*db);
        q.setSql(std::string(c.text));
        q.exec();
        EXPECT_FALSE(db->inTransaction());
        db->rollback();  // nothing left to undo
        if (c.keeps) ++expected;
        EXPECT_EQ(count("select count(*) from T"), expected);
    }
}

TEST_F(Transactions, ATextThatOnlyStartsWithCommitIsAnOrdinaryStatement) {
    db->execute("insert into T values (2, 'x')");
    EXPECT_THROW(db->execute("commit work now"), DatabaseError);
    EXPECT_TRUE(db->inTransaction());
}

TEST_F(SharedFile, NothingCommitsOnItsOwnAndCommittedRowsAreSeenByTheNextStatement) {
    auto writer = open();
    auto reader = open();
    writer->execute("create table T (ID number(10))");
    writer->commit();

    writer->execute("insert into T values (1)");
    Query q(*reader);
    q.setSql("select count(*) from T");
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 0);

    writer->execute("Commit");
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 1);
}

TEST_F(SharedFile, ClosingAConnectionRollsBackWhatItLeftOpen) {
    auto other = open();
    {
        auto leaving = open();
        leaving->execute("create table T (ID number(10))");
        leaving->commit();
        leaving->execute("insert into T values (1)");
    }
    Query q(*other);
    q.setSql("select count(*) from T");
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 0);
}

// Both write the same row: SQLite locks the whole database for a writer,
// PostgreSQL the row; either way the second waits and loses no update.
TEST_F(SharedFile, ASecondWriterWaitsForTheFirstAndThenProceeds) {
    auto first = open();
    first->execute("create table T (ID number(10), N number(10))");
    first->execute("insert into T values (1, 0)");
    first->commit();
    first->execute("update T set N = N + 1 where ID = 1");

    auto second = open();
    auto secondWrite = std::async(std::launch::async, [&] {
        second->execute("update T set N = N + 1 where ID = 1");
        second->commit();
    });
    // Give the second writer time to reach the lock; it must still be waiting.
    EXPECT_EQ(secondWrite.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    first->commit();
    secondWrite.get();

    Query q(*first);
    q.setSql("select N from T where ID = 1");
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 2);
}

TEST_F(SharedFile, AWriterThatWaitsTooLongGetsAClearErrorAndWritesNothing) {
    auto first = open();
    first->execute("create table T (ID number(10), N number(10))");
    first->execute("insert into T values (1, 0)");
    first->commit();
    first->execute("update T set N = 1 where ID = 1");

    auto impatient = open(50);
    try {
        impatient->execute("update T set N = 2 where ID = 1");
        FAIL() << "the row is locked by the first connection";
    } catch (const DatabaseError& e) {
        const std::string message = e.what();
        EXPECT_TRUE(message.find("locked") != std::string::npos || message.find("ORA-00054") != std::string::npos)
            << message;
        EXPECT_EQ(e.sql(), "update T set N = 2 where ID = 1");
    }
    EXPECT_FALSE(impatient->inTransaction());
    first->commit();
    impatient->execute("update T set N = 3 where ID = 1");
    impatient->commit();
    Query q(*first);
    q.setSql("select N from T where ID = 1");
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 3);
}

TEST_F(Transactions, SequenceNumbersAreNeverHandedOutTwiceEvenAfterARollback) {
    db->execute("create sequence SQ_T start with 1 increment by 1");
    db->commit();
    const auto next = [&] { return firstValue("select SQ_T.nextval from dual").asInt(); };

    EXPECT_EQ(next(), 1) << "outside a transaction";
    EXPECT_FALSE(db->inTransaction());
    db->execute("insert into T values (SQ_T.nextval, 'in a transaction')");
    EXPECT_EQ(firstValue("select SQ_T.currval from dual").asInt(), 2);
    EXPECT_EQ(next(), 3);
    db->execute("Rollback");

    EXPECT_EQ(next(), 4);
    try {
        firstValue("select SQ_MISSING.nextval from dual");
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-02289"), std::string::npos) << e.what();
    }
}

TEST_F(SharedFile, TwoConnectionsTakeDistinctSequenceNumbers) {
    auto a = open();
    auto b = open();
    a->execute("create sequence SQ_T");
    a->commit();
    const auto next = [](Database& db) {
        Query q(db);
        q.setSql("select SQ_T.nextval from dual");
        q.open();
        return q.field(0).asInt();
    };
    b->execute("create table X (ID number(10))");  // b holds the write lock in a transaction
    EXPECT_EQ(next(*b), 1);
    auto fromA = std::async(std::launch::async, [&] { return next(*a); });
    b->rollback();
    EXPECT_EQ(fromA.get(), 2);
}

}  // namespace
}  // namespace platform::db::testing
