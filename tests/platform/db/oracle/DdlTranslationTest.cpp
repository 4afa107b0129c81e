#include "OracleSqliteFixture.h"

namespace platform::db::oracle::testing {
namespace {

class DdlTranslationTest : public OracleSqliteFixture {
protected:
    void SetUp() override {
        OracleSqliteFixture::SetUp();
        run("CREATE TABLE SS_YW0000 (SSDH00 NUMBER(10) NOT NULL, BZ0000 VARCHAR2(6 BYTE), "
            "MC0000 NVARCHAR2(2), ZT0000 CHAR(1) DEFAULT '0', RQ0000 DATE DEFAULT SYSDATE, JE0000 NUMBER(10,2), "
            "NR0000 LONG, CONSTRAINT PK_SS_YW0000 PRIMARY KEY (SSDH00)) TABLESPACE USERS");
    }
    std::string declaredType(const std::string& column) {
        for (const auto& row : nativeRows("PRAGMA table_info(SS_YW0000)"))
            if (row[1] == column) return row[2];
        return "(missing)";
    }
};

TEST_F(DdlTranslationTest, ColumnsKeepTheirDeclaredTypesAndDefaults) {
    const std::pair<const char*, const char*> types[] = {
        {"SSDH00", "NUMBER(10)"}, {"BZ0000", "VARCHAR2(6)"}, {"ZT0000", "CHAR(1)"},
        {"RQ0000", "DATE"},       {"JE0000", "NUMBER(10,2)"}, {"NR0000", "LONG TEXT"}};
    for (const auto& [column, type] : types) EXPECT_EQ(declaredType(column), type) << column;
    run("insert into ss_yw0000(ssdh00, nr0000) values ('7', '0012')");
    EXPECT_EQ(run("select ssdh00, zt0000, to_char(rq0000,'YYYYMMDD'), nr0000 from ss_yw0000"),
              (Rows{{"7", "0", "20260314", "0012"}}));
}

TEST_F(DdlTranslationTest, ANumberColumnTakesNumericTextButRefusesOtherText) {
    run("insert into ss_yw0000(ssdh00, je0000) values (1, ' 12.5 ')");
    EXPECT_EQ(errorOf("insert into ss_yw0000(ssdh00, je0000) values (2, '12a')"), "ORA-01722: invalid number");
    EXPECT_EQ(errorOf("update ss_yw0000 set ssdh00 = 'x'"), "ORA-01722: invalid number");
    EXPECT_EQ(run("select ssdh00, je0000 from ss_yw0000"), (Rows{{"1", "12.5"}}));
}

TEST_F(DdlTranslationTest, WidthsCountGbkBytesAndAnOverlongValueWritesNothing) {
    run("insert into ss_yw0000(ssdh00, bz0000) values (1, '手术室')");  // 6 bytes fit
    EXPECT_EQ(errorOf("insert into ss_yw0000(ssdh00, bz0000) values (2, '手术室a')"),
              "ORA-12899: value too large for column \"SS_YW0000\".\"BZ0000\" (actual: 7, maximum: 6)");
    EXPECT_EQ(errorOf("update ss_yw0000 set bz0000 = bz0000 || 'x'"),
              "ORA-12899: value too large for column \"SS_YW0000\".\"BZ0000\" (actual: 7, maximum: 6)");
    // NVARCHAR2 counts characters
    EXPECT_EQ(errorOf("insert into ss_yw0000(ssdh00, mc0000) values (3, '手术室')"),
              "ORA-12899: value too large for column \"SS_YW0000\".\"MC0000\" (actual: 3, maximum: 2)");
    EXPECT_EQ(run("select ssdh00, bz0000 from ss_yw0000"), (Rows{{"1", "手术室"}}));
}

TEST_F(DdlTranslationTest, ViewsIndexesCommentsAndAlterations) {
    run("create index IX_BZ on ss_yw0000(bz0000) tablespace idx");
    run("create or replace view VW_YW as select ssdh00, nvl(bz0000,'-') bz from ss_yw0000 with read only");
    run("create or replace view VW_YW as select ssdh00 from ss_yw0000");
    run("comment on table ss_yw0000 is 'operations'");
    run("alter table ss_yw0000 add (XG0000 VARCHAR2(2), XH0000 NUMBER)");
    run("insert into ss_yw0000(ssdh00, xh0000) values (5, 1)");
    EXPECT_EQ(run("select * from vw_yw"), (Rows{{"5"}}));
    EXPECT_EQ(errorOf("update ss_yw0000 set xg0000 = 'abc'"),
              "ORA-12899: value too large for column \"SS_YW0000\".\"XG0000\" (actual: 3, maximum: 2)");
    run("drop view vw_yw");
    run("drop index ix_bz");
    run("truncate table ss_yw0000");
    run("drop table ss_yw0000 cascade constraints");
    EXPECT_EQ(nativeRows("select count(*) from sqlite_master"), (Rows{{"2"}}));  // ORA_SEQUENCES and its key
}

}  // namespace
}  // namespace platform::db::oracle::testing
