#include "CoreFixture.h"

#include "platform/db/Cents.h"

namespace platform::db::testing {
namespace {

TEST(Cents, StoredAmountsRoundHalfAwayFromZero) {
    const struct {
        Value amount;
        Cents cents;
    } cases[] = {
        {Value(), 0},   {0.1 + 0.2, 30},
        {1.005, 101},   {2.675, 268},
        {-0.125, -13},  {-0.005, -1},
        {0.004999, 0},  {12, 1200},
        {"12.3", 1230}, {" -7.455 ", -746},
        {"1e-02", 1},   {"3.14159265", 314},
        {"abc", 0},     {"", 0},
        {"1.2.3", 0},   {99999999.995, 10000000000},
        {"-0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount.asString());
        EXPECT_EQ(toCents(c.amount), c.cents);
    }
    EXPECT_EQ(toFixed("1.23456", 4), 12346);
    EXPECT_EQ(toFixed(-0.00005, 4), -1);
    EXPECT_EQ(toFixed(2.5, 0), 3);
}

TEST(Cents, LineAmountsAreRoundedOnceFromTheExactProduct) {
    const struct {
        Value price, count, multiple;
        Cents cents;
    } cases[] = {
        {0.3333, 3, 1, 100},        // 0.9999: one rounding, not three
        {0.0050, 1, 1, 1},          // half a cent rounds up
        {1.2345, 2, 0.5, 123},      // 1.2345 exactly
        {"19.99", "3", "1", 5997},  // text as the columns hand it over
        {12.5, -2, 1, -2500},       // a refund line
        {0.1, 0.1, 0.5, 1},         // 0.005
        {Value(), 4, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price.asString() + " x " + c.count.asString() + " x " + c.multiple.asString());
        EXPECT_EQ(lineAmount(c.price, c.count, c.multiple), c.cents);
    }
    EXPECT_THROW(lineAmount("1e30", "1e30", 1), DatabaseError);
}

TEST(Cents, TextShowsTwoPlacesAndTheSign) {
    EXPECT_EQ(centsText(1230), "12.30");
    EXPECT_EQ(centsText(-5), "-0.05");
    EXPECT_EQ(centsText(0), "0.00");
    EXPECT_EQ(centsText(-123456789), "-1234567.89");
}

using CentsStored = MemoryDatabase;

// A bound amount lands in the column to the cent, sums exactly and comes back unchanged.
TEST_F(CentsStored, BoundAmountsStoreSumAndReadBackExactly) {
    db->execute("create table LEDGER (ID number(4), AMOUNT number(12,2), QTY number(6,4))");
    const Cents amounts[] = {10, 20, -5, 1999999999, 1, -1999999999, 33};
    int id = 0;
    for (Cents c : amounts)
        db->execute("insert into LEDGER (ID, AMOUNT) values (:ID, :AMOUNT)", {{"ID", ++id}, {"AMOUNT", centsValue(c)}});
    Cents total = 0;
    for (Cents c : amounts) total += c;
    EXPECT_EQ(toCents(firstValue("select sum(AMOUNT) from LEDGER")), total);
    EXPECT_EQ(toCents(firstValue("select AMOUNT from LEDGER where ID = 4")), 1999999999);
    EXPECT_EQ(count("select count(*) from LEDGER where AMOUNT = :A", {{"A", centsValue(-5)}}), 1);
    db->execute("update LEDGER set AMOUNT = AMOUNT + :A where ID = 1", {{"A", centsValue(20)}});
    EXPECT_EQ(firstValue("select AMOUNT from LEDGER where ID = 1").asString(), "0.3");
    db->execute("update LEDGER set QTY = :Q where ID = 2", {{"Q", fixedValue(-12345, 4)}});
    EXPECT_EQ(toFixed(firstValue("select QTY from LEDGER where ID = 2"), 4), -12345);
}

}  // namespace
}  // namespace platform::db::testing
