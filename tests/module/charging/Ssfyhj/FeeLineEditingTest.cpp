/*
 * Edits the fee lines of one inpatient order and deletes lines and orders, using the fixture's
 * database, dialogs and cost control fake. The fixture makes the order from treatment item 9001
 * and keeps its line ids sorted, so edited() can address an existing line by index while added()
 * builds lines with no id. linesOf gives each line as charge item, count and coefficient joined by
 * x. The tests compare that list before and after a step to show a refused step rolled every row
 * back. row() builds grid rows from chosen states without reading the database.
 */
#include "FeePricingFixture.h"

#include "module/charging/Ssfyhj/FeeOrderWriting.h"

namespace {

// Order of surgery 1 for item 9001: line 1 (charge item 1) and line 2
// (charge item 3, twice), both with coefficient 1.
class FeeLineEditing : public FeePricingFixture {
protected:
    FeeLineEditing() {
        TreatmentOrderRequest request;
        request.surgery = inpatientSurgery();
        request.entry = entry();
        request.treatmentItems = {9001};
        const NewOrderResult result = NewOrderFromTreatmentItems(request, session(), {});
        EXPECT_TRUE(result.outcome.ok) << result.outcome.error.toStdString();
        order = result.order;
        platform::db::Query query(*db);
        query.setSql(std::string_view("select ID0000 from YJ_YWJJ00 order by ID0000"));
        query.open();
        // Ordered by ID0000, so index 0 is the first line written; edited() relies on that order
        // matching the class comment above.
        for (; !query.eof(); query.next()) lineIds << query.asInt("ID0000");
    }

    // Index 0 stands for the charge item 1 line and any other index for the charge item 3 line,
    // both priced 100. Count and coefficient are passed as text, the way the grid holds them, so
    // blank values can be tested.
    FeeLineEdit edited(int index, const char* count, const char* coefficient) const {
        FeeLineEdit line;
        line.line = lineIds.value(index);
        line.chargeItem = index == 0 ? 1 : 3;
        line.name = index == 0 ? QStringLiteral("手术费") : QStringLiteral("缝合包");
        line.price = QStringLiteral("100");
        line.count = QString::fromUtf8(count);
        line.coefficient = QString::fromUtf8(coefficient);
        return line;
    }
    static FeeLineEdit added(qint64 chargeItem, const char* count) {
        FeeLineEdit line;
        line.chargeItem = chargeItem;
        line.name = QStringLiteral("新增");
        line.price = QStringLiteral("1");
        line.count = QString::fromUtf8(count);
        line.coefficient = QStringLiteral("1");
        return line;
    }
    SaveLinesResult save(const QList<FeeLineEdit>& lines) {
        return SaveFeeLines(order, lines, inpatientSurgery(), session());
    }
    // Built from the given values rather than read back, so a test can hand in a state the
    // database no longer holds.
    FeeOrderRow row(const char* state) const {
        FeeOrderRow row;
        row.order = order;
        row.state = QString::fromUtf8(state);
        row.treatmentItem = 9001;
        row.quantity = 1;
        row.executingDepartment = 301;
        return row;
    }
    // Updates the state of every order in the table, which in the tests that use it is only the
    // fixture's order.
    void setState(const char* state) {
        exec("update YJ_YW0000 set XMZT00=:XMZT00", {{"XMZT00", Value(state)}});
        db->commit();
    }

