/*
 * Tests the schema checker against a freshly created schema and against deliberate damage. It also
 * checks that a failed creation leaves no tables behind, that column names are read from CREATE
 * TABLE text, and that schema object names are unique. The fixture gives a fresh database holding
 * the schema.
 */
#include "SchemaFixture.h"

#include "platform/db/DatabaseError.h"
#include "schema/ddl/Ddl.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace schema_structure_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

TEST_F(SchemaFixture, CreatedSchemaPassesItsOwnCheck) {
    EXPECT_THAT(schema::checkSchema(*db), IsEmpty());
}

// Each piece of damage must be reported exactly once.
TEST_F(SchemaFixture, CheckNamesEachMissingTableColumnViewAndSequence) {
    // The same damage in each engine's own words.
    const std::vector<std::string> damage =
        db->backendName() == "postgres"
            ? std::vector<std::string>{"DROP TABLE SS_GZZL00",
                                       "ALTER TABLE SS_GCJL00 DROP COLUMN JLR000",
                                       "DROP VIEW VW_SS_SST000",
                                       "DROP TABLE SS_SST000",
                                       "DROP SEQUENCE SQ_SS_JJZT00_ID0000",
                                       "DROP TRIGGER TR_SS_YW0000_SSXH00 ON SS_YW0000"}
            : std::vector<std::string>{"DROP TABLE SS_GZZL00",
                                       // The engine refuses to drop a column its rounding triggers name.
                                       "DROP TRIGGER ORA_SCALE_SS_GCJL00_I", "DROP TRIGGER ORA_SCALE_SS_GCJL00_U",
                                       "ALTER TABLE SS_GCJL00 DROP COLUMN JLR000", "DROP VIEW VW_SS_SST000",
                                       "DROP TABLE SS_SST000",  // VW_SS_SST000 reads it
                                       "DELETE FROM ORA_SEQUENCES WHERE NAME = 'SQ_SS_JJZT00_ID0000'",
                                       "DROP TRIGGER TR_SS_YW0000_SSXH00"};
    // A failure here would abort the test before the check runs.
    for (const std::string& statement : damage) db->executeNative(statement);

    const auto problems = schema::checkSchema(*db);

    // The view message is matched only by its start, so whatever follows "does not open" is not
    // pinned.
    EXPECT_THAT(problems, UnorderedElementsAre("table SS_GZZL00 is missing", "column SS_GCJL00.JLR000 is missing",
                                               "table SS_SST000 is missing", ::testing::StartsWith("view VW_SS_SST000 does not open"),
                                               "sequence SQ_SS_JJZT00_ID0000 is missing",
                                               "trigger TR_SS_YW0000_SSXH00 is missing"));
}

// The clash comes at the end of creation, so every earlier table has already been made when it
// fails.
TEST(SchemaCreation, RefusesAnExistingObjectAndLeavesNothingBehind) {
    auto db = Database::openSqlite(":memory:");
    db->execute("CREATE TABLE T_SQLLIST (F_SYSID VARCHAR2(10))");  // the last table the schema creates
    // Committed first, so the clashing table stays in place whatever createSchema does to undo its
    // own work.
    db->commit();

    EXPECT_THROW(schema::createSchema(*db), platform::db::DatabaseError);

    platform::db::Query query(*db);
    // SS_YW0000 is made before the clash, so a count of 0 shows that the earlier objects were
    // removed.
    query.setSql("SELECT COUNT(*) FROM sqlite_master WHERE name = 'SS_YW0000'");
    query.open();
    EXPECT_EQ(query.field(0).asInt(), 0);
}

TEST(SchemaCatalog, DeclaredColumnsSkipConstraintsAndNestedParentheses) {
    // The comma inside NUMBER(12,2) must not split a column, lower-case names come back
    // upper-cased (b_1 becomes B_1), and the CONSTRAINT clause adds no name.
    EXPECT_THAT(schema::ddl::declaredColumns("CREATE TABLE T (A NUMBER(12,2) NOT NULL, b_1 VARCHAR2(8) DEFAULT 'N',"
                                             " CONSTRAINT PK_T PRIMARY KEY (A, B_1))"),
                ElementsAre("A", "B_1"));
}

TEST(SchemaCatalog, ObjectNamesAreUnique) {
    auto objects = schema::ddl::schemaObjects();
    std::vector<std::string_view> names;
    for (const auto& object : objects) names.push_back(object.name);
    std::sort(names.begin(), names.end());
    // After sorting, any duplicates sit next to each other, so finding no adjacent pair means
    // every name is unique.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

}  // namespace
}  // namespace schema_structure_test
