#include "RoutineFixture.h"

#include <map>

namespace routines_test {
namespace {

// An uncharged inpatient order 7001 at charge level "2" with one line, and a
// charged order 7100; a material charge item priced differently at level 2.
class FeeLineTest : public RoutineFixture {
protected:
    void SetUp() override {
        RoutineFixture::SetUp();
        // Department 10 is at charge level "2", which selects the BM_YYSFDJ price of item 5.
        addDepartment(10, "普外科", "H1", "2");
        addPatient(7, "张三");
        addStay(502, 7, "Z0002", 10);
        exec("insert into BM_YYSFXM (SFXMID, XMMC00, SFJE00, ZFBL00) values (5, '吻合器', 3000, 0.2)");
        // At level 2, item 5 costs 2800 instead of its base 3000.
        exec("insert into BM_YYSFDJ (SFXMID, SFBZDJ, SFJE00) values (5, '2', 2800)");
        exec("insert into YJ_YW0000 (YJDJH0, XMZT00, MZZYBZ, ZYGHID, KDKSBH, ZJE000) values (7001, '1', '1', 502, 10, 100)");
        exec("insert into YJ_YWJJ00 (ID0000, YJDJH0, SFXMID, JJJE00, SFCS00, SFXS00, ZJE000) values (900, 7001, 1, 100, 1,"
             " 1, 100)");
        exec("insert into YJ_YW0000 (YJDJH0, XMZT00, MZZYBZ, ZYGHID) values (7100, '2', '1', 502)");
        exec("insert into YJ_YWJJ00 (ID0000, YJDJH0, SFXMID, JJJE00, ZJE000) values (901, 7100, 1, 100, 100)");
    }

    // The map holds the names in sorted order, so they are set in that order. Overriding an entry
    // with Value() passes a null value; it does not drop the parameter.
    StoredProc maintain(const std::map<std::string, Value>& changes) {
        std::map<std::string, Value> values = {{"POPFLAG", Value("2")},    {"PYJDJH0", Value(7001)},
                                               {"PSFXMID", Value(5)},      {"PSL0000", Value(2)},
                                               {"PSFCS00", Value(1.5)},    {"PYPNM00", Value(88)},
                                               {"PPCTXM0", Value("B123")}, {"PBZYPNM", Value(0)},
                                               {"PSSDH00", Value(1)},      {"PXMLSTR", Value("<YPSXRQ>20271231</YPSXRQ>")},
                                               {"PCZY000", Value(99)},     {"PCZYKS0", Value(40)}};
        // Replaces defaults and also adds names the defaults lack, such as PID0000 or PZYJDJH.
        for (const auto& [name, value] : changes) values[name] = value;
        StoredProc proc(*db, "SP_YJ_YWJJCZ");
        for (const auto& [name, value] : values) proc.setParam(name, value);
        proc.exec();
        return proc;
    }

    // Both lines and orders are captured, so a refusal that changed a line or an order total would
    // show.
    std::string lines() { return snapshot("YJ_YWJJ00", "ID0000") + snapshot("YJ_YW0000", "YJDJH0"); }
};

TEST_F(FeeLineTest, AddedLineIsPricedAtTheLevelAndCountsInTheOrderTotal) {
    const StoredProc proc = maintain({});
    ASSERT_EQ(proc.param("PZXCGBZ").asInt(), 1) << proc.param("PTSXX00").asString();
    // 2800 x 2 x 1.5 = 8400, a fifth of it self-paid.
    EXPECT_EQ(text("select JJJE00||'|'||SFCS00||'|'||SFXS00||'|'||ZJE000||'|'||ZFJE00||'|'||YPNM00||'|'||PCTXM0||'|'||"
                   "nvl(to_char(BZYPNM),'-')||'|'||YPSXRQ from YJ_YWJJ00 where SFXMID=5"),
              "2800|2|1.5|8400|1680|88|B123|-|20271231");
    // 8500 is the old total 100 plus the new line's 8400.
    EXPECT_EQ(scalar("select ZJE000 from YJ_YW0000 where YJDJH0=7001").asDouble(), 8500.0);
}

TEST_F(FeeLineTest, MasterOrderTakesTheLineWhenNoOrderIsGiven) {
    ASSERT_EQ(maintain({{"PYJDJH0", Value()}, {"PZYJDJH", Value(7001)}}).param("PZXCGBZ").asInt(), 1);
    EXPECT_EQ(scalar("select count(*) from YJ_YWJJ00 where YJDJH0=7001").asInt(), 2);
}

TEST_F(FeeLineTest, ChangedLineKeepsItsId) {
    ASSERT_EQ(maintain({{"POPFLAG", Value("1")}, {"PID0000", Value(900)}, {"PSL0000", Value(1)}, {"PSFCS00", Value()}})
                  .param("PZXCGBZ")
                  .asInt(),
              1);
    EXPECT_EQ(text("select SFXMID||'|'||ZJE000 from YJ_YWJJ00 where ID0000=900"), "5|2800");
    EXPECT_EQ(scalar("select ZJE000 from YJ_YW0000 where YJDJH0=7001").asDouble(), 2800.0);
}

TEST_F(FeeLineTest, RefusalsWriteNothing) {
    const struct {
        const char* label;
        std::map<std::string, Value> changes;
        const char* prompt;
    } cases[] = {
        {"charged order", {{"PYJDJH0", Value(7100)}}, "医技单[7100]已收费或已处理，不能新增收费项目"},
        {"no order", {{"PYJDJH0", Value(0)}}, "医技单[0]不存在"},
        {"unknown charge item", {{"PSFXMID", Value(6)}}, "收费项目[6]不存在"},
        {"zero count", {{"PSL0000", Value(0)}}, "数量必须大于0"},
        {"negative multiple", {{"PSFCS00", Value(-1)}}, "倍数必须大于0"},
        {"bad expiry", {{"PXMLSTR", Value("<YPSXRQ>2027-12-31</YPSXRQ>")}},
         "失效日期[2027-12-31]不是有效的日期(YYYYMMDD)"},
        {"line of another order", {{"POPFLAG", Value("1")}, {"PID0000", Value(901)}}, "收费明细[901]不存在"},
        {"bad operation", {{"POPFLAG", Value("3")}}, "操作标志[3]无效"},
    };
    // Every case reads the tables before and after, so one case's stray write is not blamed on a
    // later case.
    for (const auto& c : cases) {
        const std::string before = lines();
        const StoredProc proc = maintain(c.changes);
        EXPECT_EQ(proc.param("PZXCGBZ").asInt(), 0) << c.label;
        EXPECT_EQ(proc.param("PTSXX00").asString(), c.prompt) << c.label;
        EXPECT_EQ(lines(), before) << c.label;
    }
}

}  // namespace
}  // namespace routines_test
