/*
 * Checks that repeated wrong passwords lock a badge for a while. Each parameterised case replays
 * timed sign-ins of N0007 to department 12 on a fresh in-memory hospital. Before each attempt it
 * moves the server clock, then compares the refusal text and whether an identity came back. A
 * second test fills a file-backed hospital so a lock written through one connection can be checked
 * from another.
 */
#include "SignInFixture.h"

#include "host/Login.h"
#include "host/SignInLock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

using test_support::SignInHospital;

const QString kWrong = QStringLiteral("wrong-password");
const QString kWrongPassword = QStringLiteral("密码错误!");

// Expected lock message for an end time; with the fixture clock at 08:00, a fifth failure at
// minute 4 gives 08:19:00, fifteen minutes on.
QString lockedUntil(const char* time)
{
    return QStringLiteral("密码连续输错5次，该用户已被锁定，请于2026-03-01 %1后再试！").arg(QLatin1String(time));
}

// One sign-in of N0007 at a minute after the fixture's clock.
struct Attempt {
    int minute;
    bool rightPassword;
    QString refusal;  // empty: accepted
};

struct LockCase {
    const char* name;
    std::vector<Attempt> attempts;
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class LockCases : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockCases, FailedSignInsLockTheBadgeForAWhile)
{
    const auto db = SignInHospital::create();
    for (const Attempt& attempt : GetParam().attempts) {
        // Each attempt sets its own clock, kNow plus the attempt's minutes, so a case can jump
        // past a lock's end.
        db->setServerClock(SignInHospital::kNow.addSecs(attempt.minute * 60));
        const LoginOutcome outcome = checkLogin(*db, QStringLiteral("N0007"), 12,
                                                attempt.rightPassword ? SignInHospital::kNursePassword : kWrong);
        EXPECT_EQ(outcome.refusal, attempt.refusal) << "minute " << attempt.minute;
        // An identity must come back exactly when no refusal is expected.
        EXPECT_EQ(outcome.identity.has_value(), attempt.refusal.isEmpty()) << "minute " << attempt.minute;
    }
}

// In FailuresMoreThanTheLockTimeApart the failures are 16 minutes apart, one more than the lock
// lasts, so five of them never lock. In AfterALock the lock from minute 4 ends at 08:19; failures
// at 19 through 22 are refused only as wrong, and the fifth at 23 locks until 08:38.
INSTANTIATE_TEST_SUITE_P(
    Sequences, LockCases,
    ::testing::Values(
        // The lock ends on time: neither the right password nor more failures
        // during the lock change it.
        LockCase{"FifthFailureInARowLocksForFifteenMinutes",
                 {{0, false, kWrongPassword},
                  {1, false, kWrongPassword},
                  {2, false, kWrongPassword},
                  {3, false, kWrongPassword},
                  {4, false, lockedUntil("08:19:00")},
                  {5, true, lockedUntil("08:19:00")},
                  {18, false, lockedUntil("08:19:00")},
                  {19, true, {}}}},
        LockCase{"ASuccessStartsTheCountAgain",
                 {{0, false, kWrongPassword},
                  {1, false, kWrongPassword},
                  {2, false, kWrongPassword},
                  {3, false, kWrongPassword},
                  {4, true, {}},
                  {5, false, kWrongPassword}}},
        LockCase{"FailuresMoreThanTheLockTimeApartDoNotAddUp",
                 {{0, false, kWrongPassword},
                  {16, false, kWrongPassword},
                  {32, false, kWrongPassword},
                  {48, false, kWrongPassword},
                  {64, false, kWrongPassword}}},
        LockCase{"AfterALockTheCountStartsAgain",
                 {{0, false, kWrongPassword},
                  {1, false, kWrongPassword},
                  {2, false, kWrongPassword},
                  {3, false, kWrongPassword},
                  {4, false, lockedUntil("08:19:00")},
                  {19, false, kWrongPassword},
                  {20, false, kWrongPassword},
                  {21, false, kWrongPassword},
                  {22, false, kWrongPassword},
                  {23, false, lockedUntil("08:38:00")}}}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

// The failures keep the unchanged clock of 08:00, so the lock seen from the second connection ends
// at 08:15:00.
TEST(SignInLock, ALockIsSeenFromEveryWorkstation)
{
    // The temporary folder holds the shared SQLite file and removes it when the test ends.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("hospital.db"));
    const auto first = SignInHospital::create(file);
    const auto second = SignInHospital::connect(file);
    for (int i = 0; i < kFailedSignInsBeforeLock; ++i)
        checkLogin(*first, QStringLiteral("N0007"), 12, kWrong);

    const LoginOutcome outcome = checkLogin(*second, QStringLiteral("N0007"), 12, SignInHospital::kNursePassword);
    EXPECT_FALSE(outcome.identity);
    EXPECT_EQ(outcome.refusal, lockedUntil("08:15:00"));
}

}  // namespace
}  // namespace host
