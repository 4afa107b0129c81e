#include "host/CommandLine.h"

#include <gtest/gtest.h>

namespace host {
namespace {

struct ArgumentsCase {
    const char* name;
    QStringList arguments;
    bool accepted;
};

void PrintTo(const ArgumentsCase& c, std::ostream* os) { *os << c.name; }

class CommandLineCases : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineCases, AcceptsOnlyConsistentArguments)
{
    const ArgumentsCase& c = GetParam();
    const CommandLineResult result = parseCommandLine(QStringList{"ss_host"} + c.arguments, QString());
    EXPECT_EQ(result.options.has_value(), c.accepted) << result.message.toStdString();
    if (!c.accepted) {
        EXPECT_FALSE(result.message.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineCases,
    ::testing::Values(ArgumentsCase{"Nothing", {}, true},
                      ArgumentsCase{"UserAndDepartment", {"--user", "N0007", "--dept", "12"}, true},
                      ArgumentsCase{"UserWithoutDepartment", {"--user", "N0007"}, false},
                      ArgumentsCase{"DepartmentNotANumber", {"--user", "N0007", "--dept", "x"}, false},
                      // Arguments are visible to every user of the machine.
                      ArgumentsCase{"PasswordArgument", {"--password", "secret"}, false},
                      ArgumentsCase{"ExitAfterOpenAlone", {"--exit-after-open"}, false},
                      ArgumentsCase{"TourAndList", {"--tour", "/tmp/t", "--list-controls", "ACT_SS_SSAP"}, false},
                      ArgumentsCase{"StrayArgument", {"demo.db"}, false},
                      ArgumentsCase{"ScriptOnADatabase", {"--script", "a.scenario", "--db", "copy.db"}, true},
                      ArgumentsCase{"ScriptAndTour", {"--script", "a.scenario", "--tour", "/tmp/t"}, false},
                      ArgumentsCase{"ScriptWithUser", {"--script", "a.scenario", "--user", "N0007", "--dept", "12"},
                                    false}),
    [](const ::testing::TestParamInfo<ArgumentsCase>& info) { return std::string(info.param.name); });

TEST(CommandLine, PasswordComesFromTheEnvironment)
{
    const CommandLineResult result =
        parseCommandLine({"ss_host", "--user", "N0007", "--dept", "12", "--open", "ACT_SS_SSSQ", "--exit-after-open"},
                         QStringLiteral("pw"));
    ASSERT_TRUE(result.options);
    EXPECT_EQ(result.options->password, QStringLiteral("pw"));
    EXPECT_EQ(result.options->departmentId, 12);
    EXPECT_TRUE(result.options->exitAfterOpen);
}

}  // namespace
}  // namespace host
