/*
 * Tests when a Database opens and ends a transaction, and what it holds while one is open. The
 * MemoryDatabase cases start from table T with one committed row, so a count of 1 means all later
 * work was undone. They check that only writes open a transaction and that commit and rollback
 * texts end it. They also check that refused statements leave the transaction untouched, and that
 * the connection follows rollbacks the engine made itself or that failed partway. The SharedFile
 * cases open several connections to one file to check visibility after commit, rollback on close,
 * waiting for the write lock, which statements take it, and sequence numbers.
 */
#include "CoreFixture.h"

#include <functional>
#include <future>
#include <stdexcept>
#include <thread>

namespace platform::db::testing {
namespace {

// Every case starts from the same table T holding only the row (1, 'kept').
class Transactions : public MemoryDatabase {
protected:
    void SetUp() override {
        db->execute("create table T (ID number(10), NAME varchar2(20))");
        db->execute("insert into T values (1, 'kept')");
        // Committing makes the row part of the baseline, so a case's rollback cannot remove it,
        // and each case starts with no transaction open.
        db->commit();
    }
};

TEST_F(Transactions, FirstWriteBeginsOneAndRollbackRestoresEverything) {
    EXPECT_EQ(count("select count(*) from T"), 1);
    EXPECT_FALSE(db->inTransaction()) << "a select alone begins nothing";

    // The update is the first write, so the transaction begins here and not at the select above.
    db->execute("update T set NAME = 'changed'");
    EXPECT_TRUE(db->inTransaction());
    db->execute("insert into T values (2, 'new')");
    EXPECT_EQ(count("select count(*) from T"), 2) << "the transaction sees its own work";

    db->rollback();
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(count("select count(*) from T"), 1);
    // Rollback restores the updated value as well as removing the inserted row.
    EXPECT_EQ(firstValue("select NAME from T").asString(), "kept");
}

// Each case inserts one more row and then runs a spelling of commit or rollback. The spellings
// vary case, semicolons, blanks, comments and the WORK keyword, and each must be recognised.
TEST_F(Transactions, CommitAndRollbackStatementTextsEndTheTransaction) {
    const struct {
        const char* text;
        bool keeps;
    } cases[] = {
        {"Commit", true},           {"commit;", true},           {"  COMMIT \n", true},
        {"commit -- done", true},   {"/* x */ Commit", true},    {"COMMIT WORK;", true},
        {"Rollback", false},        {"RollBack;", false},        {" rollback ", false},
        {"rollback -- undo", false}, {"/* a */rollback/* b */;", false}, {"--\nRollback Work\n", false},
    };
    // expected is the committed row count. Each insert uses ID expected + 1, so the first case
    // inserts ID 2, commits, and expected becomes 2.
    int expected = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        db->execute("insert into T values (:ID, 'x')", {{"ID", expected + 1}});
        Query q(*db);
        q.setSql(std::string(c.text));
        // The statement runs through Query rather than execute, so Query's path must also end the
        // transaction.
        q.exec();
        EXPECT_FALSE(db->inTransaction());
        db->rollback();  // nothing left to undo
        // Only commit cases keep their row. After the six commit cases expected is 7, and it stays
        // 7 through every rollback case.
        if (c.keeps) ++expected;
        EXPECT_EQ(count("select count(*) from T"), expected);
    }
}

// None of these reaches the engine: the open transaction stays as it was,
// and the layer's Rollback still undoes its work.
TEST_F(Transactions, StatementsOfTheEngineOrWithTransactionOptionsAreRefused) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"END", "ORA-00900: invalid SQL statement"},
        {"begin", "ORA-00900: invalid SQL statement"},
        {"BEGIN IMMEDIATE", "ORA-00900: invalid SQL statement"},
        {"PRAGMA foreign_keys = OFF", "ORA-00900: invalid SQL statement"},
        {"attach database ':memory:' as other", "ORA-00900: invalid SQL statement"},
        {"VACUUM", "ORA-00900: invalid SQL statement"},
        {"release sp", "ORA-00900: invalid SQL statement"},
        {"savepoint sp", "unsupported Oracle construct: SAVEPOINT"},
        {"commit work now", "unsupported Oracle construct: COMMIT with options"},
        {"rollback to savepoint sp", "unsupported Oracle construct: ROLLBACK with options"},
    };
    // This pending insert opens the transaction that each refused statement must leave open.
    db->execute("insert into T values (2, 'pending')");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            db->execute(c.text);
            // Reaching this line means the statement ran, which no case allows.
            ADD_FAILURE() << "ran";
        } catch (const DatabaseError& e) {
            // Statements the dialect does not know get the invalid-statement error. SAVEPOINT, and
            // COMMIT or ROLLBACK followed by extra words, are named as unsupported constructs
            // instead.
            EXPECT_STREQ(e.what(), c.error);
        }
        EXPECT_TRUE(db->inTransaction());
    }
    db->execute("Rollback");
    EXPECT_EQ(count("select count(*) from T"), 1);
}

