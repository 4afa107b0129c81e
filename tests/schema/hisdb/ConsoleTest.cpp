// The console on a database of the backend under test (a file or
// PostgreSQL schema of its own per test; ":memory:" where the test needs no
// second connection on the embedded backend).

#include "schema/hisdb/Console.h"

#include "platform/db/Database.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

namespace {

// Exit status and the contents of both output streams from one console run.
struct ConsoleRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the console inside the test process, with input as its standard input. The default empty
// input ends at once.
ConsoleRun console(std::vector<std::string> args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = hisdb::runConsole(args, in, out, err);
    return {status, out.str(), err.str()};
}

// --now fixes the clock, so sysdate prints as the given time and sysdate+0.5/24 as half an hour
// later (05:06:07 becomes 05:36:07). Column names come out in upper case, fields are separated by
// tabs, and null prints as an empty field.
TEST(HisdbConsole, PrintsUpperCaseHeaderTabsAndOracleRenderings) {
    const test_support::TestDatabase database;
    const ConsoleRun r = console({database.location(), "--now", "2026-03-04 05:06:07", "-e",
                                  "select 1 as a, 2.50 b, null c, '手术' d, sysdate e, sysdate+0.5/24 f from dual"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "A\tB\tC\tD\tE\tF\n"
              "1\t2.5\t\t手术\t2026-03-04 05:06:07\t2026-03-04 05:36:07\n");
}

// The insert runs over two lines, and the semicolon inside 'a;b' does not end it. The blank line
// produces nothing in the output.
TEST(HisdbConsole, ReadsStatementsFromStandardInputAcrossLines) {
    const test_support::TestDatabase database;
    const ConsoleRun r = console({database.location()}, "create table t (n number(4), s varchar2(10));\n"
                                                        "insert into t values (1,\n 'a;b');\n"
                                                        "\n"
                                                        "select s from t where n = 1;\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "S\na;b\n");
}

// The table does not exist, so a zero status shows the statement was only translated, not run. The
// translated text must contain LIMIT in any letter case.
TEST(HisdbConsole, TranslateShowsTheBackendTextWithoutRunning) {
    const test_support::TestDatabase database;
    const ConsoleRun r =
        console({database.location(), "--translate", "-e", "select nosuchtable.x from nosuchtable where rownum=1"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string upper = r.out;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(upper.find("LIMIT"), std::string::npos) << r.out;
}

// The fifth statement is expected to fail. The error stream must name it and carry the server's
// error code.
TEST(HisdbConsole, AnErrorStopsWithTheServerTextAndKeepsOnlyCommittedWork) {
    test_support::TestDatabase database(true);
    database.open();  // an empty database
    const std::string file = database.location();
    const ConsoleRun r = console({file, "-e", "create table t (n number(4), s varchar2(4))", "-e",
                           "insert into t (n) values (1)", "-e", "commit", "-e", "insert into t (n) values (2)", "-e",
                           "insert into t values (3, '手术室')"});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("statement 5"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("ORA-12899"), std::string::npos) << r.err;

    // A second run on the same file finds only row 1, because the insert of 2 came after the
    // commit.
    const ConsoleRun after = console({file, "-e", "select n from t order by n"});
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.out, "N\n1\n");
}

// Each case is a command line the console cannot use: no arguments, an unreadable --now, -e with
// no statement, a non-numeric --scale, a path that cannot be opened, and an unknown option. Every
// one must fail, name hisdb on the error stream, and write nothing to standard output.
TEST(HisdbConsole, RefusesBadArgumentsWithUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {":memory:", "--now", "yesterday"},
        {":memory:", "-e"},
        {"--init", "x.db", "--scale", "many"},
        {"/nonexistent/dir/h.db", "-e", "select 1 from dual"},
        {":memory:", "--bogus"},
    };
    for (const auto& args : cases) {
        const ConsoleRun r = console(args);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find("hisdb"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

}  // namespace
