// Two workstations on one hospital database racing on one surgery. Each race
// runs both ways round: the first workstation does its work and holds it
// uncommitted while the second starts its own (and waits, or is refused),
// then the first commits. Whatever the order, one of them wins, the record
// is consistent, and the loser is told why.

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

std::string procedureOutcome(StoredProc& proc) {
    proc.exec();
    return proc.param("PZXCGBZ").asInt() == 1 ? std::string() : proc.param("PTSXX00").asString();
}

// The scheduling page for a surgery in a theatre at a table order.
Operation schedule(int surgery, const char* theatre, int order) {
    return [=](Database& db) {
        StoredProc proc(db, "SP_SS_YW0000_SSAP");
        const std::pair<const char*, Value> page[] = {
            {"POPFLAG", 0},         {"PSSDH00", surgery},     {"PSSQSRQ", "20261214"}, {"PSSQSSJ", "08:30:00"},
            {"PSSJH00", theatre},   {"PSSTC00", order},       {"PSSYS00", "王刀/A01"}, {"PCZY000", 99},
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
// set, whose update names the values as read. The set is read when the
// operation is made, before either workstation writes.
Operation saveNursingItem(Database& db, const char* value, std::shared_ptr<platform::db::CachedDataSet>& keep) {
    keep = std::make_shared<platform::db::CachedDataSet>(db);
    keep->setSelectSql("select SSDH00, XMXH00, XMNL00 from SS_SSHLJL where SSDH00=1 and XMXH00=1");
    keep->setModifySql("update SS_SSHLJL set XMNL00=:XMNL00 where SSDH00=:OLD_SSDH00 and XMXH00=:OLD_XMXH00"
                       " and nvl(XMNL00,' ')=nvl(:OLD_XMNL00,' ')");
    keep->open();
    std::shared_ptr<platform::db::CachedDataSet> set = keep;
    return [set, value](Database&) {
        set->setValue(0, "XMNL00", value);
        try {
            set->applyUpdates();
            set->commitUpdates();
            return std::string();
        } catch (const DatabaseError& e) {
            return std::string(e.what());
        }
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

class Races : public ::testing::Test {
protected:
    void SetUp() override {
        first = open();
        second = open();
        exec("insert into BM_YGBM00 (YGBH00, ZWXM00, XKH000) values (101, '王刀', 'A01')");
        exec("insert into SS_SST000 (FJH000, SSTBH0) values ('手术间01', '01-1')");
        for (int surgery : {1, 2})
            exec("insert into SS_YW0000 (SSDH00, SSZT00, MZZYBZ, ZYHGHH, SQRQ00) values (:N, '0', '1', 'Z1', '20261213')",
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

    // `early` runs and holds its work; `late` starts on the other connection
    // and may wait for it; then `early` commits and `late` finishes and commits.
    Outcome race(Database& earlyDb, const Operation& early, Database& lateDb, const Operation& late) {
        Outcome outcome;
        outcome.early = early(earlyDb);
        auto finishing = std::async(std::launch::async, [&] {
            std::string answer = late(lateDb);
            lateDb.commit();
            return answer;
        });
        finishing.wait_for(std::chrono::milliseconds(300));  // time to reach the lock held by `early`
        earlyDb.commit();
        outcome.late = finishing.get();
        return outcome;
    }

    std::unique_ptr<test_support::TestDatabase> hospital = test_support::hospitalTestDatabase(true);
    std::unique_ptr<Database> first, second;
};

TEST_F(Races, ApprovalBeforeSchedulingLeavesAnUnapprovedSurgeryUnscheduled) {
    exec("update SS_YW0000 set SSZT00='6' where SSDH00=1");
    first->commit();
    for (bool approverFirst : {true, false}) {
        SCOPED_TRACE(approverFirst ? "the auditor first" : "the scheduler first");
        exec("update SS_YW0000 set SSZT00='6', SSJH00=null where SSDH00=1");
        first->commit();
        const Outcome o = approverFirst ? race(*first, approve(1), *second, schedule(1, "手术间01", 1))
                                        : race(*second, schedule(1, "手术间01", 1), *first, approve(1));
        EXPECT_EQ(approverFirst ? o.early : o.late, "");
        EXPECT_EQ(approverFirst ? o.late : o.early, "只有未安排或已安排的手术才能安排");
        EXPECT_EQ(text("select SSZT00 || '/' || SSJH00 from SS_YW0000 where SSDH00=1"), "0/");
    }
}

TEST_F(Races, CancellingAndSchedulingOneSurgeryEndCancelled) {
    // The scheduler first: the cancellation still applies to the scheduled surgery.
    Outcome o = race(*first, schedule(1, "手术间01", 1), *second, cancel(1));
    EXPECT_EQ(o.early, "");
    EXPECT_EQ(o.late, "");
    EXPECT_EQ(text("select SSZT00 || '/' || SSJH00 || '/' || CXY000 from SS_YW0000 where SSDH00=1"), "3/手术间01/98");

    // The canceller first: the scheduler read the surgery before it was
    // cancelled, and its update finds it moved on.
    o = race(*first, cancel(2), *second, schedule(2, "手术间01", 2));
    EXPECT_EQ(o.early, "");
    EXPECT_EQ(o.late, "手术单[2]已被其他工作站修改，请刷新后重试");
    EXPECT_EQ(text("select SSZT00 || '/' || SSJH00 || '/' || CXY000 from SS_YW0000 where SSDH00=2"), "3//98");
}

TEST_F(Races, TwoSchedulersCannotGiveOneTableOrderTwice) {
    const Outcome o = race(*first, schedule(1, "手术间01", 1), *second, schedule(2, "手术间01", 1));
    EXPECT_EQ(o.early, "");
    EXPECT_EQ(o.late, "手术间01 20261214 第1台已安排手术单[1]，请另选台次");
    EXPECT_EQ(text("select count(*) from SS_YW0000 where SSJH00='手术间01' and SSTC00=1 and SSZT00='2'"), "1");
    EXPECT_EQ(text("select SSZT00 from SS_YW0000 where SSDH00=2"), "0");
}

TEST_F(Races, TwoNursesSavingOneRecordKeepTheFirstAndTellTheSecond) {
    std::shared_ptr<platform::db::CachedDataSet> firstGrid, secondGrid;
    const Operation firstNurse = saveNursingItem(*first, "嗜睡", firstGrid);
    const Operation secondNurse = saveNursingItem(*second, "烦躁", secondGrid);
    const Outcome o = race(*first, firstNurse, *second, secondNurse);
    EXPECT_EQ(o.early, "");
    EXPECT_EQ(o.late, "Update failed: the record was changed or deleted by another user");
    EXPECT_EQ(text("select XMNL00 from SS_SSHLJL where SSDH00=1 and XMXH00=1"), "嗜睡");

    const Outcome added = race(*second, addNursingItem("甲"), *first, addNursingItem("乙"));
    EXPECT_EQ(added.early, "");
    EXPECT_NE(added.late.find("ORA-00001"), std::string::npos) << added.late;
    EXPECT_EQ(text("select XMNL00 from SS_SSHLJL where SSDH00=1 and XMXH00=2"), "甲");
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
    for (int round = 0; round < 5; ++round) {
        first->execute("insert into SS_YWMX00 (ID0000, SSDH00) values (SQ_SS_SSYWMX_ID0000.NEXTVAL, 1)");
        EXPECT_TRUE(taken.insert(next(*first)).second);
        EXPECT_TRUE(taken.insert(next(*second)).second);
        if (round % 2) first->rollback(); else first->commit();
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
