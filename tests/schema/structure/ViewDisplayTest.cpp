/*
 * Checks the display columns of the surgery views over a small set of reference rows. The rows are
 * departments, two doctors with their XKH000 codes, one state dictionary entry and one inpatient
 * stay 500 with bed '12'. Each test adds surgeries on top of these rows, then reads back computed
 * columns: ages, resolved names and formatted date-times.
 */
#include "SchemaFixture.h"

namespace schema_structure_test {
namespace {

class ViewDisplayTest : public SchemaFixture {
protected:
    // The base SetUp must run first so the database exists before the rows go in.
    void SetUp() override {
        SchemaFixture::SetUp();
        exec("INSERT INTO BM_BMBM00 (BMBH00, BMMC00, BMXZ00) VALUES (10, '普外科', '0')");
        exec("INSERT INTO BM_BMBM00 (BMBH00, BMMC00, BMXZ00) VALUES (19, '普外科病区', '9')");
        exec("INSERT INTO BM_BMBM00 (BMBH00, BMMC00, BMXZ00, MZKSBZ) VALUES (30, '麻醉科', '5', '1')");
        exec("INSERT INTO BM_YGBM00 (YGBH00, ZWXM00, XKH000, BMBH00) VALUES (1001, '王医生', 'W01', 10)");
        exec("INSERT INTO BM_YGBM00 (YGBH00, ZWXM00, XKH000, BMBH00) VALUES (1002, '李医生', 'L02', 10)");
        exec("INSERT INTO BM_TYZD00 (ZDMC00, BH0000, MC0000) VALUES ('手术进行状态', '3', '手术中')");
        exec("INSERT INTO ZY_BRXXB0 (ZYID00, BRID00, ZYH000, DQBQ00, RYCWH0, BRZT00) VALUES (500, 100, 'ZY1', 19, '12', '21')");
    }

    // The stay 500 and patient 100 tie each surgery to the inpatient row from SetUp.
    void addSurgery(int surgery, const Value& birthDate) {
        exec("INSERT INTO SS_YW0000 (SSDH00, MZZYBZ, ZYGHID, BRID00, ZYHGHH, CSRQ00, SSZT00) VALUES (:S, '1', 500, 100,"
             " 'ZY1', :CSRQ00, '0')",
             {{"S", Value(surgery)}, {"CSRQ00", birthDate}});
    }
};

// Ages are taken against the server's date, 2026-12-13.
TEST_F(ViewDisplayTest, AgeFollowsTheServerDate) {
    const struct {
        Value birth;
        const char* age;
    } cases[] = {
        {Value("19800315"), "46岁"}, {Value("19801213"), "46岁"}, {Value("19801214"), "45岁"},
        {Value("20251214"), "11月"}, {Value("20260901"), "3月"},  {Value("20261201"), "12天"},
        {Value("1980-3-1"), ""},     {Value(), ""},
    };
    int surgery = 0;
    for (const auto& c : cases) {
        addSurgery(++surgery, c.birth);
        EXPECT_EQ(text("SELECT NL0000 FROM VW_SS_YW0000 WHERE SSDH00 = :S", {{"S", Value(surgery)}}), c.age)
            << c.birth.asString();
    }
}

TEST_F(ViewDisplayTest, SurgeryListResolvesNamesAndFormatsTimes) {
    exec("INSERT INTO SS_YW0000 (SSDH00, MZZYBZ, ZYGHID, BRID00, SSZT00, SQKS00, SQBQ00, SSKS00, MZKS00, SQYS00,"
         " SQRQ00, SQSJ00, YYSSRQ, SSJXZT, SSYS00, SSYSXM, SSZS00, SSZSXM)"
         " VALUES (1, '1', 500, 100, '2', 10, 19, 10, 30, 1001, '20261212', '15:04:05', '20261214', '3',"
         " '1001', '王医生', '1001;1002', '王医生;李医生')");
    exec("INSERT INTO SS_YWMX00 (ID0000, SSDH00, SFZSS0, SSXMJC, QKDJMC, YHDJMC) VALUES (1, 1, 0, '阑尾切除术', 'Ⅱ', '甲')");

    // SSJXZT '3' is named through the dictionary entry from SetUp. A date without a time is shown
    // with 00:00:00, and RYCWH0 '12' comes from stay 500.
    EXPECT_EQ(rows("SELECT BRLB00, SSZTMC, SSJXMC, SQRQSJ, YYRQSJ, SQKSMC, SQBQMC, MZKSMC, SQYSXM, RYCWH0, SSMC00,"
                   " QKDJMC || '/' || YHDJMC FROM VW_SS_YW0000"),
              "住院|已安排|手术中|2026-12-12 15:04:05|2026-12-14 00:00:00|普外科|普外科病区|麻醉科|王医生|12|阑尾切除术|Ⅱ/甲\n");
    // Each name is followed by the doctor's XKH000. SSZS00 has two entries, so the third column
    // SSZSX3 is empty.
    EXPECT_EQ(rows("SELECT SSYSX1, SSZSX1, SSZSX2, SSZSX3, ZYGHBZ FROM VW_SS_SSXXWH"),
              "王医生/W01|王医生/W01|李医生/L02||住院号\n");
}

}  // namespace
}  // namespace schema_structure_test
