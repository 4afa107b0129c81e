/*
 * Checks how values written through Database come back. Date expressions keep their date type,
 * NUMBER columns round to their scale and sum exactly, text orders by GBK, LIKE is case-sensitive,
 * and an unknown quoted column name is an error. The Values fixture creates table FEE. insert
 * binds one row by name, and column reads the first field of every row as text, in result order.
 */
#include "CoreFixture.h"

namespace platform::db::testing {
namespace {

// Values as the hospital's server keeps and computes them, read back
// through the layer.
class Values : public MemoryDatabase {
protected:
    void SetUp() override {
        db->execute("create table FEE (ID number(10), NAME varchar2(20), CODE varchar2(10), "
                    "PRICE number(8,2), QTY number(4), AT date)");
        db->commit();
    }
    // QTY is always 1. A default QDateTime is invalid, so it is bound as NULL and AT stays empty.
    void insert(int id, const char* name, const char* code, Value price, const QDateTime& at = {}) {
        db->execute("insert into FEE (ID, NAME, CODE, PRICE, QTY, AT) values (:ID, :NAME, :CODE, :PRICE, 1, :AT)",
                    {{"ID", id}, {"NAME", name}, {"CODE", code}, {"PRICE", std::move(price)}, {"AT", at.isValid() ? Value(at) : Value()}});
    }
    std::vector<std::string> column(const std::string& sql) {
        Query q(*db);
        q.setSql(sql);
        q.open();
        std::vector<std::string> values;
        // Collects rows from the first until eof, one string per row.
        for (; !q.eof(); q.next()) values.push_back(q.field(0).asString());
        return values;
    }
};

TEST_F(Values, EveryDateExpressionComesBackAsADate) {
    const QDateTime at(QDate(2026, 3, 14), QTime(13, 45, 10));
    // Setting what sysdate returns makes the nvl and difference cases repeatable.
    db->setServerClock(QDateTime(QDate(2026, 3, 20), QTime(8, 0, 0)));
    insert(1, "a", "A", 1, at);
    // Row 2 has no AT, so nvl(AT, sysdate) gives the server clock for it.
    insert(2, "b", "B", 1);
    const struct {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"max(AT)", "2026-03-14 13:45:10"},
        {"min(nvl(AT, sysdate))", "2026-03-14 13:45:10"},
        {"max(nvl(AT, sysdate))", "2026-03-20 08:00:00"},
        {"max(AT + 1/24)", "2026-03-14 14:45:10"},
        {"max(trunc(AT))", "2026-03-14 00:00:00"},
        {"max(round(AT, 'HH24'))", "2026-03-14 14:00:00"},
        {"max(trunc(AT, 'MM'))", "2026-03-01 00:00:00"},
        {"max(decode(ID, 1, AT))", "2026-03-14 13:45:10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        const Value v = firstValue(std::string("select ") + c.expression + " from FEE");
        // Every expression must keep the DateTime type: aggregate, nvl, arithmetic, trunc, round
        // and decode.
        EXPECT_EQ(v.type(), ValueType::DateTime);
        EXPECT_EQ(v.asString(), c.expected);
    }
    EXPECT_EQ(firstValue("select to_char(AT) from FEE where ID = 1").asString(), "2026-03-14 13:45:10");
    // Only row 1 counts, because row 2's NULL AT makes the comparison unknown.
    EXPECT_EQ(count("select count(*) from FEE where AT < sysdate - 5"), 1);
    // sysdate is 5 days 18 h 14 min 50 s after AT. In minutes that is 7200 + 1080 + 14 + 50/60,
    // which trunc cuts to 8294.
    EXPECT_EQ(count("select trunc((sysdate - max(AT)) * 24 * 60) from FEE"), 5 * 1440 + 18 * 60 + 14);
}

// Amounts are kept to their column's scale and sum and compare exactly.
TEST_F(Values, NumbersKeepTheirScaleAndSumExactly) {
    // price is the bound value, and stored is the text PRICE reads back after NUMBER(8,2) rounds
    // it. 1.005 becomes 1.01 and -0.125 becomes -0.13, so halves round away from zero.
    const struct {
        Value price;
        const char* stored;
    } cases[] = {
        {0.1, "0.1"}, {0.2, "0.2"}, {1.005, "1.01"}, {"2.675", "2.68"}, {-0.125, "-0.13"}, {12, "12"},
    };
    int id = 0;
    // IDs run from 1 to 6 in case order, so ID 6 holds 12.
    for (const auto& c : cases) insert(++id, "x", "X", c.price);
    // Tripling ID 6 gives 36, which reads back without decimals.
    db->execute("update FEE set PRICE = PRICE * 3 where ID = 6");
    EXPECT_EQ(column("select PRICE from FEE order by ID"),
              (std::vector<std::string>{"0.1", "0.2", "1.01", "2.68", "-0.13", "36"}));
    // 0.3 - 0.2 must equal 0.1 exactly and match row 1, which binary doubles would not.
    EXPECT_EQ(count("select count(*) from FEE where PRICE = 0.3 - 0.2"), 1);
    // HAVING without GROUP BY makes the filtered rows one group. count(*) gives 2 only when 0.1 +
    // 0.2 equals 0.3 exactly.
    EXPECT_EQ(count("select count(*) from FEE where ID in (1, 2) having sum(PRICE) = 0.3"), 2);
    // The six stored prices sum as 0.1 + 0.2 + 1.01 + 2.68 - 0.13 + 36 = 39.86.
    EXPECT_EQ(count("select count(*) from FEE having sum(PRICE) - 39.86 = 0"), 6);
    EXPECT_EQ(firstValue("select sum(PRICE * QTY) from FEE").asString(), "39.86");
    // (0.1 + 0.2) / 2 = 0.15, with no trailing digits.
    EXPECT_EQ(firstValue("select avg(PRICE) from FEE where ID <= 2").asString(), "0.15");

    const struct {
        const char* sql;
        const char* error;
    } refused[] = {
        {"update FEE set PRICE = 1000000 where ID = 1", "ORA-01438"},  // 7 digits before the point, 6 allowed
        {"update FEE set PRICE = 999999.995 where ID = 1", "ORA-01438"},  // rounds up to 7 digits
        {"update FEE set QTY = 12345 where ID = 1", "ORA-01438"},
        {"update FEE set PRICE = PRICE / 0", "ORA-01476"},
        {"update FEE set PRICE = 'abc'", "ORA-01722"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.sql);
        try {
            db->execute(r.sql);
            ADD_FAILURE() << "written";
        } catch (const DatabaseError& e) {
            // Only the error code at the start of the message is checked.
            EXPECT_EQ(std::string(e.what()).rfind(r.error, 0), 0u) << e.what();
        }
    }
    // 999999.994 rounds down to 999999.99, which fits six integer digits. QTY 2.5 rounds to 3 for
    // number(4).
    db->execute("update FEE set PRICE = 999999.994, QTY = 2.5 where ID = 1");
    EXPECT_EQ(firstValue("select PRICE || '/' || QTY from FEE where ID = 1").asString(), "999999.99/3");
}

// The server keeps text in GBK: common names sort in pinyin order there.
TEST_F(Values, TextSortsAndComparesInGbkOrder) {
    const char* names[] = {"张三", "李四", "王五", "安宁", "b", "B", "aa"};
    int id = 0;
    for (const char* name : names) insert(++id, name, "X", 1);
    // The uppercase letter sorts first, then lowercase, then the Chinese names, in the order the
    // test pins as GBK.
    const std::vector<std::string> gbkOrder{"B", "aa", "b", "安宁", "李四", "王五", "张三"};
    EXPECT_EQ(column("select NAME from FEE order by NAME"), gbkOrder);
    // The same order must hold when sorting through nvl, by a concatenated alias, and by column
    // position.
    EXPECT_EQ(column("select NAME from FEE order by nvl(NAME, '-')"), gbkOrder);
    EXPECT_EQ(column("select NAME || '' N from FEE order by N"), gbkOrder);
    EXPECT_EQ(column("select NAME || '' from FEE order by 1"), gbkOrder);
    const std::vector<std::string> descending(gbkOrder.rbegin(), gbkOrder.rend());
    EXPECT_EQ(column("select NAME from FEE order by substr(NAME, 1) desc"), descending);
    // Comparing with a text constant uses the same order, and only these three names sort after
    // it.
    EXPECT_EQ(column("select NAME from FEE where NAME > '李' order by ID"), (std::vector<std::string>{"张三", "李四", "王五"}));
    EXPECT_EQ(firstValue("select max(NAME) from FEE").asString(), "张三");
    EXPECT_EQ(firstValue("select greatest('张', '王', '李') from dual").asString(), "张");
}

TEST_F(Values, LikeIsCaseSensitiveAndAMisspeltQuotedNameFails) {
    insert(1, "CT检查", "ABC", 1);
    EXPECT_EQ(count("select count(*) from FEE where CODE like 'AB%'"), 1);
    EXPECT_EQ(count("select count(*) from FEE where CODE like 'ab%'"), 0);
    // Case-insensitive matching needs upper on both sides.
    EXPECT_EQ(count("select count(*) from FEE where upper(NAME) like upper('%ct%')"), 1);
    // Committing the row first means the final check reads committed data, whatever the failing
    // update does.
    db->commit();
    try {
        // If the quoted name were taken as the text IDD, the condition would hold for every row
        // and the update would rename them all.
        db->execute("update FEE set NAME = 'x' where \"IDD\" = 'IDD'");
        FAIL() << "a misspelt name updated rows";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "ORA-00904: \"IDD\": invalid identifier");
    }
    EXPECT_EQ(firstValue("select NAME from FEE").asString(), "CT检查");
}

}  // namespace
}  // namespace platform::db::testing
