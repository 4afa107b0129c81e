/*
 * Drives the scheduling procedure SP_SS_YW0000_SSAP and checks what it writes into SS_YW0000 and
 * SS_YWMX00. SetUp creates the staff and surgery 1 with three items. page() returns the default
 * parameters; each test overrides some entries, then schedule() binds them all and runs the
 * procedure. Success is read from PZXCGBZ (1 or 0) and the message from PTSXX00. record()
 * snapshots both tables, so a refused call can be shown to leave them unchanged.
 */
#include "RoutineFixture.h"

#include <map>

namespace routines_test {
namespace {

// Staff with badge numbers, and surgery 1 in state '0' with a main item and
// two secondary items, the first of them backed by an order.
class SchedulingTest : public RoutineFixture {
protected:
    // Members 201 and 203 share a name, so a picker holding that bare name is ambiguous. 204 has
    // no badge, so it can only be matched by its name.
    void SetUp() override {
        RoutineFixture::SetUp();
        addStaff(101, "王刀", "A01");
        addStaff(102, "李助", "A02");
        addStaff(103, "赵助", "A03");
        addStaff(201, "钱护", "N01");
        addStaff(202, "孙护", "N02");
        addStaff(203, "钱护", "N03");
        addStaff(204, "吴护", "");  // no badge
        addSurgery(1, "0");
        // ID0000 comes from a sequence in insert order, so the expected strings assume the fresh
        // database numbers these rows 1, 2 and 3.
        addItem(0, 300, "阑尾切除术", 7001);  // rows 1 to 3
        addItem(1, 301, "肠粘连松解术", 7002);
        // Value() binds a null YJDJH0, so item 302 has no order and may be replaced by the page's
        // item list.
        addItem(1, 302, "腹腔引流术", Value());
    }

    // Every item belongs to surgery 1. secondary is 0 for the main item and 1 for a secondary one.
    void addItem(int secondary, int code, const char* name, const Value& order) {
        exec("insert into SS_YWMX00 (ID0000, SSDH00, SFZSS0, SSBH00, SSXMJC, YJDJH0) values"
             " (SQ_SS_SSYWMX_ID0000.NEXTVAL, 1, :SFZSS0, :SSBH00, :SSXMJC, :YJDJH0)",
             {{"SFZSS0", Value(secondary)}, {"SSBH00", Value(code)}, {"SSXMJC", Value(name)},
              {"YJDJH0", order}});
    }

    // The page as the workbench sends it; a test changes what it needs.
    std::map<std::string, Value> page() {
        // Pickers are "name/badge", a name alone, or empty. PSSMC00 lists secondary items as
        // code^name separated by "|", here with a leading empty entry. The remaining defaults pass
        // every validation that the refusal cases break one at a time.
        return {{"POPFLAG", Value(0)},
                {"PSSDH00", Value(1)},
                {"PYYSSRQ", Value("20261214")},
                {"PYYSSSJ", Value("08:00:00")},
                {"PSSQSRQ", Value("20261214")},
                {"PSSQSSJ", Value("08:30:00")},
                {"PSSJSRQ", Value("")},
                {"PSSJSSJ", Value("")},
                {"PSSJH00", Value("第3手术间")},
                {"PSSTC00", Value("2")},
                {"PSSTCZF", Value("")},
                {"PMZKS00", Value("-1")},
                {"PJZBZ00", Value("急诊")},
                {"PSSLXMC", Value("普通")},
                {"PSSYS00", Value("王刀/A01")},
                {"PSSZS01", Value("李助/A02")},
                {"PSSZS02", Value("")},
                {"PSSZS03", Value("赵助/A03")},
                {"PXHHS01", Value("钱护/N01")},
                {"PTSHS01", Value("孙护/N02")},
                {"PXSHS01", Value("吴护/")},
                {"PSSMC00", Value("|301^肠粘连松解术|305^腹腔镜探查术")},
                {"PSSDJMC", Value("三级")},
                {"PQKDJMC", Value("II")},
                {"PSSFXDJ", Value("1")},
                {"PZCL000", Value("300")},
                {"PBZ0000", Value("备血")},
                {"PCZY000", Value(99)},
                {"PCZYKS0", Value(40)},
                {"PCOMMIT", Value("N")}};
    }

