/*
 * Drives the fee charging steps end to end against the pricing fixture's database and its faked
 * interfaces. Orders are made with NewOrderFromTreatmentItems and read back through the order
 * grid's view into FeeOrderRow values. They are then charged, refunded, withdrawn, executed or
 * line-refunded. Each step that asks the user consumes one answer queued beforehand with answer(),
 * and the dialog texts are checked afterwards in the order they were shown. Refusals are checked
 * for their message and for leaving order state, inpatient costs and charge documents as they
 * were. The prepaid top-up arithmetic is checked on its own in plain cents.
 */
#include "FeePricingFixture.h"

#include "module/charging/Ssfyhj/FeeCharging.h"
#include "module/charging/Ssfyhj/FeeOrderWriting.h"
#include "tests/support/LoopbackSoapServer.h"

namespace {

// The shortage is the self-paid amount minus what the balance leaves free beside the pending
// amount, and the top-up is the lesser of that shortage and the pending amount. Example, the last
// case: a 50 balance less 300 pending leaves -250 free, so 100 self-paid is short by 350 and the
// top-up is min(300, 350) = 300. In "short with nothing pending" a 4000 shortage meets 0 pending,
// so nothing is topped up.
TEST(FeePrepaidTopUp, TheCardIsToppedUpByTheSmallerOfItsPendingAmountAndTheShortage) {
    const struct {
        const char* name;
        std::int64_t selfPay, balance, pending, topUp;
    } cases[] = {
        {"enough beside the pending amount", 5000, 9000, 4000, 0},
        {"exactly enough", 5000, 9000, 4000, 0},
        {"short by a cent", 5001, 9000, 4000, 1},
        {"short by more than is pending", 9000, 5000, 2000, 2000},
        {"short with nothing pending", 9000, 5000, 0, 0},
        {"0.1 + 0.2 in cents", 30, 10, 0, 0},
        {"a balance below the pending amount", 100, 50, 300, 300},
    };
    // Each case's name is streamed into the failure message so a failing row can be told apart
    // from the others.
    for (const auto& c : cases)
        EXPECT_EQ(PrepaidTopUpCents(c.selfPay, PrepaidCard{QStringLiteral("C1"), c.balance, c.pending}), c.topUp)
            << c.name;
}

// Binds line refund requests to order 701 and the fixture's session, so the cases below vary only
// the lines.
class FeeLineRefund : public FeePricingFixture {
protected:
    writing::Outcome request(const QList<LineRefund>& lines) { return RequestLineRefund(701, lines, session()); }
};

// Going by the case names, the LineRefund values read as id, name, original quantity, already
// returned and requested now. In the first case 3 requested plus 3 returned exceeds 5. A quantity
// of -1 is the negative order. A request of 0 counts as no entry.
TEST_F(FeeLineRefund, EntriesAreCheckedBeforeAnythingIsAskedOrWritten) {
    const LineRefund fiveWithThreeBack{11, QStringLiteral("缝合包"), 5, 3, 3};
    const LineRefund negative{12, QStringLiteral("手术费"), -1, 0, 1};
    const struct {
        const char* name;
        QList<LineRefund> lines;
        const char* error;
    } cases[] = {
        {"more than is left", {fiveWithThreeBack}, "缝合包 本次申退数量+已退数量 不能超过 原数量,请重新录入!"},
        {"a negative line", {negative}, "不允许对负单申请退费！"},
        {"no entry", {LineRefund{11, QStringLiteral("缝合包"), 5, 3, 0}}, "请在”申退数“一列中输入\"申退数量\""},
    };
    for (const auto& c : cases) EXPECT_EQ(request(c.lines).error, QString::fromUtf8(c.error)) << c.name;
    // No dialog was shown for any case, so each of these checks runs before the question put to
    // the user.
    EXPECT_TRUE(dialogs.shown().empty());
}

}  // namespace

namespace {

// Orders of surgery 1 (inpatient, 500.00 deposited) and surgery 2
// (outpatient, 300.00 on the account) charged and refunded.
class FeeChargingFlow : public FeePricingFixture {
protected:
    // Sets up both accounts and commits them, so a rollback by a refused step returns to this
    // state instead of discarding the setup.
    FeeChargingFlow() {
        // FYZE00 is the figure inpatientCosts() reads, so it starts at zero and charges can be
        // compared with exact totals.
        exec("update ZY_BRXXB0 set YJJZE0=500, FYZE00=0 where ZYID00=8001");
        // Patient 5002's account starts at 300 with YBSBK0 '0'; the card tests below switch that
        // flag to '1'.
        exec("insert into SF_BRZHXX (BRID00, YBSBK0, ZHYE00, DJJE00) values (5002, '0', 300, 0)");
        db->commit();
    }

