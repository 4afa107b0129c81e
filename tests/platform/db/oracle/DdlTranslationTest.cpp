/*
 * Runs Oracle DDL through DialectFixture and checks what the backend under test keeps. It reads
 * each column's declared type from the engine's catalogue and checks defaults, numeric text in
 * NUMBER columns, VARCHAR2 widths in GBK bytes and NVARCHAR2 widths in characters. It also runs
 * views, indexes, comments, alterations and drops. SetUp's table uses Oracle-only clauses such as
 * BYTE widths, LONG and TABLESPACE, which translation must accept.
 */
#include "DialectFixture.h"

namespace platform::db::oracle::testing {
namespace {

class DdlTranslationTest : public DialectFixture {
protected:
    void SetUp() override {
        DialectFixture::SetUp();
        run("CREATE TABLE SS_YW0000 (SSDH00 NUMBER(10) NOT NULL, BZ0000 VARCHAR2(6 BYTE), "
            "MC0000 NVARCHAR2(2), ZT0000 CHAR(1) DEFAULT '0', RQ0000 DATE DEFAULT SYSDATE, JE0000 NUMBER(10,2), "
            "NR0000 LONG, CONSTRAINT PK_SS_YW0000 PRIMARY KEY (SSDH00)) TABLESPACE USERS");
    }
    // The column's type as the engine keeps it.
    std::string declaredType(const std::string& column) {
        // On PostgreSQL the type comes from pg_attribute, formatted with its modifier. Names there
        // are lowercase, hence lower().
        if (onPostgres())
            return value("select format_type(atttypid, atttypmod) from pg_attribute"
                         " where attrelid = to_regclass('ss_yw0000') and attname = lower('"
                         + column + "')");
        return value("select type from pragma_table_info('SS_YW0000') where name = '" + column + "'");
    }
};

TEST_F(DdlTranslationTest, ColumnsKeepTheirDeclaredTypesAndDefaults) {
    // SQLite keeps the declared names; PostgreSQL's text columns have their
    // widths checked in GBK bytes, not by the type.
    const struct {
        const char* column;
        const char* sqlite;
        const char* postgres;
    } types[] = {{"SSDH00", "NUMBER(10)", "numeric(10,0)"},
                 {"BZ0000", "VARCHAR2(6)", "text"},
                 {"ZT0000", "CHAR(1)", "text"},
                 {"RQ0000", "DATE", "timestamp(0) without time zone"},
                 {"JE0000", "NUMBER(10,2)", "numeric(10,2)"},
                 {"NR0000", "LONG TEXT", "text"}};
    for (const auto& t : types) EXPECT_EQ(declaredType(t.column), onPostgres() ? t.postgres : t.sqlite) << t.column;
    // The quoted '7' goes into a NUMBER column and '0012' into LONG text. ZT0000 and RQ0000 take
    // their defaults, RQ0000 from the fixture's clock.
    run("insert into ss_yw0000(ssdh00, nr0000) values ('7', '0012')");
    EXPECT_EQ(run("select ssdh00, zt0000, to_char(rq0000,'YYYYMMDD'), nr0000 from ss_yw0000"),
              (Rows{{"7", "0", "20260314", "0012"}}));
}

TEST_F(DdlTranslationTest, ANumberColumnTakesNumericTextButRefusesOtherText) {
    // Blanks around numeric text are allowed, and 12.5 is stored.
    run("insert into ss_yw0000(ssdh00, je0000) values (1, ' 12.5 ')");
    EXPECT_EQ(errorOf("insert into ss_yw0000(ssdh00, je0000) values (2, '12a')"), "ORA-01722: invalid number");
    EXPECT_EQ(errorOf("update ss_yw0000 set ssdh00 = 'x'"), "ORA-01722: invalid number");
    // Only row 1 is there, because both refused statements wrote nothing.
    EXPECT_EQ(run("select ssdh00, je0000 from ss_yw0000"), (Rows{{"1", "12.5"}}));
}

TEST_F(DdlTranslationTest, WidthsCountGbkBytesAndAnOverlongValueWritesNothing) {
    run("insert into ss_yw0000(ssdh00, bz0000) values (1, '手术室')");  // 6 bytes fit
    // One more ASCII letter makes 7 bytes, and the message gives the actual and maximum byte
    // counts.
    EXPECT_EQ(errorOf("insert into ss_yw0000(ssdh00, bz0000) values (2, '手术室a')"),
              "ORA-12899: value too large for column \"SS_YW0000\".\"BZ0000\" (actual: 7, maximum: 6)");
    // Updates that compute a value are checked too: appending 'x' grows row 1 to 7 bytes.
    EXPECT_EQ(errorOf("update ss_yw0000 set bz0000 = bz0000 || 'x'"),
              "ORA-12899: value too large for column \"SS_YW0000\".\"BZ0000\" (actual: 7, maximum: 6)");
    // NVARCHAR2 counts characters
    EXPECT_EQ(errorOf("insert into ss_yw0000(ssdh00, mc0000) values (3, '手术室')"),
              "ORA-12899: value too large for column \"SS_YW0000\".\"MC0000\" (actual: 3, maximum: 2)");
    EXPECT_EQ(run("select ssdh00, bz0000 from ss_yw0000"), (Rows{{"1", "手术室"}}));
}

TEST_F(DdlTranslationTest, ViewsIndexesCommentsAndAlterations) {
    // tablespace here, and with read only below, are Oracle clauses that must be accepted.
    run("create index IX_BZ on ss_yw0000(bz0000) tablespace idx");
    run("create or replace view VW_YW as select ssdh00, nvl(bz0000,'-') bz from ss_yw0000 with read only");
    run("create or replace view VW_YW as select ssdh00 from ss_yw0000");
    run("comment on table ss_yw0000 is 'operations'");
    run("alter table ss_yw0000 add (XG0000 VARCHAR2(2), XH0000 NUMBER)");
    run("insert into ss_yw0000(ssdh00, xh0000) values (5, 1)");
    // The replaced view shows only ssdh00 of the one row inserted after the alter.
    EXPECT_EQ(run("select * from vw_yw"), (Rows{{"5"}}));
    // The added column's width is enforced like the original columns.
    EXPECT_EQ(errorOf("update ss_yw0000 set xg0000 = 'abc'"),
              "ORA-12899: value too large for column \"SS_YW0000\".\"XG0000\" (actual: 3, maximum: 2)");
    run("drop view vw_yw");
    run("drop index ix_bz");
    run("truncate table ss_yw0000");
    run("drop table ss_yw0000 cascade constraints");
    // After the drops, PostgreSQL's schema holds no relations, while SQLite keeps two catalogue
    // entries.
    if (onPostgres())
        EXPECT_EQ(value("select count(*) from pg_class where relnamespace = to_regnamespace(current_schema())"), "0");
    else EXPECT_EQ(value("select count(*) from sqlite_master"), "2");  // ORA_SEQUENCES and its key
}

}  // namespace
}  // namespace platform::db::oracle::testing
