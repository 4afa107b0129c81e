/*
 * Calls stored functions directly in select statements over rows each test inserts, using the
 * plain RoutineFixture. No procedure is called and no commit is made. Each test pairs inputs that
 * match inserted rows with unknown ones; the unknown ones must give fixed answers such as "0",
 * "-1", 0 or a null value.
 */
#include "RoutineFixture.h"

namespace routines_test {
namespace {

using FunctionsTest = RoutineFixture;

TEST_F(FunctionsTest, ChargeLevelIsTheLevelOfTheDepartmentsHospital) {
    addDepartment(10, "外科", "H1", "2");
    addDepartment(20, "分院外科", "H2", "3");
    exec("insert into BM_SFBZDJ (SFBZDJ, DJMC00) values ('2', '二级')");
    exec("insert into BM_SFBZDJ (SFBZDJ, DJMC00) values ('3', '三级')");

    // Both the alias form and the bind-variable form work; unknown department 99 gives "0".
    EXPECT_EQ(text("select SF_XT_GETSFDJBYBMBH(10) as SFBZDJ from dual"), "2");
    EXPECT_EQ(text("select SF_XT_GETSFDJBYBMBH(:BMBH00) SFBZDJ from dual", {{"BMBH00", Value(20)}}), "3");
    EXPECT_EQ(text("select SF_XT_GETSFDJBYBMBH(99) as SFBZDJ from dual"), "0");
    // Expected to be 2 once both levels are in BM_SFBZDJ.
    EXPECT_EQ(scalar("select SF_XT_GETDJSFEXIST as SFBZDJ from dual").asInt(), 2);
}

TEST_F(FunctionsTest, IdentityNumberCheck) {
    const struct {
        const char* number;
        int valid;
    } cases[] = {
        {"11010519491231002X", 1},  // check character X
        {"11010519491231002x", 1},
        {"110105194912310021", 0},  // wrong check character
        {"110105194913310028", 0},  // month 13
        {"110105491231002", 1},     // old 15-digit form
        {"1101054912310A2", 0},
        {"1101051949123100", 0},
        {"", 0},
    };
    // Each number is bound as a string, so the X suffix and the 15-digit form reach the function
    // unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(scalar("select SF_XT_CHECKSFZH(:ID) as RESULT from dual", {{"ID", Value(c.number)}}).asInt(), c.valid)
            << c.number;
}

TEST_F(FunctionsTest, TheatreCategoryOfADepartment) {
    addDepartment(10, "外科");
    addDepartment(30, "麻醉科", "H1", "1", true);
    // Department 30 is added with the extra flag set and reads "1"; unknown department 99 gives
    // "-1".
    EXPECT_EQ(text("select SF_SS_GETKSSSMZLB(10) from dual"), "0");
    EXPECT_EQ(text("select SF_SS_GETKSSSMZLB(30) from dual"), "1");
    EXPECT_EQ(text("select SF_SS_GETKSSSMZLB(99) from dual"), "-1");
}

TEST_F(FunctionsTest, FeeStateFollowsTheRecordFlagsAndTheUnrefundedCharges) {
    addSurgery(1, "2");  // nothing charged
    addSurgery(2, "2");  // a surgery-side charge
    addLinkedOrder(2, 21, "2");
    addSurgery(3, "2");  // charged and reversed
    addLinkedOrder(3, 31, "3");
    addReversal(32, 31);
    addSurgery(4, "2");  // anaesthesia charged, flagged on the record
    exec("update SS_YW0000 set MZFYBZ='2' where SSDH00=4");
    addSurgery(5, "2");  // uncharged order only
    addLinkedOrder(5, 51, "1");

    const struct {
        int surgery;
        int side;
        const char* state;
    } cases[] = {{1, 0, "0"}, {1, 1, "0"}, {2, 0, "2"}, {2, 1, "0"}, {3, 0, "0"},
                 {4, 0, "0"}, {4, 1, "2"}, {5, 0, "0"}, {99, 0, "0"}};
    // Each side is read on its own. Surgery 2's charged order counts only on side 0, and surgery
    // 4's MZFYBZ '2' only on side 1. The reversed charge (3) and the uncharged order (5) both give
    // "0".
    for (const auto& c : cases)
        EXPECT_EQ(text("select SF_SS_GETFYBZ(:SSDH00,:SIDE) from dual",
                       {{"SSDH00", Value(std::to_string(c.surgery))}, {"SIDE", Value(c.side)}}),
                  c.state)
            << "surgery " << c.surgery << " side " << c.side;
}

TEST_F(FunctionsTest, NextTableOrderCountsScheduledSurgeriesOfTheRoomAndDay) {
    const struct {
        int surgery;
        const char* state;
        const char* room;
        const char* date;
        int order;
    } rows[] = {{1, "2", "R1", "20261214", 1},
                {2, "4", "R1", "20261214", 3},
                {3, "3", "R1", "20261214", 7},  // cancelled: its place is free
                {4, "2", "R1", "20261215", 9},
                {5, "2", "R2", "20261214", 5}};
    // Each surgery gets a room, a day and a table order. The expected next value is the highest
    // non-cancelled order of that room and day plus one: R1 has 1 and 3 while the cancelled 7 is
    // ignored, so 4; R2 has 5, so 6; R3 has none, so 1.
    for (const auto& r : rows) {
        addSurgery(r.surgery, r.state);
        exec("update SS_YW0000 set SSJH00=:SSJH00, SSQSRQ=:SSQSRQ, SSTC00=:SSTC00 where SSDH00=:SSDH00",
             {{"SSJH00", Value(r.room)}, {"SSQSRQ", Value(r.date)}, {"SSTC00", Value(r.order)},
              {"SSDH00", Value(r.surgery)}});
    }
    const auto next = [&](const char* room, const char* date) {
        return scalar("select SF_SS_GETSSTCBYSSJH(:ROOM,:DAY,'') as SSTC00 from dual",
                      {{"ROOM", Value(room)}, {"DAY", Value(date)}})
            .asInt();
    };
    EXPECT_EQ(next("R1", "20261214"), 4);
    EXPECT_EQ(next("R2", "20261214"), 6);
    EXPECT_EQ(next("R3", "20261214"), 1);
}

TEST_F(FunctionsTest, OrdersOfASurgerySide) {
    addSurgery(1, "2");
    addLinkedOrder(1, 11, "1");
    addLinkedOrder(1, 12, "0");
    addLinkedOrder(1, 13, "2");
    addLinkedOrder(1, 10, "6");  // returned: never the master order
    addLinkedOrder(1, 14, "1", "1");

    // On side '0', orders 11 and 12 (states 1 and 0) are counted while 13 (state 2) and 10 (state
    // 6) are not. On side '1', order 14, added with the extra "1", is the only one.
    EXPECT_EQ(scalar("select SF_SS_GETWSFSL(1,'0','0') as WSFSL0 from dual").asInt(), 2);
    EXPECT_EQ(scalar("select SF_SS_GETWSFSL(1,'1','0') as WSFSL0 from dual").asInt(), 1);
    // 11 is expected although 10 is lower, since returned order 10 is skipped; surgery 2 has no
    // orders and gives 0.
    EXPECT_EQ(scalar("select SF_SS_GETZDDJH(1,'0') from dual").asInt(), 11);
    EXPECT_EQ(scalar("select SF_SS_GETZDDJH(1,'1') from dual").asInt(), 14);
    EXPECT_EQ(scalar("select SF_SS_GETZDDJH(2,'0') from dual").asInt(), 0);
}

TEST_F(FunctionsTest, FirstSurgeryDateOfAStaySkipsCancelledSurgeries) {
    // Surgery 1 has the earliest date but its state "3" excludes it, so stay 500 gives surgery 2's
    // date, which is earlier than surgery 3's application date.
    addSurgery(1, "3", 500);
    exec("update SS_YW0000 set SSQSRQ='20261201' where SSDH00=1");
    addSurgery(2, "2", 500);
    exec("update SS_YW0000 set SSQSRQ='20261205' where SSDH00=2");
    addSurgery(3, "0", 500);  // not scheduled: its application date counts
    exec("update SS_YW0000 set SQRQ00='20261209' where SSDH00=3");

    EXPECT_EQ(text("select SF_SS_GETYYSSRQ('1', 500,'0',10) from dual"), "20261205");
    // Stay 501 has no surgeries and yields null.
    EXPECT_TRUE(scalar("select SF_SS_GETYYSSRQ('1', 501,'0',10) from dual").isNull());
}

TEST_F(FunctionsTest, AllergyHistoryListsTheDrugAllergiesInForce) {
    exec("insert into YJ_BRGMJL (ID0000, BRID00, YPMC00, ZCBZ00) values (1, 7, '青霉素', 'N')");
    exec("insert into YJ_BRGMJL (ID0000, BRID00, YPMC00, ZCBZ00) values (2, 7, '头孢', 'Y')");
    exec("insert into YJ_BRGMJL (ID0000, BRID00, YPMC00, ZCBZ00) values (3, 7, '磺胺', 'N')");
    exec("insert into YJ_BRGMJL (ID0000, BRID00, YPMC00, ZCBZ00) values (4, 8, '碘', 'N')");

    // Only patient 7's rows with ZCBZ00 'N' are listed, joined by a comma; the 'Y' row and patient
    // 8's row are left out.
    EXPECT_EQ(text("select SF_XT_BRGMJL_DZBL('0',7,'0','') as BRGMXX from dual"), "青霉素,磺胺");
    // With '1' as the third argument, or for patient 9, who has no rows, the result is null.
    EXPECT_TRUE(scalar("select SF_XT_BRGMJL_DZBL('0',7,'1','') as BRGMXX from dual").isNull());
    EXPECT_TRUE(scalar("select SF_XT_BRGMJL_DZBL('0',9,'0','') as BRGMXX from dual").isNull());
}

TEST_F(FunctionsTest, OrderLabelBarcodeDecodesToStayOrderAndLine) {
    const struct {
        const char* barcode;
        const char* xml;  // nullptr: not a label
    } cases[] = {
        {"1001-2002-3003", "<ZYID00>1001</ZYID00><YZID00>2002</YZID00><ID0000>3003</ID0000>"},
        {"1001*2002*3003", "<ZYID00>1001</ZYID00><YZID00>2002</YZID00><ID0000>3003</ID0000>"},
        {"1001-0-3003", nullptr},
        {"1001-2002", nullptr},
        {"ABC", nullptr},
    };
    for (const auto& c : cases) {
        // '-' and '*' both split the three numbers. A zero middle part, only two parts or letters
        // give null instead of XML.
        const Value xml = scalar("select SP_SS_TXMGETBQYZCFMX(:CODE) as OUTXML0 from dual", {{"CODE", Value(c.barcode)}});
        if (c.xml)
            EXPECT_EQ(xml.asString(), c.xml) << c.barcode;
        else
            EXPECT_TRUE(xml.isNull()) << c.barcode;
    }
}

TEST_F(FunctionsTest, ChargeItemStockSumsTheItemsMaterialsInTheStore) {
    exec("insert into BM_WZQTXX (YPNM00, SFXMID) values (1, 500)");
    exec("insert into BM_WZQTXX (YPNM00, SFXMID) values (2, 500)");
    exec("insert into BM_WZQTXX (YPNM00, SFXMID) values (3, 600)");
    exec("insert into KS_YPKCXX (YFBMBH, YPNM00, SJKCSL) values (40, 1, 5)");
    exec("insert into KS_YPKCXX (YFBMBH, YPNM00, SJKCSL) values (40, 2, 2.5)");
    exec("insert into KS_YPKCXX (YFBMBH, YPNM00, SJKCSL) values (41, 1, 100)");
    exec("insert into KS_YPKCXX (YFBMBH, YPNM00, SJKCSL) values (40, 3, 100)");

    // Store 40 holds 5 and 2.5 of item 500's materials 1 and 2, giving 7.5. Store 41's stock and
    // material 3, which belongs to item 600, are excluded. Item 700 has no materials and gives
    // "0".
    EXPECT_EQ(text("select SF_KS_SFXMGETKC(:PSFXMID,:PYFBMBH,0,2) from dual",
                   {{"PSFXMID", Value(500)}, {"PYFBMBH", Value(40)}}),
              "7.5");
    EXPECT_EQ(text("select SF_KS_SFXMGETKC(700,40,0,2) from dual"), "0");
}

}  // namespace
}  // namespace routines_test