    // Makes a one-item order with the given coefficient and no extra checks. A failure is recorded
    // with its error and detail without stopping the test, and the order id the step reported is
    // returned.
    qint64 newOrder(const PricingSurgery& surgery, qint64 item, double coefficient = 1) {
        TreatmentOrderRequest request;
        request.surgery = surgery;
        request.entry = entry(coefficient);
        request.treatmentItems = {item};
        const NewOrderResult result = NewOrderFromTreatmentItems(request, session(), {});
        EXPECT_TRUE(result.outcome.ok) << result.outcome.error.toStdString() << result.outcome.detail.toStdString();
        return result.order;
    }
    // The order as the order grid shows it.
    FeeOrderRow row(qint64 order) {
        // Reads the order back through VW_YJ_YW0000, so each step receives the state, reversal and
        // charge document as the grid would hand them over, not values kept in the test.
        platform::db::Query query(*db);
        query.setSql(std::string_view("select * from VW_YJ_YW0000 where YJDJH0=:YJDJH0"));
        query.setParam("YJDJH0", Value(std::int64_t(order)));
        query.open();
        FeeOrderRow row;
        row.order = order;
        row.state = query.asString("XMZT00");
        row.stateText = query.asString("ZT0000");
        row.treatmentItem = query.asInt("ZLXMID");
        row.itemCategory = query.asString("LBBH00");
        row.executingDepartment = query.asInt("YJKSBH");
        row.quantity = query.asDouble("SL0000");
        row.executed = query.asDouble("ZXSL00");
        row.returned = query.asDouble("CXSL00");
        row.reversal = query.asInt("CXDJH0");
        row.chargeDocument = query.asInt("SFDJH0");
        return row;
    }
    // Rebuilds every order's row from the database just before charging, so states written by
    // earlier steps are picked up. It also queues a yes for the confirmation, which is why tests
    // that need a refusal call ChargeAndExecute directly.
    ChargeResult charge(const PricingSurgery& surgery, QList<qint64> orders, const FeeSettings& settings = {},
                        std::optional<PrepaidCard> card = {}) {
        ChargeRequest request{surgery, {}, card};
        for (qint64 order : orders) request.orders << row(order);
        answer(true);
        return ChargeAndExecute(request, session(), settings);
    }
    std::string stateText(qint64 order) { return row(order).stateText.toStdString(); }
    double inpatientCosts() { return scalar("select FYZE00 from ZY_BRXXB0 where ZYID00=8001").asDouble(); }
    // Returns "count/sum" of JE0000 over the table. nvl turns an empty table's null sum into 0, so
    // an empty table reads "0/0" and a single 160.00 document reads "1/160".
    std::string documents(const char* table) {
        return text(std::string("select count(*)||'/'||nvl(sum(JE0000),0) from ") + table);
    }
};

// Item 9001 prices at 100.00 plus 2 x 30.00 = 160.00, which shows both as the inpatient costs and
// as the one charge document. Confirming the refund writes a second document that cancels the
// first, so the table reads "2/0" and the costs fall back to 0.
TEST_F(FeeChargingFlow, AnOrderIsChargedRefundRequestedWithdrawnRequestedAgainAndConfirmed) {
    const qint64 order = newOrder(inpatientSurgery(), 9001);  // 100.00 + 2 x 30.00
    const ChargeResult charged = charge(inpatientSurgery(), {order});
    ASSERT_TRUE(charged.outcome.ok) << charged.outcome.error.toStdString() << charged.outcome.detail.toStdString();
    EXPECT_EQ(charged.outcome.message, QStringLiteral("执行成功！"));
    EXPECT_EQ(dialogs.shownTexts().value(0), QStringLiteral("您确定要执行选定项目吗？"));
    EXPECT_EQ(row(order).state, QStringLiteral("3"));
    EXPECT_EQ(inpatientCosts(), 160.0);
    EXPECT_EQ(documents("ZY_BRJFB0"), "1/160");

    // Requesting and withdrawing a refund each ask the user, so a yes is queued before each.
    // ConfirmRefund asks nothing, which is why the final list holds four texts and none comes from
    // the confirmation.
    answer(true);
    const writing::Outcome requested = RequestRefund({row(order)}, session());
    ASSERT_TRUE(requested.ok) << requested.error.toStdString();
    EXPECT_EQ(requested.message, QStringLiteral("退费申请成功！"));
    EXPECT_EQ(stateText(order), "申请退费");

    answer(true);
    const writing::Outcome withdrawn = WithdrawRefund({row(order)}, session());
    ASSERT_TRUE(withdrawn.ok) << withdrawn.error.toStdString();
    EXPECT_EQ(withdrawn.message, QStringLiteral("退费撤销成功！"));
    EXPECT_NE(stateText(order), "申请退费");

    answer(true);
    ASSERT_TRUE(RequestRefund({row(order)}, session()).ok);
    const ChargeResult confirmed = ConfirmRefund({inpatientSurgery(), {row(order)}, {}}, session(), {});
    ASSERT_TRUE(confirmed.outcome.ok) << confirmed.outcome.error.toStdString()
                                      << confirmed.outcome.detail.toStdString();
    EXPECT_EQ(confirmed.outcome.message, QStringLiteral("退费确认成功！"));
    // The confirmation writes exactly one reversal order whose CXDJH0 points back to the charged
    // order.
    EXPECT_EQ(text("select count(*) from YJ_YW0000 where CXDJH0=:YJDJH0", {{"YJDJH0", Value(std::int64_t(order))}}),
              "1");
    EXPECT_EQ(inpatientCosts(), 0.0);
    EXPECT_EQ(documents("ZY_BRJFB0"), "2/0");
    EXPECT_EQ(dialogs.shownTexts(), (QStringList{"您确定要执行选定项目吗？", "您确定要退选定项目吗？",
                                                 "您确定要撤销选定项目吗？", "您确定要退选定项目吗？"}));
}

// One uncharged order in state "1" is used for every step. Confirming or withdrawing a refund
// needs a pending refund request, and requesting a refund needs a charge.
TEST_F(FeeChargingFlow, StepsOnOrdersInTheWrongStateSayWhyAndChangeNothing) {
    const qint64 order = newOrder(inpatientSurgery(), 9001);
    EXPECT_EQ(ConfirmRefund({inpatientSurgery(), {row(order)}, {}}, session(), {}).outcome.error,
              QStringLiteral("所选项目没有退费申请！"));
    answer(true);
    EXPECT_EQ(WithdrawRefund({row(order)}, session()).error, QStringLiteral("所选项目没有退费申请！"));
    // An uncharged order has nothing to refund: the procedure says so.
    answer(true);
    EXPECT_FALSE(RequestRefund({row(order)}, session()).ok);
    // Declining the question writes nothing.
    answer(false);
    EXPECT_FALSE(ChargeAndExecute({inpatientSurgery(), {row(order)}, {}}, session(), {}).outcome.ok);
    EXPECT_EQ(row(order).state, QStringLiteral("1"));
    EXPECT_EQ(inpatientCosts(), 0.0);
    EXPECT_EQ(documents("ZY_BRJFB0"), "0/0");
}

TEST_F(FeeChargingFlow, ALineRefundOfTwoOnALineOfFiveWithThreeReturnedPassesAndThreeDoesNot) {
    // Coefficient 5 gives the line a count of 5. Setting CXSL00 to 3 below marks three of them as
    // returned. A further 3 makes 6 over 5 and is refused before any question is asked, while 2
    // makes exactly 5 and passes.
    const qint64 order = newOrder(inpatientSurgery(), 9002, 5);
    ASSERT_TRUE(charge(inpatientSurgery(), {order}).outcome.ok);
    const qint64 line =
        scalar("select ID0000 from YJ_YWJJ00 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(std::int64_t(order))}}).asInt();
    exec("update YJ_YWJJ00 set CXSL00=3 where ID0000=:ID0000", {{"ID0000", Value(std::int64_t(line))}});
    db->commit();

    const writing::Outcome refused = RequestLineRefund(order, {{line, QStringLiteral("麻醉费"), 5, 3, 3}}, session());
    EXPECT_EQ(refused.error, QStringLiteral("麻醉费 本次申退数量+已退数量 不能超过 原数量,请重新录入!"));

    answer(true);
    const writing::Outcome accepted = RequestLineRefund(order, {{line, QStringLiteral("麻醉费"), 5, 3, 2}}, session());
    ASSERT_TRUE(accepted.ok) << accepted.error.toStdString() << accepted.detail.toStdString();
    EXPECT_EQ(accepted.message, QStringLiteral("退费申请成功！"));
    // Index 1 because index 0 holds the charge confirmation; the line refund question names the
    // item and the quantity requested.
    EXPECT_EQ(dialogs.shownTexts().value(1), QStringLiteral("麻醉费,申退数量:2"));
}

TEST_F(FeeChargingFlow, AnOutpatientsPrepaidCardIsToppedUpByTheShortageBeforeCharging) {
    const qint64 order = newOrder(outpatientSurgery(), 9002);  // 50.50, 10.10 self-paid
    ScopedLink<PrepaidPlatform, FakePrepaidPlatform> platform;
    platform.fake().answer.result = QStringLiteral("0,5.10,4.90");
    // A 15.00 balance less 10.00 pending leaves 5.00 free. The 10.10 self-paid share is therefore
    // short by 5.10, which is below the 10.00 pending, so 510 cents are topped up. The
    // pendingCents of 490 matches the 4.90 in the fake's answer.
    const PrepaidCard card{QStringLiteral("C5002"), 1500, 1000};  // 5.00 free beside 10.00 pending
    const ChargeResult charged = charge(outpatientSurgery(), {order}, {}, card);
    ASSERT_TRUE(charged.outcome.ok) << charged.outcome.error.toStdString() << charged.outcome.detail.toStdString();
    ASSERT_EQ(platform.fake().requests.size(), 1u);
    EXPECT_STREQ(platform.fake().requests[0].first, "topup");
    EXPECT_EQ(platform.fake().requests[0].second.amountCents, 510);
    EXPECT_EQ(platform.fake().requests[0].second.patient, 5002);
    EXPECT_EQ(charged.pendingCents, std::optional<platform::db::Cents>(490));

    // A platform error stops the charge.
    const qint64 second = newOrder(outpatientSurgery(), 9002);
    // With an error text in the platform's answer, the charge stops with that text as its error,
    // and the second order stays uncharged at "1".
    platform.fake().answer = {true, QStringLiteral("平台维护中"), {}};
    const ChargeResult refused = charge(outpatientSurgery(), {second}, {}, card);
    EXPECT_EQ(refused.outcome.error, QStringLiteral("平台维护中"));
    EXPECT_EQ(row(second).state, QStringLiteral("1"));
}

// quickCharge plus the loopback address send the charge to the SOAP fee service. A ResponseStatus
// of 0 makes its ResponseDescription the error and rolls the whole charge back: state "1", no
// costs and no document, after exactly one request.
TEST_F(FeeChargingFlow, AFeeServiceThatDoesNotAcceptRollsTheChargeBackAndSaysWhy) {
    test_support::LoopbackSoapServer service;
    FeeSettings settings;
    settings.quickCharge = true;
    settings.feeServiceAddress = service.url().toString();
    const qint64 order = newOrder(inpatientSurgery(), 9001);

    service.answerResult(QStringLiteral("<Response><ResponseStatus>0</ResponseStatus>"
                                        "<ResponseDescription>费用已结算</ResponseDescription></Response>"));
    const ChargeResult refused = charge(inpatientSurgery(), {order}, settings);
    EXPECT_EQ(refused.outcome.error, QStringLiteral("费用已结算"));
    EXPECT_EQ(row(order).state, QStringLiteral("1"));
    EXPECT_EQ(inpatientCosts(), 0.0);
    EXPECT_EQ(documents("ZY_BRJFB0"), "0/0");
    ASSERT_EQ(service.requests.size(), 1u);

    // Whitespace around the status still counts as 1. The same order can be charged again because
    // the refused attempt left it uncharged.
    service.answerResult(QStringLiteral("<Response> <ResponseStatus> 1 </ResponseStatus></Response>"));
    const ChargeResult accepted = charge(inpatientSurgery(), {order}, settings);
    ASSERT_TRUE(accepted.outcome.ok) << accepted.outcome.error.toStdString();
    EXPECT_EQ(inpatientCosts(), 160.0);
}

TEST_F(FeeChargingFlow, ConsumablesTheInterfaceRefusesRollTheChargeBack) {
    const qint64 order = newOrder(inpatientSurgery(), 9001);
    // Links 55 through NBID00 to the newest line in YJ_YWJJ00. With consumablesReported on, the
    // charge then reports 55 to the consumables interface, and the fake's refusal text becomes the
    // error while the charge is rolled back.
    exec("insert into SS_GZHCJK (NBID00, JJID00, CXBZ00) select 55, max(ID0000), 'Z' from YJ_YWJJ00");
    db->commit();
    ScopedLink<ConsumablesInterface, FakeConsumables> consumables;
    consumables.fake().answer = {false, QStringLiteral("高值耗材接口未响应")};
    FeeSettings settings;
    settings.consumablesReported = true;
    const ChargeResult refused = charge(inpatientSurgery(), {order}, settings);
    EXPECT_EQ(refused.outcome.error, QStringLiteral("高值耗材接口未响应"));
    ASSERT_EQ(consumables.fake().reports.size(), 1u);
    EXPECT_EQ(consumables.fake().reports[0].consumables, QList<qint64>{55});
    EXPECT_EQ(row(order).state, QStringLiteral("1"));
    EXPECT_EQ(inpatientCosts(), 0.0);
}

TEST_F(FeeChargingFlow, AnOutpatientsMedicalCardPaymentGoesBackToThePrepaidCardOrThroughTheHospital) {
    // With YBSBK0 '1' and card C5002 listed for patient 5002, where a confirmed refund goes
    // depends on whether a card is passed to ConfirmRefund.
    exec("update SF_BRZHXX set YBSBK0='1' where BRID00=5002");
    exec("insert into IC_YHXX00 (ICKH00, BRID00, ZT0000) values ('C5002', 5002, '1')");
    db->commit();
    const auto balance = [this] { return text("select ZHYE00 from SF_BRZHXX where BRID00=5002"); };
    // Each call makes a fresh 50.50 order, charges it from the account and requests its refund,
    // returning the order to confirm.
    const auto chargedAndRequested = [&] {
        const qint64 order = newOrder(outpatientSurgery(), 9002);  // 50.50
        EXPECT_TRUE(charge(outpatientSurgery(), {order}).outcome.ok);
        answer(true);
        EXPECT_TRUE(RequestRefund({row(order)}, session()).ok);
        return order;
    };

    // Without a card read the hospital gives the payment back to the account.
    const qint64 first = chargedAndRequested();
    EXPECT_EQ(balance(), "249.5");
    const ChargeResult throughHospital = ConfirmRefund({outpatientSurgery(), {row(first)}, {}}, session(), {});
    ASSERT_TRUE(throughHospital.outcome.ok)
        << throughHospital.outcome.error.toStdString() << throughHospital.outcome.detail.toStdString();
    // Without a card the 50.50 goes back to the account: 249.5 + 50.50 = 300. No pending amount is
    // reported.
    EXPECT_EQ(balance(), "300");
    EXPECT_FALSE(throughHospital.pendingCents);

    // With the patient's card read the platform takes it.
    const qint64 second = chargedAndRequested();
    ScopedLink<PrepaidPlatform, FakePrepaidPlatform> platform;
    platform.fake().answer.result = QStringLiteral("0,50.50,60.50");
    // With the card passed, the platform receives a refund of 5050 cents and the fake's answer
    // supplies pendingCents 6050. The account stays at 249.5 because the money went to the card.
    const ChargeResult toCard =
        ConfirmRefund({outpatientSurgery(), {row(second)}, PrepaidCard{QStringLiteral("C5002"), 0, 1000}}, session(),
                      {});
    ASSERT_TRUE(toCard.outcome.ok) << toCard.outcome.error.toStdString() << toCard.outcome.detail.toStdString();
    ASSERT_EQ(platform.fake().requests.size(), 1u);
    EXPECT_STREQ(platform.fake().requests[0].first, "refund");
    EXPECT_EQ(platform.fake().requests[0].second.amountCents, 5050);
    EXPECT_EQ(toCard.pendingCents, std::optional<platform::db::Cents>(6050));
    EXPECT_EQ(balance(), "249.5");

    // A platform error takes the confirmation back.
    const qint64 third = chargedAndRequested();
    // The error text undoes the confirmation, so the third order is still shown as a pending
    // refund request.
    platform.fake().answer = {true, QStringLiteral("卡已挂失"), {}};
    const ChargeResult refused =
        ConfirmRefund({outpatientSurgery(), {row(third)}, PrepaidCard{QStringLiteral("C5002"), 0, 1000}}, session(),
                      {});
    EXPECT_EQ(refused.outcome.error, QStringLiteral("卡已挂失"));
    EXPECT_EQ(stateText(third), "申请退费");
}

// What a confirmation gives back goes to the card, once: a line refunded
// first and the rest of the order after it add up to what was paid.
TEST_F(FeeChargingFlow, ALineRefundAndThenTheRestOfTheOrderGiveTheCardBackWhatWasPaidNoMore) {
    exec("update SF_BRZHXX set YBSBK0='1' where BRID00=5002");
    exec("insert into IC_YHXX00 (ICKH00, BRID00, ZT0000) values ('C5002', 5002, '1')");
    db->commit();
    // The order is 100.00 plus 60.00. The surgery fee line (SFXMID 1) is refunded first on its own
    // and the rest afterwards, so the card should get 10000 and then 6000 cents, together the
    // 16000 that were paid.
    const qint64 order = newOrder(outpatientSurgery(), 9001);  // 100.00 + 2 x 30.00
    ASSERT_TRUE(charge(outpatientSurgery(), {order}).outcome.ok);
    ScopedLink<PrepaidPlatform, FakePrepaidPlatform> platform;
    platform.fake().answer.result = QStringLiteral("0,0,0");
    const PrepaidCard card{QStringLiteral("C5002"), 0, 0};

    const qint64 surgeryFee = scalar("select ID0000 from YJ_YWJJ00 where YJDJH0=:YJDJH0 and SFXMID=1",
                                     {{"YJDJH0", Value(std::int64_t(order))}})
                                  .asInt();
    answer(true);
    ASSERT_TRUE(RequestLineRefund(order, {{surgeryFee, QStringLiteral("手术费"), 1, 0, 1}}, session()).ok);
    // A line refund request is a separate order whose CXDJH0 points to the charged order, and that
    // separate order is what gets confirmed.
    const qint64 lineRequest =
        scalar("select YJDJH0 from YJ_YW0000 where CXDJH0=:YJDJH0", {{"YJDJH0", Value(std::int64_t(order))}}).asInt();
    const ChargeResult line = ConfirmRefund({outpatientSurgery(), {row(lineRequest)}, card}, session(), {});
    ASSERT_TRUE(line.outcome.ok) << line.outcome.error.toStdString() << line.outcome.detail.toStdString();

    answer(true);
    ASSERT_TRUE(RequestRefund({row(order)}, session()).ok);
    const ChargeResult rest = ConfirmRefund({outpatientSurgery(), {row(order)}, card}, session(), {});
    ASSERT_TRUE(rest.outcome.ok) << rest.outcome.error.toStdString() << rest.outcome.detail.toStdString();

    std::vector<platform::db::Cents> refunded;
    for (const auto& [kind, request] : platform.fake().requests)
        if (std::string_view(kind) == "refund") refunded.push_back(request.amountCents);
    EXPECT_EQ(refunded, (std::vector<platform::db::Cents>{10000, 6000}));
    // No SF_DJZFFS row with a negative MSTZF0 and YKTHBZ '0' may remain after the card refunds.
    EXPECT_EQ(text("select count(*) from SF_DJZFFS where MSTZF0<0 and YKTHBZ='0'"), "0")
        << "what the card took back no longer waits for the hospital to give it again";
}

TEST_F(FeeChargingFlow, ItemExecutionExecutesChargedOrdersTogetherOrNone) {
    const qint64 first = newOrder(inpatientSurgery(), 9001);
    const qint64 second = newOrder(inpatientSurgery(), 9002);
    ASSERT_TRUE(charge(inpatientSurgery(), {first, second}).outcome.ok);
    // Charging two orders at once shows the multi-item question. Every order is then forced to
    // state "2", and the uncharged order is made after that update so it keeps its own state.
    EXPECT_EQ(dialogs.shownTexts().value(0), QStringLiteral("您确定要一次执行多个项目吗？"));
    exec("update YJ_YW0000 set XMZT00='2'");
    db->commit();
    const qint64 uncharged = newOrder(inpatientSurgery(), 9002);

    // Mixing an uncharged order into the batch makes the execution procedure fail, and the charged
    // order stays at "2". Two charged orders together both move to "3".
    const writing::Outcome refused = ExecuteItems({row(first), row(uncharged)}, session());
    EXPECT_EQ(refused.error, QStringLiteral("过程 SP_YJ_YW0000_XMBZX0 执行失败"));
    EXPECT_EQ(row(first).state, QStringLiteral("2"));

    const writing::Outcome executed = ExecuteItems({row(first), row(second)}, session());
    ASSERT_TRUE(executed.ok) << executed.error.toStdString() << executed.detail.toStdString();
    EXPECT_EQ(row(first).state + row(second).state, QStringLiteral("33"));
}

}  // namespace
