// Two workstations on one hospital database racing on one surgery, on
// either backend. In each race the first workstation does its work and holds
// it uncommitted while the second starts its own (and waits, or is refused),
// then the first commits. Whoever goes first, one of them wins, the record is
// consistent, and the loser is told why.

#include "platform/db/CachedDataSet.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "tests/support/HospitalDatabase.h"
#include "tests/support/SqlProbe.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <chrono>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <thread>

namespace {

using platform::db::Database;
using platform::db::DatabaseError;
using platform::db::StoredProc;
using platform::db::Value;

// What one workstation's operation answered: empty when it was done, else
// the refusal or error it got.
using Operation = std::function<std::string(Database&)>;
// A workstation about to race: it reads on its connection what its work
// needs, and answers that work.
using Workstation = std::function<Operation(Database&)>;

std::string procedureOutcome(StoredProc& proc) {
    proc.exec();
    return proc.param("PZXCGBZ").asInt() == 1 ? std::string() : proc.param("PTSXX00").asString();
}

// The scheduling page for a surgery in a theatre at a table order.
Operation schedule(int surgery, const char* theatre, int order) {
    return [=](Database& db) {
        StoredProc proc(db, "SP_SS_YW0000_SSAP");
        const std::pair<const char*, Value> page[] = {{"POPFLAG", 0},          {"PSSDH00", surgery},
                                                      {"PSSQSRQ", "20261214"}, {"PSSQSSJ", "08:30:00"},
                                                      {"PSSJH00", theatre},    {"PSSTC00", order},
                                                      {"PSSYS00", "王刀/A01"}, {"PCZY000", 99},
                                                      {"PCOMMIT", "N"}};
        for (const auto& [name, value] : page) proc.setParam(name, value);
        return procedureOutcome(proc);
    };
}

Operation cancel(int surgery) {
    return [=](Database& db) {
        StoredProc proc(db, "SP_SS_YW0000_SSCX00");
        proc.setParam("PFLAG00", 0);
        proc.setParam("PSSDH00", surgery);
        proc.setParam("PCZY000", 98);
        proc.setParam("PQXSM00", "病人拒绝");
        return procedureOutcome(proc);
    };
}

// The audit's approval (its form is not built yet): the statement states the
// states it moves the surgery from.
Operation approve(int surgery) {
    return [=](Database& db) {
        const int written = db.execute("update SS_YW0000 set SSZT00='0', SHRY00=97 where SSDH00=:SSDH00"
                                       " and SSZT00 in ('6','1')",
                                       {{"SSDH00", surgery}});
        return written == 1 ? std::string() : std::string("not approved: the surgery was moved on");
    };
}

// A nurse's edit of one nursing-record item through the grid's cached data
// set, whose update names the values as read. The grid is read on the
// workstation's connection before either workstation writes.
Workstation saveNursingItem(const char* value) {
    return [=](Database& db) -> Operation {
        auto grid = std::make_shared<platform::db::CachedDataSet>(db);
        grid->setSelectSql("select SSDH00, XMXH00, XMNL00 from SS_SSHLJL where SSDH00=1 and XMXH00=1");
        grid->setModifySql("update SS_SSHLJL set XMNL00=:XMNL00 where SSDH00=:OLD_SSDH00 and XMXH00=:OLD_XMXH00"
                           " and nvl(XMNL00,' ')=nvl(:OLD_XMNL00,' ')");
        grid->open();
        return [grid, value](Database&) {
            grid->setValue(0, "XMNL00", value);
            try {
                grid->applyUpdates();
                grid->commitUpdates();
                return std::string();
            } catch (const DatabaseError& e) {
                return std::string(e.what());
            }
        };
    };
}

Operation addNursingItem(const char* value) {
    return [=](Database& db) {
        try {
            db.execute("insert into SS_SSHLJL (SSDH00, XMXH00, XMNL00) values (1, 2, :XMNL00)", {{"XMNL00", value}});
            return std::string();
        } catch (const DatabaseError& e) {
            return std::string(e.what());
        }
    };
}

// Work that needs nothing read beforehand.
Workstation plainly(Operation operation) {
    return [operation](Database&) { return operation; };
}

// What each backend says when a row with the same key is already there.
std::string duplicateKey() {
    return test_support::backendUnderTest() == test_support::TestBackend::Postgres ? "ORA-00001"
                                                                                   : "UNIQUE constraint failed";
}

// A fresh hospital database with two workstations on it: a theatre, a
// surgeon, two applied surgeries (1 and 2) and one nursing-record item.
class Races : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void start() {
        first.reset();
        second.reset();
        hospital.reset();
        hospital = test_support::hospitalTestDatabase(true);
        first = open();
        second = open();
        exec("insert into BM_YGBM00 (YGBH00, ZWXM00, XKH000) values (101, '王刀', 'A01')");
        exec("insert into SS_SST000 (FJH000, SSTBH0) values ('手术间01', '01-1')");
        for (int surgery : {1, 2})
            exec("insert into SS_YW0000 (SSDH00, SSZT00, MZZYBZ, ZYHGHH, SQRQ00) values (:N, '0', '1', 'Z1', "
                 "'20261213')",
                 {{"N", surgery}});
        exec("insert into SS_SSHLJL (SSDH00, XMXH00, XMNL00) values (1, 1, '清醒')");
        first->commit();
    }

