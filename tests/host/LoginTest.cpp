#include "HospitalDatabase.h"

#include "host/Login.h"
#include "platform/db/Query.h"
#include "schema/demo/StaffPassword.h"

#include <gtest/gtest.h>

namespace host {
namespace {

using platform::db::Value;

class LoginCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db = test_support::emptyHospitalDatabase().release();
        db->execute("insert into XT_YYXX00 (YYID00, YYMC00) values ('01', '中心医院')");
        db->execute("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, YYID00) values (12, '手术室', '5', '01')");
        db->execute("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, YYID00, CZBZ00) values (13, '旧科室', '0', '01', '2')");
        const auto addStaff = [](int id, const char* badge, const char* name, const QString& password, const char* active) {
            db->execute("insert into BM_YGBM00 (YGBH00, XKH000, ZWXM00, BMBH00, MM0000, SFYX00) "
                        "values (:ID, :BADGE, :NAME, 12, :MM, :ACTIVE)",
                        {{"ID", Value(id)}, {"BADGE", Value(badge)}, {"NAME", Value(name)},
                         {"MM", Value(password)}, {"ACTIVE", Value(active)}});
        };
        addStaff(7, "N0007", "王护士",
                 schema::demo::hashStaffPassword(QStringLiteral("s4lt"), QStringLiteral("секрет密码")), "1");
        addStaff(8, "N0008", "李护士", QString(), "1");
        addStaff(9, "N0009", "赵护士", QString(), "0");
        db->commit();
    }
    static void TearDownTestSuite() { delete db; }
    static platform::db::Database* db;
};
platform::db::Database* LoginCheck::db = nullptr;

struct LoginCase {
    const char* name;
    const char* badge;
    int department;
    const char* password;
    const char* refusal;  // empty: accepted
};

class LoginCases : public LoginCheck, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginCases, AcceptsOrRefusesWithTheReason)
{
    const LoginCase& c = GetParam();
    const LoginOutcome outcome = checkLogin(*db, QString::fromUtf8(c.badge), c.department, QString::fromUtf8(c.password));
    EXPECT_EQ(outcome.refusal, QString::fromUtf8(c.refusal));
    EXPECT_EQ(outcome.identity.has_value(), *c.refusal == '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Logins, LoginCases,
    ::testing::Values(LoginCase{"RightPassword", "N0007", 12, "секрет密码", ""},
                      LoginCase{"BadgeInAnyCase", "n0007", 12, "секрет密码", ""},
                      LoginCase{"WrongPassword", "N0007", 12, "secret", "密码错误!"},
                      LoginCase{"MissingPassword", "N0007", 12, "", "密码错误!"},
                      LoginCase{"NoPasswordStored", "N0008", 12, "", ""},
                      LoginCase{"UnknownBadge", "X9999", 12, "", "无此用户"},
                      LoginCase{"InactiveStaff", "N0009", 12, "", "无此用户"},
                      LoginCase{"EmptyBadge", " ", 12, "", "请输入用户名（胸卡号）！"},
                      LoginCase{"UnknownDepartment", "N0008", 99, "", "无此科室：99"},
                      LoginCase{"ClosedDepartment", "N0008", 13, "", "无此科室：13"}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

TEST_F(LoginCheck, AcceptedLoginCarriesOperatorDepartmentAndHospital)
{
    const LoginOutcome outcome = checkLogin(*db, QStringLiteral("n0007"), 12, QStringLiteral("секрет密码"));
    ASSERT_TRUE(outcome.identity);
    EXPECT_EQ(outcome.identity->operatorId, 7);
    EXPECT_EQ(outcome.identity->operatorCode, QStringLiteral("N0007"));
    EXPECT_EQ(outcome.identity->operatorName, QStringLiteral("王护士"));
    EXPECT_EQ(outcome.identity->departmentName, QStringLiteral("手术室"));
    EXPECT_EQ(outcome.identity->hospitalId, QStringLiteral("01"));
    EXPECT_EQ(outcome.identity->hospitalName, QStringLiteral("中心医院"));
}

TEST_F(LoginCheck, TheTourPrefersATheatreOperatorWithoutPassword)
{
    const auto op = firstTheatreOperator(*db);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->badge, QStringLiteral("N0008"));
}

}  // namespace
}  // namespace host
