/*
 * Checks column widths as counted in GBK bytes: a value that fits is stored as given, and a value
 * that is too long fails with an ORA-12899 error naming the column and leaves the table unchanged.
 * It also checks that flag columns omitted by inserts take their defaults.
 */
#include "SchemaFixture.h"

#include "platform/db/DatabaseError.h"

#include <gmock/gmock.h>

namespace schema_structure_test {
namespace {

// One width case: the column of SS_YW0000, the value to write, and whether it should fit.
struct WidthCase {
    const char* column;
    std::string value;
    bool fits;
};

// Widths count GBK bytes: a Chinese character takes two.
const WidthCase kWidthCases[] = {
    {"XM0000", "一二三四五六七八九十一二三四五", true},     // 30 bytes in 30
    {"XM0000", "一二三四五六七八九十一二三四五六", false},  // 32 bytes
    {"SSDJMC", "特大手术", true},                            // 8 in 8
    {"SSDJMC", "特大手术级", false},
    {"ZYHGHH", "ZY2026000001", true},                        // 12 ASCII in 12
    {"ZYHGHH", "ZY20260000012", false},
    {"QXSM00", std::string(58, 'x') + "病", true},           // mixed: 60 bytes
    {"QXSM00", std::string(59, 'x') + "病", false},
};

// Each kWidthCases entry runs as its own instance of the test below.
class WidthTest : public SchemaFixture, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(WidthTest, InsertFailsAsTheServerWouldAndWritesNothing) {
    const auto& c = GetParam();
    // The column name is pasted into the SQL text because a column cannot be a bound parameter.
    const std::string insert = std::string("INSERT INTO SS_YW0000 (SSDH00, ") + c.column + ") VALUES (1, :V)";
    if (c.fits) {
        exec(insert, {{"V", Value(c.value)}});
        EXPECT_EQ(text(std::string("SELECT ") + c.column + " FROM SS_YW0000 WHERE SSDH00 = 1"), c.value);
        return;
    }
    try {
        exec(insert, {{"V", Value(c.value)}});
        // Reached only when the insert did not throw.
        FAIL() << "an over-long value was stored";
    } catch (const platform::db::DatabaseError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("ORA-12899"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr(c.column));
    }
    // Reached only on the over-long path, since a value that fits returns above. No row may be
    // left behind.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SS_YW0000").asInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(SurgeryRecord, WidthTest, ::testing::ValuesIn(kWidthCases));

// A rejected update must not touch the stored value: '大' stays.
TEST_F(SchemaFixture, OverLongUpdateKeepsTheStoredValue) {
    exec("INSERT INTO SS_YW0000 (SSDH00, SSDJMC) VALUES (1, '大')");
    EXPECT_THROW(exec("UPDATE SS_YW0000 SET SSDJMC = :V WHERE SSDH00 = 1", {{"V", Value("特大手术级")}}),
                 platform::db::DatabaseError);
    EXPECT_EQ(text("SELECT SSDJMC FROM SS_YW0000 WHERE SSDH00 = 1"), "大");
}

// The creating inserts leave these columns out; the lists rely on the defaults.
TEST_F(SchemaFixture, FlagsTheCreatingInsertsOmitStartAtTheirDefaults) {
    // MZAPBZ, SSFYBZ and MZFYBZ are left out, so the stored values must come from the defaults.
    exec("INSERT INTO SS_YW0000 (SSDH00, MZZYBZ, ZYHGHH) VALUES (1, '1', 'ZY1')");
    exec("INSERT INTO SS_HLQCJL (SSDH00, BH0000, QCMC00) VALUES (1, 7, '纱布')");

    EXPECT_EQ(rows("SELECT MZAPBZ, SSFYBZ, MZFYBZ FROM SS_YW0000 WHERE SSDH00 = 1"), "N|0|0\n");
    EXPECT_EQ(text("SELECT SSMZBZ FROM SS_HLQCJL WHERE SSDH00 = 1"), "0");
}

}  // namespace
}  // namespace schema_structure_test