    std::unique_ptr<Database> open(int lockTimeoutMs = 10000) {
        platform::db::OpenOptions options;
        options.busyTimeoutMs = lockTimeoutMs;
        auto db = hospital->open(options);
        schema::attach(*db);
        db->setServerClock(QDateTime(QDate(2026, 12, 13), QTime(9, 30, 0)));
        return db;
    }

    void exec(const std::string& sql, const platform::db::Params& params = {}) { first->execute(sql, params); }
    std::string text(const std::string& sql) {
        auto reader = open();
        return test_support::scalarOf(*reader, sql).asString();
    }

    struct Outcome {
        std::string early, late;  // what the workstation that went first, and the other, were answered
    };

    // Both workstations read what they need; `early` does its work and holds
    // it; `late` starts on the other connection and may wait for it; then
    // `early` commits and `late` finishes and commits.
    Outcome race(const Workstation& earlyWork, const Workstation& lateWork) {
        const Operation early = earlyWork(*first);
        const Operation late = lateWork(*second);
        Outcome outcome;
        outcome.early = early(*first);
        auto finishing = std::async(std::launch::async, [&] {
            std::string answer = late(*second);
            second->commit();
            return answer;
        });
        finishing.wait_for(std::chrono::milliseconds(300));  // time to reach the lock held by `early`
        first->commit();
        outcome.late = finishing.get();
        return outcome;
    }

    std::unique_ptr<test_support::TestDatabase> hospital;
    std::unique_ptr<Database> first, second;
};

// Each race: what the database held before (statements on the seeded
// rows), the two workstations' work in the order they start, what each is
// answered (empty: done; else the answer must contain this), and the record
// afterwards.
struct RaceCase {
    const char* name;
    std::vector<std::string> before;
    Workstation early, late;
    std::string earlyAnswer, lateAnswer;
    const char* record;  // a query for one value
    const char* recordAfter;
};

