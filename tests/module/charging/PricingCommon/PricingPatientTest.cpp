/*
 * Exercises the patient lookups behind the pricing forms against the fixture's stays 8001 and 8002
 * and registrations 9001 to 9004. It covers finding a registration or stay by number, the header
 * and date period of a chosen stay, the registrations a card may price in a period, and whether a
 * registration number is still valid. Some tests insert and commit extra rows before calling a
 * lookup.
 */
#include "PricingFixture.h"

#include "module/charging/PricingCommon/PricingPatient.h"

namespace {

using PricingPatient = PricingFixture;

TEST_F(PricingPatient, ARegistrationIsFoundByItsNumberUnlessCancelled) {
    // The insurance account gives the found registration its card flag "1". Registration 9005
    // carries category -99999 and must not be found under G005.
    exec("insert into SF_BRZHXX (BRID00, YBSBK0, ZHYE00) values (5002, '1', 0)");
    exec("insert into SF_BRXXB0 (GHID00, GHH000, BRID00, GHLB00) values (9005, 'G005', 5002, -99999)");
    db->commit();
    // Spaces around the number are trimmed before matching.
    const RegistrationLookup found = FindRegistrationByNumber(QStringLiteral(" G001 "));
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found.registration.patientId, 5002);
    EXPECT_EQ(found.registration.registrationId, 9001);
    EXPECT_EQ(found.registration.name, QStringLiteral("李四"));
    EXPECT_EQ(found.registration.number, QStringLiteral("G001"));
    EXPECT_EQ(found.registration.insuranceCard, QStringLiteral("1"));
    for (const char* number : {"G005", "G999", "G001' or '1'='1"})
        EXPECT_EQ(FindRegistrationByNumber(QString::fromUtf8(number)).check.message,
                  QStringLiteral("没有找到挂号记录，请确认挂号号是否正确！"))
            << number;
}

// Z001 is found only with hospital 1, the hospital of its department 301. The discharged stay Z000
// and an unknown number both give stay 0 with the not-found message, and a found stay carries an
// empty message.
TEST_F(PricingPatient, AStayIsFoundByNumberOnTheLoginHospitalsWardsUntilDischarged) {
    const struct {
        const char* number;
        const char* hospital;
        qint64 stay;
    } cases[] = {{"Z001", "1", 8001}, {"Z001", "2", 0}, {"Z000", "1", 0}, {"Z999", "1", 0}};
    for (const auto& c : cases) {
        const StayLookup found = FindStayByNumber(QString::fromLatin1(c.number), QString::fromLatin1(c.hospital));
        EXPECT_EQ(found.stayId, c.stay) << c.number << "@" << c.hospital;
        EXPECT_EQ(found.check.message, c.stay ? QString() : QStringLiteral("没有找到住院记录，请确认住院号是否正确！"))
            << c.number;
    }
}

TEST_F(PricingPatient, AChosenStayGivesItsPatientHeaderAndPeriod) {
    const auto patient = StayPatientOf(8001);
    ASSERT_TRUE(patient);
    EXPECT_EQ(patient->patientId, 5001);
    EXPECT_EQ(patient->name, QStringLiteral("张三"));
    EXPECT_EQ(patient->number, QStringLiteral("Z001"));
    EXPECT_FALSE(StayPatientOf(8999));

    const auto header = StayHeaderOf(8001);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->sex, QStringLiteral("男"));
    EXPECT_EQ(header->bed, QStringLiteral("12"));
    EXPECT_EQ(header->wardName, QStringLiteral("外科病区"));
    EXPECT_EQ(header->departmentName, QStringLiteral("普外科"));
    EXPECT_EQ(header->stateName, QStringLiteral("在院"));

    // With no surgery on the stay, the period is just today. The earliest non-cancelled
    // application then opens it, so the surgery of the 5th in state 0 counts and the one of the
    // 1st in state 3 does not.
    const QDate today(2026, 12, 13);
    const PricingPeriod none = StayPeriod(8001, surgerySide(), today);
    EXPECT_EQ(none.from, today) << "no surgery yet";
    EXPECT_EQ(none.to, today);
    exec("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYGHID, SSZT00, SQRQ00) values (1, '1', 8001, '0', '20261205')");
    exec("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYGHID, SSZT00, SQRQ00) values (2, '1', 8001, '3', '20261201')");
    db->commit();
    EXPECT_EQ(StayPeriod(8001, surgerySide(), today).from, QDate(2026, 12, 5)) << "the cancelled one does not count";
}

// From the 7th to the 13th, patient 5002 lists G001 (13th) and G004 (9th). G002 is left out as
// refunded, and TJ003 appears only when health-check registrations are listed. Starting on the
// 10th drops G004.
TEST_F(PricingPatient, ACardListsTheValidRegistrationsOfThePeriod) {
    const auto numbers = [&](const PricingSettings& settings, const QDate& from) {
        const CardRegistrations found =
            ValidRegistrationsOfPatient(5002, from, QDate(2026, 12, 13), settings, surgerySide());
        QStringList listed;
        for (const ValidRegistration& r : found.registrations) listed << r.number;
        return listed;
    };
    const QDate week(2026, 12, 7);
    EXPECT_EQ(numbers(PricingSettings{}, week), (QStringList{"G001", "G004"})) << "refunded and health checks left out";
    PricingSettings healthChecks;
    healthChecks.healthCheckRegistrationsListed = true;
    EXPECT_EQ(numbers(healthChecks, week), (QStringList{"G001", "TJ003", "G004"}));
    EXPECT_EQ(numbers(PricingSettings{}, QDate(2026, 12, 10)), QStringList{"G001"});

    PricingSettings byDepartment;
    // Once G004 moves to department 132, the list "131,132|0" limits the login theatre 132 to
    // registrations of its own department, which leaves only G004. Flag 1 lifts that limit.
    byDepartment.registrationDepartments = QStringLiteral("131,132|0");
    exec("update SF_BRXXB0 set GHKS00=132 where GHID00=9004");
    db->commit();
    EXPECT_EQ(numbers(byDepartment, week), QStringList{"G004"}) << "the login department is one judged by department";
    byDepartment.registrationDepartments = QStringLiteral("131,132|1");
    EXPECT_EQ(numbers(byDepartment, week), (QStringList{"G001", "G004"})) << "flag 1: no restriction";

    const CardRegistrations none =
        ValidRegistrationsOfPatient(5001, week, QDate(2026, 12, 13), PricingSettings{}, surgerySide());
    EXPECT_TRUE(none.registrations.isEmpty());
    EXPECT_EQ(none.check.message, QStringLiteral("该病人当前时间段内没有有效挂号，请先挂号"));
}

// A refunded, unknown or empty number is not valid.
TEST_F(PricingPatient, ARegistrationIsValidUntilRefunded) {
    EXPECT_TRUE(IsRegistrationValid(QStringLiteral("G001")));
    EXPECT_FALSE(IsRegistrationValid(QStringLiteral("G002")));
    EXPECT_FALSE(IsRegistrationValid(QStringLiteral("G999")));
    EXPECT_FALSE(IsRegistrationValid(QString()));
}

}  // namespace