// SQLite ends the whole transaction on its own after some errors; the
// connection follows it instead of believing a transaction is still open.
TEST_F(Transactions, AfterTheEngineRolledBackOnItsOwnTheConnectionFollows) {
    const struct {
        const char* cause;
        const char* setup;  // native SQL
    } cases[] = {
        {"a key declared ON CONFLICT ROLLBACK",
         "CREATE TABLE R (ID INTEGER PRIMARY KEY ON CONFLICT ROLLBACK); INSERT INTO R VALUES (1)"},
        {"a trigger raising ROLLBACK",
         "CREATE TABLE R (ID INTEGER); CREATE TRIGGER R_REFUSE BEFORE INSERT ON R WHEN NEW.ID = 1"
         " BEGIN SELECT RAISE(ROLLBACK, 'refused'); END"},
    };
    // The sequence shows whether numbers drawn inside the lost transaction are reused.
    db->execute("create sequence SQ_T");
    db->commit();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        // Both setups create R, so the previous case's R is dropped first.
        db->executeNative("DROP TABLE IF EXISTS R");
        // executeNative is used because ON CONFLICT and RAISE are SQLite syntax, not the Oracle
        // dialect.
        db->executeNative(c.setup);
        // After this commit, the insert into T below begins a fresh transaction, and the failing
        // insert into R then loses it.
        db->commit();

        db->execute("insert into T values (SQ_T.nextval, 'lost')");
        const std::int64_t taken = firstValue("select SQ_T.currval from dual").asInt();
        // Inserting 1 sets off the engine's rollback: a duplicate key in the first case, where R
        // already holds 1, and the trigger's WHEN in the second.
        EXPECT_THROW(db->execute("insert into R values (1)"), DatabaseError);
        EXPECT_FALSE(db->inTransaction());
        EXPECT_EQ(count("select count(*) from T"), 1) << "the engine undid the transaction";
        EXPECT_GT(firstValue("select SQ_T.nextval from dual").asInt(), taken) << "numbers taken stay taken";

        // A new write must open a new transaction as usual, with no stale state left behind.
        db->execute("insert into T values (100, 'next')");
        EXPECT_TRUE(db->inTransaction());
        db->execute("Commit");
        EXPECT_EQ(count("select count(*) from T where ID = 100"), 1);
        // Removing row 100 and committing leaves T with one row again for the next case.
        db->execute("delete from T where ID = 100");
        db->commit();
    }
}

