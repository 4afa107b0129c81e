/*
 * Tests NewSubOrder, NewOrderFromChargePairs and ParseChargePairs on surgery 1. A sub-order text
 * is a comma-separated list of item=count pairs. When a master order exists, its pairs become
 * further lines of that order. Without one, the chargeItemOrders setting decides between a refusal
 * and a new order under the common treatment item. Every refusal must leave the three written
 * tables at their earlier row counts.
 */
#include "FeePricingFixture.h"

#include "module/charging/Ssfyhj/FeeOrderWriting.h"

namespace {

// Sub-orders and orders by charge item on surgery 1, whose first order
// (when a test makes one) is its master order.
class FeeSubOrder : public FeePricingFixture {
protected:
    qint64 masterOrder() {
        TreatmentOrderRequest request;
        request.surgery = inpatientSurgery();
        request.entry = entry();
        request.treatmentItems = {9002};
        const NewOrderResult result = NewOrderFromTreatmentItems(request, session(), {});
        EXPECT_TRUE(result.outcome.ok) << result.outcome.error.toStdString();
        return result.order;
    }
    static SubOrderRequest subOrder(const char* pairs, qint64 focusedReversal = 0) {
        return {inpatientSurgery(), entry(), focusedReversal, QString::fromUtf8(pairs)};
    }
    // Turns on orders by charge item, with 9100 as the common item that such orders are made
    // under.
    static FeeSettings chargeItemOrders() {
        FeeSettings settings;
        settings.chargeItemOrders = true;
        settings.commonTreatmentItem = 9100;
        return settings;
    }
};

TEST_F(FeeSubOrder, ThePairsBecomeLinesOfTheMasterOrder) {
    const qint64 master = masterOrder();
    const NewOrderResult result = NewSubOrder(subOrder("3=2, 1=1.5"), session(), {});
    ASSERT_TRUE(result.outcome.ok) << result.outcome.error.toStdString() << result.outcome.detail.toStdString();
    EXPECT_EQ(result.order, master);
    // The new pairs follow the master's own line in the order written: item 3 with count 2, then
    // item 1 with count 1.5, each with coefficient 1.
    EXPECT_EQ(linesOf(master), (QStringList{"2x1x1", "3x2x1", "1x1.5x1"}));
    // The cost-control request names the master order, not a new one.
    EXPECT_EQ(costControl.fake().requests.back().order, master);
}

TEST_F(FeeSubOrder, WithoutOrdersTheSettingDecidesBetweenARefusalAndAnOrderByChargeItem) {
    const NewOrderResult refused = NewSubOrder(subOrder("3=2"), session(), {});
    EXPECT_EQ(refused.outcome.error, QStringLiteral("系统限制没有医技主单不允许进行收费项目开单，操作终止"));
    // The refusal writes nothing to orders, lines or links.
    EXPECT_EQ(writtenRows(), (std::vector<int>{0, 0, 0}));

    const NewOrderResult made = NewSubOrder(subOrder("3=2"), session(), chargeItemOrders());
    ASSERT_TRUE(made.outcome.ok) << made.outcome.error.toStdString() << made.outcome.detail.toStdString();
    EXPECT_EQ(text("select ZLXMID from YJ_YW0000 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(std::int64_t(made.order))}}),
              "9100");
    EXPECT_EQ(linesOf(made.order), (QStringList{"3x2x1"}));
    // The order made by charge item is also linked to surgery 1.
    EXPECT_EQ(count("SS_SSYJD0", "SSDH00=1"), 1);
}

TEST_F(FeeSubOrder, RefusedSubOrdersAndOrdersByChargeItemWriteNothing) {
    const qint64 master = masterOrder();
    const std::vector<int> before = writtenRows();
    FeeSettings withoutCommonItem = chargeItemOrders();
    withoutCommonItem.commonTreatmentItem = -1;
    const struct {
        const char* name;
        std::function<NewOrderResult()> step;
        const char* error;
    } cases[] = {
        {"the focused order is reversed", [&] { return NewSubOrder(subOrder("3=2", 99), session(), {}); },
         "本医技单已经被冲销，不能再新增子单"},
        {"a malformed pair", [&] { return NewSubOrder(subOrder("3=x"), session(), {}); }, "收费单格式错误：3=x"},
        {"an unknown charge item rolls back the lines before it",
         [&] { return NewSubOrder(subOrder("3=2,77=1"), session(), {}); }, "定价时发生出错!"},
        {"no common item for orders by charge item",
         [&] {
             return NewOrderFromChargePairs({inpatientSurgery(), entry(), QStringLiteral("3=1")}, session(),
                                            withoutCommonItem);
         },
         "未配置附加公用项目ID, 不能按收费项目开单！"},
    };
    // Each case runs after the master order exists. For the unknown item, pair 3=2 comes before
    // 77, so an unchanged count shows that earlier line was rolled back.
    for (const auto& c : cases) {
        const NewOrderResult result = c.step();
        EXPECT_FALSE(result.outcome.ok) << c.name;
        EXPECT_EQ(result.outcome.error, QString::fromUtf8(c.error)) << c.name;
        EXPECT_EQ(writtenRows(), before) << c.name;
    }
    // The master order reversed meanwhile: nothing left to take sub-orders.
    exec("update YJ_YW0000 set XMZT00='6' where YJDJH0=:YJDJH0", {{"YJDJH0", Value(std::int64_t(master))}});
    db->commit();
    EXPECT_EQ(NewSubOrder(subOrder("3=2"), session(), {}).outcome.error, QStringLiteral("主单不存在，请先增加主单"));
    EXPECT_EQ(writtenRows(), before);
}

TEST_F(FeeSubOrder, ChargePairsAreReadStrictly) {
    // Spaces around the numbers and a trailing comma are accepted, and an empty text gives zero
    // pairs. A missing count, a zero count, a non-numeric or negative item, and a second = are all
    // refused.
    const struct {
        const char* text;
        bool ok;
        int pairs;
    } cases[] = {{"3=2,1=0.5", true, 2}, {" 3 = 2 ,", true, 1}, {"", true, 0},       {"3", false, 0},
                 {"3=0", false, 0},      {"a=1", false, 0},     {"3=1=2", false, 0}, {"-3=1", false, 0}};
    for (const auto& c : cases) {
        QList<ChargePair> pairs;
        // pairs is checked only on success; on failure its contents are not asserted.
        EXPECT_EQ(ParseChargePairs(QString::fromUtf8(c.text), pairs), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(pairs.size(), c.pairs) << c.text;
        }
    }
}

}  // namespace
