/*
 * Tests two pieces of template printing: the expansion of named variables against a fixed
 * VariableContext, and the evaluation of field expressions against a FieldSource of three
 * callbacks. Each test walks a table of input and expected output and tags any failure with the
 * input. The variable expectations all follow from one fixed moment, session, parameter list, set
 * of print values and page count. The expression test makes variables and print values
 * recognisable by their output, so the expected strings show which callback answered each part.
 */
#include "module/printing/FieldExpression.h"
#include "module/printing/TemplateVariables.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The returned context stores the address of params, so the vector must outlive every use of the
// context; each caller keeps it as a local declared before the context.
VariableContext sampleContext(const std::vector<TSqlParam>& params) {
    VariableContext c;
    c.now = QDateTime(QDate(2026, 12, 13), QTime(9, 30, 5));
    c.session = {QStringLiteral("1001"), QStringLiteral("张三"), QStringLiteral("301"), QStringLiteral("手术室"),
                 QStringLiteral("第一医院")};
    c.params = &params;
    // The two empty entries make DY_3 expand to an empty string, while DY_5 still reaches the
    // fifth value. DY_6, past the end, and DY_0 also give empty strings.
    c.printValues = {QStringLiteral("甲"), QStringLiteral("乙"), {}, {}, QStringLiteral("戊")};
    c.pageNumber = 3;
    c.totalPages = 7;
    return c;
}

TEST(TemplateVariables, EveryVariableShowsItsValue) {
    TSqlParam department;
    department.name = QStringLiteral("科室");
    department.displayText = QStringLiteral("普外科");
    department.valueText = QStringLiteral("101");
    const std::vector<TSqlParam> params = {department};
    const VariableContext context = sampleContext(params);
    // Offsets are whole days added to the context date: 2026-12-13 + 20 passes December 31 and
    // lands on 2027-01-02. A fractional offset such as "-1.5" counts as 0, like any offset that is
    // not a number. Prefixes match in any letter case, and an unknown XT_ or CS_ name yields an
    // empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"XT_DAY", "2026年12月13日"},
        {"XT_DAY-1", "2026年12月12日"},
        {"xt_day+20", "2027年01月02日"},
        {"XT_DAY-x", "2026年12月13日"},  // an offset that is no number counts as 0
        {"XT_DAY-1.5", "2026年12月13日"},
        {"XT_DATE", "2026.12.13"},
        {"XT_DATE+1", "2026.12.14"},
        {"XT_TIME", "09:30:05"},
        {"XT_NOW", "2026年12月13日 09:30:05"},
        {"XT_NOW-2", "2026年12月11日 09:30:05"},
        {"XT_YGMC", "张三"},
        {"XT_YGXM", "张三"},
        {"XT_YGBM", "1001"},
        {"XT_BMMC", "手术室"},
        {"XT_BMBM", "301"},
        {"XT_HOSNAME", "第一医院"},
        {"XT_PAGE", "第3页"},
        {"XT_TOTALPAGE", "共7页"},
        {"XT_NOSUCH", ""},
        {"CS_科室", "普外科"},
        {"cs_病区", ""},
        {"DY_1", "甲"},
        {"dy_5", "戊"},
        {"DY_3", ""},
        {"DY_6", ""},
        {"DY_0", ""},
        {"DY_x", ""},
    };
    // Names are written as UTF-8 literals and converted, so the Chinese keys and expected values
    // compare as QStrings.
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(TemplateVariableValue(QString::fromUtf8(name), context), QString::fromUtf8(expected)) << name;
}

// A name is a variable only if it starts with one of the three prefixes, matched in any case, and
// has at least one character after it. A prefix further inside the name, as in KS_XT_DAY, does not
// count.
TEST(TemplateVariables, OnlyPrefixedNamesLongerThanThePrefixAreVariables) {
    const std::pair<const char*, bool> cases[] = {
        {"XT_DAY", true}, {"xt_a", true}, {"Cs_科室", true}, {"DY_1", true},
        {"XT_", false},   {"DY", false},  {"XTDAY", false},  {"科室", false}, {"KS_XT_DAY", false},
    };
    for (const auto& [name, variable] : cases) EXPECT_EQ(IsTemplateVariable(QString::fromUtf8(name)), variable) << name;
}

TEST(FieldExpression, ColumnsOperatorsLiteralsAndPrintValues) {
    const std::map<QString, QString> row = {
        {QStringLiteral("XM0000"), QStringLiteral("李四  ")}, {QStringLiteral("XB0000"), QStringLiteral("男")},
        {QStringLiteral("JE1"), QStringLiteral("12.5")},      {QStringLiteral("JE2"), QStringLiteral("2.5")},
        {QStringLiteral("SL"), QStringLiteral("4")},          {QStringLiteral("ZERO"), QStringLiteral("0")},
        {QStringLiteral("BZ"), QStringLiteral("无")},
    };
    FieldSource source;
    // The lookup upper-cases the name, so lower-case column names still find their row. The blanks
    // around " xm0000 " have to be removed before this callback is called.
    source.column = [&row](const QString& name) -> std::optional<QString> {
        const auto found = row.find(name.toUpper());
        if (found == row.end()) return std::nullopt;
        return found->second;
    };
    // Wrapping the name in angle brackets shows, in the expected text, exactly which part was
    // handed to the variable callback and how it was cut.
    source.variable = [](const QString& name) { return QStringLiteral("<%1>").arg(name); };
    // Only print value 2 has text, so "7" falls through to an empty result.
    source.printValue = [](int n) { return n == 2 ? QStringLiteral("第二值") : QString(); };

    // Numbers combine left to right: 12.5 + 2.5 + 4 = 19, 12.5 − 2.5 − 4 = 6, and 12.5 / 4 =
    // 3.125. When the expression is split on "+" first, "JE1+SL||XM0000" becomes 12.5 + 0.
    // "DY_1+SL" gives 4 because the variable text "<DY_1>" is not a number.
    const std::pair<const char*, const char*> cases[] = {
        {"XM0000", "李四"},              // trailing blanks removed
        {" xm0000 ", "李四"},
        {"JE1+JE2+SL", "19"},
        {"JE1-JE2-SL", "6"},
        {"JE1*SL", "50"},
        {"JE1/SL", "3.125"},
        {"JE1/ZERO", ""},                // no division by zero
        {"JE1+100", "112.5"},            // a part that is no column is taken as written
        {"BZ+SL", "4"},                  // a value that is no number counts as 0
        {"JE1+SL||XM0000", "12.5"},      // "+" is tried first: "SL||XM0000" is no number
        {"XM0000||(||XB0000||)", "李四(男)"},
        {"XM0000|| 先生", "李四 先生"},
        {"XT_PAGE", "<XT_PAGE>"},
        {"XT_DAY-1", "<XT_DAY-1>"},      // a variable, not a subtraction
        {"XT_HOSNAME||手术安排表", "<XT_HOSNAME>手术安排表"},
        {"CS_科室||一览表", "<CS_科室>一览表"},
        {"DY_1+SL", "4"},                // DY_1 has no number here: 0 + 4
        {"2", "第二值"},                 // a name that is no column: a print value number
        {"7", ""},
        {"NOSUCH", ""},
        {"", ""},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(EvaluateFieldExpression(QString::fromUtf8(expression), source), QString::fromUtf8(expected))
            << expression;
}

}  // namespace
