/*
 * Runs parseCommandLine over a table of argument lists that must either be accepted or refused,
 * then checks the options built from two valid command lines. Each list gets "ss_host" prepended
 * as the program name, and the password is given as a separate second argument rather than as a
 * flag. The table cases pass an empty password. The two single tests check a login that opens an
 * action, and a print-template request with repeated parameters.
 */
#include "host/CommandLine.h"

#include <gtest/gtest.h>

namespace host {
namespace {

// name labels the case both in the generated test name and in failure output.
struct ArgumentsCase {
    const char* name;
    QStringList arguments;
    bool accepted;
};

// Makes gtest print only the case name for a failing parameter instead of a byte dump of the
// struct.
void PrintTo(const ArgumentsCase& c, std::ostream* os) { *os << c.name; }

class CommandLineCases : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineCases, AcceptsOnlyConsistentArguments)
{
    const ArgumentsCase& c = GetParam();
    // An empty password is passed, so acceptance depends only on the argument list.
    const CommandLineResult result = parseCommandLine(QStringList{"ss_host"} + c.arguments, QString());
    // The parser's message is streamed out, so an unexpected refusal shows its reason.
    EXPECT_EQ(result.options.has_value(), c.accepted) << result.message.toStdString();
    // A refused command line must explain itself; the message of an accepted one is not checked.
    if (!c.accepted) {
        EXPECT_FALSE(result.message.isEmpty());
    }
}

// Generated test names are taken from each case's name, so those names must be unique identifiers
// without spaces.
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
                                    false},
                      ArgumentsCase{"PrintTemplate", {"--print-template", "E", "2", "--param", "科室=101", "--pdf", "a.pdf"}, true},
                      ArgumentsCase{"PrintTemplateWithoutId", {"--print-template", "E", "--pdf", "a.pdf"}, false},
                      ArgumentsCase{"PrintTemplateIdNotANumber", {"--print-template", "E", "x", "--pdf", "a.pdf"}, false},
                      ArgumentsCase{"PrintTemplateWithoutPdf", {"--print-template", "E", "2"}, false},
                      ArgumentsCase{"ParamWithoutValue", {"--print-template", "E", "2", "--param", "科室", "--pdf", "a.pdf"}, false},
                      ArgumentsCase{"ParamWithoutPrintTemplate", {"--param", "a=1"}, false},
                      ArgumentsCase{"ParamWithALineBreak", {"--print-template", "E", "2", "--param", "科室=1\n@PDF=/tmp/x", "--pdf", "a.pdf"}, false},
                      ArgumentsCase{"PrintTemplateAndTour", {"--print-template", "E", "2", "--pdf", "a.pdf", "--tour", "/tmp/t"}, false}),
    [](const ::testing::TestParamInfo<ArgumentsCase>& info) { return std::string(info.param.name); });

TEST(CommandLine, PasswordComesFromTheEnvironment)
{
    // The same --exit-after-open that the table refuses on its own is accepted here together with
    // --user, --dept and --open.
    const CommandLineResult result =
        parseCommandLine({"ss_host", "--user", "N0007", "--dept", "12", "--open", "ACT_SS_SSSQ", "--exit-after-open"},
                         QStringLiteral("pw"));
    ASSERT_TRUE(result.options);
    // The password comes from the second argument of parseCommandLine, since the table refuses
    // --password.
    EXPECT_EQ(result.options->password, QStringLiteral("pw"));
    // The text "12" after --dept is stored as the integer 12.
    EXPECT_EQ(result.options->departmentId, 12);
    EXPECT_TRUE(result.options->exitAfterOpen);
}

TEST(CommandLine, PrintTemplateKeepsItsParametersInOrder)
{
    // The second --param value "备注=a=b" is split at its first '=', so its value keeps the rest,
    // "a=b".
    const CommandLineResult result =
        parseCommandLine({"ss_host", "--print-template", "E", "2", "--param", "科室=101", "--param", "备注=a=b",
                          "--pdf", "out.pdf"},
                         QString());
    ASSERT_TRUE(result.options && result.options->printTemplate) << result.message.toStdString();
    const PrintTemplateOptions& request = *result.options->printTemplate;
    EXPECT_EQ(request.sysId, QStringLiteral("E"));
    EXPECT_EQ(request.tempId, 2);
    EXPECT_EQ(request.pdfPath, QStringLiteral("out.pdf"));
    // QList comparison is element by element, so the parameters must come back in the order they
    // were given.
    const QList<QPair<QString, QString>> params = {{QStringLiteral("科室"), QStringLiteral("101")},
                                                    {QStringLiteral("备注"), QStringLiteral("a=b")}};
    EXPECT_EQ(request.params, params);
}

}  // namespace
}  // namespace host