    // Every map entry becomes a parameter of the same name. The proc is returned so the caller can
    // read its output parameters.
    StoredProc schedule(const std::map<std::string, Value>& values) {
        StoredProc proc(*db, "SP_SS_YW0000_SSAP");
        for (const auto& [name, value] : values) proc.setParam(name, value);
        proc.exec();
        return proc;
    }

    // Both tables in key order, concatenated, so one comparison covers the surgery record and its
    // items.
    std::string record() { return snapshot("SS_YW0000", "SSDH00") + snapshot("SS_YWMX00", "ID0000"); }
};

TEST_F(SchedulingTest, SchedulingWritesThePageIntoTheRecord) {
    const StoredProc proc = schedule(page());
    // On failure the procedure's own message is printed, and the test stops before checking rows.
    ASSERT_EQ(proc.param("PZXCGBZ").asInt(), 1) << proc.param("PTSXX00").asString();

    // SSZT00 moves from '0' to '2'. The type 急诊 is stored as JZBZ00 'Y', and each date is stored
    // next to its time.
    EXPECT_EQ(text("select SSZT00||'|'||YYBZ00||'|'||YYSSRQ||' '||YYSSSJ||'|'||SSQSRQ||' '||SSQSSJ||'|'||SSJH00||'|'||"
                   "SSTC00||'|'||JZBZ00||'|'||SSDJMC||'|'||SSFXDJ||'|'||ZCL000||'|'||CZY000 from SS_YW0000"),
              "2|Y|20261214 08:00:00|20261214 08:30:00|第3手术间|2|Y|三级|1|300|99");
    // An empty end date is stored as null, not as empty text.
    EXPECT_TRUE(scalar("select SSJSRQ from SS_YW0000").isNull());
    // PMZKS00 '-1' leaves MZKS00 null. The staff check below also shows that the name-only picker
    // "吴护/" resolves to 204, the one member with that name.
    EXPECT_TRUE(scalar("select MZKS00 from SS_YW0000").isNull());
    // Staff lists: codes and names in the same order, empty pickers skipped.
    EXPECT_EQ(text("select SSYS00||'/'||SSYSXM||'|'||SSZS00||'/'||SSZSXM||'|'||GYHS00||'/'||GYHSXM||'|'||"
                   "TSHS00||'/'||TSHSXM||'|'||XSHS00||'/'||XSHSXM from SS_YW0000"),
              "101/王刀|102;103/李助;赵助|201/钱护|202/孙护|204/吴护");
    // The first secondary item keeps its order; the second is replaced in place.
    EXPECT_EQ(text("select wm_concat(ID0000||':'||SFZSS0||':'||SSBH00||':'||SSXMJC||':'||YJDJH0||':'||QKDJMC) from"
                   " (select * from SS_YWMX00 order by ID0000)"),
              "1:0:300:阑尾切除术:7001:II,2:1:301:肠粘连松解术:7002:,3:1:305:腹腔镜探查术::");
}

TEST_F(SchedulingTest, SecondaryItemsFollowThePickers) {
    auto fewer = page();
    fewer["PSSMC00"] = Value("");  // both removed: the one with an order stays
    ASSERT_EQ(schedule(fewer).param("PZXCGBZ").asInt(), 1);
    // Only ID 2, the secondary item backed by order 7002, is left.
    EXPECT_EQ(text("select wm_concat(ID0000) from (select * from SS_YWMX00 where SFZSS0=1 order by ID0000)"), "2");

    auto more = page();
    // Code 0 is accepted for a named item not in the list. The result follows the picker order,
    // and 302 no longer appears.
    more["PSSMC00"] = Value("301^肠粘连松解术|0^自定义|306^造口术");
    ASSERT_EQ(schedule(more).param("PZXCGBZ").asInt(), 1);
    EXPECT_EQ(text("select wm_concat(SSBH00||':'||SSXMJC) from (select * from SS_YWMX00 where SFZSS0=1 order by ID0000)"),
              "301:肠粘连松解术,0:自定义,306:造口术");
}

TEST_F(SchedulingTest, RegistrationMovesScheduledToRegistered) {
    ASSERT_EQ(schedule(page()).param("PZXCGBZ").asInt(), 1);
    auto registration = page();
    // POPFLAG 1 registers the surgery, which needs the end date and time.
    registration["POPFLAG"] = Value(1);
    registration["PSSJSRQ"] = Value("20261214");
    registration["PSSJSSJ"] = Value("10:15:00");
    ASSERT_EQ(schedule(registration).param("PZXCGBZ").asInt(), 1);
    // Registration moves the state from '2' to '4' and stores the end.
    EXPECT_EQ(text("select SSZT00||'|'||SSJSRQ||' '||SSJSSJ from SS_YW0000"), "4|20261214 10:15:00");

    // A registered surgery is adjusted again only where the setting allows it.
    EXPECT_EQ(schedule(registration).param("PTSXX00").asString(), "该手术已登记，不允许再调整");
    // With this XT_XTCS00 row set to '1', the same registration call is accepted again.
    exec("insert into XT_XTCS00 (NAME00, VALUE0) values ('SS_MZAPHSFYXZJXMZTZ', '1')");
    EXPECT_EQ(schedule(registration).param("PZXCGBZ").asInt(), 1);
}

TEST_F(SchedulingTest, RefusalsLeaveRecordAndItemsUnchanged) {
    const struct {
        const char* label;
        const char* param;
        Value value;
        const char* prompt;
    } cases[] = {
        {"register unscheduled", "POPFLAG", Value(1), "只有已安排的手术才能登记"},
        {"bad mode", "POPFLAG", Value(3), "操作标志[3]无效"},
        {"unknown surgery", "PSSDH00", Value(9), "手术单[9]不存在"},
        {"no surgeon", "PSSYS00", Value(""), "未指定手术医生，不能保存"},
        {"unknown badge", "PSSZS02", Value("某人/X99"), "手术助手[某人/X99]：未找到该人员"},
        {"unknown name", "PTSHS02", Value("周护/"), "台上护士[周护/]：未找到该人员"},
        {"shared name", "PXSHS01", Value("钱护"), "洗手护士[钱护]：同名人员不止一位，请按“姓名/工号”选择"},
        {"bad date", "PSSQSRQ", Value("20261340"), "手术开始日期[20261340]不是有效的日期(YYYYMMDD)"},
        {"bad time", "PYYSSSJ", Value("8:00"), "手术预约时间[8:00]不是有效的时间(HH:NN:SS)"},
        {"end before start", "PSSJSRQ", Value("20261213"), "手术结束时间不能早于手术开始时间"},
        {"unknown type", "PJZBZ00", Value("加急"), "手术类型[加急]无效，应为急诊、择期或日间"},
        {"table order text", "PSSTC00", Value("二"), "手术台次[二]不是有效的数字"},
        {"secondary without name", "PSSMC00", Value("301^"), "副手术[301^]格式有误"},
    };
    // Each case changes one parameter of the default page, so the refusal belongs to that field
    // alone. Surgery 1 is still in state '0', which is why "register unscheduled" is refused.
    for (const auto& c : cases) {
        auto values = page();
        values[c.param] = c.value;
        // The end time is filled in so the case gets past the empty-time handling to the ordering
        // check: 20261213 10:00:00 is before the 20261214 08:30:00 start.
        if (std::string(c.param) == "PSSJSRQ") values["PSSJSSJ"] = Value("10:00:00");
        // The snapshot is taken again for each case, so one case's writes can't hide another's.
        const std::string before = record();
        const StoredProc proc = schedule(values);
        EXPECT_EQ(proc.param("PZXCGBZ").asInt(), 0) << c.label;
        EXPECT_EQ(proc.param("PTSXX00").asString(), c.prompt) << c.label;
        EXPECT_EQ(record(), before) << c.label;
    }
}

TEST_F(SchedulingTest, CancelledSurgeryIsNotScheduled) {
    // State '3' is neither '0' nor '2', the two states the earlier tests schedule from.
    exec("update SS_YW0000 set SSZT00='3'");
    const StoredProc proc = schedule(page());
    EXPECT_EQ(proc.param("PZXCGBZ").asInt(), 0);
    EXPECT_EQ(proc.param("PTSXX00").asString(), "只有未安排或已安排的手术才能安排");
    EXPECT_EQ(text("select SSZT00 from SS_YW0000"), "3");
}

}  // namespace
}  // namespace routines_test
