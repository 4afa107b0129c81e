/*
 * Tests three checking procedures against the patients, stays and registrations built in SetUp.
 * SP_SS_GETBRXX resolves a number, or a patient id alone, to a visit and the patient's details.
 * SP_SS_YSFXMJC and SP_SS_SSDFY report through VERRMSG whether a surgery's items may be removed or
 * the surgery cancelled, with an empty message meaning allowed. A failed look-up arrives as a
 * thrown DatabaseError rather than as an output parameter.
 */
#include "RoutineFixture.h"

#include "platform/db/DatabaseError.h"

namespace routines_test {
namespace {

class SurgeryChecksTest : public RoutineFixture {
protected:
    // Patient 7 has the finished stay 501 and the current stay 502, both in department 10. Patient
    // 8 has the valid registration 9001. Patient 9 has only the returned 9002.
    void SetUp() override {
        RoutineFixture::SetUp();
        addDepartment(10, "普外科");
        addDepartment(11, "骨科门诊");
        addPatient(7, "张三", "19800315");
        addPatient(8, "李四", "20260920");  // a baby of under three months
        addPatient(9, "王五");
        addStay(501, 7, "Z0001", 10, "4");  // an earlier, finished stay
        addStay(502, 7, "Z0002", 10, "21");
        addRegistration(9001, 8, 11);
        addRegistration(9002, 9, 11, "0");  // returned registration
    }

    StoredProc lookUp(const char* number, const char* category, std::int64_t patient) {
        StoredProc proc(*db, "SP_SS_GETBRXX");
        // A null pointer or a zero id binds null, not empty text or 0.
        proc.setParam("PZYHGHH", number ? Value(number) : Value());
        proc.setParam("PMZZYBZ", category ? Value(category) : Value());
        proc.setParam("PBRID00", patient ? Value(patient) : Value());
        proc.exec();
        return proc;
    }