TEST_F(Races, OneWorkstationWinsEachRaceAndTheOtherIsToldWhy) {
    const char* const surgery1 = "select SSZT00 || '/' || SSJH00 || '/' || CXY000 from SS_YW0000 where SSDH00=1";
    const char* const awaitingAudit = "update SS_YW0000 set SSZT00='6' where SSDH00=1";
    const RaceCase cases[] = {
        {"the auditor approves while the scheduler schedules the unapproved surgery",
         {awaitingAudit},
         plainly(approve(1)),
         plainly(schedule(1, "手术间01", 1)),
         "",
         "只有未安排或已安排的手术才能安排",
         surgery1,
         "0//"},
        {"the scheduler tries the unapproved surgery while the auditor approves it",
         {awaitingAudit},
         plainly(schedule(1, "手术间01", 1)),
         plainly(approve(1)),
         "只有未安排或已安排的手术才能安排",
         "",
         surgery1,
         "0//"},
        {"a surgery being scheduled is cancelled: the cancellation applies to the scheduled surgery",
         {},
         plainly(schedule(1, "手术间01", 1)),
         plainly(cancel(1)),
         "",
         "",
         surgery1,
         "3/手术间01/98"},
        {"a surgery being cancelled is scheduled: the scheduler finds it moved on",
         {},
         plainly(cancel(1)),
         plainly(schedule(1, "手术间01", 2)),
         "",
         "手术单[1]已被其他工作站修改，请刷新后重试",
         surgery1,
         "3//98"},
        {"two schedulers give one theatre's first table to two surgeries",
         {},
         plainly(schedule(1, "手术间01", 1)),
         plainly(schedule(2, "手术间01", 1)),
         "",
         "手术间01 20261214 第1台已安排手术单[1]，请另选台次",
         "select SSZT00 || '/' || (select SSZT00 from SS_YW0000 where SSDH00=2) from SS_YW0000 where SSDH00=1",
         "2/0"},
        {"two nurses change one nursing-record item",
         {},
         saveNursingItem("嗜睡"),
         saveNursingItem("烦躁"),
         "",
         "Update failed: the record was changed or deleted by another user",
         "select XMNL00 from SS_SSHLJL where SSDH00=1 and XMXH00=1",
         "嗜睡"},
        {"two nurses add the same nursing-record item",
         {},
         plainly(addNursingItem("甲")),
         plainly(addNursingItem("乙")),
         "",
         duplicateKey(),
         "select XMNL00 from SS_SSHLJL where SSDH00=1 and XMXH00=2",
         "甲"},
    };
    for (const RaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        for (const std::string& statement : c.before) exec(statement);
        first->commit();
        const Outcome o = race(c.early, c.late);
        const auto answered = [](const std::string& answer, const std::string& expected) {
            return expected.empty() ? answer.empty() : answer.find(expected) != std::string::npos;
        };
        EXPECT_TRUE(answered(o.early, c.earlyAnswer)) << "first: " << o.early;
        EXPECT_TRUE(answered(o.late, c.lateAnswer)) << "second: " << o.late;
        EXPECT_EQ(text(c.record), c.recordAfter);
    }
}

TEST_F(Races, ALockHeldTooLongGivesAMessageAndChangesNothing) {
    EXPECT_EQ(schedule(1, "手术间01", 1)(*first), "");  // held, not committed
    auto impatient = open(300);
    const auto started = std::chrono::steady_clock::now();
    std::string answer;
    try {
        answer = cancel(1)(*impatient);
    } catch (const DatabaseError& e) {
        answer = e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_TRUE(answer.find("ORA-00054") != std::string::npos || answer.find("locked") != std::string::npos) << answer;
    EXPECT_FALSE(impatient->inTransaction());
    first->commit();
    EXPECT_EQ(text("select SSZT00 from SS_YW0000 where SSDH00=1"), "2");
}

TEST_F(Races, SequenceNumbersNeverRepeatAcrossWorkstationsAndRollbacks) {
    std::set<std::int64_t> taken;
    const auto next = [](Database& db) {
        return test_support::scalarOf(db, "select SQ_SS_YW0000_SSDH00.NEXTVAL from dual").asInt();
    };
    // Numbers taken in work that is then undone stay taken. (The embedded
    // backend lets one workstation write at a time, so the second takes its
    // number once the first has ended its work.)
    for (int round = 0; round < 5; ++round) {
        first->execute("insert into SS_YWMX00 (ID0000, SSDH00) values (SQ_SS_SSYWMX_ID0000.NEXTVAL, 1)");
        EXPECT_TRUE(taken.insert(next(*first)).second);
        if (round % 2) first->rollback();
        else first->commit();
        EXPECT_TRUE(taken.insert(next(*second)).second);
    }
    auto third = std::async(std::launch::async, [&] {
        auto other = open();
        std::vector<std::int64_t> numbers;
        for (int i = 0; i < 50; ++i) numbers.push_back(next(*other));
        return numbers;
    });
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(taken.insert(next(*second)).second);
    for (std::int64_t n : third.get()) EXPECT_TRUE(taken.insert(n).second) << n;
}

}  // namespace
