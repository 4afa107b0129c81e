/*
 * Drives the surgery stored procedures through small wrappers that fill every input parameter and
 * return the executed call, so each test can read the outputs PZXCGBZ (1 on success, 0 on refusal)
 * and PTSXX00 (the refusal message). The first procedure changes a surgery's state by a mode flag.
 * The second adds, changes or removes performed-surgery rows in SS_SSSSMX. Refusal cases compare a
 * table snapshot taken before the call, to show that a refused call writes nothing.
 */
#include "RoutineFixture.h"

namespace routines_test {
namespace {

using WorkbenchTest = RoutineFixture;

// An empty reason is the default, so the second test can check that an earlier QXSM00 survives.
StoredProc cancel(Database& db, std::int64_t surgery, int mode, const char* reason = "") {
    StoredProc proc(db, "SP_SS_YW0000_SSCX00");
    proc.setParam("PSSDH00", Value(surgery));
    proc.setParam("Pqxsm00", Value(reason));
    proc.setParam("Pczy000", Value(99));
    proc.setParam("Pczyks0", Value(40));
    proc.setParam("Pflag00", Value(mode));
    proc.exec();
    return proc;
}

// By the table: mode 0 moves states "0" and "2" to "3" but refuses while a linked order in state
// "2" exists. Mode 1 moves "2" and "4" to "0" even with such an order. Any other mode is refused
// with a message naming it.
TEST_F(WorkbenchTest, CancelAndWithdrawMoveTheStateByTheirRules) {
    const struct {
        const char* state;
        int mode;
        bool chargedOrder;
        const char* newState;
        const char* prompt;  // nullptr: done
    } cases[] = {
        {"0", 0, false, "3", nullptr},
        {"2", 0, false, "3", nullptr},
        {"2", 0, true, "2", "该手术还有收费项目未退费，请先退费再撤销"},
        {"4", 0, false, "4", "只有已申请或已安排的手术才能撤销"},
        {"2", 1, false, "0", nullptr},
        {"4", 1, true, "0", nullptr},
        {"0", 1, false, "0", "只有已安排或已登记的手术才能取消排台"},
        {"3", 1, false, "3", "只有已安排或已登记的手术才能取消排台"},
        {"2", 7, false, "2", "操作标志[7]无效"},
    };
    std::int64_t surgery = 0;
    for (const auto& c : cases) {
        // Each case gets its own surgery number, 1 to 9, so no case sees another case's rows.
        ++surgery;
        addSurgery(surgery, c.state);
        // The order number is derived from the surgery, e.g. surgery 3 gets order 30, so the
        // orders of different cases never collide.
        if (c.chargedOrder) addLinkedOrder(surgery, surgery * 10, "2");
        const std::string before = snapshot("SS_YW0000", "SSDH00");
        const StoredProc proc = cancel(*db, surgery, c.mode, "患者拒绝");
        const std::string label = std::string(c.state) + " mode " + std::to_string(c.mode);
        EXPECT_EQ(proc.param("PZXCGBZ").asInt(), c.prompt ? 0 : 1) << label;
        EXPECT_EQ(proc.param("PTSXX00").asString(), c.prompt ? c.prompt : "") << label;
        EXPECT_EQ(text("select SSZT00 from SS_YW0000 where SSDH00=:N", {{"N", Value(surgery)}}), c.newState) << label;
        if (c.prompt) {
            EXPECT_EQ(snapshot("SS_YW0000", "SSDH00"), before) << label;
        }
    }
    // Surgery 99 was never added, so the call is refused and the message names the number.
    EXPECT_EQ(cancel(*db, 99, 0).param("PTSXX00").asString(), "手术单[99]不存在");
}

TEST_F(WorkbenchTest, CancellationRecordsWhoAndWhenAndKeepsAnEarlierReason) {
    addSurgery(1, "2");
    exec("update SS_YW0000 set QXSM00='病情变化' where SSDH00=1");
    // The reason is empty, so the stored QXSM00 must stay as it was set above.
    ASSERT_EQ(cancel(*db, 1, 0).param("PZXCGBZ").asInt(), 1);
    // CXY000 and CXKS00 carry Pczy000 (99) and Pczyks0 (40), and the date and time are those of
    // the fixture's fixed clock.
    EXPECT_EQ(text("select SSZT00||'|'||QXSM00||'|'||CXY000||'|'||CXKS00||'|'||CXRQ00||'|'||CXSJ00 from SS_YW0000"),
              "3|病情变化|99|40|20261213|09:30:00");
}

// Every call targets surgery 1. An id of 0 adds a row and reports the new id in POUTSTR. A nonzero
// id changes that row, and empty code and name with that id remove it.
StoredProc savePerformed(Database& db, std::int64_t id, int secondary, const char* code, const char* name,
                         const char* details = "") {
    StoredProc proc(db, "SP_SS_SSSSMX_INDLUP");
    proc.setParam("Popflag", Value("0"));
    proc.setParam("Pid0000", Value(id));
    proc.setParam("Pssdh00", Value(1));
    proc.setParam("Psfzss0", Value(secondary));
    proc.setParam("Pssssbh", Value(code));
    proc.setParam("Pssssmc", Value(name));
    proc.setParam("Pczy000", Value(99));
    proc.setParam("Pczyks0", Value(40));
    proc.setParam("Pxmlstr", Value(details));
    proc.setParam("Pcommit", Value("N"));
    proc.exec();
    return proc;
}

TEST_F(WorkbenchTest, PerformedSurgeriesAreAddedChangedAndRemoved) {
    addSurgery(1, "4");
    const StoredProc added = savePerformed(*db, 0, 0, "47.01", "腹腔镜阑尾切除术",
                                           "<SSDJMC>三级</SSDJMC><QKDJMC>II</QKDJMC><BWMC00>腹部</BWMC00><FWMC00>右</FWMC00>");
    ASSERT_EQ(added.param("PZXCGBZ").asInt(), 1);
    const std::int64_t id = added.param("POUTSTR").asInt();
    EXPECT_EQ(text("select SFZSS0||'|'||SSSSBH||'|'||SSSSMC||'|'||SSDJMC||'|'||QKDJMC||'|'||BWMC00||'|'||FWMC00"
                   " from SS_SSSSMX where ID0000=:ID",
                   {{"ID", Value(id)}}),
              "0|47.01|腹腔镜阑尾切除术|三级|II|腹部|右");

    // With id 0, an empty code and name is accepted but inserts no row, so the count stays at 1.
    EXPECT_EQ(savePerformed(*db, 0, 1, "", "").param("PZXCGBZ").asInt(), 1);  // an empty field adds nothing
    EXPECT_EQ(scalar("select count(*) from SS_SSSSMX").asInt(), 1);

    ASSERT_EQ(savePerformed(*db, id, 0, "47.09", "阑尾切除术").param("PZXCGBZ").asInt(), 1);
    // The change passes no details, so the grade fields set from the XML on insert are cleared.
    EXPECT_EQ(text("select SSSSMC||'|'||nvl(SSDJMC,'-') from SS_SSSSMX"), "阑尾切除术|-");

    ASSERT_EQ(savePerformed(*db, id, 0, "", "").param("PZXCGBZ").asInt(), 1);
    EXPECT_EQ(scalar("select count(*) from SS_SSSSMX").asInt(), 0);
}

TEST_F(WorkbenchTest, PerformedSurgeryRefusals) {
    addSurgery(1, "4");
    addSurgery(2, "4");
    exec("insert into SS_SSSSMX (ID0000, SSDH00, SFZSS0, SSSSMC) values (50, 2, '0', '别的手术')");
    const std::string before = snapshot("SS_SSSSMX", "ID0000");
    // Row 50 belongs to surgery 2 while the wrapper always names surgery 1, so it is reported as
    // not existing.
    const StoredProc otherSurgerysRow = savePerformed(*db, 50, 0, "1", "改名");
    EXPECT_EQ(otherSurgerysRow.param("PZXCGBZ").asInt(), 0);
    EXPECT_EQ(otherSurgerysRow.param("PTSXX00").asString(), "实施手术记录[50]不存在");
    EXPECT_EQ(snapshot("SS_SSSSMX", "ID0000"), before);

    exec("delete from SS_YW0000 where SSDH00=1");
    EXPECT_EQ(savePerformed(*db, 0, 0, "1", "新增").param("PTSXX00").asString(), "手术单[1]不存在");
    EXPECT_EQ(snapshot("SS_SSSSMX", "ID0000"), before);
}

}  // namespace
}  // namespace routines_test
