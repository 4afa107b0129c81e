/*
 * Exercises the database refund routines through the BillingFixture helpers: a whole-order refund
 * is requested, withdrawn or confirmed; a line refund is requested per charge line and confirmed
 * or withdrawn; card payments are returned separately; and the fee service builds its message.
 * Each test creates orders with newOrder, charges them, then drives requests and confirmations in
 * that order. Results are read back from tables and views as joined strings and compared with
 * expected text. The request order that a line request creates is found with reversingOrderOf and
 * handed to confirmLines or withdrawLines. Refusals come either as a DatabaseError or as a PZXCGBZ
 * flag with PTSXX00 text.
 */
#include "BillingFixture.h"

#include <functional>

namespace routines_test {
namespace {

// 12.50 x 1 x 2 = 25.00 and 0.3333 x 3 x 1 = 1.00: 26.00.
const std::vector<OrderLine> kTwoLines = {{1, 1, 2}, {2, 3, 1}};

// Fixture adding readers for an order's charge lines and a way to treat a flagged refusal as a
// thrown error.
class RefundTest : public BillingFixture {
protected:
    // Joins every YJ_YWJJ00 line of the order in ID0000 order as "SFXS00/CXSL00=ZJE000 ", each
    // followed by a space, so kTwoLines charged and fully refunded reads "2/2=25 1/1=1 ".
    std::string lines(std::int64_t order) {
        platform::db::Query query(*db);
        query.setSql("select SFXS00, CXSL00, ZJE000 from YJ_YWJJ00 where YJDJH0=:YJDJH0 order by ID0000");
        query.setParam("YJDJH0", Value(order));
        query.open();
        std::string rows;
        for (; !query.eof(); query.next())
            rows += query.field(0).asString() + "/" + query.field(1).asString() + "=" + query.field(2).asString() + " ";
        return rows;
    }

    // Returns ID0000 of the order's line for one SFXMID; the tests give each charge item one line
    // per order, so the scalar has a single row.
    std::int64_t lineId(std::int64_t order, int chargeItem) {
        return scalar("select ID0000 from YJ_YWJJ00 where YJDJH0=:YJDJH0 and SFXMID=:SFXMID",
                      {{"YJDJH0", Value(order)}, {"SFXMID", Value(chargeItem)}})
            .asInt();
    }