    qint64 order = 0;
    QList<qint64> lineIds;
};

TEST_F(FeeLineEditing, SavingChangesNumberedRowsAddsTheOthersAndKeepsEachColumnWhereItWas) {
    FeeLineEdit unnamed = added(2, "1");
    unnamed.name = QStringLiteral(" ");
    // The added line whose name is a single blank is dropped. That leaves three lines: charge item
    // 1 with count 3, charge item 3 with count 2 at coefficient 1.5, and the added charge item 2
    // with count 4.
    const SaveLinesResult result = save({edited(0, "3", "1"), edited(1, "2", "1.5"), unnamed, added(2, "4")});
    ASSERT_TRUE(result.outcome.ok) << result.outcome.error.toStdString() << result.outcome.detail.toStdString();
    EXPECT_EQ(result.outcome.message, QStringLiteral("保存成功！"));
    EXPECT_EQ(linesOf(order), (QStringList{"1x3x1", "3x2x1.5", "2x4x1"}));
    // Saving again without edits changes nothing.
    ASSERT_TRUE(save({edited(0, "3", "1"), edited(1, "2", "1.5")}).outcome.ok);
    EXPECT_EQ(linesOf(order), (QStringList{"1x3x1", "3x2x1.5", "2x4x1"}));
}

TEST_F(FeeLineEditing, ARefusedSaveNamesTheFieldOrRollsEveryRowBack) {
    const QStringList before = linesOf(order);
    FeeLineEdit withoutPrice = added(2, "1");
    withoutPrice.price.clear();
    FeeLineEdit withoutCoefficient = added(2, "1");
    withoutCoefficient.coefficient = QStringLiteral(" ");
    FeeLineEdit unpacked = added(2, "1");
    unpacked.packageRequired = true;
    // Each setup runs before its case and is not undone inside the loop, so this one is placed
    // last; cost control is allowed again after the loop.
    const auto allowNothing = [this] { costControl.fake().allows = false; };
    const struct {
        const char* name;
        QList<FeeLineEdit> lines;
        std::function<void()> setup;
        const char* error;
        int row;
        const char* column;
    } cases[] = {
        {"no price", {edited(0, "3", "1"), withoutPrice}, [] {}, "单价不能为空！", 1, "JJJE00"},
        {"no coefficient", {withoutCoefficient}, [] {}, "系数不能为空！", 0, "SFXS00"},
        {"no package",
         {edited(0, "3", "1"), edited(1, "1", "1"), unpacked},
         [] {},
         "请选择“打包”的医保耗材！",
         2,
         "HCDBMC"},
        {"a line the procedure refuses after a changed one",
         {edited(0, "3", "1"), added(77, "1")},
         [] {},
         "定价时发生出错!",
         -1,
         ""},
        {"cost control says no", {edited(0, "3", "1")}, allowNothing, "", -1, ""},
    };
    // row and column name the grid cell of the faulty field, or -1 and empty when no field is at
    // fault. In every case the order's lines must equal those read before.
    for (const auto& c : cases) {
        c.setup();
        const SaveLinesResult result = save(c.lines);
        EXPECT_FALSE(result.outcome.ok) << c.name;
        EXPECT_EQ(result.outcome.error, QString::fromUtf8(c.error)) << c.name;
        EXPECT_EQ(result.row, c.row) << c.name;
        EXPECT_EQ(result.column, QString::fromUtf8(c.column)) << c.name;
        EXPECT_EQ(linesOf(order), before) << c.name;
    }
    // A database error is shown as the save's failure with the server's text.
    costControl.fake().allows = true;
    // Makes a statement fail with an Oracle error text. The save reports that text in its detail
    // under a generic error and again leaves the lines unchanged.
    db->failStatementAfter(1, "ORA-00060: deadlock detected");
    const SaveLinesResult failed = save({edited(0, "3", "1")});
    EXPECT_EQ(failed.outcome.error, QStringLiteral("保存出错!"));
    EXPECT_TRUE(failed.outcome.detail.contains(QStringLiteral("ORA-00060"))) << failed.outcome.detail.toStdString();
    EXPECT_EQ(linesOf(order), before);
}

TEST_F(FeeLineEditing, DeletingLinesAsksFirstAndKeepsTheOrderedItemsOwnLinesWhenTheSettingSaysSo) {
    FeeSettings keepMapped;
    keepMapped.mappedLinesDeletable = false;
    const FeeLineKey first{lineIds.value(0), 1};
    const FeeLineKey second{lineIds.value(1), 3};
    // With mappedLinesDeletable off, the line of a charge item mapped from the ordered treatment
    // item is refused before any question is asked.
    EXPECT_EQ(DeleteFeeLines(order, {first}, keepMapped).error,
              QStringLiteral("为所开诊疗项目的收费项目，不允许删除！"));
    EXPECT_TRUE(dialogs.shown().empty());

    answer(false);
    // Several lines ask a single multi-item question, and declining it keeps both lines.
    EXPECT_FALSE(DeleteFeeLines(order, {first, second}, {}).ok);
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("您确定要一次删除多个项目吗？")});
    EXPECT_EQ(linesOf(order).size(), 2);

    answer(true);
    const writing::Outcome deleted = DeleteFeeLines(order, {second}, {});
    ASSERT_TRUE(deleted.ok) << deleted.error.toStdString();
    EXPECT_EQ(dialogs.shownTexts().value(1), QStringLiteral("您确定要删除选定项目吗？"));
    EXPECT_EQ(linesOf(order), QStringList{"1x1x1"});
    // Removing charge item 3's line leaves the order total at the 100.00 of charge item 1.
    EXPECT_EQ(scalar("select ZJE000 from YJ_YW0000").asDouble(), 100.0);

    // Charged meanwhile: the line stays.
    setState("3");
    answer(true);
    EXPECT_FALSE(DeleteFeeLines(order, {first}, {}).ok);
    EXPECT_EQ(linesOf(order), QStringList{"1x1x1"});
}

