/*
 * Holds two fixtures. HandoverSheetTest runs SP_BQ_SSJJDCZ, which writes theatre handover answers
 * into the BQ_BRTZXX rows of a stay's sheet. RegistrationTest runs SP_SF_BRXXB0_BRGH00, which
 * creates a registration that SP_SS_GETBRXX can then find. Both procedures are called through
 * StoredProc with every parameter bound and report a success flag and a message through output
 * parameters. Both are also checked to write nothing when they refuse.
 */
#include "RoutineFixture.h"

#include <map>

namespace routines_test {
namespace {

class HandoverSheetTest : public RoutineFixture {
protected:
    void SetUp() override {
        RoutineFixture::SetUp();
        // The sheet as the ward created it, with a stale theatre item.
        for (const auto& [item, content] : std::map<int, const char*>{{2500, "2026-12-13"}, {2506, "1#0"},
                                                                        {2525, "0#1"}})
            exec("insert into BQ_BRTZXX (ZYID00, LRRQ00, LRSJ00, TZLBID, TZNR00, SSDH00) values (502, '20261213',"
                 " '08:00:00', :TZLBID, :TZNR00, 77)",
                 {{"TZLBID", Value(item)}, {"TZNR00", Value(content)}});
        // The sheet is committed, so it survives the rollback the first test uses to show the
        // procedure committed its own work.
        db->commit();
    }

    StoredProc save(const std::map<std::string, Value>& changes, std::int64_t stay = 502) {
        StoredProc proc(*db, "SP_BQ_SSJJDCZ");
        // Defaults as the ward page sends them; stay defaults to the sheet's 502.
        std::map<std::string, Value> values = {
            {"Pzyid00", Value(stay)},   {"Plrrq00", Value("20261213")}, {"PLRSJ00", Value("08:00:00")},
            {"Pczy000", Value(99)},     {"Pbl0000", Value("1")},         {"Pjz0000", Value("1")},
            {"Pjzbw00", Value("左腿")}, {"Pgzwp00", Value("0")},         {"Pgzwpmc", Value("")},
            {"Ppfqk00", Value("完好")}, {"Pqrhs00", Value("钱护")},       {"Pzyhs00", Value("钱护")},
            {"PFHBFSJ", Value("2026-12-13 11:00:00")},                    {"Ptdhs00", Value("孙护")},
            {"PCOMMIT", Value("Y")}};
        // Changes replace defaults by exact name, so a key must match a default's spelling and
        // case or it is bound in addition.
        for (const auto& [name, value] : changes) values[name] = value;
        for (const auto& [name, value] : values) proc.setParam(name, value);
        proc.exec();
        return proc;
    }

    std::string item(int id) {
        return text("select TZNR00 from BQ_BRTZXX where ZYID00=502 and TZLBID=:ID", {{"ID", Value(id)}});
    }
};

TEST_F(HandoverSheetTest, TheatreItemsAreWrittenBackAndCommitted) {
    const StoredProc proc = save({});
    ASSERT_EQ(proc.param("Pzxcgbz").asInt(), 1);
    db->rollback();  // the procedure committed its own work

    // 2525 is overwritten from '0#1' to '1#0', and 2506 and 2500 keep their content. The other
    // items come from the parameters: 2528, for example, ends with Pjzbw00's '左腿'.
    const struct {
        int id;
        const char* content;
    } expected[] = {{2525, "1#0"},       {2526, "0#0"},  {2528, "1#0#左腿"}, {2530, "0#0"},
                    {2536, "完好"},      {2538, "钱护"}, {2542, "钱护"},     {2543, "2026-12-13 11:00:00"},
                    {2524, "孙护"},      {2506, "1#0"},  {2500, "2026-12-13"}};
    for (const auto& e : expected) EXPECT_EQ(item(e.id), e.content) << e.id;
    // Updating the row's content does not change its SSDH00.
    EXPECT_EQ(scalar("select SSDH00 from BQ_BRTZXX where ZYID00=502 and TZLBID=2525").asInt(), 77);
}

TEST_F(HandoverSheetTest, RefusalsWriteNothing) {
    const std::string before = snapshot("BQ_BRTZXX", "ZYID00, TZLBID");
    // Stay 503 has no sheet.
    const StoredProc missing = save({}, 503);
    EXPECT_EQ(missing.param("Pzxcgbz").asInt(), 0);
    EXPECT_EQ(missing.param("Ptsxx00").asString(), "未找到该交接单");
    // '13:00' lacks the date part that the default value has.
    const StoredProc badTime = save({{"PFHBFSJ", Value("13:00")}});
    EXPECT_EQ(badTime.param("Pzxcgbz").asInt(), 0);
    EXPECT_EQ(badTime.param("Ptsxx00").asString(), "返回病房时间[13:00]格式有误");
    EXPECT_EQ(snapshot("BQ_BRTZXX", "ZYID00, TZLBID"), before);
}

class RegistrationTest : public RoutineFixture {
protected:
    void SetUp() override {
        RoutineFixture::SetUp();
        // Department 40 is an anaesthesia department (MZKSBZ '1').
        addDepartment(40, "麻醉科", "H1", "1", true);
        addPatient(7, "张三");
        exec("insert into BM_GHLBB0 (LBBH00, LBMC00, SFYX00) values (1, '普通号', 'Y')");
        // Category 2 is disabled, which gives the refused case with '2'.
        exec("insert into BM_GHLBB0 (LBBH00, LBMC00, SFYX00) values (2, '停用号', 'N')");
    }

