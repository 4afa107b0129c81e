/*
 * Exercises AddCustomSurgery, which writes one SS_YW0000 surgery row with one SS_YWMX00 item for a
 * stay or registration, first asking a question when the request's last field is true. The tests
 * check the columns written, how the doctor rule picks the surgeon, the refusal for invalid stays
 * and registrations, and declining the question. They also check that a failure at any statement
 * leaves no rows. One test shows that PricingSurgeryListStatement then lists the new record for
 * the stay. The patients, stays and surgerySide() come from PricingFixture.
 */
#include "PricingFixture.h"

#include "module/charging/PricingCommon/CustomSurgery.h"
#include "module/charging/PricingCommon/PricingSurgeryList.h"

namespace {

class CustomSurgeryTest : public PricingFixture {
protected:
    // Fields in order: the inpatient flag "1" (written as MZZYBZ), patient 5001, stay 8001, number
    // Z001, name, and ask. The outpatient request uses "0", registration 9001 and ask false.
    static CustomSurgeryRequest inpatient() {
        return {QStringLiteral("1"), 5001, 8001, QStringLiteral("Z001"), QStringLiteral("张三"), true};
    }
    static CustomSurgeryRequest outpatient() {
        return {QStringLiteral("0"), 5002, 9001, QStringLiteral("G001"), QStringLiteral("李四"), false};
    }
    // Only the doctor rule is set; everything else keeps PricingSettings defaults.
    static PricingSettings doctorRule(const char* rule) {
        PricingSettings settings;
        settings.doctorRule = QString::fromLatin1(rule);
        return settings;
    }
    // Operator 99 is written into SQYS00, SQR000 and CZY000, and department 132 into SSKS00 and
    // SQKS00.
    static SessionValues theatre() { return {99, 132, QStringLiteral("SS")}; }

