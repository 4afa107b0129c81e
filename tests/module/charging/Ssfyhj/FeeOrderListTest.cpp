/*
 * Checks the SQL built by FeeOrderListSql and FeeLineListSql against seeded rows, and the caption
 * chosen by RefundButtonCaption. The fixture seeds seven orders of surgery 1 and two decoy orders.
 * Each test runs the generated SQL with the parameters the builder filled in, then compares the
 * values returned in query order. The two listing tests differ only in the withoutRefunds flag, so
 * the orders dropped between them show exactly what that flag filters out.
 */
#include "FeePricingFixture.h"

#include "module/charging/Ssfyhj/FeeOrderList.h"

namespace {

// Orders around surgery 1 priced by the theatre 301 on the surgery side.
class FeeOrderList : public FeePricingFixture {
protected:
    // Item 9004 gets category '4' so that order 707, from department 302, can be listed through
    // its category rather than its department.
    FeeOrderList() {
        exec("insert into BM_ZLZD00 (ZLXMID, ZLXMJC, LBBH00) values (9004, '血常规', '4')");
        const struct {
            int order;
            const char* state;
            int item;
            int department;
            double quantity;
            double returned;
            int reverses;  // 0: none
        } orders[] = {
            {701, "1", 9001, 301, 1, 0, 0},     // uncharged
            {702, "3", 9001, 301, 2, 0, 0},     // charged
            {703, "3", 9001, 301, 1, 1, 0},     // charged and wholly refunded
            {704, "3", 9001, 301, -1, 0, 703},  // reversing 703, charged
            {705, "1", 9001, 301, -1, 0, 702},  // reversing 702, not yet charged
            {706, "1", 9001, 302, 1, 0, 0},     // another department's
            {707, "1", 9004, 302, 1, 0, 0},     // another department's, category 4
        };
        for (const auto& o : orders) {
            exec("insert into YJ_YW0000 (YJDJH0, XMZT00, ZLXMID, YJKSBH, SL0000, CXSL00, CXDJH0) values (:YJDJH0,"
                 " :XMZT00, :ZLXMID, :YJKSBH, :SL0000, :CXSL00, :CXDJH0)",
                 {{"YJDJH0", Value(o.order)},
                  {"XMZT00", Value(o.state)},
                  {"ZLXMID", Value(o.item)},
                  {"YJKSBH", Value(o.department)},
                  {"SL0000", Value(o.quantity)},
                  {"CXSL00", Value(o.returned)},
                  {"CXDJH0", o.reverses ? Value(o.reverses) : Value()}});
            // Reversals get no surgery link of their own. The expected lists still hold 704 and
            // 705, so the listing must reach a reversal through the order it reverses.
            if (o.reverses == 0)
                exec("insert into SS_SSYJD0 (SSDH00, YJDJH0, SSMZBZ) values (1, :YJDJH0, '0')",
                     {{"YJDJH0", Value(o.order)}});
        }
        // Orders of the other surgery and of the anaesthesia side.
        exec("insert into YJ_YW0000 (YJDJH0, XMZT00, ZLXMID, YJKSBH) values (708, '1', 9001, 301)");
        // 708 belongs to surgery 2, and 709 is on surgery 1 with side flag '1'. Both use
        // department 301 and item 9001, so only the surgery number and the side keep them out of
        // the list.
        exec("insert into SS_SSYJD0 (SSDH00, YJDJH0, SSMZBZ) values (2, 708, '0')");
        exec("insert into YJ_YW0000 (YJDJH0, XMZT00, ZLXMID, YJKSBH) values (709, '1', 9001, 301)");
        exec("insert into SS_SSYJD0 (SSDH00, YJDJH0, SSMZBZ) values (1, 709, '1')");
        db->commit();
    }

    // Builds the list SQL for surgery 1, side '0' and department 301, binds every parameter the
    // builder added, and collects YJDJH0 of each row in the order the SQL returns them.
    QStringList listed(bool withoutRefunds) {
        Params params;
        const QString sql = FeeOrderListSql({1, QStringLiteral("0"), 301, withoutRefunds}, params);
        platform::db::Query query(*db);
        query.setSql(sql);
        for (const auto& [name, value] : params) query.setParam(name, value);
        query.open();
        QStringList orders;
        for (; !query.eof(); query.next()) orders << query.asString("YJDJH0");
        return orders;
    }
};

TEST_F(FeeOrderList, TheSurgerysOrdersOfTheDepartmentOrCategoryFourWithTheirReversals) {
    // 706 is left out: it is of department 302 and its item 9001 is not in category 4, unlike 707.
    EXPECT_EQ(listed(false), (QStringList{"701", "702", "703", "704", "705", "707"}));
}

TEST_F(FeeOrderList, WithoutRefundsWhollyRefundedOrdersAndChargedReversalsAreLeftOut) {
    // 703 drops because its returned quantity equals its quantity, and 704 drops as a charged
    // reversal. 705 stays because the reversal it makes is not charged yet.
    EXPECT_EQ(listed(true), (QStringList{"701", "702", "705", "707"}));
}

TEST_F(FeeOrderList, TheLinesOfAnOrderAreNumberedWithTheirConsumable) {
    exec("insert into YJ_YWJJ00 (ID0000, YJDJH0, SFXMID, JJJE00) values (12, 701, 3, 30)");
    exec("insert into YJ_YWJJ00 (ID0000, YJDJH0, SFXMID, JJJE00) values (11, 701, 1, 100)");
    exec("insert into YJ_YWJJ00 (ID0000, YJDJH0, SFXMID, JJJE00) values (13, 702, 1, 100)");
    exec("insert into SS_GZHCJK (NBID00, JJID00, CXBZ00) values (55, 12, 'Z')");
    db->commit();
    Params params;
    platform::db::Query query(*db);
    query.setSql(FeeLineListSql(701, params));
    for (const auto& [name, value] : params) query.setParam(name, value);
    query.open();
    QStringList lines;
    for (; !query.eof(); query.next())
        lines << query.asString("XH0000") + "/" + query.asString("ID0000") + "/" + query.asString("SFXMMC") + "/"
                     + query.asString("NBID00") + "/" + query.asString("BCCXSL");
    EXPECT_EQ(lines, (QStringList{"1/11/手术费//0", "2/12/缝合包/55/0"}));
}

TEST_F(FeeOrderList, TheRefundButtonOffersWithdrawalWhileARefundIsRequested) {
    // A pending refund request turns the caption to withdrawal, while the executed state keeps the
    // request caption.
    EXPECT_EQ(RefundButtonCaption(QStringLiteral("申请退费")), QStringLiteral("退费撤销"));
    EXPECT_EQ(RefundButtonCaption(QStringLiteral("已执行")), QStringLiteral("退费申请"));
}

}  // namespace
