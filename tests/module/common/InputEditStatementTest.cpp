/*
 * Checks BuildSearchStatement, which turns a query option, a search request and the typed text
 * into three things: a SQL statement with a :PATTERN parameter, the pattern to bind to it, and the
 * list of selected columns. One table-driven test runs many combinations of search field and match
 * mode against a single dictionary option and compares both the SQL and the pattern. The other
 * tests cover the caller's filter and order field, the row limit for each server kind, the extra
 * memo and colour columns, and the std::invalid_argument thrown for table, field, column or order
 * names that are not plain SQL names.
 */
#include "module/common/InputEdit/SearchStatement.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Builds the option every test starts from: a row limit of 30, two selected fields and one column
// for each of the four search fields. Tests copy it and change only what they need, so every case
// begins from the same state.
TQueryOption surgeryDictionary() {
    TQueryOption option;
    option.RecordNumber = 30;
    option.TableName = QStringLiteral("VW_BM_SSZD00");
    option.FieldList = {QStringLiteral("SSBH00"), QStringLiteral("SSMC00")};
    option.InputFieldBM = QStringLiteral("SSBH00");
    option.InputFieldMC = QStringLiteral("SSMC00");
    option.InputFieldPYM = QStringLiteral("PYSM00");
    option.InputFieldWBM = QStringLiteral("WBSM00");
    return option;
}

// This is the select part expected for the option above, before any limit that depends on the
// server kind is applied.
const QString kSelect = QStringLiteral("select SSBH00,SSMC00 from VW_BM_SSZD00");

// Wraps a statement the way a request that leaves DataBaseType at its default is expected to limit
// rows: as a subquery cut at Rownum<=30. The 30 comes from RecordNumber in surgeryDictionary.
QString onOracle(const QString& statement) {
    return QStringLiteral("Select * from (") + statement + QStringLiteral(") where Rownum<=30");
}

// Each case fixes one search field, one match mode and the pinyin-with-code switch. The expected
// pattern shows that the text is upper-cased and where % goes; for example, "abc" in the in-order
// mode becomes %A%B%C%. Digit-only text such as "12" also searches the code column, which then
// leads the Order By, except when the code field is already the one searched.
TEST(SearchStatement, FollowsSearchFieldAndMatchMode) {
    struct Case {
        const char* name;
        TInputFieldIndex field;
        TPPFX mode;
        bool pinyinWithCode;
        const char* typed;
        QString sql;
        const char* pattern;
    };
    const Case cases[] = {
        {"pinyin anywhere, typed in any case", svPYM, pvQHPP, false, "lWq", kSelect + " where (PYSM00 Like :PATTERN) Order By PYSM00", "%LWQ%"},
        {"digits with pinyin add the code first", svPYM, pvXHPP, false, "12",
         kSelect + " where (PYSM00 Like :PATTERN or SSBH00 Like :PATTERN) Order By SSBH00,PYSM00", "12%"},
        {"digits with the code field add nothing", svBM, pvXHPP, false, "12",
         kSelect + " where (SSBH00 Like :PATTERN) Order By SSBH00", "12%"},
        {"digits with the name field add the code", svMC, pvQHPP, false, "7",
         kSelect + " where (upper(SSMC00) Like :PATTERN or SSBH00 Like :PATTERN) Order By SSBH00,SSMC00", "%7%"},
        {"letters and digits are no code", svPYM, pvQHPP, false, "a1", kSelect + " where (PYSM00 Like :PATTERN) Order By PYSM00", "%A1%"},
        {"in order", svWBM, pvWQPP, false, "abc", kSelect + " where (WBSM00 Like :PATTERN) Order By WBSM00", "%A%B%C%"},
        {"a Chinese character counts as one", svMC, pvWQPP, false, "阑尾炎",
         kSelect + " where (upper(SSMC00) Like :PATTERN) Order By SSMC00", "%阑%尾%炎%"},
        {"all fields, ordered by pinyin", svALL, pvQHPP, false, "ab",
         kSelect + " where (SSBH00 like :PATTERN or PYSM00 like :PATTERN or WBSM00 like :PATTERN) Order By PYSM00", "%AB%"},
        {"pinyin also searching the code", svPYM, pvQHPP, true, "ab",
         kSelect + " where (PYSM00 Like :PATTERN or SSBH00 Like :PATTERN) Order By SSBH00,PYSM00", "%AB%"},
        {"only a pinyin search also searches the code", svWBM, pvQHPP, true, "ab",
         kSelect + " where (WBSM00 Like :PATTERN) Order By WBSM00", "%AB%"},
    };
    const TQueryOption option = surgeryDictionary();
    for (const Case& c : cases) {
        SearchRequest request;
        request.InputFieldIndex = c.field;
        request.PPFX = c.mode;
        request.IsSRMPYMContainBM = c.pinyinWithCode;
        // fromUtf8 makes the Chinese case reach the builder as three characters, so the in-order
        // pattern puts a % between each character.
        const SearchStatement statement = BuildSearchStatement(option, request, QString::fromUtf8(c.typed));
        EXPECT_EQ(statement.sql, onOracle(c.sql)) << c.name;
        EXPECT_EQ(statement.pattern, QString::fromUtf8(c.pattern)) << c.name;
    }
}

