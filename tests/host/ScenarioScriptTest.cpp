/*
 * Tests parseScenario, which turns script text into steps, each holding its source line, its
 * command in lower case and its words. A wrong line instead makes the parse report that line and
 * an error, with no steps at all.
 */
#include "host/ScenarioScript.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(ScenarioScript, ReadsWordsQuotesCommentsAndRows)
{
    const ScenarioParse parse = parseScenario(QStringLiteral(
        "# a comment line\n"
        "\n"
        "  sign-in 1011 201   # the ward nurse\n"
        "type edtBZ0000 \"备皮 \\\"加急\\\" # 不是注释\"\n"
        "sql select SSZT00, BZ0000 from SS_YW0000 where SSDH00 = :SURGERY   # kept: part of the query\n"
        "| 0 | 备皮 |\n"
        "|  | |\n"
        "remember SURGERY select max(SSDH00) from SS_YW0000\n"
        "Press Alt+S\n"));
    ASSERT_FALSE(parse.badLine) << parse.error.toStdString();
    // sign-in, type, sql, remember and press; the two table rows attach to the sql step instead of
    // becoming steps.
    ASSERT_EQ(parse.steps.size(), 5u);

    EXPECT_EQ(parse.steps[0].line, 3);
    EXPECT_EQ(parse.steps[0].command, QStringLiteral("sign-in"));
    EXPECT_EQ(parse.steps[0].words, (QStringList{QStringLiteral("1011"), QStringLiteral("201")}));
    EXPECT_EQ(parse.steps[1].words, (QStringList{QStringLiteral("edtBZ0000"), QStringLiteral("备皮 \"加急\" # 不是注释")}));

    const ScenarioStep& sql = parse.steps[2];
    EXPECT_EQ(sql.words, QStringList{QStringLiteral(
                             "select SSZT00, BZ0000 from SS_YW0000 where SSDH00 = :SURGERY   # kept: part of the query")});
    ASSERT_EQ(sql.expectedRows.size(), 2u);
    EXPECT_EQ(sql.expectedRows[0], (QStringList{QStringLiteral("0"), QStringLiteral("备皮")}));
    EXPECT_EQ(sql.expectedRows[1], (QStringList{QString(), QString()})) << "empty cells stand for NULL";

    EXPECT_EQ(parse.steps[3].words,
              (QStringList{QStringLiteral("SURGERY"), QStringLiteral("select max(SSDH00) from SS_YW0000")}));
    EXPECT_EQ(parse.steps[4].command, QStringLiteral("press")) << "commands ignore case";
}

TEST(ScenarioScript, AWrongLineIsNamedBeforeAnythingRuns)
{
    struct Case {
        const char* name;
        const char* text;
        int line;
        const char* error;
    };
    // Each command has its own word count: expect takes 2 to 4, open exactly 1. The expected line
    // counts blank lines as well.
    const Case cases[] = {
        {"unknown command", "open ACT_SS_SSSQ\n\nfrobnicate edtXM0000\n", 3, "unknown command \"frobnicate\""},
        {"too few words", "open ACT_SS_SSSQ\nexpect edtXM0000\n", 2, "expect takes 2 to 4 words"},
        {"too many words", "open ACT_SS_SSSQ ACT_SS_SSSH\n", 1, "open takes 1 word(s)"},
        {"open quote", "type edtBZ0000 \"备皮\n", 1, "the quote is not closed"},
        {"row without sql", "open ACT_SS_SSSQ\n| 0 |\n", 2, "a row of cells belongs under a sql line"},
        {"statement missing", "sign-in 1011 201\nremember SURGERY\n", 2, "remember needs a statement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScenarioParse parse = parseScenario(QString::fromUtf8(c.text));
        ASSERT_TRUE(parse.badLine);
        EXPECT_EQ(parse.badLine->line, c.line);
        EXPECT_EQ(parse.error, QString::fromUtf8(c.error));
        // A wrong line anywhere discards every step, so nothing in the script runs.
        EXPECT_TRUE(parse.steps.empty());
    }
}

}  // namespace
}  // namespace host
