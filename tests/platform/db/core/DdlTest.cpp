#include "CoreFixture.h"

namespace platform::db::testing {
namespace {

using SchemaChanges = MemoryDatabase;

// These DDL forms become several backend statements; all of them must run,
// every time the statement runs.
TEST_F(SchemaChanges, ReplacingAViewAndAddingSeveralColumnsTakeFullEffect) {
    db->execute("create table t (a number(4))");
    db->execute("insert into t values (7)");
    for (const char* body : {"select a from t", "select a + 1 as a from t"}) {
        db->execute(std::string("create or replace view v as ") + body);
    }
    EXPECT_EQ(count("select a from v"), 8);

    db->execute("alter table t add (b varchar2(2), c number(3))");
    db->execute("update t set b = 'x', c = 5");
    EXPECT_EQ(count("select c from t where b = 'x'"), 5);
    EXPECT_THROW(db->execute("update t set b = '手术'"), DatabaseError);  // the width of an added column is kept
}

}  // namespace
}  // namespace platform::db::testing
