/*
 * Tests CalcDrugQuantity, which turns a dose, two counts, a mode and the dose of one unit into a
 * quantity of units. Also tests GetStockQuantity, which reads the stock of a drug in a store.
 */
#include "CommonSessionFixture.h"

#include "module/common/DrugQuantity.h"
#include "platform/db/Query.h"

namespace {

TEST(DrugQuantity, QuantitiesByMode) {
    struct Case {
        const char* dose;
        const char* a;
        const char* b;
        const char* mode;
        const char* unitDose;
        const char* expected;
    };
    // The mode picks where rounding up happens. Mode 0 rounds each dose's units and mode 1 rounds
    // the units of one count before the other count. Mode 2 does not round, and other or empty
    // modes round the whole product.
    const Case cases[] = {
        // 0.25 g a dose from 0.1 g units: 2.5 units
        {"0.25", "3", "2", "0", "0.1", "18"},   // ceil(2.5)=3, x3 x2
        {"0.25", "3", "2", "1", "0.1", "16"},   // ceil(7.5)=8, x2
        {"0.25", "3", "2", "2", "0.1", "15"},   // 2.5 x3 x2
        {"0.25", "3", "1", "2", "0.2", "3.75"},
        {"0.25", "3", "2", "9", "0.1", "15"},   // ceil(15)
        {"0.25", "3", "1", "", "0.1", "8"},     // ceil(7.5)
        {"0.07", "1", "1", "0", "0.01", "7"},   // 7.000000000000001 doses are 7
        {"", "3", "2", "0", "0.1", "默认"},
        {"0.25", "x", "2", "0", "0.1", "默认"},
        {"0.25", "1.5", "2", "0", "0.1", "默认"},  // counts are whole numbers
        {"0.25", "3", "2", "0", "0", "默认"},      // no unit dose: no quantity
        {"0.25", "3", "2", "0", "abc", "默认"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dose) + " " + c.a + " " + c.b + " mode " + c.mode + " unit " + c.unitDose);
        // The fourth argument is what comes back for any input that cannot be computed.
        EXPECT_EQ(CalcDrugQuantity(QString::fromLatin1(c.dose), QString::fromLatin1(c.a), QString::fromLatin1(c.b),
                                   QStringLiteral("默认"), QString::fromLatin1(c.mode), QString::fromLatin1(c.unitDose)),
                  QString::fromUtf8(c.expected));
    }
}

using StockQuantity = CommonSessionFixture;

TEST_F(StockQuantity, StockInUnitsRoundedToFourDecimals) {
    exec("insert into YF_YPKCXX (YFBMBH, YPNM00, YKKCSL) values (401, 9001, 100)");
    platform::db::Query query(*db);
    // 100 in stock divided by 3 is 33.3333 to four decimals; another store or drug has no row and
    // gives an empty string.
    EXPECT_EQ(GetStockQuantity(query, 9001, 401, 3), QStringLiteral("33.3333"));
    EXPECT_EQ(GetStockQuantity(query, 9001, 402, 3), QString());
    EXPECT_EQ(GetStockQuantity(query, 9002, 401, 1), QString());
}

}  // namespace