    // Used for procedures whose only input is PSSDH00. The result is VERRMSG as text.
    std::string verrmsg(const char* procedure, std::int64_t surgery) {
        StoredProc proc(*db, procedure);
        proc.setParam("PSSDH00", Value(surgery));
        proc.exec();
        return proc.param("VERRMSG").asString();
    }
};

TEST_F(SurgeryChecksTest, PatientLookUpResolvesNumbersAndPatientIds) {
    const struct {
        const char* number;
        const char* category;
        std::int64_t patient;
        std::int64_t visit;
        const char* resolvedCategory;
        const char* resolvedNumber;
        const char* name;
        const char* age;
        const char* department;
    } cases[] = {
        {"Z0002", "1", 0, 502, "1", "Z0002", "张三", "46岁", "普外科"},
        {"Z0001", "1", 0, 501, "1", "Z0001", "张三", "46岁", "普外科"},
        {"9001", "0", 0, 9001, "0", "9001", "李四", "2月", "骨科门诊"},
        {nullptr, nullptr, 7, 502, "1", "Z0002", "张三", "46岁", "普外科"},  // the stay in hospital
        {nullptr, nullptr, 8, 9001, "0", "9001", "李四", "2月", "骨科门诊"},
        {nullptr, nullptr, 9, 0, "0", "", "王五", "46岁", ""},  // no valid visit
    };
    // A number is resolved within its category. With only a patient id, the current stay wins over
    // the finished one, a registration is used when there is no stay, and patient 9 gets visit 0
    // with an empty number and department but still a name and an age.
    for (const auto& c : cases) {
        const StoredProc proc = lookUp(c.number, c.category, c.patient);
        const std::string label = c.number ? c.number : std::to_string(c.patient);
        EXPECT_EQ(proc.param("PZYGHID").asInt(), c.visit) << label;
        EXPECT_EQ(proc.param("PMZZYBZ").asString(), c.resolvedCategory) << label;
        EXPECT_EQ(proc.param("PZYHGHH").asString(), c.resolvedNumber) << label;
        EXPECT_EQ(proc.param("PXM0000").asString(), c.name) << label;
        EXPECT_EQ(proc.param("PNL0000").asString(), c.age) << label;
        EXPECT_EQ(proc.param("PKSMC00").asString(), c.department) << label;
    }
    // These outputs are checked only for the inpatient: the bed '12', the sex and the category
    // name all come from the fixture's defaults.
    const StoredProc inpatient = lookUp("Z0002", "1", 0);
    EXPECT_EQ(inpatient.param("PBRID00").asInt(), 7);
    EXPECT_EQ(inpatient.param("PKSBH00").asInt(), 10);
    EXPECT_EQ(inpatient.param("PCH0000").asString(), "12");
    EXPECT_EQ(inpatient.param("PXB0000").asString(), "男");
    EXPECT_EQ(inpatient.param("PFBMC00").asString(), "自费");
}

TEST_F(SurgeryChecksTest, PatientLookUpRaisesTheReasonWhenNothingIsFound) {
    const struct {
        const char* number;
        const char* category;
        std::int64_t patient;
        const char* message;
    } cases[] = {
        {"Z9999", "1", 0, "住院号[Z9999]不存在"},
        {"9002", "0", 0, "挂号号[9002]不存在或已退号"},
        {"Z0002", "0", 0, "挂号号[Z0002]不存在或已退号"},
        {nullptr, nullptr, 404, "病人ID[404]不存在"},
        {nullptr, nullptr, 0, "未指定病人：住院号/挂号号或病人ID不能为空"},
    };
    // If the call succeeds, ADD_FAILURE records it and the loop goes on. "Z0002" under category
    // '0' is searched as a registration number, so the category picks the table.
    for (const auto& c : cases) {
        try {
            lookUp(c.number, c.category, c.patient);
            ADD_FAILURE() << "no error for " << (c.number ? c.number : "patient id");
        } catch (const platform::db::DatabaseError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST_F(SurgeryChecksTest, ItemsMayNotBeRemovedOnceAnOrderIsChargedAndNotRefunded) {
    addSurgery(1, "0");  // uncharged orders only
    addLinkedOrder(1, 11, "1");
    addSurgery(2, "0");  // an item's order charged
    // Surgery 2's order is linked through SS_YWMX00.YJDJH0, not SS_SSYJD0, so both links are
    // checked.
    exec("insert into YJ_YW0000 (YJDJH0, XMZT00) values (21, '2')");
    exec("insert into SS_YWMX00 (ID0000, SSDH00, SFZSS0, SSBH00, SSXMJC, YJDJH0) values (1, 2, 0, 5, '阑尾切除术', 21)");
    addSurgery(3, "0");  // charged and refunded
    addLinkedOrder(3, 31, "3");
    addReversal(32, 31);
    addSurgery(4, "0");  // an anaesthesia charge
    addLinkedOrder(4, 41, "3", "1");

    // XMZT00 '1' passes and '2' refuses. '3' passes when it has a reversal, and refuses when it
    // has none, as on surgery 4's anaesthesia side.
    EXPECT_EQ(verrmsg("SP_SS_YSFXMJC", 1), "");
    EXPECT_EQ(verrmsg("SP_SS_YSFXMJC", 2), "该手术已有收费的项目");
    EXPECT_EQ(verrmsg("SP_SS_YSFXMJC", 3), "");
    EXPECT_EQ(verrmsg("SP_SS_YSFXMJC", 4), "该手术已有收费的项目");
    EXPECT_EQ(verrmsg("SP_SS_YSFXMJC", 99), "手术单[99]不存在");
}

TEST_F(SurgeryChecksTest, CancellationCheckByStateAndOpenCharges) {
    const struct {
        const char* state;
        const char* orderState;  // nullptr: no order
        bool refunded;
        const char* message;
    } cases[] = {
        {"0", nullptr, false, ""},
        {"2", "1", false, ""},
        {"2", "2", false, "该手术还有收费项目未退费，请先退费再撤销"},
        {"0", "3", true, ""},
        {"3", nullptr, false, "该手术已撤销"},
        {"4", nullptr, false, "只有已申请或已安排的手术才能撤销"},
        {"6", nullptr, false, "只有已申请或已安排的手术才能撤销"},
    };
    // Surgeries start at 101, their orders are surgery*10 and reversals surgery*10+1. The fourth
    // case, for example, uses surgery 104, order 1040 and reversal 1041, so no two cases share
    // rows.
    std::int64_t surgery = 100;
    for (const auto& c : cases) {
        ++surgery;
        addSurgery(surgery, c.state);
        if (c.orderState) addLinkedOrder(surgery, surgery * 10, c.orderState);
        if (c.refunded) addReversal(surgery * 10 + 1, surgery * 10);
        EXPECT_EQ(verrmsg("SP_SS_SSDFY", surgery), c.message) << "state " << c.state;
    }
    EXPECT_EQ(verrmsg("SP_SS_SSDFY", 99), "手术单[99]不存在");
}

}  // namespace
}  // namespace routines_test