// Work that could not be undone is never committed: the next Commit rolls
// it back and says so.
TEST_F(Transactions, AFailedRollbackOrUndoBlocksTheCommitOfWhatItLeft) {
    const struct {
        const char* failure;
        std::function<void(Database&)> fail;
        const char* reported;  // what the failing call itself reported
    } cases[] = {
        {"a Rollback statement",
         [](Database& d) {
             d.failStatementAfter(1, "ORA-03113: end-of-file on communication channel");
             d.execute("Rollback");
         },
         "ORA-03113: end-of-file on communication channel"},
        {"the undo of a failed step",
         [](Database& d) {
             // Both the step and the undo of its work fail. The caller still sees the step's own
             // error, not the undo's.
             d.failNextRollback("disk I/O error");
             d.atomically([&] {
                 d.execute("insert into T values (3, 'step')");
                 throw std::runtime_error("the step's own error");
             });
         },
         "the step's own error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        // This is the work the failure leaves behind in the open transaction.
        db->execute("insert into T values (2, 'half a save')");
        try {
            c.fail(*db);
            ADD_FAILURE() << "did not fail";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.reported);
        }
        // The transaction still reads as open after the failure, so the following Commit is what
        // must refuse it.
        EXPECT_TRUE(db->inTransaction());
        try {
            db->execute("Commit");
            ADD_FAILURE() << "committed";
        } catch (const DatabaseError& e) {
            // rfind(prefix, 0) == 0 checks that the message starts with ORA-02091 and lets more
            // text follow it.
            EXPECT_EQ(std::string(e.what()).rfind("ORA-02091: transaction rolled back", 0), 0u) << e.what();
        }
        EXPECT_FALSE(db->inTransaction());
        // The refused Commit rolled the work back, so only the baseline row is left.
        EXPECT_EQ(count("select count(*) from T"), 1);
    }
}

TEST_F(Transactions, AUnitThatBeganTheTransactionUndoesAllOfItWhenItFails) {
    // The unit's insert begins the transaction, so when the unit fails all of it is undone and the
    // same runtime_error reaches the caller.
    EXPECT_THROW(db->atomically([&] {
                     db->execute("insert into T values (2, 'x')");
                     throw std::runtime_error("no");
                 }),
                 std::runtime_error);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(count("select count(*) from T"), 1);
    db->atomically([&] { count("select count(*) from T"); });
    EXPECT_FALSE(db->inTransaction()) << "a unit that only reads begins nothing";
}

TEST_F(SharedFile, NothingCommitsOnItsOwnAndCommittedRowsAreSeenByTheNextStatement) {
    auto writer = open();
    auto reader = open();
    writer->execute("create table T (ID number(10))");
    writer->commit();

    // The writer's insert stays uncommitted, since nothing commits on its own.
    writer->execute("insert into T values (1)");
    Query q(*reader);
    q.setSql("select count(*) from T");
    // The reader sees no row while the writer's insert is uncommitted.
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 0);

    writer->execute("Commit");
    // Opening the same Query again runs the statement again, and now it sees the committed row.
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 1);
}