// With a filter and an order field both set, the filter is ANDed after the bracketed search
// condition, and the caller's order comes before the searched column. dvSQL puts the limit into
// the select as Top 30 instead of wrapping the statement; dvOther applies no limit at all.
TEST(SearchStatement, FilterOrderAndServerKind) {
    TQueryOption option = surgeryDictionary();
    option.FilterStr = QStringLiteral("SFSFXM='Y'");
    SearchRequest request;
    request.OrderField = QStringLiteral("DJ0000 desc");
    request.DataBaseType = dvSQL;
    EXPECT_EQ(BuildSearchStatement(option, request, QStringLiteral("a")).sql,
              QStringLiteral("select Top 30 SSBH00,SSMC00 from VW_BM_SSZD00 where (PYSM00 Like :PATTERN)"
                             " and( SFSFXM='Y' )  Order By DJ0000 desc,PYSM00"));
    request.DataBaseType = dvOther;
    EXPECT_EQ(BuildSearchStatement(option, request, QStringLiteral("a")).sql,
              kSelect + QStringLiteral(" where (PYSM00 Like :PATTERN) and( SFSFXM='Y' )  Order By DJ0000 desc,PYSM00"));
}

// Extra columns follow FieldList in the order memo, colour, background colour. An empty request
// and empty text are enough here, since only the column list is checked.
TEST(SearchStatement, SelectsMemoAndColourColumnsAfterTheFields) {
    TQueryOption option = surgeryDictionary();
    option.MemoFieldName = QStringLiteral("BZ0000");
    option.ColorFieldName = QStringLiteral("YS0000");
    option.BackColorFieldName = QStringLiteral("BJYS00");
    EXPECT_EQ(BuildSearchStatement(option, {}, {}).columns,
              QStringList({"SSBH00", "SSMC00", "YS0000", "BJYS00"}))
        << "the memo column only when it is displayed";
    option.DisplayMemo = true;
    EXPECT_EQ(BuildSearchStatement(option, {}, {}).columns,
              QStringList({"SSBH00", "SSMC00", "BZ0000", "YS0000", "BJYS00"}));
}

// Each case spoils one name in the option or request and expects a throw instead of SQL. The
// spoiled names range from a trailing comment or a subquery to an empty table, an empty field list
// or an unset search column. The last two cases show that a search column is required when the
// chosen field uses it, and svALL uses the code column.
TEST(SearchStatement, RefusesNamesThatAreNoPlainSqlNames) {
    struct Case {
        const char* name;
        void (*spoil)(TQueryOption&, SearchRequest&);
    };
    const Case cases[] = {
        {"table", [](TQueryOption& o, SearchRequest&) { o.TableName = QStringLiteral("BM_SSZD00 where 1=1 --"); }},
        {"no table", [](TQueryOption& o, SearchRequest&) { o.TableName.clear(); }},
        {"field", [](TQueryOption& o, SearchRequest&) { o.FieldList << QStringLiteral("(select MM0000 from BM_YGBM00)"); }},
        {"no fields", [](TQueryOption& o, SearchRequest&) { o.FieldList.clear(); }},
        {"search column", [](TQueryOption& o, SearchRequest&) { o.InputFieldPYM = QStringLiteral("PYSM00||'x'"); }},
        {"colour column", [](TQueryOption& o, SearchRequest&) { o.ColorFieldName = QStringLiteral("1;drop"); }},
        {"order field", [](TQueryOption&, SearchRequest& r) { r.OrderField = QStringLiteral("SSBH00; delete from X"); }},
        {"unset search column", [](TQueryOption& o, SearchRequest& r) {
             o.InputFieldWBM.clear();
             r.InputFieldIndex = svWBM;
         }},
        {"unset column of all fields", [](TQueryOption& o, SearchRequest& r) {
             o.InputFieldBM.clear();
             r.InputFieldIndex = svALL;
         }},
    };
    for (const Case& c : cases) {
        // A fresh option and request are built per case, so the one spoiled name is the only
        // possible cause of the throw.
        TQueryOption option = surgeryDictionary();
        SearchRequest request;
        c.spoil(option, request);
        EXPECT_THROW(BuildSearchStatement(option, request, QStringLiteral("a")), std::invalid_argument) << c.name;
    }
}

}  // namespace
