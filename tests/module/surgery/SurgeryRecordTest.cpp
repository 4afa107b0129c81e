/*
 * Tests the surgery-record helpers. CodeNameList keeps a ';'-separated code column and name column
 * in step and measures their width in GBK bytes. The SurgeryState guards and state names are
 * checked over every state. The charge checks, the fee flag and the surgery-number sequence are
 * read through a TDLLDM that the fixture installs for its lifetime.
 */
#include "../SchemaModuleFixture.h"

#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/surgery/SurgeryRecord/SurgeryRecord.h"

namespace {

TEST(CodeNameList, AppendAndRemoveKeepTheTwoListsInStep) {
    struct Case {
        const char* what;
        const char* codes;
        const char* names;
        int cursor;  // -1: append instead
        const char* appendCode;
        const char* appendName;
        bool changed;
        const char* codesAfter;
        const char* namesAfter;
    };
    // The cursor is a character position in the names text. In "李四;王五;赵六", positions 0 to 1 are
    // the first name, 2 is a separator that picks the name before it, 3 starts the second name,
    // and 8 (the end) or anything past it picks the last. Append matches on the name, so "王五" with
    // another code adds nothing. Removing from an empty list reports no change.
    const Case cases[] = {
        {"append to empty", "", "", -1, "11", "李四", true, "11", "李四"},
        {"append at the end", "11", "李四", -1, "12", "王五", true, "11;12", "李四;王五"},
        {"name present: nothing added", "11;12", "李四;王五", -1, "99", "王五", false, "11;12", "李四;王五"},
        {"cursor in the first name", "11;12;13", "李四;王五;赵六", 1, "", "", true, "12;13", "王五;赵六"},
        {"cursor on a separator: the name before it", "11;12;13", "李四;王五;赵六", 2, "", "", true, "12;13",
         "王五;赵六"},
        {"cursor after a separator: the next name", "11;12;13", "李四;王五;赵六", 3, "", "", true, "11;13",
         "李四;赵六"},
        {"cursor at the end", "11;12;13", "李四;王五;赵六", 8, "", "", true, "11;12", "李四;王五"},
        {"cursor past the end", "11;12", "李四;王五", 99, "", "", true, "11", "李四"},
        {"only entry", "11", "李四", 0, "", "", true, "", ""},
        {"empty list", "", "", 0, "", "", false, "", ""},
    };
    for (const Case& c : cases) {
        CodeNameList list = CodeNameList::FromColumns(QString::fromUtf8(c.codes), QString::fromUtf8(c.names));
        const bool changed = c.cursor < 0
                                 ? list.Append(QString::fromUtf8(c.appendCode), QString::fromUtf8(c.appendName))
                                 : list.RemoveAtCursor(c.cursor);
        EXPECT_EQ(changed, c.changed) << c.what;
        EXPECT_EQ(list.codes(), QString::fromUtf8(c.codesAfter)) << c.what;
        EXPECT_EQ(list.names(), QString::fromUtf8(c.namesAfter)) << c.what;
    }
}

TEST(CodeNameList, WidthIsMeasuredInGbkBytesAsTheColumnsAre) {
    // Forty such characters make 80 GBK bytes and fit alongside 60 one-byte codes. Forty-one
    // characters (82 bytes) or 61 codes fail, and the error starts with the label passed to
    // WidthError.
    const QString fortyHanzi = QString(40, QChar(0x5F20));  // 80 GBK bytes: fits
    EXPECT_TRUE(CodeNameList::FromColumns(QString(60, QLatin1Char('1')), fortyHanzi).WidthError("手术助手").isEmpty());

    const QString error = CodeNameList::FromColumns(QStringLiteral("1"), fortyHanzi + QChar(0x5F20))
                              .WidthError(QStringLiteral("手术助手"));
    EXPECT_TRUE(error.startsWith(QStringLiteral("手术助手"))) << error.toStdString();
    EXPECT_FALSE(CodeNameList::FromColumns(QString(61, QLatin1Char('1')), QStringLiteral("a"))
                     .WidthError(QStringLiteral("麻醉方法"))
                     .isEmpty());
}

TEST(SurgeryState, TransitionsStartOnlyFromTheirStates) {
    using namespace SurgeryState;
    const struct {
        bool (*guard)(const QString&);
        QStringList allowed;
    } guards[] = {
        {CanApprove, {AwaitingAudit, Returned}},
        {CanSchedule, {Applied, Scheduled}},
        {CanReturn, {Applied, Scheduled}},
        {CanCancel, {Applied, Scheduled}},
        {CanRegister, {Applied, Scheduled, Registered}},
        {CanModifyApplication, {Applied}},
    };
    // The empty state is included so that every guard is shown to reject it.
    const QStringList states = {Applied, Returned, Scheduled, Cancelled, Registered, AwaitingAudit, QString()};
    for (const auto& g : guards)
        for (const QString& state : states)
            EXPECT_EQ(g.guard(state), g.allowed.contains(state) && !state.isEmpty()) << state.toStdString();
    EXPECT_EQ(StateName(Cancelled), QStringLiteral("已撤销"));
    EXPECT_TRUE(StateName(QStringLiteral("9")).isEmpty());
}

class SurgeryRecordChecks : public SchemaModuleFixture {
protected:
    SurgeryRecordChecks() {
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        // Surgery 7 is in state '0' with one linked order 70 at XMZT00 '1'. The test flips that
        // order to '2' to turn every check.
        exec("insert into SS_YW0000 (SSDH00, SSZT00) values (7, '0')");
        exec("insert into SS_SSYJD0 (SSDH00, YJDJH0, SSMZBZ) values (7, 70, '0')");
        exec("insert into YJ_YW0000 (YJDJH0, ZLXMID, XMZT00) values (70, 1, '1')");
    }
    ~SurgeryRecordChecks() override { Module().dataModule.reset(); }
};

TEST_F(SurgeryRecordChecks, ChecksAnswerTheDatabasesVerdictOnChargedOrders) {
    EXPECT_EQ(ChargedItemsMessage(7), QString());
    EXPECT_EQ(CancelBlockMessage(7), QString());
    // FeeFlag follows the order: "0" while it is uncharged and "2" once XMZT00 is '2'. At that
    // point both messages also become non-empty.
    EXPECT_EQ(FeeFlag(7, 0), QStringLiteral("0"));

    exec("update YJ_YW0000 set XMZT00='2' where YJDJH0=70");
    EXPECT_FALSE(ChargedItemsMessage(7).isEmpty());
    EXPECT_FALSE(CancelBlockMessage(7).isEmpty());
    EXPECT_EQ(FeeFlag(7, 0), QStringLiteral("2"));
}

TEST_F(SurgeryRecordChecks, SurgeryNumbersComeFromTheSequence) {
    // Only consecutiveness is checked, not the starting value.
    const qint64 first = NextSurgeryNumber();
    EXPECT_EQ(NextSurgeryNumber(), first + 1);
}

}  // namespace
