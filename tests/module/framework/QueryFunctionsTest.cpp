/*
 * Checks the query and statement helpers against the fixture's fake database. RunGuarded runs a
 * step, returns false when it aborts and rolls back what it wrote. OpenQuery shows a server error
 * once with a fixed prefix, and it is blocked by the edit guard when an editable field holds a
 * forbidden word. ExecStatement throws SilentAbort and leaves the transaction open, while
 * ExecSqlOrRollback rolls it back. The fixture commits one row to T_DEMO, so rowCount gives 1 when
 * nothing else survived.
 */
#include "../ModuleFixture.h"
#include "TestForms.h"

#include "module/framework/ModuleGuard.h"
#include "module/framework/QueryFunctions.h"
#include "platform/db/Query.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <stdexcept>

namespace {

// Prefix put before the server's text in a failed query's dialog.
const QString kQueryError = QStringLiteral("查询语句错误！错误信息");

class QueryFunctions : public ModuleFixture {
protected:
    QueryFunctions() {
        db->execute("create table T_DEMO (ID0000 number(10), MC0000 varchar2(20))");
        db->execute("insert into T_DEMO (ID0000, MC0000) values (1, 'a')");
        db->commit();
    }
    TfrmTestPage* openPage() {
        show(QStringLiteral("ACT_SS_SSSQ"));
        return qobject_cast<TfrmTestPage*>(application.components().value(0));
    }
    // Counts through the same connection, so uncommitted inserts of the running transaction are
    // counted too.
    int rowCount() {
        platform::db::Query q(*db);
        q.setSql(std::string_view("select count(*) N from T_DEMO"));
        q.open();
        return static_cast<int>(q.asInt("N"));
    }
    TestPageRegistration registration{QStringLiteral("TfrmSS_Sssq_Edit")};
};

TEST_F(QueryFunctions, DatabaseErrorShowsTheServerTextOnceAndAbortsSilently) {
    TfrmTestPage* page = openPage();
    ASSERT_NE(page, nullptr);
    platform::db::Query query(*db);
    // The fake database is set to fail with this server text.
    db->failStatementAfter(1, "ORA-00942: table or view does not exist");
    const bool completed = RunGuarded([&] { page->OpenQuery(query, QStringLiteral("select * from T_DEMO")); });
    EXPECT_FALSE(completed);
    EXPECT_FALSE(query.isOpen());
    // Exactly one dialog, so the error is neither swallowed nor shown twice by the abort.
    EXPECT_EQ(dialogs.shownTexts(), QStringList{kQueryError + QStringLiteral("ORA-00942: table or view does not exist")});
    EXPECT_EQ(dialogs.shown().at(0).title, QStringLiteral("错误"));
}

TEST_F(QueryFunctions, QueryParametersAreBound) {
    openPage();
    auto query = OpenNewQuery(QStringLiteral("select MC0000 from T_DEMO where ID0000 = :ID"), {{"ID", 1}});
    EXPECT_EQ(query->asString("MC0000"), QStringLiteral("a"));
}

// The setting reads "level;words". Only level 1 with at least one word guards, and words match
// anywhere in the text without regard to case, as in "x DROP y". "dro p" is not a match. Levels 0
// and 2, "1;" and "1" forbid nothing.
TEST_F(QueryFunctions, EditGuardBlocksQueriesWhileAFieldHoldsAForbiddenWord) {
    struct Case {
        const char* setting;
        const char* typed;
        bool blocked;
    };
    const Case cases[] = {
        {"1;drop,delete", "x DROP y", true},
        {"1;drop,delete", "  delete", true},
        {"1;drop,delete", "dro p", false},
        {"0;drop,delete", "drop", false},
        {"2;drop", "drop", false},
        {"1;", "anything", false},  // no words: nothing is forbidden
        {"1", "drop", false},
    };
    for (const Case& c : cases) {
        platform::host::HostRecordBuilder record;
        record.addSystemParameter(QStringLiteral("XT_SQLPLUSSECURLEVEL"), QString::fromLatin1(c.setting));
        // Each case opens its page with its own host record so that the setting applies.
        show(QStringLiteral("ACT_SS_SSSQ"), {}, record);
        auto* page = qobject_cast<TfrmTestPage*>(application.components().value(0));
        ASSERT_NE(page, nullptr);
        page->edtName->setText(QString::fromLatin1(c.typed));
        // Cleared after opening so only dialogs raised by the query are compared.
        dialogs.clear();
        platform::db::Query query(*db);
        const bool opened = RunGuarded([&] { page->OpenQuery(query, QStringLiteral("select * from T_DEMO")); });
        EXPECT_EQ(opened, !c.blocked) << c.setting << " / " << c.typed;
        EXPECT_EQ(query.isOpen(), !c.blocked) << c.setting << " / " << c.typed;
        EXPECT_EQ(dialogs.shownTexts(),
                  c.blocked ? QStringList{QStringLiteral("编辑框中含有非法字符")} : QStringList{})
            << c.setting << " / " << c.typed;
        operate(0, 2);
    }
}

// A read-only field holding a forbidden word does not block the query.
TEST_F(QueryFunctions, ReadOnlyFieldsAreNotGuarded) {
    host.addSystemParameter(QStringLiteral("XT_SQLPLUSSECURLEVEL"), QStringLiteral("1;drop"));
    TfrmTestPage* page = openPage();
    page->edtName->setText(QStringLiteral("drop"));
    page->edtName->setReadOnly(true);
    platform::db::Query query(*db);
    EXPECT_TRUE(RunGuarded([&] { page->OpenQuery(query, QStringLiteral("select * from T_DEMO")); }));
}

// The earlier insert is still uncommitted (count 2). The failing ExecSqlOrRollback call aborts,
// rolls back back to the single committed row and shows its prefixed text.
TEST_F(QueryFunctions, FailedStatementOfExecSqlOrRollbackUndoesTheTransaction) {
    openPage();
    ExecStatement(QStringLiteral("insert into T_DEMO (ID0000, MC0000) values (:ID, :MC)"), {{"ID", 2}, {"MC", "b"}});
    ASSERT_EQ(rowCount(), 2);
    db->failStatementAfter(1, "ORA-00001: unique constraint violated");
    const bool completed = RunGuarded(
        [] { ExecSqlOrRollback(QStringLiteral("insert into T_DEMO (ID0000) values (3)"), true); });
    EXPECT_FALSE(completed);
    EXPECT_EQ(rowCount(), 1) << "the earlier insert is rolled back";
    EXPECT_EQ(dialogs.shownTexts(),
              QStringList{QStringLiteral("执行语句错误！错误信息ORA-00001: unique constraint violated")});
}

// A failed ExecStatement throws SilentAbort but leaves the earlier insert and the open transaction
// to the caller.
TEST_F(QueryFunctions, StatementErrorLeavesTheTransactionToTheCaller) {
    openPage();
    ExecStatement(QStringLiteral("insert into T_DEMO (ID0000) values (2)"));
    db->failStatementAfter(1, "ORA-01400: cannot insert NULL");
    EXPECT_THROW(ExecStatement(QStringLiteral("insert into T_DEMO (ID0000) values (3)")), SilentAbort);
    EXPECT_EQ(rowCount(), 2);
    EXPECT_TRUE(db->inTransaction());
}

// An operation that fails half-way, however it fails, leaves nothing of its
// writing for the next Commit; an operation run inside another leaves the
// transaction to the outer one.
TEST_F(QueryFunctions, AFailedOperationRollsBackWhatItWrote) {
    // Both ways of failing end with no open transaction. A Commit issued afterwards finds nothing
    // to keep, so the count stays 1.
    openPage();
    const struct {
        const char* how;
        std::function<void()> fail;
    } cases[] = {
        {"an exception that is no database error", [] { throw std::runtime_error("配置错误"); }},
        {"a statement error, shown", [] { ExecStatement(QStringLiteral("insert into NO_SUCH_TABLE values (1)")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        EXPECT_FALSE(RunGuarded([&] {
            ExecStatement(QStringLiteral("insert into T_DEMO (ID0000, MC0000) values (2, 'half')"));
            c.fail();
        }));
        EXPECT_FALSE(db->inTransaction());
        ExecStatement(QStringLiteral("Commit"));
        EXPECT_EQ(rowCount(), 1);
    }

    // A failure caught by an inner RunGuarded does not roll back the outer step's insert. The
    // outer Commit keeps it, giving 2 rows.
    EXPECT_TRUE(RunGuarded([&] {
        ExecStatement(QStringLiteral("insert into T_DEMO (ID0000, MC0000) values (3, 'kept')"));
        RunGuarded([] { throw std::runtime_error("a handler inside"); });
        ExecStatement(QStringLiteral("Commit"));
    }));
    EXPECT_EQ(rowCount(), 2);
}

// The failed step's message is shown first, then the rollback's prefixed error. The transaction is
// left open, but the next Commit is refused and ends it, so the half insert never lands.
TEST_F(QueryFunctions, ARollbackThatFailsIsShownAndItsRemainsAreNeverCommitted) {
    openPage();
    db->failNextRollback("disk I/O error");
    EXPECT_FALSE(RunGuarded([] {
        ExecStatement(QStringLiteral("insert into T_DEMO (ID0000) values (2)"));
        throw std::runtime_error("step failed");
    }));
    EXPECT_EQ(dialogs.shownTexts(),
              (QStringList{QStringLiteral("step failed"), QStringLiteral("回滚失败！错误信息disk I/O error")}));
    EXPECT_TRUE(db->inTransaction());
    EXPECT_FALSE(RunGuarded([] { ExecStatement(QStringLiteral("Commit")); }));
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(rowCount(), 1);
}

}  // namespace
