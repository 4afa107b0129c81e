/*
 * Checks writing::Show, which turns a Check or Outcome into dialogs, and writing::InTransaction,
 * which commits only an ok outcome and rolls back everything else. The fixture builds a TDLLDM on
 * the test database as the module's data module and drops it in its destructor. T_DEMO gets a
 * primary key so that inserting ID 1 twice raises the database error several cases rely on. rows()
 * counts through the same connection.
 */
#include "../ModuleFixture.h"

#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/framework/Writing/Outcome.h"
#include "module/framework/Writing/Statements.h"
#include "platform/db/Query.h"

#include <functional>
#include <stdexcept>

namespace {

using writing::Check;
using writing::Outcome;

class WritingOutcome : public ModuleFixture {
protected:
    WritingOutcome() {
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        db->execute("create table T_DEMO (ID0000 number(10) primary key)");
        db->commit();
    }
    ~WritingOutcome() override { Module().dataModule.reset(); }

    int rows() {
        platform::db::Query q(*db);
        q.setSql(std::string_view("select count(*) N from T_DEMO"));
        q.open();
        return int(q.asInt("N"));
    }
};

// Info is titled 提示, Warning 警告, and Error and DatabaseError 错误. A detail button appears for an
// Error with detail text and for a database error. "ORA-20001:病人已出院*ORA-06512" is trimmed to
// "病人已出院", with no leading space because none follows the colon.
TEST_F(WritingOutcome, EachKindShowsItsDialogAndADatabaseErrorTrimmedWithItsServerText) {
    struct Case {
        Check check;
        const char* title;
        const char* text;
        bool details;
    };
    const Case cases[] = {
        {Check(Check::Info, "手术等级不能为空"), "提示", "手术等级不能为空", false},
        {Check(Check::Warning, "只有一个主手术，不能删除！"), "警告", "只有一个主手术，不能删除！", false},
        {Check(Check::Error, "出错!", "诊疗项目[9999]不存在"), "错误", "出错!", true},
        {Check(Check::DatabaseError, "ORA-20001:病人已出院*ORA-06512"), "错误", "病人已出院", true},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        writing::Show(c.check);
        ASSERT_EQ(dialogs.shown().size(), 1u) << c.text;
        EXPECT_EQ(dialogs.shown()[0].title, QString::fromUtf8(c.title)) << c.text;
        EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(dialogs.shown()[0].buttons.contains(QStringLiteral("详情>>")), c.details) << c.text;
    }
    dialogs.clear();
    // An empty check, an Info without text and a Failure without text all show nothing.
    writing::Show(Check{});
    // A refusal without text: the user said No to the check's question.
    writing::Show(Check(Check::Info));
    writing::Show(Outcome::Failure({}));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(WritingOutcome, AnOutcomeShowsItsNoticeFirstThenItsMessageOrFailure) {
    Outcome saved = Outcome::Success(QStringLiteral("删除成功!"));
    saved.notice = QStringLiteral("ORA-20002:检查未完成*");
    // The notice is trimmed like a database message and shown before the success text.
    writing::Show(saved);
    EXPECT_EQ(dialogs.shownTexts(), (QStringList{QStringLiteral("检查未完成"), QStringLiteral("删除成功!")}));

    dialogs.clear();
    writing::Show(Outcome::Success());
    // A bare Success shows nothing, and a Failure of kind Info shows just its text.
    writing::Show(Outcome::Failure(QStringLiteral("非本人新增业务不能删除"), {}, Check::Info));
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("非本人新增业务不能删除")});
}

TEST_F(WritingOutcome, ATransactionCommitsOnlyAnOkOutcomeAndLeavesNothingOtherwise) {
    // Wraps a step that first inserts ID 1 and then ends as given, so every case has a write to
    // commit or undo.
    const auto insertThen = [](std::function<Outcome()> end) {
        return [end] {
            writing::Exec("insert into T_DEMO (ID0000) values (1)");
            return end();
        };
    };
    struct Case {
        const char* what;
        std::function<Outcome()> work;
        writing::DatabaseFailureText onDatabaseError;
        bool ok;
        Check::Kind kind;
        const char* error;
        int rowsAfter;
    };
    const Case cases[] = {
        {"success", insertThen([] { return Outcome::Success(); }), {}, true, Check::Ok, "", 1},
        {"failed outcome", insertThen([] { return Outcome::Failure(QStringLiteral("已被其他工作站修改")); }), {},
         false, Check::Error, "已被其他工作站修改", 0},
        {"refusal", insertThen([]() -> Outcome { throw writing::Refusal{Outcome::Failure(QStringLiteral("出错!"))}; }),
         {}, false, Check::Error, "出错!", 0},
        {"database error",
         insertThen([] {
             // A second insert of ID 1 breaks the primary key, which turns into a DatabaseError
             // outcome carrying the server's text.
             writing::Exec("insert into T_DEMO (ID0000) values (1)");
             return Outcome::Success();
         }),
         {}, false, Check::DatabaseError, "", 0},
        {"database error told by the step",
         insertThen([] {
             writing::Exec("insert into T_DEMO (ID0000) values (1)");
             return Outcome::Success();
         }),
         [](const QString&) { return Outcome::Failure(QStringLiteral("删除出错!"), {}, Check::Info); }, false,
         Check::Info, "删除出错!", 0},
    };
    for (const Case& c : cases) {
        const Outcome outcome = writing::InTransaction(c.work, c.onDatabaseError);
        EXPECT_EQ(outcome.ok, c.ok) << c.what;
        EXPECT_EQ(outcome.kind, c.kind) << c.what;
        if (c.kind == Check::DatabaseError)
            EXPECT_FALSE(outcome.error.isEmpty()) << c.what;  // the server's text
        else
            EXPECT_EQ(outcome.error, QString::fromUtf8(c.error)) << c.what;
        // Anything uncommitted is dropped here, so rows() counts only what InTransaction
        // committed: 1 for success, 0 for every failure.
        db->rollback();  // what the step committed stays
        EXPECT_EQ(rows(), c.rowsAfter) << c.what;
        // Emptied and committed so each case starts from an empty table.
        db->execute("delete from T_DEMO");
        db->commit();
    }
}

// Neither an exception of another kind nor a rollback that fails may leave
// half a save for the next Commit without the user hearing of it.
TEST_F(WritingOutcome, AnyOtherExceptionRollsBackAndAFailedRollbackIsTold) {
    const auto insertOne = [] { writing::Exec("insert into T_DEMO (ID0000) values (1)"); };
    // A non-writing exception is rethrown after the rollback, leaving no open transaction and no
    // row.
    EXPECT_THROW(writing::InTransaction([&]() -> Outcome {
                     insertOne();
                     throw std::runtime_error("out of memory");
                 }),
                 std::runtime_error);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(rows(), 0);

    db->failNextRollback("connection lost");
    // When the rollback of a refused save fails, the refusal's error is kept and the rollback's
    // prefixed message goes into the notice, which Show displays first.
    const Outcome refused = writing::InTransaction([&] {
        insertOne();
        return Outcome::Failure(QStringLiteral("手术名称未指定，不能保存！"));
    });
    EXPECT_EQ(refused.error, QStringLiteral("手术名称未指定，不能保存！"));
    EXPECT_TRUE(refused.notice.startsWith(QStringLiteral("回滚失败！错误信息"))) << refused.notice.toStdString();
    EXPECT_TRUE(refused.notice.contains(QStringLiteral("connection lost")));
}

}  // namespace
