/*
 * Checks the charging procedure SP_YJ_YWZX00 through BillingFixture. The tests cover what a
 * successful charge writes for each kind of patient, an order already charged elsewhere, each
 * refusal and its message, and the separate execution procedure for charged orders. They also
 * check that a connection failure injected at any statement leaves all charging tables untouched.
 * Each test builds its orders with newOrder and reads effects back through balance, documents,
 * text and ledger.
 */
#include "BillingFixture.h"

#include <functional>

namespace routines_test {
namespace {

using ChargingTest = BillingFixture;

// 12.50 x 1 x 2 = 25.00 (2.50 self-paid) and 0.3333 x 3 x 1 = 0.9999, 1.00.
const std::vector<OrderLine> kTwoLines = {{1, 1, 2}, {2, 3, 1}};

// The same two-line order is charged for each patient kind. Only the card patient's document gets
// a card payment row; the other two expect max() over no rows to read as an empty string.
TEST_F(ChargingTest, ChargingMovesEachKindOfAccountByTheSumOfTheLines) {
    const struct {
        BillingPatient patient;
        const char* cardPayment;  // YKTID0:MSTZF0 of the document
    } cases[] = {{inpatient, ""}, {outpatient, ""}, {cardPatient, "C9:26"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patient.patient);
        // Each patient appears once, so documents() must show exactly this charge.
        const std::int64_t order = newOrder(c.patient, kTwoLines);
        const Cents before = balance(c.patient);
        charge(order);
        // 2600 cents: item 1 twice gives 25.00, three of item 2 give 1.00.
        EXPECT_EQ(balance(c.patient), before - 2600);
        EXPECT_EQ(documents(c.patient), "1:26.00");
        const Params key = {{"YJDJH0", Value(order)}};
        // After charging, the order reads XMZT00 3, executed quantity 1, department 40 and total
        // 26.
        EXPECT_EQ(text("select XMZT00||'|'||ZXSL00||'|'||YJKSBH||'|'||ZJE000 from YJ_YW0000 where YJDJH0=:YJDJH0", key),
                  "3|1|40|26");
        const std::string document =
            text(std::string("select DJH000 from ") + documentTable(c.patient) + " where YJDJH0=:YJDJH0", key);
        // The order's SFDJH0 must name the same document the charge wrote in the side's documents
        // table.
        EXPECT_EQ(text("select SFDJH0 from YJ_YW0000 where YJDJH0=:YJDJH0", key), document);
        // The self-paid 2.50 is a tenth of the 25.00 line; item 2 adds nothing to it.
        EXPECT_EQ(text(std::string("select ZFJE00||'|'||CZY000||'|'||KSBH00||'|'||JFRQ00 from ")
                           + documentTable(c.patient) + " where YJDJH0=:YJDJH0",
                       key),
                  "2.5|99|40|20261213");
        EXPECT_EQ(text("select max(YKTID0||':'||MSTZF0) from SF_DJZFFS where DJH000=:DJH000 and DJLX00='2'",
                       {{"DJH000", Value(document)}}),
                  c.cardPayment);
        EXPECT_EQ(shown(order), "已执行|1");
    }
}

// An order already at XMZT00 '2' with document 4711 is executed without charging. The balance and
// documents stay as they were, the state moves to 3 and SFDJH0 keeps 4711.
TEST_F(ChargingTest, AnOrderChargedElsewhereIsOnlyExecuted) {
    const std::int64_t order = newOrder(outpatient, kTwoLines);
    exec("update YJ_YW0000 set XMZT00='2', SFDJH0=4711 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(order)}});
    const Cents before = balance(outpatient);
    charge(order);
    EXPECT_EQ(balance(outpatient), before);
    EXPECT_EQ(documents(outpatient), "");
    EXPECT_EQ(text("select XMZT00||'|'||SFDJH0 from YJ_YW0000 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(order)}}),
              "3|4711");
}

// Makes one order per refusal reason and commits, then checks that each call raises its message
// and leaves ledger() unchanged.
TEST_F(ChargingTest, RefusedChargesRaiseAndWriteNothing) {
    const std::int64_t charged = newOrder(outpatient, kTwoLines);
    charge(charged);
    const std::int64_t empty = newOrder(outpatient, {});
    // The account holds 974.00 because `charged` has already taken 26.00 from the starting 1000.
    const std::int64_t tooDear = newOrder(outpatient, {{1, 1, 90}});  // 1125.00 on an account of 974.00
    addReversal(801, charged);
    exec("insert into YJ_YW0000 (YJDJH0, XMZT00, MZZYBZ, ZYGHID, BRID00, SL0000) values (802, '6', '0', 9001, 8, 1)");
    // Patient 12 gets a registration but no SF_BRZHXX row, so their order reaches the no-account
    // refusal.
    addPatient(12, "无账户");
    addRegistration(9012, 12, 11);
    const std::int64_t noAccount = newOrder({12, 9012, "0"}, kTwoLines);
    const std::int64_t open = newOrder(inpatient, kTwoLines);
    const std::int64_t requested = newOrder(inpatient, kTwoLines);
    // TFSQ00 '1' and SQCXSL 1 on this order are what the refund-requested case is refused for.
    exec("update YJ_YW0000 set XMZT00='2', TFSQ00='1', SQCXSL=1 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(requested)}});
    db->commit();

    // Passes only order, department and quantity, without the PXKH000 and item parameters charge()
    // adds.
    const auto chargeWith = [this](std::int64_t order, const Value& quantity) {
        return [this, order, quantity] {
            call("SP_YJ_YWZX00", {{"PYJDJH0", Value(order)}, {"PZXKS00", Value(40)}, {"PZXSL00", quantity}});
        };
    };
    // The two quantity cases use `open`, made with quantity 1, so both 0 and 2 fall outside what
    // is accepted.
    const struct {
        const char* label;
        std::function<void()> call;
        std::string message;
    } cases[] = {
        {"unknown order", chargeWith(999999, 1), "医技单[999999]不存在"},
        {"charged twice", chargeWith(charged, 1), "医技单[" + std::to_string(charged) + "]已执行"},
        {"reversing order", chargeWith(801, 1), "医技单[801]是冲销单"},
        {"returned with its surgery", chargeWith(802, 1), "医技单[802]已作废"},
        {"no lines", chargeWith(empty, 1), "医技单[" + std::to_string(empty) + "]没有收费明细"},
        {"balance too small", chargeWith(tooDear, 1), "病人[8]账户余额不足：余额974.00元，本次扣费1125.00元"},
        {"no account", chargeWith(noAccount, 1), "病人[12]没有门诊账户"},
        {"refund requested", chargeWith(requested, 1), "医技单[" + std::to_string(requested) + "]已申请退费"},
        {"nothing executed", chargeWith(open, 0), "执行数量[0]无效"},
        {"more than ordered", chargeWith(open, 2), "执行数量[2]无效"},
    };
    // The ledger is read again before each case, so each case is compared only with the state just
    // before it.
    for (const auto& c : cases) {
        const std::string before = ledger();
        expectRaised(c.call, c.message, c.label);
        EXPECT_EQ(ledger(), before) << c.label;
    }
}

// SP_YJ_YW0000_XMBZX0 moves a charged order to XMZT00 3. Its refusals return PZXCGBZ 0 with a
// prompt instead of raising an error, and they write nothing.
TEST_F(ChargingTest, ChargedOrderIsExecutedOnceThroughTheExecutionFlag) {
    const std::int64_t uncharged = newOrder(inpatient, kTwoLines, 2);
    const std::int64_t order = newOrder(inpatient, kTwoLines, 2);
    // CXSL00 0.5 on an order of 2 gives the expected executed quantity 1.5.
    exec("update YJ_YW0000 set XMZT00='2', CXSL00=0.5 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(order)}});
    addReversal(801, order);
    const auto execute = [this](std::int64_t number) {
        return call("SP_YJ_YW0000_XMBZX0",
                    {{"PYJDJH0", Value(number)}, {"PCZYXM0", Value("张护士")}, {"PCOMMIT", Value("N")}});
    };
    EXPECT_EQ(execute(order).param("PZXCGBZ").asInt(), 1);
    EXPECT_EQ(text("select XMZT00||'|'||ZXSL00 from YJ_YW0000 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(order)}}),
              "3|1.5");

    const struct {
        std::int64_t order;
        std::string prompt;
    } refused[] = {
        {order, "医技单[" + std::to_string(order) + "]已执行"},
        {uncharged, "医技单[" + std::to_string(uncharged) + "]未收费，不能执行"},
        {801, "医技单[801]是冲销单，不能执行"},
        {999999, "医技单[999999]不存在"},
    };
    for (const auto& r : refused) {
        const std::string before = ledger();
        // The first refused case reuses `order`, which the successful call above has just
        // executed.
        const StoredProc proc = execute(r.order);
        EXPECT_EQ(proc.param("PZXCGBZ").asInt(), 0) << r.prompt;
        EXPECT_EQ(proc.param("PTSXX00").asString(), r.prompt);
        EXPECT_EQ(ledger(), before) << r.prompt;
    }
}

// A failure at any statement of a charge leaves the order, the documents and
// the account as they were.
TEST_F(ChargingTest, AFaultAtAnyStatementOfChargingLeavesNoTrace) {
    // The card patient is used so that the charge also writes a card payment row; the commit fixes
    // the order as the baseline.
    const std::int64_t order = newOrder(cardPatient, kTwoLines);
    db->commit();
    const std::string before = ledger();
    // Fails statement 1, then 2, and so on. Each failure is rolled back and must leave ledger() at
    // the committed state, until a run finishes before reaching the injected failure.
    for (int statement = 1;; ++statement) {
        ASSERT_LT(statement, 100) << "the charge never completed";
        db->failStatementAfter(statement, "ORA-03113: end-of-file on communication channel");
        try {
            charge(order);
        } catch (const platform::db::DatabaseError& e) {
            EXPECT_STREQ(e.what(), "ORA-03113: end-of-file on communication channel") << statement;
            db->rollback();
            EXPECT_EQ(ledger(), before) << statement;
            continue;
        }
        // Injection is cleared before reading documents, so these reads cannot be failed.
        db->failStatementAfter(0, {});
        // More than three statements must have run, so the earlier injection points fell inside
        // the charge.
        EXPECT_GT(statement, 3);
        EXPECT_EQ(documents(cardPatient), "1:26.00");
        break;
    }
}

}  // namespace
}  // namespace routines_test
