/*
 * Tests checkLogin's decision for combinations of badge, department and password. Also tested are
 * the badge and department lists for the login dialog, rehashing at sign-in, badge uniqueness,
 * database failures, and the unattended and theatre-operator lookups. In each parameterised case
 * checkLogin's LoginOutcome sets at most one of identity and passwordToSet, and refusal holds the
 * text shown otherwise. All three fields are checked, along with the rule that no transaction is
 * left open. Each test builds a fresh database from SignInHospital.
 */
#include "SignInFixture.h"

#include "host/CommandLine.h"
#include "host/HostSession.h"
#include "host/Login.h"
#include "platform/db/DatabaseError.h"
#include "schema/demo/StaffPassword.h"

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

using test_support::SignInHospital;

class SignIn : public ::testing::Test {
protected:
    std::unique_ptr<platform::db::Database> db = SignInHospital::create();
};

// Which of the outcome's optionals a case expects to be set: identity, passwordToSet, or neither.
enum class Result { Accepted, MustSetPassword, Refused };

struct LoginCase {
    const char* name;
    const char* badge;
    int department;
    QString password;
    Result result;
    // Stays empty for Accepted and MustSetPassword, whose outcome must then carry an empty
    // refusal.
    const char* refusal = "";
};

// Makes gtest print a case by its name in failure messages.
void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }

class LoginCases : public SignIn, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginCases, AcceptRefuseOrAskForAFirstPassword)
{
    const LoginCase& c = GetParam();
    const LoginOutcome outcome = checkLogin(*db, QString::fromUtf8(c.badge), c.department, c.password);
    EXPECT_EQ(outcome.refusal, QString::fromUtf8(c.refusal));
    EXPECT_EQ(outcome.identity.has_value(), c.result == Result::Accepted);
    EXPECT_EQ(outcome.passwordToSet.has_value(), c.result == Result::MustSetPassword);
    EXPECT_FALSE(db->inTransaction());
}

