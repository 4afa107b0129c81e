/*
 * Checks that Oracle SQL run through the dialect fixture returns the rows and errors Oracle would
 * give. SetUp seeds three small tables and commits them, so a test can roll back its changes to
 * that state. `QueryResults` runs each `QueryCase` and compares text rows, printing the translated
 * SQL on failure. The other tests cover literals, parameter binding, NVL typing, DML forms,
 * sequences, result column names, statement kinds and constructs the translator refuses by name.
 */
#include "DialectFixture.h"

namespace platform::db::oracle::testing {
namespace {

class QueryTranslationTest : public DialectFixture {
protected:
    // Table `b` has no row for id 2, so outer joins yield NULL there. Row 3 of `a` has a NULL
    // `NAME`. The `SSDH00` values `'10'`, `'9'` and `'100'` order differently as text and as
    // numbers.
    void SetUp() override {
        DialectFixture::SetUp();
        // a: operations; b: optional details (missing for 2); e: states
        run("create table a (ID number, SSDH00 varchar2(10), NAME varchar2(10), SORT number)");
        run("create table b (ID number, KIND varchar2(10), QTY number)");
        run("create table e (ID number, STATE varchar2(10))");
        for (const char* row : {"1, '10', 'one', 3", "2, '9', 'two', 1", "3, '100', null, 2"})
            run(std::string("insert into a values (") + row + ")");
        run("insert into b values (1, 'X', 5)");
        run("insert into b values (3, 'Y', 7)");
        for (const char* row : {"1, 's1'", "2, 's2'", "3, 's3'"})
            run(std::string("insert into e values (") + row + ")");
        // The commit fixes the seeded rows as the state that `rollback` returns to in later tests.
        db->commit();
        defineFunctionWithoutArguments();
    }
};

struct QueryCase {
    const char* oracleSql;
    // Expected rows in the fixture's text form, with `<null>` for NULL.
    Rows expected;
};

// Lets gtest show a failing parameter by its SQL instead of its raw bytes.
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.oracleSql; }

class QueryResults : public QueryTranslationTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(QueryResults, GiveOraclesRows) {
    // Both sides are text rows; on failure the translated SQL is printed so the rewrite can be
    // checked.
    EXPECT_EQ(run(GetParam().oracleSql), GetParam().expected) << translate(GetParam().oracleSql).sql;
}

// `rownum = 2` gives 0 because the first row gets ROWNUM 1, fails the test, and so no row ever
// reaches 2. The `SORT` values for ids 1, 2 and 3 are 3, 1 and 2, so ordering by sort gives ids 2,
// 3, 1; `rownum<=2` keeps 2 and 3, and the descending order numbers ids 1, 3, 2. In the scalar
// subquery, id 2 has no `b` row and yields `<null>`.
INSTANTIATE_TEST_SUITE_P(
    Rownum, QueryResults,
    ::testing::Values(
        // an existence test answers 0 or 1, never the number of matches
        QueryCase{"select count(1) from a where id>0 and rownum=1", {{"1"}}},
        QueryCase{"select count(1) from a where id>5 and rownum=1", {{"0"}}},
        QueryCase{"select count(*) from a x where x.id>0 and rownum<=2", {{"2"}}},
        QueryCase{"select count(1) from a where rownum < 3", {{"2"}}},
        QueryCase{"select count(1) from a where 2 >= rownum", {{"2"}}},
        QueryCase{"select count(1) from a where rownum = 2", {{"0"}}},
        QueryCase{"select max(t.ID) from a t where t.ID>0 and rownum=1", {{"1"}}},
        QueryCase{"select id from a where rownum=1", {{"1"}}},
        // the top-N of an ordered derived table keeps its order
        QueryCase{"Select * from (select id from a Order By sort) where Rownum<=2", {{"2"}, {"3"}}},
        QueryCase{"select rownum XH0000, b.id from (select id from a order by sort desc) b", {{"1", "1"}, {"2", "3"}, {"3", "2"}}},
        QueryCase{"select (rownum-1) XH0000,b.id from (select id from a order by sort) b", {{"0", "2"}, {"1", "3"}, {"2", "1"}}},
        QueryCase{"select a.id, (select kind from b where b.id=a.id and rownum=1) k from a order by a.id",
                  {{"1", "X"}, {"2", "<null>"}, {"3", "Y"}}}));

// With `b(+)`, id 2 of `a` has no partner and keeps a NULL `QTY`. The marked `b.kind(+) = 'Y'`
// joins only id 3's row, so id 1's `X` row is dropped from the join but id 1 stays. In the EXISTS
// case, only `m.id = 2` finds no `n`, which leaves `n.qty` NULL and selects e id 2.
INSTANTIATE_TEST_SUITE_P(
    OuterJoins, QueryResults,
    ::testing::Values(
        QueryCase{"select a.id, b.qty from a, b where a.id = b.id(+) order by a.id", {{"1", "5"}, {"2", "<null>"}, {"3", "7"}}},
        QueryCase{"select a.id, b.qty from a, b where b.id(+) = a.id order by a.id", {{"1", "5"}, {"2", "<null>"}, {"3", "7"}}},
        // a marked constant filter belongs to the join: unmatched rows stay
        QueryCase{"select a.id, b.qty from a, b where a.id = b.id(+) and b.kind(+) = 'Y' order by a.id",
                  {{"1", "<null>"}, {"2", "<null>"}, {"3", "7"}}},
        // an unmarked filter on the outer table makes the join inner, as on the server
        QueryCase{"select a.id from a, b where a.id = b.id(+) and b.kind = 'Y'", {{"3"}}},
        QueryCase{"select a.id, b.qty, e.state from a, b, e where a.id = b.id(+) and a.id = e.id order by 1",
                  {{"1", "5", "s1"}, {"2", "<null>", "s2"}, {"3", "7", "s3"}}},
        QueryCase{"select e.id from e where exists (select 1 from b n, a m where n.id(+) = m.id and m.id = e.id and n.qty is null)",
                  {{"2"}}}));

// An empty string is NULL, so `name = ''` matches nothing and `'x' || null || 'y'` drops the NULL.
// `1 + 2 || 3` groups left to right as `(1+2)||3`, giving `33`. With numeric comparison, `ssdh00
// >= 10` keeps `'10'` and `'100'` (ids 1 and 3) and drops `'9'`, which would pass as text. `sort
// >= '2'` keeps sorts 3 and 2 (ids 1 and 3). The unbound `:SSDH00` matches no row. MINUS of ids
// 1,2,3 against 1,3 leaves 2. The names sort as `one`, `two`, then NULL.
INSTANTIATE_TEST_SUITE_P(
    Expressions, QueryResults,
    ::testing::Values(
        QueryCase{"select 'x' || null || 'y' from dual", {{"xy"}}},
        QueryCase{"select null || '' from dual", {{"<null>"}}},
        QueryCase{"select name || '/' || id from a where id = 3", {{"/3"}}},
        // || ranks with + and -, below *
        QueryCase{"select 'n' || 2*3 from dual", {{"n6"}}},
        QueryCase{"select 1 + 2 || 3 from dual", {{"33"}}},
        QueryCase{"select count(1) from a where name = ''", {{"0"}}},
        QueryCase{"select count(1) from a where name is null", {{"1"}}},
        QueryCase{"select decode(null, null, 'null matched', 'no') from dual", {{"null matched"}}},
        QueryCase{"select decode(ssdh00, 9, 'nine', 'other') from a where id = 2", {{"nine"}}},
        QueryCase{"select decode(sum(qty), NULL, 0, sum(qty)) from b where id > 5", {{"0"}}},
        QueryCase{"select nvl(name, 'none') from a where id = 3", {{"none"}}},
        QueryCase{"select nvl2(name, 'has', 'none') from a where id = 1", {{"has"}}},
        QueryCase{"select wm_concat(id) from a", {{"1,2,3"}}},
        // a text column against a number literal compares as numbers
        QueryCase{"select id from a where ssdh00 >= 10 order by id", {{"1"}, {"3"}}},
        QueryCase{"select id from a where 9 = ssdh00", {{"2"}}},
        // a number column against a quoted number already compares as numbers
        QueryCase{"select id from a where sort >= '2' order by id", {{"1"}, {"3"}}},
        // LIKE on a number column matches the number's text (code searches)
        QueryCase{"select id from a where sort like '2%'", {{"3"}}},
        QueryCase{"select id from a where sort not like '2%' order by id", {{"1"}, {"2"}}},
        QueryCase{"select 7/2 from dual", {{"3.5"}}},
        QueryCase{"select id from a where ssdh00 = :SSDH00", {}},
        QueryCase{"select SF_NOARGS as v from dual", {{"42"}}},
        QueryCase{"select id from a minus select id from b", {{"2"}}},
        QueryCase{"select id from a where id = 1 union all select id from b where rownum = 1", {{"1"}, {"1"}}},
        QueryCase{"select count(1) from a, e where a.id = e.id and rownum <= 2", {{"2"}}},
        QueryCase{"with t as (select id from a where id > 1) select count(1) from t", {{"2"}}},
        QueryCase{"select id from a where id = 1 for update", {{"1"}}},
        // Oracle sorts NULL last ascending, first descending
        QueryCase{"select id from a order by name", {{"1"}, {"2"}, {"3"}}},
        QueryCase{"select id from a order by name desc", {{"3"}, {"2"}, {"1"}}}));

TEST_F(QueryTranslationTest, TextInsideLiteralsStaysUntouched) {
    // The literal ends in a doubled quote, which reads back as one `'`, and it holds `:b`, `--`,
    // `(+)`, `rownum`, `||`, `;` and a block comment, none of which may be rewritten.
    const std::string literal = "'a:b -- (+) rownum || ; /* x */ '''";
    const Translation t = translate("select " + literal + " as v, :p from dual");
    EXPECT_NE(t.sql.find(literal), std::string::npos) << t.sql;
    // The parameter outside the literal is upper-cased, while `:b` inside the literal keeps its
    // case.
    EXPECT_NE(t.sql.find(":P"), std::string::npos) << t.sql;
    // `:p` is not bound, so its column comes back NULL.
    EXPECT_EQ(run("select " + literal + " as v, :p from dual"), (Rows{{"a:b -- (+) rownum || ; /* x */ '", "<null>"}}));
}

TEST_F(QueryTranslationTest, ParametersAreUpperCasedAndBound) {
    // Lower-case `:ssdh00` is bound through the key `SSDH00`, and non-ASCII parameter names bind
    // in the same way.
    EXPECT_EQ(run("select name from a where ssdh00 = :ssdh00", {{"SSDH00", "10"}}), (Rows{{"one"}}));
    EXPECT_EQ(run("select name from a where ssdh00 = :单号 or id = :单号2", {{"单号", "9"}, {"单号2", "1"}}),
              (Rows{{"one"}, {"two"}}));
    // A bound ROWNUM limit is accepted with `<=` and `<`: 2 gives two rows and one row. Left
    // unbound, the comparison is with NULL and returns no rows. `rownum = :N` is refused further
    // below.
    EXPECT_EQ(run("select id from a where rownum <= :n", {{"N", "2"}}), (Rows{{"1"}, {"2"}}));
    EXPECT_EQ(run("select id from a where rownum < :n", {{"N", "2"}}), (Rows{{"1"}}));
    EXPECT_EQ(run("select id from a where rownum <= :n"), Rows{});
}

TEST_F(QueryTranslationTest, NvlOfABoundValueTakesTheTypeOfWhatStandsBesideIt) {
    const struct {
        const char* statement;
        Value bound;
        const char* sortAfter;
    } cases[] = {
        {"update a set sort = nvl(:V, sort) where id = 1", Value(5), "5"},
        {"update a set sort = nvl(:V, sort) where id = 1", Value(), "3"},
        {"update a set sort = nvl(sort, :V) where id = 1", Value("4"), "3"},
        {"update a set sort = nvl(:V, 0) where id = 1", Value(1.5), "1.5"},
        {"update a set sort = nvl(:V, 0) where id = 1", Value(), "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        db->execute(c.statement, {{"V", c.bound}});
        EXPECT_EQ(value("select sort from a where id = 1"), c.sortAfter);
        // Rolling back restores the committed `sort` of 3 before the next case.
        db->rollback();
    }
}

TEST_F(QueryTranslationTest, DeleteWithoutFromAndUpdateWithAlias) {
    // Deleting id 1 leaves only id 3 in `b`, which the count below checks.
    run("delete b where id = 1");
    run("update e x set x.state = 'done' where x.id = 2");
    EXPECT_EQ(run("select count(1) from b"), (Rows{{"1"}}));
    EXPECT_EQ(value("select state from e where id = 2"), "done");
    // number values in SET are assignments, not comparisons to rewrite
    run("update b set qty = 5, kind = 'K' where id = 3");
    // Setting a text column to the number 0 stores and reads back as `0`.
    run("update e x set x.state = 0 where x.id = 2");
    EXPECT_EQ(run("select qty, kind from b where id = 3"), (Rows{{"5", "K"}}));
    EXPECT_EQ(value("select state from e where id = 2"), "0");
}

TEST_F(QueryTranslationTest, SequencesTakeNumbersAndCurrvalNeedsNextvalFirst) {
    // With start 5 and increment 2, the first `nextval` gives 5 and the next, in the insert, gives
    // 7, which `currval` then repeats.
    run("create sequence SQ_T start with 5 increment by 2");
    // The message shows the name upper-cased even though the query wrote it in lower case.
    EXPECT_EQ(errorOf("select sq_t.currval from dual"), "ORA-08002: sequence SQ_T.CURRVAL is not yet defined in this session");
    EXPECT_EQ(value("select SQ_T.NextVal Val from dual"), "5");
    run("insert into b(id, kind) values (sq_t.nextval, 'S')");
    // Only `id` and `kind` were inserted, so `qty` is NULL.
    EXPECT_EQ(value("select qty from b where kind = 'S'"), "<null>");
    EXPECT_EQ(value("select id from b where kind = 'S'"), "7");
    EXPECT_EQ(value("select sq_t.currval from dual"), "7");
    run("drop sequence sq_t");
    // After the drop, `nextval` reports a missing sequence, not an undefined `currval`.
    EXPECT_EQ(errorOf("select sq_t.nextval from dual"), "ORA-02289: sequence does not exist");
}

TEST_F(QueryTranslationTest, ResultNamesAreOracles) {
    ResultRows result;
    // Aliases come back upper-cased, and unaliased columns are named by their upper-cased
    // expression text, such as `SYSDATE` and `COUNT(1)`.
    db->run("select sysdate-9 SQQSRQ, sysdate, to_char(sysdate,'YYYY') y, trunc(sysdate) d, sysdate - sysdate n, "
            "count(1) from dual",
            {}, &result);
    EXPECT_EQ(result.columns->names, (std::vector<std::string>{"SQQSRQ", "SYSDATE", "Y", "D", "N", "COUNT(1)"}));
}

TEST_F(QueryTranslationTest, StatementKindFollowsTheFirstKeyword) {
    // The kind depends only on the leading keyword: `delete b` without `FROM` is still a delete,
    // and `create` counts as DDL.
    EXPECT_EQ(translate("SELECT 1 FROM DUAL").kind, StatementKind::Select);
    EXPECT_EQ(translate("insert into b(id) values (1)").kind, StatementKind::Insert);
    EXPECT_EQ(translate("update b set id = 1").kind, StatementKind::Update);
    EXPECT_EQ(translate("delete b").kind, StatementKind::Delete);
    EXPECT_EQ(translate("create table z(a number)").kind, StatementKind::Ddl);
}

TEST_F(QueryTranslationTest, ConstructsThatWouldChangeMeaningAreRefusedByName) {
    // Each statement must fail in `translate` with `UnsupportedSqlError`, and its message must
    // name the construct. Note that `rownum = :N` is refused here even though `rownum <= :n` is
    // accepted above.
    const std::pair<const char*, const char*> cases[] = {
        {"select * from a start with id = 1 connect by prior id = sort", "CONNECT BY"},
        {"merge into a using b on (a.id = b.id) when matched then update set a.sort = 1", "MERGE"},
        {"begin null; end;", "PL/SQL block"},
        {"select a.id from a, b where a.id = b.id(+) or b.qty = 1", "(+) with OR"},
        {"select a.id from a, b where a.id = b.id(+) and b.kind(+) in ('X')", "(+) with IN"},
        {"update a set sort = 1 where a.id(+) = 1", "(+) outside a join condition"},
        {"select id from a where rownum > 1 or id = 2", "ROWNUM in this position"},
        {"select id from a where rownum = :N", "ROWNUM compared with :N"},
    };
    for (const auto& [sql, construct] : cases) {
        try {
            translate(sql);
            // Reached only when translation succeeds, which counts as a failure.
            ADD_FAILURE() << "translated: " << sql;
        } catch (const UnsupportedSqlError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("unsupported Oracle construct: ") + construct) << sql;
        }
    }
}

}  // namespace
}  // namespace platform::db::oracle::testing
