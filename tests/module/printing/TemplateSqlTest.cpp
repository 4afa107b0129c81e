/*
 * Checks BindTemplateSql, which turns a template statement and its named values into a
 * BoundStatement. Its sql keeps plain names, and its params bind each value under its uppercased
 * name. Names written inside quoted literals, lists of numbers and names that clash with the
 * statement's own are rewritten into generated TPL_n parameters. The last test runs bound
 * statements on an in-memory SQLite table to show that typed values select only the rows they
 * name.
 */
#include "module/printing/TemplateSql.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

namespace {

using platform::db::Value;

// The third member marks the value as numeric: text() passes false and number() passes true.
TemplateBindValue text(const char* name, const char* value) { return {QString::fromUtf8(name), QString::fromUtf8(value), false}; }
TemplateBindValue number(const char* name, const char* value) { return {QString::fromUtf8(name), QString::fromUtf8(value), true}; }

TEST(TemplateSql, ValuesAreBoundAndTheStatementKeepsItsShape) {
    struct Case {
        const char* name;
        const char* sql;
        std::vector<TemplateBindValue> values;
        const char* boundSql;
        platform::db::Params params;
    };
    // Traces: " 12 " binds 12 after trimming; 1 or 1=1 is no number and stays text; an empty
    // number is NULL; and 3, 5,8 becomes three numbers. '%:xm%' becomes ('%' || :TPL_1 || '%'),
    // and inside quotes 20261213 stays text. ':ksmc/:ks' matches ksmc before ks, and since :TPL_1
    // is already present the generated name starts at TPL_2.
    const Case cases[] = {
        {"a text value with a quote stays a value", "select * from t where xm = :xm", {text("xm", "O'Brien")},
         "select * from t where xm = :xm", {{"XM", Value("O'Brien")}}},
        {"a number is bound as a number", "select * from t where id = :ID", {number("id", " 12 ")},
         "select * from t where id = :ID", {{"ID", Value(12)}}},
        {"a decimal number", "select :JE from dual", {number("je", "2.5")}, "select :JE from dual",
         {{"JE", Value(2.5)}}},
        {"SQL typed into a number is bound as text", "select * from t where id = :id",
         {number("id", "1 or 1=1")}, "select * from t where id = :id", {{"ID", Value("1 or 1=1")}}},
        {"an empty number is NULL", "select * from t where id = :id", {number("id", "")},
         "select * from t where id = :id", {{"ID", Value()}}},
        {"a list of numbers becomes one bound number each", "select * from t where id in (:ids)",
         {number("ids", "3, 5,8")}, "select * from t where id in (:TPL_1, :TPL_2, :TPL_3)",
         {{"TPL_1", Value(3)}, {"TPL_2", Value(5)}, {"TPL_3", Value(8)}}},
        {"a name written inside quotes joins the literal's parts", "select * from t where xm like '%:xm%'",
         {text("xm", "李")}, "select * from t where xm like ('%' || :TPL_1 || '%')", {{"TPL_1", Value("李")}}},
        {"a numeric name inside quotes is text there", "select to_date(':rq','yyyymmdd') from dual",
         {number("rq", "20261213")}, "select to_date((:TPL_1),'yyyymmdd') from dual",
         {{"TPL_1", Value("20261213")}}},
        {"the longest name wins inside quotes", "select ':ksmc/:ks' from dual",
         {text("ks", "101"), text("ksmc", "普外科")}, "select (:TPL_1 || '/' || :TPL_2) from dual",
         {{"TPL_1", Value("普外科")}, {"TPL_2", Value("101")}}},
        {"names without a value are left alone", "select * from t where a = :a and b = :other",
         {text("a", "x")}, "select * from t where a = :a and b = :other", {{"A", Value("x")}}},
        {"a generated name avoids the statement's own", "select :TPL_1, ':v' from dual",
         {text("v", "x")}, "select :TPL_1, (:TPL_2) from dual", {{"TPL_2", Value("x")}}},
        {"Chinese names", "select * from t where ks = :科室 and rq = :手术日期",
         {number("科室", "101"), text("手术日期", "20261213")}, "select * from t where ks = :科室 and rq = :手术日期",
         {{"科室", Value(101)}, {"手术日期", Value("20261213")}}},
    };
    for (const Case& c : cases) {
        const BoundStatement bound = BindTemplateSql(QString::fromUtf8(c.sql), c.values);
        EXPECT_EQ(bound.sql, QString::fromUtf8(c.boundSql)) << c.name;
        EXPECT_EQ(bound.params, c.params) << c.name;
    }
}

TEST(TemplateSql, AStatementThatCannotBeReadFails) {
    // An unterminated quote cannot be split, so binding throws DatabaseError.
    EXPECT_THROW(BindTemplateSql(QStringLiteral("select 'open from dual"), {}), platform::db::DatabaseError);
}

// What a stored template relied on still selects the same rows, and what a
// user types can no longer widen them.
TEST(TemplateSql, TypedValuesSelectOnlyWhatTheyName) {
    auto db = platform::db::Database::openSqlite(":memory:");
    db->execute("create table t (id number(4), xm varchar2(20))");
    db->execute("insert into t values (1, 'O''Brien')");
    db->execute("insert into t values (2, '李四')");
    db->execute("insert into t values (3, '张三')");
    // Binds every parameter by name, opens the query and returns how many rows came back.
    const auto count = [&db](const char* sql, const std::vector<TemplateBindValue>& values) {
        const BoundStatement bound = BindTemplateSql(QString::fromUtf8(sql), values);
        platform::db::Query query(*db);
        query.setSql(bound.sql);
        for (const auto& [name, value] : bound.params) query.setParam(name, value);
        query.open();
        return query.recordCount();
    };
    EXPECT_EQ(count("select * from t where xm = :xm", {text("xm", "O'Brien")}), 1);
    // The quote stays part of the value, so no name matches and no row returns.
    EXPECT_EQ(count("select * from t where xm = :xm", {text("xm", "x' or '1'='1")}), 0);
    EXPECT_EQ(count("select * from t where id = :id", {number("id", "1 or 1=1")}), 0);
    // 1,3 expands to two bound numbers and matches ids 1 and 3.
    EXPECT_EQ(count("select * from t where id in (:ids)", {number("ids", "1,3")}), 2);
    EXPECT_EQ(count("select * from t where xm like '%:xm%'", {text("xm", "四")}), 1);
    // The LIKE pattern becomes %' or 1=1 --%, which no name contains.
    EXPECT_EQ(count("select * from t where xm like '%:xm%'", {text("xm", "' or 1=1 --")}), 0);
}

}  // namespace