TEST_F(SharedFile, ClosingAConnectionRollsBackWhatItLeftOpen) {
    auto other = open();
    {
        // This connection is destroyed at the end of the block with its insert still uncommitted.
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

TEST_F(SharedFile, ASecondWriterWaitsForTheFirstAndThenProceeds) {
    auto first = open();
    first->execute("create table T (ID number(10))");
    first->commit();
    // first now holds the write lock through its uncommitted insert.
    first->execute("insert into T values (1)");

    auto second = open();
    // The second insert runs on another thread because it blocks until first commits.
    auto secondWrite = std::async(std::launch::async, [&] {
        second->execute("insert into T values (2)");
        second->commit();
    });
    // Give the second writer time to reach the lock; it must still be waiting.
    EXPECT_EQ(secondWrite.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    // Releasing the lock lets the second insert and commit finish. get() then rethrows any error
    // they raised.
    first->commit();
    secondWrite.get();

    Query q(*first);
    q.setSql("select count(*) from T");
    q.open();
    // Both rows are committed, one from each connection.
    EXPECT_EQ(q.field(0).asInt(), 2);
}

TEST_F(SharedFile, AWriterThatWaitsTooLongGetsAClearErrorAndWritesNothing) {
    auto first = open();
    first->execute("create table T (ID number(10))");
    first->commit();
    first->execute("insert into T values (1)");

    // open(50) gives this connection a short wait, so it gives up instead of waiting for first to
    // commit.
    auto impatient = open(50);
    try {
        impatient->execute("insert into T values (2)");
        FAIL() << "the write lock is held by the first connection";
    } catch (const DatabaseError& e) {
        // The error mentions the lock and carries the text of the statement that failed.
        EXPECT_NE(std::string(e.what()).find("locked"), std::string::npos) << e.what();
        EXPECT_EQ(e.sql(), "insert into T values (2)");
    }
    // A failed first write leaves no transaction open on this connection.
    EXPECT_FALSE(impatient->inTransaction());
    first->commit();
    // Once first commits, the same connection can write again.
    impatient->execute("insert into T values (3)");
    impatient->commit();
    Query q(*first);
    q.setSql("select count(*) from T where ID = 2");
    q.open();
    // Row 2 was never written; row 3 is the one that went in.
    EXPECT_EQ(q.field(0).asInt(), 0);
}

TEST_F(Transactions, SequenceNumbersAreNeverHandedOutTwiceEvenAfterARollback) {
    db->execute("create sequence SQ_T start with 1 increment by 1");
    db->commit();
    // Each call draws one number with a select from dual.
    const auto next = [&] { return firstValue("select SQ_T.nextval from dual").asInt(); };

    EXPECT_EQ(next(), 1) << "outside a transaction";
    EXPECT_FALSE(db->inTransaction());
    db->execute("insert into T values (SQ_T.nextval, 'in a transaction')");
    // The insert took number 2, which currval reports.
    EXPECT_EQ(firstValue("select SQ_T.currval from dual").asInt(), 2);
    // This number is drawn inside the open transaction.
    EXPECT_EQ(next(), 3);
    db->execute("Rollback");

    // Rollback gives no numbers back, so the next draw is 4, not 2.
    EXPECT_EQ(next(), 4);
    try {
        // An unknown sequence raises a DatabaseError whose text contains ORA-02289.
        firstValue("select SQ_MISSING.nextval from dual");
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-02289"), std::string::npos) << e.what();
    }
}

// What holds the write lock and what does not: a second workstation with
// a short patience writes at once, or fails with "locked".
TEST_F(SharedFile, OnlyWritingAndLockingHoldTheWriteLock) {
    auto setup = open();
    setup->execute("create table T (ID number(10))");
    setup->execute("insert into T values (1)");
    setup->commit();
    // SP_LOOKUP has one out parameter, set to T's row count, which it reads through a Query on the
    // calling connection.
    setup->registerProcedure("SP_LOOKUP", {{{"P_OUT", ParamDirection::Out}}, [](Database& d, ProcedureArgs& args) {
                                               Query q(d);
                                               q.setSql("select count(*) from T");
                                               q.open();
                                               args.setOut("P_OUT", q.field(0));
                                           }});
    const struct {
        const char* what;
        std::function<void(Database&)> run;
        // locks says both whether the run leaves setup in a transaction and whether another
        // connection's write must fail.
        bool locks;
    } cases[] = {
        {"a select", [](Database& d) { d.execute("select * from T"); }, false},
        {"a procedure that only reads",
         [](Database& d) {
             StoredProc proc(d, "SP_LOOKUP");
             proc.exec();
             EXPECT_EQ(proc.param("P_OUT").asInt(), 1);
         },
         false},
        {"a select for update", [](Database& d) { d.execute("select ID from T where ID = 1 for update nowait"); }, true},
        {"an update", [](Database& d) { d.execute("update T set ID = 1 where ID = 1"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.run(*setup);
        EXPECT_EQ(setup->inTransaction(), c.locks);
        // Each case probes with a fresh connection that waits only briefly.
        auto other = open(50);
        try {
            other->execute("insert into T values (2)");
            // Rolling back the probe's write keeps it from holding the lock into the next case.
            other->execute("Rollback");
            EXPECT_FALSE(c.locks) << "wrote beside the lock";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(c.locks) << e.what();
            EXPECT_NE(std::string(e.what()).find("locked"), std::string::npos) << e.what();
        }
        // This ends whatever the case opened on setup. A Rollback with nothing open also runs
        // without error.
        setup->execute("Rollback");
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
    // b draws 1 while it holds the write lock.
    EXPECT_EQ(next(*b), 1);
    // a draws on another thread. It gets 2 even though b then rolls back, so b's 1 stays used.
    auto fromA = std::async(std::launch::async, [&] { return next(*a); });
    b->rollback();
    EXPECT_EQ(fromA.get(), 2);
}

}  // namespace
}  // namespace platform::db::testing
