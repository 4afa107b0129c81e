/*
 * Tests the query helpers that scenario scripts use: queryRows, executeAndCommit and firstValue.
 * Each takes a map of kept values and binds them by name into the statement. The fixture fills an
 * empty hospital database with two surgery rows, one with a remark and one without, and commits
 * them so that no transaction is open when a test starts.
 */
#include "HospitalDatabase.h"

#include "host/ScenarioQueries.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace host {
namespace {

class ScenarioQueries : public ::testing::Test {
protected:
    ScenarioQueries() : db(test_support::emptyHospitalDatabase())
    {
        db->execute("insert into SS_YW0000 (SSDH00, SSZT00, BZ0000) values (7001, '0', '备皮')");
        db->execute("insert into SS_YW0000 (SSDH00, SSZT00) values (7002, '2')");
        db->commit();
    }
    std::unique_ptr<platform::db::Database> db;
};

TEST_F(ScenarioQueries, KeptValuesAreBoundNeverSpliced)
{
    ScenarioValues kept;
    // firstValue keeps the smallest surgery number, 7001.
    kept.insert(QStringLiteral("SURGERY"), firstValue(*db, QStringLiteral("select min(SSDH00) from SS_YW0000"), kept));
    // A kept text that would change the statement if it were spliced in.
    kept.insert(QStringLiteral("REMARK"), platform::db::Value(QStringLiteral("x' or '1'='1")));

    // The query names :surgery in lower case, yet it finds the value kept as SURGERY, so kept
    // names match regardless of case.
    EXPECT_EQ(queryRows(*db, QStringLiteral("select SSZT00, BZ0000 from SS_YW0000 where SSDH00 = :surgery"), kept),
              (std::vector<QStringList>{{QStringLiteral("0"), QStringLiteral("备皮")}}));
    // Bound as a value, the text matches no remark; spliced into the statement, it would make the
    // condition true.
    EXPECT_TRUE(queryRows(*db, QStringLiteral("select SSDH00 from SS_YW0000 where BZ0000 = :REMARK"), kept).empty());

    // The update stores the text exactly as kept and commits it.
    executeAndCommit(*db, QStringLiteral("update SS_YW0000 set BZ0000 = :REMARK where SSDH00 = :SURGERY"), kept);
    EXPECT_EQ(queryRows(*db, QStringLiteral("select BZ0000 from SS_YW0000 where SSDH00 = 7001"), kept),
              (std::vector<QStringList>{{QStringLiteral("x' or '1'='1")}}));
    EXPECT_FALSE(db->inTransaction()) << "exec commits";
}

TEST_F(ScenarioQueries, WrongStatementsAreRefusedAndLeaveNothingBehind)
{
    const ScenarioValues none;
    struct Case {
        const char* name;
        std::function<void()> run;
        const char* reason;  // empty: the database's own error
    };
    const Case cases[] = {
        {"a name nothing was kept as",
         [&] { queryRows(*db, QStringLiteral("select 1 from dual where 1 = :MISSING"), none); },
         "nothing was remembered as MISSING"},
        {"a statement to sql", [&] { queryRows(*db, QStringLiteral("delete from SS_YW0000"), none); },
         "sql and remember run queries (select, with); exec runs statements"},
        {"a query to exec", [&] { executeAndCommit(*db, QStringLiteral("select 1 from dual"), none); },
         "exec runs statements; sql runs queries"},
        {"no row to remember",
         [&] { firstValue(*db, QStringLiteral("select SSDH00 from SS_YW0000 where SSDH00 = 0"), none); },
         "the query answers no row"},
        {"a failing statement rolls back",
         [&] { executeAndCommit(*db, QStringLiteral("update SS_YW0000 set NO_SUCH_COLUMN = 1"), none); }, ""},
    };
    // Every case must throw. Where a reason is given, the message must match it exactly, and no
    // transaction may remain afterwards.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.run();
            ADD_FAILURE() << "not refused";
        } catch (const std::exception& error) {
            if (*c.reason) {
                EXPECT_EQ(QString::fromUtf8(error.what()), QString::fromUtf8(c.reason));
            }
        }
        EXPECT_FALSE(db->inTransaction());
    }
    // Both fixture rows survive, so neither the refused delete nor the failed update changed
    // anything.
    EXPECT_EQ(queryRows(*db, QStringLiteral("select count(*) from SS_YW0000"), none),
              (std::vector<QStringList>{{QStringLiteral("2")}}));
}

}  // namespace
}  // namespace host
