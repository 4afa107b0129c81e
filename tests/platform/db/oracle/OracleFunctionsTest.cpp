/*
 * Checks single Oracle expressions selected from DUAL against the text the server gives, through
 * DialectFixture's value and errorOf. OracleFunctions takes a ValueCase and is instantiated in
 * groups for dates, conversions, exact decimals, q and N literals, numbers and text.
 * OracleFunctionErrors takes an ErrorCase and compares the full message. A failing value case also
 * prints the backend's translated SQL.
 */
#include "DialectFixture.h"

namespace platform::db::oracle::testing {
namespace {

struct ValueCase {
    const char* expression;  // Oracle SQL, selected from DUAL
    const char* expected;    // "<null>" for NULL
};

// Lets gtest name each case by its expression instead of printing the struct's bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.expression; }

class OracleFunctions : public DialectFixture, public ::testing::WithParamInterface<ValueCase> {};

// The fixture's clock reads 2026-03-14 09:26:53 (a Saturday).
TEST_P(OracleFunctions, AnswerAsTheServer) {
    const std::string sql = std::string("select ") + GetParam().expression + " from dual";
    // The translated SQL is streamed as the failure message, so it shows only when a case fails.
    EXPECT_EQ(value(sql), GetParam().expected) << translate(sql).sql;
}

// Expected texts follow from the fixture's clock. For example, sysdate + 0.5/24 adds 30 minutes,
// giving 09:56:53. The difference from 09:00:00 is 26 min 53 s, which is 26.883 minutes and rounds
// to 26.88.
INSTANTIATE_TEST_SUITE_P(
    Dates, OracleFunctions,
    ::testing::Values(
        ValueCase{"to_char(sysdate,'YYYYMMDD')", "20260314"}, ValueCase{"to_char(sysdate,'HH24:MI:SS')", "09:26:53"},
        ValueCase{"to_char(sysdate,'yyyymmddhh24:mi:ss')", "2026031409:26:53"},
        ValueCase{"to_char(sysdate,'YYYYMMDD HH24:MI:SS')", "20260314 09:26:53"},
        ValueCase{"To_Char(SYSDATE, 'yyyy-MM-dd')", "2026-03-14"},
        ValueCase{"to_char(sysdate,'YYYY.MM.DD')", "2026.03.14"}, ValueCase{"to_char(sysdate,'YYYYMM')", "202603"},
        ValueCase{"to_char(sysdate,'YY-MON-DD HH12 Day')", "26-MAR-14 09 Saturday "},
        ValueCase{"to_char(sysdate,'\"year\" YYYY D')", "year 2026 7"},
        ValueCase{"TO_CHAR(SYSDATE+0.5/24,'HH24:MI:SS')", "09:56:53"},
        ValueCase{"to_char(sysdate+1,'yyyymmdd')", "20260315"}, ValueCase{"to_char(sysdate-9,'yyyymmdd')", "20260305"},
        ValueCase{"to_char(to_date('2024-02-29 23:59:59','YYYY-MM-DD HH24:MI:SS')+1/86400,'YYYYMMDD HH24:MI:SS')",
                  "20240301 00:00:00"},
        ValueCase{"to_char(to_date('20240115','YYYYMMDD'),'YYYY-MM-DD')", "2024-01-15"},
        ValueCase{"to_char(trunc(sysdate),'HH24:MI:SS')", "00:00:00"},
        ValueCase{"to_char(trunc(sysdate,'MM'),'YYYYMMDD')", "20260301"},
        ValueCase{"to_char(trunc(sysdate,'YYYY'),'YYYYMMDD')", "20260101"},
        ValueCase{"to_char(add_months(to_date('20240131','YYYYMMDD'),1),'YYYYMMDD')", "20240229"},
        ValueCase{"to_char(last_day(sysdate),'YYYYMMDD')", "20260331"},
        ValueCase{"to_char(round(to_date('20240517 13:00:00','YYYYMMDD HH24:MI:SS')),'YYYYMMDD')", "20240518"},
        ValueCase{"to_char(to_date('2024-01-05'),'YYYYMMDD HH24:MI')", "20240105 00:00"},
        ValueCase{"months_between(to_date('20240331','YYYYMMDD'),to_date('20240229','YYYYMMDD'))", "1"},
        ValueCase{"to_char(to_date('20240302','YYYYMMDD') - to_date('20240228','YYYYMMDD'))", "3"},
        // whatever carries a date hands on a date, shown in the session format
        ValueCase{"to_char(sysdate)", "2026-03-14 09:26:53"}, ValueCase{"'at ' || sysdate", "at 2026-03-14 09:26:53"},
        ValueCase{"to_char(nvl(null, sysdate) + 1/24)", "2026-03-14 10:26:53"},
        ValueCase{"to_char(decode(1, 1, sysdate - 1))", "2026-03-13 09:26:53"},
        ValueCase{"to_char(greatest(sysdate, sysdate - 1, sysdate + 2))", "2026-03-16 09:26:53"},
        ValueCase{"to_char(trunc(sysdate + 0.9))", "2026-03-15 00:00:00"},
        ValueCase{"to_char(round(sysdate, 'HH'))", "2026-03-14 09:00:00"},
        ValueCase{"to_char(round(to_date('2026-03-14 13:45:10')))", "2026-03-15 00:00:00"},
        ValueCase{"to_char(trunc(sysdate, 'D'), 'YYYY-MM-DD Dy')", "2026-03-08 Sun"},
        // differences count whole seconds: two and a half hours are 150 minutes
        ValueCase{"trunc((trunc(sysdate) + 2.5/24 - trunc(sysdate)) * 24 * 60)", "150"},
        ValueCase{"(to_date('2026-03-14 12:30:00') - to_date('2026-03-14 10:00:00')) * 1440", "150"},
        ValueCase{"round((sysdate - to_date('2026-03-14 09:00:00')) * 1440, 2)", "26.88"},
        ValueCase{"to_char(sysdate + 10/86400, 'HH24:MI:SS')", "09:27:03"},
        // across midnight, a month's and a year's end, and a leap day
        ValueCase{"to_char(to_date('2026-03-31 23:30:00') + 1/24, 'YYYYMMDD HH24:MI')", "20260401 00:30"},
        ValueCase{"to_char(to_date('2024-02-28 22:00:00') + 0.25, 'YYYYMMDD HH24:MI')", "20240229 04:00"},
        ValueCase{"to_char(to_date('20261231', 'YYYYMMDD') + 1, 'YYYYMMDD')", "20270101"},
        ValueCase{"to_char(to_date('2026-03-01 00:10:00') - 0.5/24, 'YYYYMMDD HH24:MI')", "20260228 23:40"},
        ValueCase{"(to_date('2026-04-01 00:10:00') - to_date('2026-03-31 23:50:00')) * 1440", "20"}));

// Where text meets a number the text becomes a number. So '10' > 9 is true, although as text '10'
// sorts before '9'.
INSTANTIATE_TEST_SUITE_P(
    Conversions, OracleFunctions,
    ::testing::Values(
        // where a number meets text, the text becomes a number
        ValueCase{"case when '5' between 1 and 10 then 'y' else 'n' end", "y"},
        ValueCase{"case when to_char(5) = 5 then 'y' else 'n' end", "y"},
        ValueCase{"case when '10' > 9 then 'y' else 'n' end", "y"},
        ValueCase{"case when ' 7 ' in (6, 7) then 'y' else 'n' end", "y"},
        ValueCase{"case when 2 + 1 = '3.0' then 'y' else 'n' end", "y"},
        ValueCase{"'3' * '4'", "12"},
        ValueCase{"'1.5' + 1", "2.5"},
        ValueCase{"-'2'", "-2"},
        ValueCase{"nvl('', 1) + 1", "2"}));

// Results must be exact decimals. 9007199254740993 is past 2^53, where a double cannot hold every
// integer, yet adding 1 must give exactly ...994.
INSTANTIATE_TEST_SUITE_P(
    DecimalResults, OracleFunctions,
    ::testing::Values(
        ValueCase{"case when 0.1 + 0.2 = 0.3 then 'y' else 'n' end", "y"},
        ValueCase{"case when 0.1 * 3 = 0.3 then 'y' else 'n' end", "y"},
        ValueCase{"1.15 * 100", "115"},
        ValueCase{"trunc(0.3 / 0.1)", "3"},
        ValueCase{"mod(0.3, 0.1)", "0"},
        ValueCase{"8.1 - 0.1", "8"},
        ValueCase{"7 / 2", "3.5"},
        ValueCase{"6 / 3", "2"},
        ValueCase{"9007199254740993 + 1", "9007199254740994"}));

// A q literal takes its delimiter from the character after the quote, and bracket pairs close on
// their partner.
INSTANTIATE_TEST_SUITE_P(
    Literals, OracleFunctions,
    ::testing::Values(
        ValueCase{"q'[it's]'", "it's"},
        ValueCase{"Q'{a 'quoted' word}'", "a 'quoted' word"},
        ValueCase{"q'!x!' || q'<y>'", "xy"},
        ValueCase{"N'手术室'", "手术室"},
        ValueCase{"nq'(())'", "()"},
        ValueCase{"q'[]'", "<null>"},
        ValueCase{"N''", "<null>"}));

// to_char without a format drops the leading and trailing zeros, so 0.5 gives .5. A format keeps a
// position for the sign: '9999' shows 42 in five characters, and a value too wide for '999' fills
// all four positions with #.
INSTANTIATE_TEST_SUITE_P(
    Numbers, OracleFunctions,
    ::testing::Values(
        ValueCase{"to_char(0.5)", ".5"},
        ValueCase{"to_char(2.50)", "2.5"},
        ValueCase{"to_char(-0.25)", "-.25"},
        ValueCase{"to_char(3.14159,'FM990.00')", "3.14"},
        ValueCase{"to_char(0.5,'FM990.00')", "0.50"},
        ValueCase{"to_char(42,'9999')", "   42"},
        ValueCase{"to_char(12345,'999')", "####"},
        ValueCase{"to_number(' 12.50 ')", "12.5"},
        ValueCase{"to_number('1,234.5', '9,999.9')", "1234.5"},
        ValueCase{"round(2.675, 2)", "2.68"},
        ValueCase{"round(-2.5)", "-3"},
        ValueCase{"trunc(2.679, 2)", "2.67"},
        ValueCase{"round(7/3, 4)", "2.3333"},
        ValueCase{"mod(7, 3)", "1"},
        ValueCase{"mod(7, 0)", "7"},
        ValueCase{"ceil(1.2)", "2"},
        ValueCase{"floor(-1.2)", "-2"},
        ValueCase{"sign(-4)", "-1"},
        ValueCase{"greatest(2, '10', 3)", "10"},
        ValueCase{"least('b', 'a')", "a"},
        ValueCase{"greatest(1, null)", "<null>"}));

// substr treats position 0 as 1 and counts a negative start from the end. The B functions count
// GBK bytes, two for each Chinese character here, so lengthb gives 2 + 2 + 1 = 5.
INSTANTIATE_TEST_SUITE_P(
    Texts, OracleFunctions,
    ::testing::Values(
        ValueCase{"substr('abcdef', 0, 2)", "ab"},
        ValueCase{"substr('abcdef', -2)", "ef"},
        ValueCase{"substr('abc', 5)", "<null>"},
        ValueCase{"substr('手术室护士', 2, 2)", "术室"},
        // the B functions count GBK bytes; a cut double-byte character becomes a blank
        ValueCase{"lengthb('手术a')", "5"},
        ValueCase{"length('手术a')", "3"},
        ValueCase{"substrb('手术室', 3, 2)", "术"},
        ValueCase{"substrb('手术室', 2, 4)", " 术 "},
        ValueCase{"instrb('a手术室', '室')", "6"},
        ValueCase{"instr('a,b,c', ',', 1, 2)", "4"},
        ValueCase{"instr('a,b,c', ',', -1)", "4"},
        ValueCase{"instr(','||null||',', ',a,')", "0"},
        ValueCase{"lpad('7', 3, '0')", "007"},
        ValueCase{"rpad('手', 3, '*')", "手*"},
        ValueCase{"lpad('abcdef', 3)", "abc"},
        ValueCase{"upper('abc')", "ABC"},
        ValueCase{"trim('   ')", "<null>"},
        ValueCase{"ltrim('xxa', 'x')", "a"},
        ValueCase{"replace('a-b-c', '-')", "abc"},
        ValueCase{"replace('aa', 'a', '')", "<null>"},
        ValueCase{"length(null)", "<null>"},
        ValueCase{"chr(65) || ascii('B')", "A66"},
        ValueCase{"ascii('啊')", "45217"}));

struct ErrorCase {
    const char* expression;
    const char* error;
};

class OracleFunctionErrors : public DialectFixture, public ::testing::WithParamInterface<ErrorCase> {};

// The whole message, code and text, must match.
TEST_P(OracleFunctionErrors, CarryTheServersText) {
    EXPECT_EQ(errorOf(std::string("select ") + GetParam().expression + " from dual"), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    All, OracleFunctionErrors,
    ::testing::Values(
        ErrorCase{"to_number('12a')", "ORA-01722: invalid number"},
        ErrorCase{"to_date('2024-13-01','YYYY-MM-DD')", "ORA-01843: not a valid month"},
        ErrorCase{"to_date('20240230','YYYYMMDD')", "ORA-01847: day of month must be between 1 and last day of month"},
        ErrorCase{"to_date('2024-01-01 10','YYYY-MM-DD')", "ORA-01830: date format picture ends before converting entire input string"},
        ErrorCase{"to_date('2024x01','YYYY\"y\"MM')", "ORA-01861: literal does not match format string"},
        ErrorCase{"to_date('2024','YYYYMMDD')", "ORA-01840: input value not long enough for date format"},
        ErrorCase{"to_char(sysdate,'YYYYQQX')", "ORA-01821: date format not recognized"},
        ErrorCase{"'abc' + 1", "ORA-01722: invalid number"},
        ErrorCase{"case when 'x5' > 1 then 1 end", "ORA-01722: invalid number"},
        ErrorCase{"1 / 0", "ORA-01476: divisor is equal to zero"},
        ErrorCase{"mod(5, 2) / (1 - 1)", "ORA-01476: divisor is equal to zero"},
        ErrorCase{"sysdate + sysdate", "ORA-00975: date + date not allowed"},
        ErrorCase{"sysdate * 2", "ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        ErrorCase{"q'[open", "ORA-01756: quoted string not properly terminated"}));

}  // namespace
}  // namespace platform::db::oracle::testing
