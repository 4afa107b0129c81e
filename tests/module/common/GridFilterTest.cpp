/*
 * Tests the record filter that judges grid rows, the SQL condition text built from filter lines,
 * the length rule for template names and the checks run on filter lines before use. The
 * RecordFilter fixture fills an in-memory SQLite table with four rows and opens a cached data set
 * on it. Each case builds one GridRecordFilter and runs it over every row, then compares the
 * accepted IDs with the expected list. The FilterCondition and FilterTemplateName tests need no
 * data. FilterLineChecks uses ModuleFixture's scripted dialogs to answer the questions
 * CheckFilterLines asks.
 */
#include "../ModuleFixture.h"

#include "module/common/GridFilter/FilterConditionText.h"
#include "module/common/GridFilter/FilterLineCheck.h"
#include "module/common/GridFilter/FilterTemplateStore.h"
#include "module/common/GridFilter/GridRecordFilter.h"
#include "platform/db/CachedDataSet.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <vector>

namespace {

using platform::db::Value;

// Leaves the line's second member empty. The relation defaults to kRelationAnd, so lines built
// without a relation each form their own group and must all accept.
FilterLine line(const char* field, const QString& op, const char* value = "", const QString& relation = kRelationAnd) {
    return {QString::fromUtf8(field), QString(), op, QString::fromUtf8(value), relation};
}

// Hour and minute default to midnight, so at(2026, 12, 12) is the start of that day, which the
// date comparison cases rely on.
QDateTime at(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

// A filter and the ids of the records it should accept.
struct Case {
    const char* name;
    FilterLines lines;
    // Listed in ascending ID order because accepted() walks the rows in ID order.
    std::vector<int> ids;
};

// Four patients whose fields cover text, whole and fractional numbers, dates,
// nulls and bytes.
class RecordFilter : public ::testing::Test {
protected:
    // db is declared before dataSet, so it is built first; dataSet is constructed from *db and
    // needs it to exist already.
    RecordFilter() : db(platform::db::Database::openSqlite(":memory:")), dataSet(*db) {
        db->execute("create table T_FILTER (ID0000 number(10), XM0000 varchar2(20), NL0000 number(8,5),"
                    " RQ0000 date, BZ0000 varchar2(20), ZP0000 blob)");
        const char* insert = "insert into T_FILTER values (:ID, :XM, :NL, :RQ, :BZ, :ZP)";
        // Row 1 is the only row with a blob. Its BZ "Abc" starts with a capital, which separates
        // case-insensitive matching from ordering by codes.
        db->execute(insert, {{"ID", 1}, {"XM", "张三"}, {"NL", 30}, {"RQ", at(2026, 12, 13, 9, 30)}, {"BZ", "Abc"},
                             {"ZP", platform::db::Bytes{"\x01"}}});
        // 30.00005 is within the 0.0001 tolerance of 30, so it counts as equal to 30 but not as
        // greater.
        db->execute(insert, {{"ID", 2}, {"XM", "李四"}, {"NL", 30.00005}, {"RQ", at(2026, 12, 12)}, {"BZ", Value()},
                             {"ZP", Value()}});
        // Row 3 has null number and date fields; the number and date cases read these nulls as 0.
        db->execute(insert, {{"ID", 3}, {"XM", "wang"}, {"NL", Value()}, {"RQ", Value()}, {"BZ", "abcd"},
                             {"ZP", Value()}});
        db->execute(insert, {{"ID", 4}, {"XM", "王五"}, {"NL", 45.5}, {"RQ", at(2026, 12, 14, 8, 0)}, {"BZ", "xyz"},
                             {"ZP", Value()}});
        // Ordering by ID0000 makes row order the same as ID order, so collected IDs compare
        // directly with Case::ids.
        dataSet.setSelectSql("select * from T_FILTER order by ID0000");
        dataSet.open();
    }

    // The filter is built with the data set so it can look up field kinds. It is then asked about
    // each row in turn.
    std::vector<int> accepted(const FilterLines& lines) {
        const GridRecordFilter filter(lines, dataSet);
        std::vector<int> ids;
        for (int row = 0; row < dataSet.rowCount(); ++row)
            if (filter.accepts(dataSet, row)) ids.push_back(static_cast<int>(dataSet.value(row, "ID0000").asInt()));
        return ids;
    }

    void expectCases(const std::vector<Case>& cases) {
        // EXPECT rather than ASSERT, so every case runs and a failure is tagged with the case's
        // name.
        for (const Case& c : cases) EXPECT_EQ(accepted(c.lines), c.ids) << c.name;
    }

    std::unique_ptr<platform::db::Database> db;
    platform::db::CachedDataSet dataSet;
};

// "nl0000" shows that field lookup ignores case. A blob and an unknown field both give
// Unsupported.
TEST_F(RecordFilter, FieldKindsComeFromTheFirstValue) {
    EXPECT_EQ(FilterFieldKindOf(dataSet, "XM0000"), FilterFieldKind::Text);
    EXPECT_EQ(FilterFieldKindOf(dataSet, "ID0000"), FilterFieldKind::Number);
    EXPECT_EQ(FilterFieldKindOf(dataSet, "nl0000"), FilterFieldKind::Number);
    EXPECT_EQ(FilterFieldKindOf(dataSet, "RQ0000"), FilterFieldKind::DateTime);
    EXPECT_EQ(FilterFieldKindOf(dataSet, "ZP0000"), FilterFieldKind::Unsupported);
    EXPECT_EQ(FilterFieldKindOf(dataSet, "NOSUCH"), FilterFieldKind::Unsupported);
    // The data set keeps the rows it read, so it is reopened to see the nulls. With no non-null BZ
    // value left, the kind falls back to Text.
    db->execute("update T_FILTER set BZ0000 = null");
    dataSet.open();
    EXPECT_EQ(FilterFieldKindOf(dataSet, "BZ0000"), FilterFieldKind::Text) << "no value at all counts as text";
}

// BZ values are Abc, null, abcd and xyz. Matching rules ignore case and treat null as empty text.
// Ordering compares codes: "Abc" < "abc" because 'A' comes before 'a', so only abcd and xyz are
// greater than "abc". Null, as empty text, is less than "b".
TEST_F(RecordFilter, TextLinesIgnoreCaseExceptWhenOrdering) {
    expectCases({
        {"is null", {line("BZ0000", kOpIsNull)}, {2}},
        {"not null", {line("BZ0000", kOpNotNull)}, {1, 3, 4}},
        {"contains", {line("BZ0000", kOpContains, "BC")}, {1, 3}},
        {"not contains", {line("bz0000", kOpNotContains, "bc")}, {2, 4}},
        {"starts", {line("BZ0000", kOpStartsWith, "AB")}, {1, 3}},
        {"not starts", {line("BZ0000", kOpNotStartsWith, "ab")}, {2, 4}},
        {"ends", {line("BZ0000", kOpEndsWith, "CD")}, {3}},
        {"not ends", {line("BZ0000", kOpNotEndsWith, "cd")}, {1, 2, 4}},
        {"equal", {line("BZ0000", kOpEqual, "abc")}, {1}},
        {"not equal", {line("BZ0000", kOpNotEqual, "ABC")}, {2, 3, 4}},
        {"null equals empty text", {line("BZ0000", kOpEqual, "")}, {2}},
        {"greater by codes", {line("BZ0000", kOpGreater, "abc")}, {3, 4}},
        {"greater or equal by codes", {line("BZ0000", kOpGreaterOrEqual, "Abc")}, {1, 3, 4}},
        {"less by codes", {line("BZ0000", kOpLess, "b")}, {1, 2, 3}},
        {"less or equal by codes", {line("BZ0000", kOpLessOrEqual, "abcd")}, {1, 2, 3}},
        // GBK codes: 张 D5C5 and 王 CDF5 follow 李 C0EE (in Unicode 张 comes first).
        {"Chinese ordered by GBK codes", {line("XM0000", kOpGreater, "李四")}, {1, 4}},
    });
}

// NL values are 30, 30.00005, null and 45.5. Equality uses a tolerance, so "30" matches rows 1 and
// 2. Null reads as 0, so row 3 is less than 30. Text rules use the number's text: "30.00005" and
// "45.5" contain "5". Dates accept dashed, compact and slashed forms. A time 5 seconds off still
// counts as equal. A null date is day 0, below every real date.
TEST_F(RecordFilter, NumbersAndDatesCompareAsNumbersWithinTolerance) {
    expectCases({
        {"equal within 0.0001", {line("NL0000", kOpEqual, "30")}, {1, 2}},
        {"null counts as 0", {line("NL0000", kOpNotEqual, "30")}, {3, 4}},
        {"greater excludes the nearly equal", {line("NL0000", kOpGreater, "30")}, {4}},
        {"greater or equal", {line("NL0000", kOpGreaterOrEqual, "30")}, {1, 2, 4}},
        {"less", {line("NL0000", kOpLess, "30")}, {3}},
        {"less or equal", {line("NL0000", kOpLessOrEqual, "30")}, {1, 2, 3}},
        {"not a number reads as 0", {line("NL0000", kOpEqual, "abc")}, {3}},
        {"value trimmed", {line("NL0000", kOpEqual, " 45.5 ")}, {4}},
        {"integers", {line("ID0000", kOpGreater, "2")}, {3, 4}},
        {"text rules use the number's text", {line("NL0000", kOpContains, "5")}, {2, 4}},
        {"date and time", {line("RQ0000", kOpEqual, "2026-12-13 09:30:00")}, {1}},
        {"seconds within tolerance", {line("RQ0000", kOpEqual, "2026-12-13 09:30:05")}, {1}},
        {"after a day", {line("RQ0000", kOpGreater, "2026-12-13")}, {1, 4}},
        {"compact date, null as day 0", {line("RQ0000", kOpLess, "20261213")}, {2, 3}},
        {"slashes", {line("RQ0000", kOpLessOrEqual, "2026/12/12")}, {2, 3}},
        {"not a date reads as 0", {line("RQ0000", kOpEqual, "soon")}, {3}},
        {"date null test", {line("RQ0000", kOpIsNull)}, {3}},
    });
}

// Each of these lines cannot judge: a blank field, an unknown field, a blob field or an unknown
// operator. Each one accepts every row, as does an empty line list.
TEST_F(RecordFilter, LinesThatCannotJudgeAcceptEverything) {
    expectCases({
        {"blank field", {line(" ", kOpEqual, "x")}, {1, 2, 3, 4}},
        {"missing field", {line("NOSUCH", kOpEqual, "x")}, {1, 2, 3, 4}},
        {"bytes", {line("ZP0000", kOpIsNull)}, {1, 2, 3, 4}},
        {"unknown operator", {line("BZ0000", QStringLiteral("像"), "x")}, {1, 2, 3, 4}},
        {"no lines", {}, {1, 2, 3, 4}},
    });
}

// An OR relation joins the next line into the current group. For example, (BZ null or NL > 40)
// accepts rows 2 and 4. Adding "and ID < 3" leaves only row 2. A blank relation acts like AND. A
// line that accepts everything makes its whole OR group accept.
TEST_F(RecordFilter, OrJoinsTheNextLineIntoTheGroupAndGroupsMustAllAccept) {
    expectCases({
        {"or", {line("BZ0000", kOpIsNull, "", kRelationOr), line("NL0000", kOpGreater, "40")}, {2, 4}},
        {"and", {line("XM0000", kOpEqual, "WANG"), line("BZ0000", kOpContains, "b")}, {3}},
        {"or group and a line",
         {line("BZ0000", kOpIsNull, "", kRelationOr), line("NL0000", kOpGreater, "40"),
          line("ID0000", kOpLess, "3")},
         {2}},
        {"and of exclusive lines", {line("ID0000", kOpEqual, "1"), line("ID0000", kOpEqual, "2")}, {}},
        {"the last line's relation joins nothing",
         {line("ID0000", kOpEqual, "1", kRelationOr), line("ID0000", kOpEqual, "3", kRelationOr)},
         {1, 3}},
        {"a blank relation starts a new group",
         {line("ID0000", kOpEqual, "1", QString()), line("ID0000", kOpEqual, "3")},
         {}},
        {"an all-accepting line carries its group",
         {line("ID0000", kOpEqual, "1", kRelationOr), line("", kOpEqual, "x")},
         {1, 2, 3, 4}},
    });
}

// Every operator is checked on field XM with value 张. The value is written in as given, without
// quotes.
TEST(FilterCondition, EachOperatorWritesItsCondition) {
    const std::pair<QString, const char*> cases[] = {
        {kOpIsNull, "(XM is null )"},       {kOpNotNull, "(XM is not null )"},
        {kOpContains, "(instr(XM,张)>0)"},  {kOpNotContains, "(instr(XM,张)=0)"},
        {kOpStartsWith, "(XM like 张%)"},   {kOpNotStartsWith, "(XMnot like 张%)"},
        {kOpEndsWith, "(XM like %张)"},     {kOpNotEndsWith, "(XMnot like %张)"},
        {kOpEqual, "(XM=张)"},              {kOpNotEqual, "(XM<>张)"},
        {kOpGreater, "(XM>张)"},            {kOpGreaterOrEqual, "(XM>=张)"},
        {kOpLess, "(XM<张)"},               {kOpLessOrEqual, "(XM<=张)"},
    };
    for (const auto& [op, text] : cases)
        EXPECT_EQ(FilterConditionText({line("XM", op, "张")}), QString::fromUtf8(text)) << op.toStdString();
}

// No lines give empty text. A and B share one parenthesised group through OR. C's own OR joins
// nothing, so C stands alone, and the groups are joined by " and ".
TEST(FilterCondition, RelationsGroupTheLines) {
    EXPECT_EQ(FilterConditionText({}), QString());
    EXPECT_EQ(FilterConditionText({line("A", kOpEqual, "1", kRelationOr), line("B", kOpIsNull),
                                   line("C", kOpContains, "x", kRelationOr)}),
              QStringLiteral("(A=1 or B is null ) and (instr(C,x)>0)"));
}

// The limit works out to 20 bytes, with each CJK character counting as two. Twenty Latin letters
// pass and 21 fail. Ten CJK characters pass and eleven fail. Four CJK characters plus 12 letters
// make 20 bytes; one more letter makes 21.
TEST(FilterTemplateName, LengthCountsTheBytesOfTheHospitalCodePage) {
    const std::pair<const char*, bool> cases[] = {
        {"abcdefghijklmnopqrst", false},
        {"abcdefghijklmnopqrstu", true},
        {"一二三四五六七八九十", false},
        {"一二三四五六七八九十一", true},
        {"住院病人abcdefghijkl", false},
        {"住院病人abcdefghijklm", true},
    };
    for (const auto& [name, tooLong] : cases)
        EXPECT_EQ(IsTemplateNameTooLong(QString::fromUtf8(name)), tooLong) << name;
}

using FilterLineChecks = ModuleFixture;

TEST_F(FilterLineChecks, AMissingFieldIsRefusedAndAnEmptyValueAsked) {
    const QString yes = QStringLiteral("是(&Y)");
    const QString no = QStringLiteral("否(&N)");
    const QString field2 = QStringLiteral("第2 过滤项的<列名>不能为空");
    const QString value1 = QStringLiteral("第1 过滤项的<列值>为空，确定继续吗？");
    const QString value2 = QStringLiteral("第2 过滤项的<列值>为空，确定继续吗？");
    // answers are the button labels queued for the questions in order. shown lists the message
    // texts expected in order.
    struct CheckCase {
        const char* name;
        FilterLines lines;
        QStringList answers;
        bool usable;
        QStringList shown;
    };
    const CheckCase cases[] = {
        {"complete lines", {line("A", kOpEqual, "1"), line("B", kOpEqual, "2")}, {}, true, {}},
        {"missing field", {line("A", kOpEqual, "1"), line("", kOpEqual, "")}, {}, false, {field2}},
        {"empty value, go on", {line("A", kOpIsNull), line("B", kOpEqual, "")}, {yes, yes}, true, {value1, value2}},
        {"empty value, stop", {line("A", kOpEqual, ""), line("B", kOpEqual, "")}, {no}, false, {value1}},
        {"no lines", {}, {}, true, {}},
    };
    for (const CheckCase& c : cases) {
        // Clears answers and recorded texts left over from the previous case.
        dialogs.clear();
        for (const QString& answer : c.answers) dialogs.clickButton(answer);
        EXPECT_EQ(CheckFilterLines(c.lines), c.usable) << c.name;
        EXPECT_EQ(dialogs.shownTexts(), c.shown) << c.name;
        EXPECT_TRUE(dialogs.problems().isEmpty()) << c.name;
    }
}

}  // namespace