    // A refusal through the flag raised like an error, so that both read alike.
    static void flagged(const StoredProc& proc) {
        // Takes the refusal text from PTSXX00, so expectRaised can match a line request's message
        // the same way as a message thrown by requestRefund.
        if (proc.param("PZXCGBZ").asInt() != 1) throw platform::db::DatabaseError(proc.param("PTSXX00").asString());
    }
};

TEST_F(RefundTest, OrderIsChargedRequestedWithdrawnRequestedAgainAndConfirmed) {
    // Runs the whole cycle once for the inpatient and once for the outpatient.
    for (const BillingPatient& p : {inpatient, outpatient}) {
        SCOPED_TRACE(p.patient);
        const std::int64_t order = newOrder(p, kTwoLines);
        const Cents start = balance(p);
        charge(order);
        const std::string charge =
            text("select SFDJH0 from YJ_YW0000 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(order)}});

        // A request moves no money: the balance still shows the 26.00 charge, and no reversing
        // order exists until confirmation.
        requestRefund(order, Value(1));
        EXPECT_EQ(shown(order), "申请退费|1");
        EXPECT_EQ(balance(p), start - 2600);
        EXPECT_EQ(reversingOrderOf(order), 0);

        // Withdrawing returns the shown status to that of a charged order, which lets the same
        // order be requested again.
        withdraw(order);
        EXPECT_EQ(shown(order), "已执行|1");
        requestRefund(order, Value(1));
        confirm(order);

        // Only confirmation creates the reversing order.
        const std::int64_t reversing = reversingOrderOf(order);
        ASSERT_NE(reversing, 0);
        EXPECT_EQ(shown(order), "已执行|1");
        EXPECT_EQ(shown(reversing), "已执行|1");
        // The reversing header mirrors the charge with quantity -1 and total -26, the negated
        // 26.00 of kTwoLines.
        EXPECT_EQ(text("select ZLXMID||'|'||SL0000||'|'||ZJE000||'|'||YJKSBH from YJ_YW0000 where YJDJH0=:YJDJH0",
                       {{"YJDJH0", Value(reversing)}}),
                  "300|-1|-26|40");
        // Reversing lines negate SFXS00 and the total and carry 0 in the second column; the
        // original lines now carry their full quantity there, 2 and 1.
        EXPECT_EQ(lines(reversing), "-2/0=-25 -1/0=-1 ");
        EXPECT_EQ(lines(order), "2/2=25 1/1=1 ");
        // The order counts one unit reversed and its request columns are cleared; nvl shows the
        // null SQCXSL as '-'.
        EXPECT_EQ(text("select CXSL00||'|'||TFSQ00||'|'||nvl(to_char(SQCXSL),'-') from YJ_YW0000 where YJDJH0=:YJDJH0",
                       {{"YJDJH0", Value(order)}}),
                  "1|0|-");
        EXPECT_EQ(documents(p), "1:26.00,2:-26.00");
        // The refund document points back, through YDJH00, to the charge document and to the
        // reversing order.
        EXPECT_EQ(text(std::string("select YDJH00||'|'||YJDJH0 from ") + documentTable(p) + " where JFLB00='2'"),
                  charge + "|" + std::to_string(reversing));
        EXPECT_EQ(balance(p), start);
        // With the single unit already given back, a new request of 1 exceeds what is left.
        expectRaised([&] { requestRefund(order, Value(1)); }, "退费数量[1]超过医技单", "all given back");
    }
}

// The order grid's union, read from the order view: charged orders, the
// orders reversing them, uncharged orders nobody reversed.
TEST_F(RefundTest, OrderGridUnionReadsChargedReversingAndOpenOrders) {
    const std::int64_t refunded = newOrder(inpatient, kTwoLines);
    const std::int64_t open = newOrder(inpatient, kTwoLines);
    // Both orders are linked to surgery 1; the reversing order is not, so it can only enter the
    // grid through its CXDJH0.
    for (std::int64_t order : {refunded, open})
        exec("insert into SS_SSYJD0 (SSDH00, YJDJH0, SSMZBZ) values (1, :YJDJH0, '0')", {{"YJDJH0", Value(order)}});
    charge(refunded);
    requestRefund(refunded, Value(1));
    confirm(refunded);
    const std::int64_t reversing = reversingOrderOf(refunded);

    platform::db::Query grid(*db);
    // First part: linked orders in state 3 or 2. Second part: orders whose CXDJH0 points at a
    // linked order. Third part: linked orders in state 0 or 1 that no order reverses. The union
    // removes duplicates and sorts by order number.
    grid.setSql(
        "select b.YJDJH0, b.YSF000, b.ZT0000 from SS_SSYJD0 a, VW_YJ_YW0000 b where a.YJDJH0=b.YJDJH0 and a.SSDH00=1"
        " and b.XMZT00 in ('3','2')"
        " union select b.YJDJH0, b.YSF000, b.ZT0000 from SS_SSYJD0 a, VW_YJ_YW0000 b, VW_YJ_YW0000 c"
        " where a.YJDJH0=c.YJDJH0 and a.SSDH00=1 and b.CXDJH0=c.YJDJH0"
        " union select b.YJDJH0, b.YSF000, b.ZT0000 from SS_SSYJD0 a, VW_YJ_YW0000 b where a.YJDJH0=b.YJDJH0"
        " and a.SSDH00=1 and b.XMZT00 in ('0','1')"
        " and not exists (select 1 from YJ_YW0000 r where r.CXDJH0=b.YJDJH0) order by 1");
    grid.open();
    std::string rows;
    for (; !grid.eof(); grid.next())
        rows += grid.field(0).asString() + ":" + grid.field(1).asString() + ":" + grid.field(2).asString() + " ";
    // The reversing order is numbered after both source orders, so it comes last; YSF000 is 1 for
    // both charged rows and 0 for the open one.
    EXPECT_EQ(rows, std::to_string(refunded) + ":1:已执行 " + std::to_string(open) + ":0:未收费 "
                        + std::to_string(reversing) + ":1:已执行 ");
    // The reversing order is no order of the surgery's own: the uncharged count
    // and the master order stay as they were.
    EXPECT_EQ(scalar("select SF_SS_GETWSFSL(1,'0','0') from dual").asInt(), 1);
    // The master order is the refunded one, not its reversal.
    EXPECT_EQ(scalar("select SF_SS_GETZDDJH(1,'0') from dual").asInt(), refunded);
}

TEST_F(RefundTest, RequestWithNothingExecutedOrReturnedTakesTheOrderQuantity) {
    // The third argument gives an order quantity of 2; doubling SFXS00 and the amounts makes the
    // charge 52.00.
    const std::int64_t order = newOrder(inpatient, kTwoLines, 2);
    exec("update YJ_YWJJ00 set SFXS00=SFXS00*2, ZJE000=ZJE000*2, ZFJE00=ZFJE00*2 where YJDJH0=:YJDJH0",
         {{"YJDJH0", Value(order)}});
    charge(order);
    // This marks the order as in state 2 with nothing executed, the case where the request takes
    // the whole order quantity.
    exec("update YJ_YW0000 set XMZT00='2', ZXSL00=0 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(order)}});
    requestRefund(order, Value(2));
    confirm(order);
    // Confirming 2 of 2 returns all 52.00, and the reversing order has quantity -2 and executed 0.
    EXPECT_EQ(documents(inpatient), "1:52.00,2:-52.00");
    EXPECT_EQ(text("select SL0000||'|'||ZXSL00 from YJ_YW0000 where YJDJH0=:YJDJH0",
                   {{"YJDJH0", Value(reversingOrderOf(order))}}),
              "-2|0");
}

TEST_F(RefundTest, PartOfAnOrderGivesBackItsShareOfEveryLine) {
    // One line of 12.50 x 1 x 4 over an order quantity of 4, so each order unit is worth 12.50.
    const std::int64_t order = newOrder(outpatient, {{1, 1, 4}}, 4);  // 50.00
    charge(order);
    requestRefund(order, Value(1));
    confirm(order);
    // One unit of four raises the line's second column to 1 and leaves its total untouched.
    EXPECT_EQ(lines(order), "4/1=50 ");
    requestRefund(order, Value(3));
    confirm(order);
    // The shares are 1/4 and 3/4 of 50.00: -12.50 and then -37.50. After the second refund all 4
    // units are reversed.
    EXPECT_EQ(documents(outpatient), "1:50.00,2:-12.50,2:-37.50");
    EXPECT_EQ(text("select CXSL00 from YJ_YW0000 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(order)}}), "4");
}

TEST_F(RefundTest, LineRefundGivesBackAtMostWhatTheLineHasLeft) {
    // A single line of 12.50 x 1 x 5.
    const std::int64_t order = newOrder(outpatient, {{1, 1, 5}});  // a line of 5: 62.50
    charge(order);
    const std::int64_t line = lineId(order, 1);
    const Cents start = balance(outpatient);
    // A line request creates its request order at once, unlike an order request: status as
    // requested, ZLXMID 0, quantity -1 and total -37.5, which is 3 x 12.50.
    flagged(requestLines(order, std::to_string(line), "3"));
    const std::int64_t request = reversingOrderOf(order);
    EXPECT_EQ(shown(request), "申请退费|1");
    EXPECT_EQ(text("select ZLXMID||'|'||SL0000||'|'||ZJE000 from YJ_YW0000 where YJDJH0=:YJDJH0",
                   {{"YJDJH0", Value(request)}}),
              "0|-1|-37.5");
    // The refund document takes the number 555 passed to the confirmation.
    confirmLines(request, Value(555));
    EXPECT_EQ(text("select DJH000 from SF_BRJFB0 where JFLB00='2'"), "555");
    // Unlike an order request, a line confirmation pays back right away: 3 x 12.50 = 37.50.
    EXPECT_EQ(balance(outpatient), start + 3750);

    // 3 more would make 6 of 5 and is refused; 2 more makes exactly 5 and is accepted, leaving a
    // pending request for the next confirmation.
    const struct {
        const char* count;
        bool accepted;
    } cases[] = {{"3", false}, {"2", true}};
    for (const auto& c : cases) {
        const std::string before = ledger();
        const StoredProc proc = requestLines(order, std::to_string(line), c.count);
        EXPECT_EQ(proc.param("PZXCGBZ").asInt(), c.accepted ? 1 : 0) << c.count;
        if (!c.accepted) {
            EXPECT_EQ(proc.param("PTSXX00").asString(),
                      "收费明细[" + std::to_string(line) + "] 本次申退数量+已退数量 不能超过 原数量");
            // A refused line request must write nothing at all.
            EXPECT_EQ(ledger(), before);
        }
    }
    confirmLines(reversingOrderOf(order));
    // All 5 units of the line are now given back, and the order records one reversal.
    EXPECT_EQ(lines(order), "5/5=62.5 ");
    EXPECT_EQ(text("select CXSL00 from YJ_YW0000 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(order)}}), "1");
    EXPECT_EQ(documents(outpatient), "1:62.50,2:-25.00,2:-37.50");  // 555 comes last
    // 37.50 + 25.00 returns the full 62.50.
    EXPECT_EQ(balance(outpatient), start + 6250);
}

// 0.3333 three times is charged 1.00; given back one at a time it is 0.33,
// 0.33 and what is left, 0.34.
TEST_F(RefundTest, LineRefundedInPartsGivesBackExactlyWhatItCharged) {
    // A line of 0.3333 x 1 x 3, charged 1.00.
    const std::int64_t order = newOrder(inpatient, {{2, 1, 3}});
    charge(order);
    const std::string line = std::to_string(lineId(order, 2));
    // Each pass requests one unit and confirms it before the next, so each refund is worked out
    // against what is already returned.
    for (int part = 0; part < 3; ++part) {
        flagged(requestLines(order, line, "1"));
        confirmLines(reversingOrderOf(order));
    }
    EXPECT_EQ(documents(inpatient), "1:1.00,2:-0.33,2:-0.33,2:-0.34");
    EXPECT_EQ(balance(inpatient), 500000);
}

TEST_F(RefundTest, WithdrawnLineRequestLeavesTheOrderAsCharged) {
    const std::int64_t order = newOrder(inpatient, kTwoLines);
    charge(order);
    const std::string before = ledger();
    // Two lines in one request: ids and counts are comma lists matched by position.
    flagged(requestLines(order, std::to_string(lineId(order, 1)) + "," + std::to_string(lineId(order, 2)), "1,-1"));
    EXPECT_EQ(lines(reversingOrderOf(order)), "-1/0=-12.5 -1/0=-1 ");
    // Withdrawing the pending line request must restore the ledger exactly as it was before the
    // request.
    withdrawLines(reversingOrderOf(order));
    EXPECT_EQ(ledger(), before);
}

TEST_F(RefundTest, RefusedRequestsWithdrawalsAndConfirmationsWriteNothing) {
    const std::int64_t open = newOrder(outpatient, kTwoLines);
    const std::int64_t charged = newOrder(outpatient, kTwoLines);
    const std::int64_t requested = newOrder(outpatient, kTwoLines);
    const std::int64_t lineRequested = newOrder(outpatient, kTwoLines);
    // This gives four orders: open is uncharged, charged has no request, requested has an order
    // request and lineRequested has a pending line request.
    for (std::int64_t order : {charged, requested, lineRequested}) charge(order);
    requestRefund(requested, Value(1));
    flagged(requestLines(lineRequested, std::to_string(lineId(lineRequested, 1)), "1"));
    const std::int64_t pending = reversingOrderOf(lineRequested);
    // The highest document number, which belongs to the last charge made above.
    const std::int64_t chargeDocument = scalar("select max(DJH000) from SF_BRJFB0").asInt();
    // Committing keeps this setup in place even if a refused call rolls back.
    db->commit();

    const auto id = [](std::int64_t number) { return std::to_string(number); };
    // The inner lambda copies order, ids and counts, so each table entry still holds them after
    // the factory returns; this is captured for requestLines.
    const auto lineRequest = [&](std::int64_t order, const std::string& ids, const std::string& counts) {
        return [=, this] { flagged(requestLines(order, ids, counts)); };
    };
    const std::string chargedLine = id(lineId(charged, 1));
    // Each entry names the call, the message it must raise, and a label that identifies the
    // failing case.
    const struct {
        const char* label;
        std::function<void()> call;
        std::string message;
    } cases[] = {
        {"request unknown", [&] { requestRefund(999999, Value(1)); }, "医技单[999999]不存在"},
        {"request uncharged", [&] { requestRefund(open, Value(1)); }, "医技单[" + id(open) + "]未收费"},
        {"request twice", [&] { requestRefund(requested, Value(1)); }, "医技单[" + id(requested) + "]已申请退费"},
        {"request beside a line request", [&] { requestRefund(lineRequested, Value(1)); },
         "医技单[" + id(lineRequested) + "]已申请退费"},
        {"request a reversing order", [&] { requestRefund(pending, Value(1)); }, "医技单[" + id(pending) + "]是冲销单"},
        {"request nothing", [&] { requestRefund(charged, Value(0)); }, "退费数量必须大于0"},
        {"request more than left", [&] { requestRefund(charged, Value(2)); }, "退费数量[2]超过医技单"},
        {"lines of an uncharged order", lineRequest(open, id(lineId(open, 1)), "1"), "医技单[" + id(open) + "]未收费"},
        {"lines twice", lineRequest(lineRequested, id(lineId(lineRequested, 2)), "1"),
         "医技单[" + id(lineRequested) + "]已申请退费"},
        {"line of another order", lineRequest(charged, id(lineId(open, 1)), "1"),
         "收费明细[" + id(lineId(open, 1)) + "]不属于"},
        {"no line", lineRequest(charged, "", ""), "没有选择要退费的收费明细"},
        {"counts missing", lineRequest(charged, chargedLine + ",1", "1"),
         "收费明细[" + chargedLine + ",1]与申退数量[1]个数不符"},
        {"count zero", lineRequest(charged, chargedLine, "0"), "收费明细[" + chargedLine + "]的申退数量必须大于0"},
        {"count not a number", lineRequest(charged, chargedLine, "x"), "申退数量[x]不是有效的数字"},
        {"line named twice", lineRequest(charged, chargedLine + "," + chargedLine, "1,1"),
         "收费明细[" + chargedLine + "]重复申请"},
        {"withdraw without request", [&] { withdraw(charged); }, "医技单[" + id(charged) + "]没有退费申请"},
        {"withdraw a line request as an order", [&] { withdraw(pending); },
         "医技单[" + id(pending) + "]是明细退费申请"},
        {"withdraw an order request as lines", [&] { withdrawLines(requested); },
         "医技单[" + id(requested) + "]不是待确认的明细退费申请"},
        {"confirm without request", [&] { confirm(charged); }, "医技单[" + id(charged) + "]没有退费申请"},
        {"confirm a line request as an order", [&] { confirm(pending); }, "医技单[" + id(pending) + "]是明细退费申请"},
        {"confirm an order request as lines", [&] { confirmLines(requested); },
         "医技单[" + id(requested) + "]不是待确认的明细退费申请"},
        {"confirm lines on a used number", [&] { confirmLines(pending, Value(chargeDocument)); },
         "单据号[" + id(chargeDocument) + "]已被使用"},
        {"card refund of a non-card charge", [&] { flagged(refundToCard(8, chargeDocument)); },
         "收费单据[" + id(chargeDocument) + "]没有医保卡支付"},
        {"card refund of another's charge", [&] { flagged(refundToCard(9, chargeDocument)); },
         "病人[9]的收费单据[" + id(chargeDocument) + "]不存在"},
    };
    // Every case must raise its message and leave the ledger unchanged.
    for (const auto& c : cases) {
        const std::string before = ledger();
        expectRaised(c.call, c.message, c.label);
        EXPECT_EQ(ledger(), before) << c.label;
    }
}

TEST_F(RefundTest, CommitFlagDecidesWhetherAConfirmationIsKept) {
    // "N" runs first: with it the confirmation is not kept past the rollback; with "Y" it is.
    for (const char* flag : {"N", "Y"}) {
        const std::int64_t order = newOrder(inpatient, kTwoLines);
        charge(order);
        requestRefund(order, Value(1));
        // Committing the request means the rollback below undoes only the confirmation.
        db->commit();
        confirm(order, flag);
        db->rollback();
        EXPECT_EQ(shown(order), std::string(flag) == "Y" ? "已执行|1" : "申请退费|1") << flag;
    }
}

// A card patient's refunds wait for the card refund fee pricing asks for
// after each confirmation: of the line request's document, of the order's
// charge document.
TEST_F(RefundTest, CardPaymentsGoBackToTheCardOnceAfterEachConfirmation) {
    // The same two lines, charged to the card patient.
    const std::int64_t order = newOrder(cardPatient, kTwoLines);
    const Cents start = balance(cardPatient);
    charge(order);
    const std::int64_t document =
        scalar("select SFDJH0 from YJ_YW0000 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(order)}}).asInt();

    flagged(requestLines(order, std::to_string(lineId(order, 2)), "1"));
    const std::int64_t request = reversingOrderOf(order);
    confirmLines(request);
    // Confirmation alone leaves the card payment unreturned, so the balance still lacks all 26.00.
    EXPECT_EQ(balance(cardPatient), start - 2600);
    // One card payment is returned for the request's document: the 1.00.
    EXPECT_EQ(refundCardPaymentsOf(9, request), 1);
    EXPECT_EQ(balance(cardPatient), start - 2500);

    requestRefund(order, Value(1));
    confirm(order);
    EXPECT_EQ(balance(cardPatient), start - 2500);
    // For an order refund, the card payment is looked up through the order, not through a request
    // order.
    EXPECT_EQ(refundCardPaymentsOf(9, order), 1);
    EXPECT_EQ(balance(cardPatient), start);
    EXPECT_EQ(documents(cardPatient), "1:26.00,2:-1.00,2:-25.00");
    // wm_concat joins the payment rows in document order: the card charge of 26 and two refunds,
    // each marked 1 in YKTHBZ.
    EXPECT_EQ(text("select wm_concat(YKTID0||':'||MSTZF0||':'||YKTHBZ) from (select * from SF_DJZFFS order by DJH000)"),
              "C9:26:,C9:-1:1,C9:-25:1");

    const std::string before = ledger();
    // Nothing is left to return to the card, so the call refuses and puts the same text in PTSXX00
    // and PXXXX00.
    const StoredProc again = refundToCard(9, document);
    EXPECT_EQ(again.param("PZXCGBZ").asInt(), 0);
    EXPECT_EQ(again.param("PTSXX00").asString(), "收费单据[" + std::to_string(document) + "]没有待退回医保卡的退费");
    EXPECT_EQ(again.param("PXXXX00").asString(), again.param("PTSXX00").asString());
    EXPECT_EQ(ledger(), before);
}

// A failure at any statement of a confirmation leaves the request, the
// documents and the account as they were.
TEST_F(RefundTest, AFaultAtAnyStatementOfConfirmingLeavesNoTrace) {
    // One pending order request and one pending line request, committed so that each rollback
    // returns to them.
    const std::int64_t order = newOrder(outpatient, kTwoLines);
    charge(order);
    requestRefund(order, Value(1));
    const std::int64_t lineOrder = newOrder(inpatient, kTwoLines);
    charge(lineOrder);
    flagged(requestLines(lineOrder, std::to_string(lineId(lineOrder, 1)), "1"));
    const std::int64_t lineRequest = reversingOrderOf(lineOrder);
    db->commit();

    const struct {
        const char* label;
        std::function<void()> confirmation;
    } cases[] = {{"order", [&] { confirm(order); }}, {"lines", [&] { confirmLines(lineRequest); }}};
    for (const auto& c : cases) {
        const std::string before = ledger();
        // Each pass moves the injected failure one statement later until the confirmation runs to
        // the end; the bound of 100 stops a confirmation that never completes.
        for (int statement = 1;; ++statement) {
            ASSERT_LT(statement, 100) << c.label << " never completed";
            db->failStatementAfter(statement, "ORA-03113: end-of-file on communication channel");
            try {
                c.confirmation();
            } catch (const platform::db::DatabaseError&) {
                // After each failure, rolling back must leave the ledger identical.
                db->rollback();
                EXPECT_EQ(ledger(), before) << c.label << " " << statement;
                continue;
            }
            // The injection is cleared once a pass completes. More than 5 statements means
            // failures were tried at several points, and the commit lets the next case start from
            // the confirmed state.
            db->failStatementAfter(0, {});
            EXPECT_GT(statement, 5) << c.label;
            EXPECT_NE(ledger(), before) << c.label;
            db->commit();
            break;
        }
    }
}

TEST_F(RefundTest, FeeServiceMessageDescribesTheChargeOrItsLatestRefund) {
    const std::int64_t order = newOrder(inpatient, kTwoLines);
    charge(order);
    const std::string document = text("select SFDJH0 from YJ_YW0000 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(order)}});
    // Calls the message function with the patient, the operation and the document number, and
    // fixed values for the remaining arguments.
    const auto message = [&](const char* patient, const char* operation, const std::string& number) {
        return text(std::string("select SF_SS_GETHISFYJKXML(") + patient + ",'1','" + operation
                        + "',502,99,40,1,:DJH000) xml000 from dual",
                    {{"DJH000", Value(number)}});
    };
    const std::string line = std::to_string(lineId(order, 1));
    // Operation 1 describes the charge: a header with the document, the order and totals, and one
    // MX block per line, where JJJE00 x SFCS00 x SFXS00 gives ZJE000 (12.5 x 1 x 2 = 25.00).
    EXPECT_EQ(message("7", "1", document),
              "<HISFY><CZLX00>1</CZLX00><BRID00>7</BRID00><MZZYBZ>1</MZZYBZ><ZYGHID>502</ZYGHID><CZY000>99</CZY000>"
              "<CZYKS0>40</CZYKS0><DJ><DJH000>"
                  + document + "</DJH000><JFLB00>1</JFLB00><YDJH00></YDJH00><YJDJH0>" + std::to_string(order)
                  + "</YJDJH0><JE0000>26.00</JE0000><ZFJE00>2.50</ZFJE00><JFRQ00>20261213</JFRQ00>"
                    "<JFSJ00>09:30:00</JFSJ00><MX><ID0000>"
                  + line
                  + "</ID0000><SFXMID>1</SFXMID><JJJE00>12.5</JJJE00><SFCS00>1</SFCS00><SFXS00>2</SFXS00>"
                    "<ZJE000>25.00</ZJE000><ZFJE00>2.50</ZFJE00></MX><MX><ID0000>"
                  + std::to_string(lineId(order, 2))
                  + "</ID0000><SFXMID>2</SFXMID><JJJE00>0.3333</JJJE00><SFCS00>3</SFCS00><SFXS00>1</SFXS00>"
                    "<ZJE000>1.00</ZJE000><ZFJE00>0.00</ZFJE00></MX></DJ></HISFY>");
    EXPECT_EQ(message("7", "2", document), " ");  // nothing refunded yet
    EXPECT_EQ(message("8", "1", document), " ");  // not this patient's

    requestRefund(order, Value(1));
    confirm(order);
    // Once the refund is confirmed, operation 2 describes the latest refund document: JFLB00 2,
    // YDJH00 pointing to the charge, and -26.00.
    const std::string refund = message("7", "2", document);
    EXPECT_NE(refund.find("<JFLB00>2</JFLB00><YDJH00>" + document + "</YDJH00>"), std::string::npos) << refund;
    EXPECT_NE(refund.find("<JE0000>-26.00</JE0000>"), std::string::npos) << refund;
}

}  // namespace
}  // namespace routines_test
