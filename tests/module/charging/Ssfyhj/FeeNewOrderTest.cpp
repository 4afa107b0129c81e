/*
 * Creates orders from treatment items, or directly from charge items, and checks what gets
 * written: the order's own fields, its lines, the surgery link and the cost control request.
 * treatment() fixes the entry coefficient at 2 and sets a body site and a purpose. priced() passes
 * settings and optional checks through to NewOrderFromTreatmentItems. Refusals and injected
 * database faults are checked against writtenRows, whose three counts must stay at zero when a
 * step fails.
 */
#include "FeePricingFixture.h"

#include "module/charging/Ssfyhj/FeeOrderWriting.h"

#include <functional>

namespace {

using writing::Check;

class FeeNewOrder : public FeePricingFixture {
protected:
    // A nonzero focusedOrder adds the items to that existing order instead of making a new one.
    static TreatmentOrderRequest treatment(QList<qint64> items, qint64 focusedOrder = 0) {
        TreatmentOrderRequest request;
        request.surgery = inpatientSurgery();
        request.entry = entry(2);
        request.focusedOrder = focusedOrder;
        request.treatmentItems = std::move(items);
        request.bodySite = QStringLiteral("右下腹");
        request.purpose = QStringLiteral("急诊手术");
        return request;
    }
    NewOrderResult priced(const TreatmentOrderRequest& request, const FeeSettings& settings = {},
                          const NewOrderChecks& checks = {}) {
        return NewOrderFromTreatmentItems(request, session(), settings, checks);
    }
};

TEST_F(FeeNewOrder, TwoTreatmentItemsMakeOneOrderOfTheFirstWithEveryMappedLineLinkedToTheSurgery) {
    const NewOrderResult result = priced(treatment({9001, 9002}));
    ASSERT_TRUE(result.outcome.ok) << result.outcome.error.toStdString() << result.outcome.detail.toStdString();
    ASSERT_NE(result.order, 0);
    const Params order = {{"YJDJH0", Value(std::int64_t(result.order))}};
    // The order takes only the first item, 9001, and its SL0000 reads 2, the coefficient passed to
    // entry().
    EXPECT_EQ(text("select ZLXMID||'/'||SL0000||'/'||KDKSBH||'/'||KDYS00||'/'||YJKSBH||'/'||BWMC00||'/'||BQZY00"
                   " from YJ_YW0000 where YJDJH0=:YJDJH0",
                   order),
              "9001/2/101/2001/301/右下腹/急诊手术");
    // Each mapped charge item once, counted as mapped, the coefficient as multiple.
    EXPECT_EQ(linesOf(result.order), (QStringList{"1x1x2", "2x1x2", "3x2x2"}));
    EXPECT_EQ(text("select SSDH00||'/'||SSMZBZ from SS_SSYJD0 where YJDJH0=:YJDJH0", order), "1/0");
    // Cost control is asked once, for the new order, with scene 3 and the inpatient's admission
    // number and patient.
    ASSERT_EQ(costControl.fake().requests.size(), 1u);
    const CostControlRequest& asked = costControl.fake().requests.front();
    EXPECT_EQ(asked.order, result.order);
    EXPECT_EQ(asked.scene, 3);
    EXPECT_EQ(asked.admissionNumber, QStringLiteral("Z001"));
    EXPECT_EQ(asked.patient, 5001);

    // With the order focused the next items go into it.
    const NewOrderResult more = priced(treatment({9002}, result.order));
    ASSERT_TRUE(more.outcome.ok) << more.outcome.error.toStdString();
    EXPECT_EQ(more.order, result.order);
    // The second call adds one line for item 9002 to the same order, so the counts move from 1, 3,
    // 1 to 1, 4, 1.
    EXPECT_EQ(writtenRows(), (std::vector<int>{1, 4, 1}));
}

TEST_F(FeeNewOrder, WithMaterialsTheChosenChargeItemsAreTheLinesOnce) {
    FeeSettings settings;
    settings.treatmentItemsWithMaterials = true;
    TreatmentOrderRequest request = treatment({9002});
    // With materials on, the chosen charge items become the lines, each counted once at
    // coefficient 2. Only item 9002 ends up on the order.
    request.chargeItems = {3, 1};
    const NewOrderResult result = priced(request, settings);
    ASSERT_TRUE(result.outcome.ok) << result.outcome.error.toStdString();
    EXPECT_EQ(linesOf(result.order), (QStringList{"1x1x2", "3x1x2"}));
    EXPECT_EQ(text("select ZLXMID from YJ_YW0000"), "9002");
}

TEST_F(FeeNewOrder, ARefusedNewOrderSaysWhyAndLeavesNothingWritten) {
    // Builds a check that refuses any order id with a warning carrying the given text.
    // NewOrderChecks takes two such checks: the first serves as the no-escort restriction and the
    // second as the registration category rule.
    const auto refuse = [](const char* message) {
        return [message](qint64) { return Check(Check::Warning, QString::fromUtf8(message)); };
    };
    const auto costControlSaysNo = [this] { costControl.fake().allows = false; };
    struct Case {
        const char* name;
        TreatmentOrderRequest request;
        bool withMaterials;
        NewOrderChecks checks;
        std::function<void()> setup;
        const char* error;
    };
    TreatmentOrderRequest materialsWithoutItem = treatment({0});
    materialsWithoutItem.chargeItems = {1};
    const Case cases[] = {
        {"an item without charge items",
         treatment({9100}),
         false,
         {},
         [] {},
         "该诊疗项目没对应的收费项目，请重新选择！"},
        {"materials without a treatment item for a new order",
         materialsWithoutItem,
         true,
         {},
         [] {},
         "所选项目不能单独申请,请重新选择项目"},
        {"the no-escort restriction", treatment({9001}), false, {refuse("限制项目"), {}}, [] {}, "限制项目"},
        {"the registration category",
         treatment({9001}),
         false,
         {{}, refuse("普通号 不允许新开 阑尾切除术!")},
         [] {},
         "普通号 不允许新开 阑尾切除术!"},
        {"a coefficient the procedure refuses",
         [] {
             TreatmentOrderRequest request = treatment({9001});
             request.entry.coefficient = 0;
             return request;
         }(),
         false,
         {},
         [] {},
         "出错!"},
        {"cost control says no", treatment({9001}), false, {}, costControlSaysNo, ""},
    };
    // Only the last case switches cost control off, so it cannot affect the earlier ones. Each
    // case must return order 0 and write no rows.
    for (const Case& c : cases) {
        c.setup();
        FeeSettings settings;
        settings.treatmentItemsWithMaterials = c.withMaterials;
        const NewOrderResult result = priced(c.request, settings, c.checks);
        EXPECT_FALSE(result.outcome.ok) << c.name;
        EXPECT_EQ(result.outcome.error, QString::fromUtf8(c.error)) << c.name;
        EXPECT_EQ(result.order, 0) << c.name;
        EXPECT_EQ(writtenRows(), (std::vector<int>{0, 0, 0})) << c.name;
    }
}

TEST_F(FeeNewOrder, AFaultAtAnyStatementOfANewOrderLeavesNoTrace) {
    // Fails statement 1, then statement 2 and so on until a run gets through, showing that a fault
    // at any statement rolls the whole new order back. The bound of 60 stops the loop if no run
    // ever succeeds.
    for (int statement = 1;; ++statement) {
        db->failStatementAfter(statement, "ORA-03113: end-of-file on communication channel");
        const NewOrderResult result = priced(treatment({9001, 9002}));
        if (result.outcome.ok) break;
        EXPECT_EQ(writtenRows(), (std::vector<int>{0, 0, 0})) << "fault at statement " << statement;
        ASSERT_LT(statement, 60) << "the order never got written";
    }
    // Clears the armed fault before the final count of one order, three lines and one link.
    db->failStatementAfter(0, {});
    EXPECT_EQ(writtenRows(), (std::vector<int>{1, 3, 1}));
}

TEST_F(FeeNewOrder, MaterialChargeItemsGoIntoTheFocusedOrderCountedByTheCoefficient) {
    EXPECT_EQ(ChargeItemNotice({1, 3}), QStringLiteral("请核对批号"));
    const NewOrderResult base = priced(treatment({9002}));
    ASSERT_TRUE(base.outcome.ok);
    // The entry coefficient of 3 becomes the new line's count, at coefficient 1, and the line
    // joins the focused order. Charge item 77 is then refused, and the counts stay at one order
    // with two lines.
    ChargeItemLinesRequest request{inpatientSurgery(), entry(3), base.order, {3}};
    const NewOrderResult into = NewLinesFromChargeItems(request, session(), {});
    ASSERT_TRUE(into.outcome.ok) << into.outcome.error.toStdString() << into.outcome.detail.toStdString();
    EXPECT_EQ(into.order, base.order);
    EXPECT_EQ(linesOf(base.order), (QStringList{"2x1x2", "3x3x1"}));

    request.chargeItems = {77};
    EXPECT_EQ(NewLinesFromChargeItems(request, session(), {}).outcome.error,
              QStringLiteral("该诊疗项目没对应的收费项目，请重新选择或者直接用下面收费项目开！"));
    EXPECT_EQ(writtenRows(), (std::vector<int>{1, 2, 1}));
}

TEST_F(FeeNewOrder, MaterialChargeItemsWithoutAFocusedOrderMakeAnOrderOfTheirOwn) {
    const ChargeItemLinesRequest request{inpatientSurgery(), entry(2), 0, {3}};
    const NewOrderResult made = NewLinesFromChargeItems(request, session(), {});
    ASSERT_TRUE(made.outcome.ok) << made.outcome.error.toStdString() << made.outcome.detail.toStdString();
    // Without a focused order the line gets an order of its own whose ZLXMID is 0. Its count is 2,
    // taken from entry(2).
    EXPECT_EQ(text("select ZLXMID from YJ_YW0000 where YJDJH0=" + std::to_string(made.order)), "0");
    EXPECT_EQ(linesOf(made.order), (QStringList{"3x2x1"}));
    EXPECT_EQ(writtenRows(), (std::vector<int>{1, 1, 1}));
}

TEST_F(FeeNewOrder, WithoutChecksOfItsOwnTheStepRunsTheRegistrationCategoryRule) {
    // Registrations of category 2 may order item 9002 only.
    exec("insert into BM_GHLBB0 (LBBH00, LBMC00) values (2, '特需')");
    exec("update SF_BRXXB0 set GHLB00=2 where GHID00=7001");
    exec("insert into BM_TYZD00 (ZDMC00, BH0000, MC0000) values ('特定挂号类别项目', '2', '9002')");
    db->commit();
    // Against the outpatient surgery, item 9001 is refused with a message naming the category
    // inserted above, and nothing is written. Item 9002 then passes because it is listed for that
    // category.
    TreatmentOrderRequest request = treatment({9001});
    request.surgery = outpatientSurgery();
    const NewOrderResult refused = priced(request);
    EXPECT_EQ(refused.outcome.error, QStringLiteral("特需 不允许新开 阑尾切除术!"));
    EXPECT_EQ(writtenRows(), (std::vector<int>{0, 0, 0}));

    request.treatmentItems = {9002};
    EXPECT_TRUE(priced(request).outcome.ok);
}

}  // namespace