    // Rows in both tables together; 0 means a call left nothing behind.
    int written() { return count("select count(*) from SS_YW0000") + count("select count(*) from SS_YWMX00"); }
    // Reads one column of the surgery numbered SSDH00 as text.
    std::string column(qint64 surgery, const char* name) {
        return text(std::string("select ") + name + " from SS_YW0000 where SSDH00=:S", {{"S", Value(surgery)}});
    }
};

// The question names the patient. SSZT00 "6" is the state that PricingChecks treats as a custom
// surgery, and SRKSLB "E" is written with it. The surgeon is doctor 14.
TEST_F(CustomSurgeryTest, AnInpatientGetsACustomSurgeryWithItsItemAfterTheQuestion) {
    dialogs.clickButton(QStringLiteral("是(&Y)"));
    const CustomSurgeryOutcome added = AddCustomSurgery(inpatient(), doctorRule("1"), theatre());
    ASSERT_TRUE(added.outcome.ok) << added.outcome.error.toStdString() << added.outcome.detail.toStdString();
    EXPECT_EQ(dialogs.shownTexts(),
              QStringList{QStringLiteral("[张三]当前住院没有手术信息，确认临时添加自定义手术吗？")});
    const qint64 s = added.surgeryNumber;
    ASSERT_GT(s, 0);
    const std::pair<const char*, const char*> expected[] = {
        {"MZZYBZ", "1"},        {"ZYHGHH", "Z001"},     {"ZYGHID", "8001"},     {"BRID00", "5001"},
        {"XM0000", "张三"},     {"XB0000", "男"},       {"CSRQ00", "19800101"}, {"SSKS00", "132"},
        {"SQKS00", "132"},      {"SQYS00", "99"},       {"SQR000", "99"},       {"CZY000", "99"},
        {"SRKSLB", "E"},        {"SSZT00", "6"},        {"SQRQ00", "20261213"}, {"SQSJ00", "09:30:00"},
        {"SSQSRQ", "20261213"}, {"SSQSSJ", "09:30:00"}, {"SSYS00", "14"},       {"SSYSXM", "赵管"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(column(s, name), value) << name;
    // The single item row is named 自定义, with SFZSS0 and SSBH00 both 0.
    EXPECT_EQ(text("select SSXMJC||'/'||SFZSS0||'/'||SSBH00 from SS_YWMX00 where SSDH00=:S", {{"S", Value(s)}}),
              "自定义/0/0");
    EXPECT_EQ(count("select count(*) from SS_YWMX00"), 1);

    // The pricing list of the stay now shows it.
    PricingListRequest request;
    request.mode = PricingListMode::Inpatients;
    request.stayId = 8001;
    request.from = request.to = QDate(2026, 12, 13);
    // The inpatient list for stay 8001 over the record's day finds the new surgery as its first
    // row.
    const PricingListStatement list = PricingSurgeryListStatement(request, PricingSettings{}, surgerySide());
    const auto q = open(list.sql, list.params);
    ASSERT_FALSE(q->eof());
    EXPECT_EQ(q->asInt("SSDH00"), s);
}

// Under rule "1" the surgeon is registration 9001's doctor, 11. Under rule "3" SSYS00 stays empty.
// Because ask is false, no question is shown, and each call gets a new surgery number.
TEST_F(CustomSurgeryTest, TheSurgeonIsTheRegistrationsDoctorOnlyUnderTheFirstDoctorRule) {
    const CustomSurgeryOutcome withDoctor = AddCustomSurgery(outpatient(), doctorRule("1"), theatre());
    ASSERT_TRUE(withDoctor.outcome.ok);
    EXPECT_EQ(column(withDoctor.surgeryNumber, "SSYS00"), "11");
    EXPECT_EQ(column(withDoctor.surgeryNumber, "SSYSXM"), "王刀");
    EXPECT_EQ(column(withDoctor.surgeryNumber, "MZZYBZ"), "0");
    EXPECT_EQ(column(withDoctor.surgeryNumber, "ZYGHID"), "9001");

    const CustomSurgeryOutcome without = AddCustomSurgery(outpatient(), doctorRule("3"), theatre());
    ASSERT_TRUE(without.outcome.ok);
    EXPECT_NE(without.surgeryNumber, withDoctor.surgeryNumber);
    EXPECT_EQ(column(without.surgeryNumber, "SSYS00"), "");
    EXPECT_TRUE(dialogs.shown().empty()) << "not asked";
}

TEST_F(CustomSurgeryTest, APatientNoLongerInHospitalOrRegisteredGetsNone) {
    CustomSurgeryRequest discharged = inpatient();
    discharged.stayId = 8002;
    discharged.ask = false;
    CustomSurgeryRequest unknownStay = discharged;
    unknownStay.stayId = 8999;
    CustomSurgeryRequest refunded = outpatient();
    refunded.stayId = 9002;
    // Stay 8002 and unknown stay 8999 get the inpatient refusal, and registration 9002 gets the
    // outpatient one. Each answers surgery number 0.
    const std::pair<CustomSurgeryRequest, const char*> cases[] = {
        {discharged, "该住院病人已出科或已出院！"},
        {unknownStay, "该住院病人已出科或已出院！"},
        {refunded, "该门诊病人不存在或挂号号已失效！"},
    };
    for (const auto& [request, message] : cases) {
        const CustomSurgeryOutcome refused = AddCustomSurgery(request, doctorRule("1"), theatre());
        EXPECT_FALSE(refused.outcome.ok) << message;
        EXPECT_EQ(refused.outcome.error, QString::fromUtf8(message));
        EXPECT_EQ(refused.surgeryNumber, 0);
    }
    EXPECT_EQ(written(), 0);
}

// Answering No fails with an empty error. writing::Show shows nothing for it, so a caller can pass
// every outcome to Show.
TEST_F(CustomSurgeryTest, NoToTheQuestionWritesNothingAndShowsNothingMore) {
    dialogs.clickButton(QStringLiteral("否(&N)"));
    const CustomSurgeryOutcome declined = AddCustomSurgery(inpatient(), doctorRule("1"), theatre());
    EXPECT_FALSE(declined.outcome.ok);
    EXPECT_TRUE(declined.outcome.error.isEmpty());
    EXPECT_EQ(written(), 0);
    dialogs.clear();
    writing::Show(declined.outcome);
    EXPECT_TRUE(dialogs.shown().empty());
}

// failStatementAfter(n) makes the nth statement fail. n rises until a run succeeds, and every
// earlier run must report the generic error, carry the database text in detail, and leave no rows.
// At least four statements must be able to fail. The bound of 20 keeps the loop finite.
TEST_F(CustomSurgeryTest, AFailureAtAnyStatementLeavesNothingAndSaysOperationFailed) {
    CustomSurgeryRequest request = inpatient();
    request.ask = false;
    int failures = 0;
    for (int n = 1; n < 20; ++n) {
        db->failStatementAfter(n, "ORA-00001: 违反唯一约束条件");
        const CustomSurgeryOutcome outcome = AddCustomSurgery(request, doctorRule("1"), theatre());
        if (outcome.outcome.ok) break;
        ++failures;
        EXPECT_EQ(outcome.outcome.error, QStringLiteral("操作失败")) << n;
        EXPECT_TRUE(outcome.outcome.detail.contains(QStringLiteral("违反唯一约束条件"))) << n;
        EXPECT_EQ(outcome.surgeryNumber, 0);
        EXPECT_EQ(written(), 0) << "after failing statement " << n;
    }
    // Turns the injected failure off so later statements run normally.
    db->failStatementAfter(0, {});
    EXPECT_GE(failures, 4) << "check, number, record, item";
    // After the loop, only the successful run's item row exists.
    EXPECT_EQ(count("select count(*) from SS_YWMX00"), 1) << "written once the seam passed";
}

}  // namespace