TEST_F(FeeLineEditing, DeletingOrdersRemovesTheOrderItsLinesAndItsLinkOrNothing) {
    answer(true);
    const writing::Outcome deleted = DeleteUnchargedOrders({row("1")}, inpatientSurgery(), session());
    ASSERT_TRUE(deleted.ok) << deleted.error.toStdString() << deleted.detail.toStdString();
    // The three counts cover the order, its lines and its surgery link, and all must be back at
    // zero.
    EXPECT_EQ(writtenRows(), (std::vector<int>{0, 0, 0}));
}

TEST_F(FeeLineEditing, ARefusedOrderDeletionKeepsEveryOrder) {
    TreatmentOrderRequest request;
    request.surgery = inpatientSurgery();
    request.entry = entry();
    request.treatmentItems = {9002};
    const qint64 charged = NewOrderFromTreatmentItems(request, session(), {}).order;
    exec("update YJ_YW0000 set XMZT00='3' where YJDJH0=:YJDJH0", {{"YJDJH0", Value(std::int64_t(charged))}});
    db->commit();
    FeeOrderRow chargedRow = row("3");
    chargedRow.order = charged;
    const std::vector<int> before = writtenRows();
    answer(true);
    // A single charged order in the selection fails the whole deletion with a generic error, so
    // the uncharged order is kept as well.
    const writing::Outcome refused = DeleteUnchargedOrders({row("1"), chargedRow}, inpatientSurgery(), session());
    EXPECT_EQ(refused.error, QStringLiteral("出错!"));
    EXPECT_EQ(writtenRows(), before);
}

TEST_F(FeeLineEditing, TheSelfPayFlagChangesOnlyWhileTheOrderIsUncharged) {
    const struct {
        const char* state;
        bool changed;
    } cases[] = {{"0", true}, {"1", true}, {"2", false}, {"3", false}};
    for (const auto& c : cases) {
        setState(c.state);
        exec("update YJ_YW0000 set SFZF00='0'");
        db->commit();
        const writing::Outcome outcome = SetSelfPay(row(c.state), QStringLiteral("1"));
        EXPECT_EQ(outcome.ok, c.changed) << c.state;
        EXPECT_EQ(text("select SFZF00 from YJ_YW0000"), c.changed ? "1" : "0") << c.state;
        if (!c.changed) {
            EXPECT_EQ(outcome.error, QStringLiteral("修改出错!")) << c.state;
            EXPECT_EQ(outcome.detail, QStringLiteral("项目已收费或已执行，不可修改自费标志！")) << c.state;
        }
    }
    // Charged by another workstation after the grid was read.
    setState("3");
    // The row still claims "1" while the database holds "3"; the refusal shows the check reads the
    // order's stored state.
    EXPECT_FALSE(SetSelfPay(row("1"), QStringLiteral("1")).ok);
    EXPECT_EQ(text("select SFZF00 from YJ_YW0000"), "0");
}

}  // namespace