    StoredProc registerPatient(std::int64_t patient, const char* category, int department) {
        StoredProc proc(*db, "SP_SF_BRXXB0_BRGH00");
        // The patient id is bound as a double.
        proc.setParam("Pbrid00", Value(static_cast<double>(patient)));
        proc.setParam("Pghlb00", Value(category));
        proc.setParam("Pghks00", Value(department));
        proc.setParam("Pjzys00", Value(55));
        proc.setParam("Pghhbid", Value(0));
        proc.setParam("Psfyd00", Value("N"));
        proc.setParam("Phzlb00", Value("1"));
        proc.setParam("Phzxh00", Value(0));
        proc.setParam("Psfzz00", Value("0"));
        proc.setParam("Pczy000", Value(99));
        proc.setParam("Pczyks0", Value(department));
        proc.exec();
        return proc;
    }
};

TEST_F(RegistrationTest, RegistrationIsFoundByThePatientLookUp) {
    const StoredProc proc = registerPatient(7, "1", 40);
    ASSERT_EQ(proc.param("Pzxcgbz").asInt(), 1) << proc.param("Ptsxx00").asString();
    const std::string number = proc.param("Pghh000").asString();
    // GHRQ00 comes from the fixed server clock, and THBZ00 is '1' for a valid registration.
    EXPECT_EQ(text("select BRID00||'|'||XM0000||'|'||GHKS00||'|'||GHLB00||'|'||JZYS00||'|'||THBZ00||'|'||GHRQ00"
                   " from SF_BRXXB0 where GHH000=:N",
                   {{"N", Value(number)}}),
              "7|张三|40|1|55|1|20261213");

    StoredProc lookUp(*db, "SP_SS_GETBRXX");
    lookUp.setParam("PZYHGHH", Value(number));
    lookUp.setParam("PMZZYBZ", Value("0"));
    lookUp.exec();
    // PZYGHID read as text equals the returned number, so a new registration's GHID00 and GHH000
    // carry the same value.
    EXPECT_EQ(lookUp.param("PZYGHID").asString(), number);
    EXPECT_EQ(lookUp.param("PBRID00").asInt(), 7);
}

TEST_F(RegistrationTest, RefusedRegistrationsWriteNothing) {
    const struct {
        std::int64_t patient;
        const char* category;
        int department;
        const char* prompt;
    } cases[] = {
        {0, "1", 40, "无效的病人，不能挂号"},
        {8, "1", 40, "无效的病人，不能挂号"},
        {7, "2", 40, "挂号类别[2]无效"},
        {7, "", 40, "挂号类别[]无效"},
        {7, "1", 41, "挂号科室[41]无效"},
    };
    // Patient 0 and the absent patient 8 give the same message. An empty category is echoed as
    // "[]". Department 41 does not exist.
    for (const auto& c : cases) {
        const StoredProc proc = registerPatient(c.patient, c.category, c.department);
        EXPECT_EQ(proc.param("Pzxcgbz").asInt(), 0) << c.prompt;
        EXPECT_EQ(proc.param("Ptsxx00").asString(), c.prompt);
        EXPECT_TRUE(proc.param("Pghh000").isNull());
    }
    // Checked after all cases, so none of the refusals wrote a row.
    EXPECT_EQ(scalar("select count(*) from SF_BRXXB0").asInt(), 0);
}

}  // namespace
}  // namespace routines_test