// Badges match regardless of letter case, and N0010 holds its password in an older stored form.
// Department 12 is the own department, 11 a ward of it and 16 granted; 15 is neither. 13 is closed
// and is reported as unknown even when granted, and 99 does not exist. An inactive staff member is
// refused like an unknown badge.
INSTANTIATE_TEST_SUITE_P(
    Logins, LoginCases,
    ::testing::Values(
        LoginCase{"RightPassword", "N0007", 12, SignInHospital::kNursePassword, Result::Accepted},
        LoginCase{"BadgeInAnyCase", "n0007", 12, SignInHospital::kNursePassword, Result::Accepted},
        LoginCase{"OldFormOfTheStoredPassword", "N0010", 12, SignInHospital::kDoctorPassword, Result::Accepted},
        LoginCase{"WrongPassword", "N0007", 12, "secret", Result::Refused, "密码错误!"},
        LoginCase{"MissingPassword", "N0007", 12, "", Result::Refused, "密码错误!"},
        LoginCase{"WrongPasswordOldForm", "N0010", 12, "旧密码2", Result::Refused, "密码错误!"},
        LoginCase{"NoPasswordYetAndNoneGiven", "N0008", 12, "", Result::MustSetPassword},
        LoginCase{"NoPasswordYetButOneGiven", "N0008", 12, "secret", Result::Refused,
                  "该用户尚未设置密码，请不输入密码登录，然后设置新密码！"},
        LoginCase{"UnknownBadge", "X9999", 12, "", Result::Refused, "无此用户"},
        LoginCase{"InactiveStaff", "N0009", 12, "", Result::Refused, "无此用户"},
        LoginCase{"EmptyBadge", " ", 12, "", Result::Refused, "请输入用户名（胸卡号）！"},
        LoginCase{"WardOfTheOwnDepartment", "N0008", 11, "", Result::MustSetPassword},
        LoginCase{"GrantedDepartment", "N0008", 16, "", Result::MustSetPassword},
        LoginCase{"DepartmentNeitherOwnNorGranted", "N0008", 15, "", Result::Refused, "该用户无权登录科室：内科"},
        LoginCase{"UnknownDepartment", "N0008", 99, "", Result::Refused, "无此科室：99"},
        LoginCase{"ClosedDepartmentEvenWhenGranted", "N0007", 13, SignInHospital::kNursePassword, Result::Refused,
                  "无此科室：13"}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

TEST_F(SignIn, AnAcceptedDepartmentCarriesItsNameAndHospital)
{
    // A lower-case badge still resolves. The pending identity already carries department 16's name
    // and the hospital details.
    const LoginOutcome outcome = checkLogin(*db, QStringLiteral("n0008"), 16, QString());
    ASSERT_TRUE(outcome.passwordToSet);
    EXPECT_EQ(outcome.passwordToSet->operatorId, 8);
    EXPECT_EQ(outcome.passwordToSet->operatorCode, QStringLiteral("N0008"));
    EXPECT_EQ(outcome.passwordToSet->operatorName, QStringLiteral("李护士"));
    EXPECT_EQ(outcome.passwordToSet->departmentName, QStringLiteral("麻醉科"));
    EXPECT_EQ(outcome.passwordToSet->hospitalId, QStringLiteral("01"));
    EXPECT_EQ(outcome.passwordToSet->hospitalName, QStringLiteral("中心医院"));
}

TEST_F(SignIn, TheListsShowBadgesWithoutNamesAndOnlyTheOperatorsDepartments)
{
    // N0009, the inactive staff member in the cases above, has no place in the badge list.
    EXPECT_EQ(loginBadges(*db), (QStringList{"N0007", "N0008", "N0010"}));

    struct Case {
        const char* badge;
        std::vector<int> departments;  // own first, then by number
    };
    // A lower-case badge gets the same list. An inactive, unknown or empty badge gets no
    // departments, and N0010 has no grant to 16.
    const Case cases[] = {{"N0007", {12, 11, 16}}, {"n0008", {12, 11, 16}}, {"N0010", {12, 11}},
                          {"N0009", {}},           {"X9999", {}},           {"", {}}};
    for (const Case& c : cases) {
        std::vector<int> ids;
        for (const LoginDepartment& department : loginDepartments(*db, QString::fromUtf8(c.badge)))
            ids.push_back(department.id);
        EXPECT_EQ(ids, c.departments) << c.badge;
    }
}

// The stored form is replaced once the password is proven right, never by a
// wrong one.
TEST_F(SignIn, AStoredHashOfTheOldFormOrALowerCostIsReplacedAtTheNextSignIn)
{
    struct Case {
        int operatorId;
        const char* badge;
        QString password;
    };
    // Going by the test name, N0010 holds the old stored form and N0007 a hash of lower cost; both
    // are run through the same checks.
    for (const Case& c : {Case{10, "N0010", SignInHospital::kDoctorPassword},
                          Case{7, "N0007", SignInHospital::kNursePassword}}) {
        const QString before = SignInHospital::storedPassword(*db, c.operatorId);
        // A wrong password must leave the stored value exactly as it was.
        EXPECT_FALSE(checkLogin(*db, QString::fromUtf8(c.badge), 12, QStringLiteral("wrong!")).identity);
        EXPECT_EQ(SignInHospital::storedPassword(*db, c.operatorId), before) << c.badge;

        // The right password replaces the stored value with an Argon2id hash that still matches
        // the same password.
        ASSERT_TRUE(checkLogin(*db, QString::fromUtf8(c.badge), 12, c.password).identity) << c.badge;
        const QString after = SignInHospital::storedPassword(*db, c.operatorId);
        EXPECT_TRUE(after.startsWith(QStringLiteral("$argon2id$"))) << c.badge;
        EXPECT_EQ(schema::demo::checkStaffPassword(after, c.password), schema::demo::PasswordCheck::Match) << c.badge;
    }
}

TEST_F(SignIn, BadgesAreUniqueInAnyLetterCase)
{
    struct Case {
        const char* badge;  // nullptr: no badge
        bool stored;
    };
    // N0007 already exists, so inserting it in either letter case must fail, while a new badge is
    // accepted. Two rows without a badge are both accepted, so rows with no badge do not conflict
    // with each other.
    const Case cases[] = {{"N0007", false}, {"n0007", false}, {"N0011", true}, {nullptr, true}, {nullptr, true}};
    // Each insert takes the next id from 101 on, so no two inserts reuse an id.
    int id = 100;
    for (const Case& c : cases) {
        const auto insert = [&] {
            db->execute("insert into BM_YGBM00 (YGBH00, XKH000, ZWXM00, BMBH00) values (:ID, :BADGE, '新员工', 12)",
                        {{"ID", ++id}, {"BADGE", c.badge ? platform::db::Value(c.badge) : platform::db::Value()}});
        };
        if (c.stored)
            EXPECT_NO_THROW(insert()) << (c.badge ? c.badge : "no badge");
        else
            EXPECT_THROW(insert(), platform::db::DatabaseError) << c.badge;
    }
}

// Another workstation holding the write lock past the wait is a refusal the
// dialog shows, never an exception out of its button.
TEST_F(SignIn, ADatabaseErrorIsARefusalAndLeavesNoTransaction)
{
    // Makes a statement during the login fail with the locking message.
    db->failStatementAfter(1, "database is locked");
    const LoginOutcome outcome = checkLogin(*db, QStringLiteral("N0007"), 12, SignInHospital::kNursePassword);
    EXPECT_FALSE(outcome.identity);
    // The refusal is a fixed prefix followed by the database's own message.
    EXPECT_TRUE(outcome.refusal.startsWith(QStringLiteral("登录失败："))) << outcome.refusal.toStdString();
    EXPECT_TRUE(outcome.refusal.contains(QStringLiteral("database is locked")));
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(SignIn, WithoutTheDialogAnOperatorWithoutPasswordIsRefused)
{
    HostOptions options;
    options.userBadge = QStringLiteral("N0008");
    options.departmentId = 12;
    // Without a dialog there is nowhere to set a first password. passwordToSet therefore stays
    // empty, and the outcome is a refusal asking the operator to sign in at the login window
    // first.
    const std::optional<LoginOutcome> outcome = unattendedLogin(*db, options);
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->identity);
    EXPECT_FALSE(outcome->passwordToSet);
    EXPECT_EQ(outcome->refusal, QStringLiteral("该用户尚未设置密码，请先在登录窗口登录并设置密码！"));
}

TEST_F(SignIn, TheTourPrefersATheatreOperatorWithAPassword)
{
    const auto op = firstTheatreOperator(*db);
    ASSERT_TRUE(op);
    // N0007 has a password and N0008 has none, so N0007 is the expected pick.
    EXPECT_EQ(op->badge, QStringLiteral("N0007"));
}

}  // namespace
}  // namespace host
