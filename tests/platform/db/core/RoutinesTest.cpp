#include "CoreFixture.h"

namespace platform::db::testing {
namespace {

class Routines : public MemoryDatabase {
protected:
    void SetUp() override {
        db->execute("create table LOG (MSG varchar2(40))");
        db->commit();
        // Doubles its input, counts calls in IO_CALLS, writes a row, and
        // fails with the server's text when asked to.
        db->registerProcedure("SP_DOUBLE",
                              {{{"P_IN", ParamDirection::In},
                                {"P_OUT", ParamDirection::Out},
                                {"IO_CALLS", ParamDirection::InOut}},
                               [](Database& d, ProcedureArgs& args) {
                                   d.execute("insert into LOG values (:M)", {{"M", args.in("p_in").asString()}});
                                   if (args.in("P_IN").asString() == "fail")
                                       throw DatabaseError("ORA-20001: refused");
                                   args.setOut("P_OUT", args.in("P_IN").asInt() * 2);
                                   args["IO_CALLS"] = args.in("IO_CALLS").asInt() + 1;
                               }});
    }
};

TEST_F(Routines, ProcedureTakesInAndGivesBackOutParameters) {
    StoredProc proc(*db, "sp_double");
    proc.setParam("p_in", 21);
    proc.setParam("P_OUT", "stale");
    proc.setParam("io_calls", 4);
    proc.exec();
    EXPECT_EQ(proc.param("P_OUT").asInt(), 42);
    EXPECT_EQ(proc.param("IO_CALLS").asInt(), 5);
    EXPECT_TRUE(db->inTransaction()) << "a procedure call writes";
}

TEST_F(Routines, AFailingProcedureUndoesOnlyItsOwnWork) {
    db->execute("insert into LOG values ('before')");
    StoredProc proc(*db, "SP_DOUBLE");
    proc.setParam("P_IN", "fail");
    try {
        proc.exec();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "ORA-20001: refused");
    }
    EXPECT_TRUE(db->inTransaction()) << "the caller decides";
    EXPECT_EQ(count("select count(*) from LOG"), 1);
    db->execute("Commit");
    EXPECT_EQ(firstValue("select MSG from LOG").asString(), "before");
}

TEST_F(Routines, UnknownProcedureOrParameterIsRefusedByName) {
    const struct {
        const char* procedure;
        const char* param;
        const char* expected;
    } cases[] = {
        {"SP_MISSING", "P_IN", "PLS-00201: identifier 'SP_MISSING' must be declared"},
        {"SP_DOUBLE", "P_TYPO", "PLS-00306: wrong number or types of arguments in call to 'SP_DOUBLE'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure);
        StoredProc proc(*db, c.procedure);
        proc.setParam(c.param, 1);
        try {
            proc.exec();
            FAIL();
        } catch (const DatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(count("select count(*) from LOG"), 0);
}

TEST_F(Routines, StoredFunctionsWorkInSqlWithAndWithoutParentheses) {
    if (test_support::backendUnderTest() == test_support::TestBackend::Postgres)
        GTEST_SKIP() << "functions written in C++ run inside SQL on the embedded backend only; a server runs its own";
    db->registerFunction("SF_TWICE", {1, [](Database&, const std::vector<Value>& a) { return Value(a[0].asInt() * 2); }});
    EXPECT_EQ(firstValue("select SF_TWICE(21) as V from dual").asInt(), 42);

    Query cached(*db);
    cached.setSql("select SF_LEVEL as V from dual");
    EXPECT_THROW(cached.open(), DatabaseError) << "not registered yet";
    db->registerFunction("sf_level", {0, [](Database& d, const std::vector<Value>&) {
                                          Query nested(d);
                                          nested.setSql("select count(*) from LOG");
                                          nested.open();
                                          return Value(nested.field(0).asInt() + 7);
                                      }});
    EXPECT_TRUE(db->hasFunction("SF_LEVEL"));
    cached.open();
    EXPECT_EQ(cached.asInt("V"), 7);
    EXPECT_EQ(firstValue("select SF_LEVEL() as V from dual").asInt(), 7);
}

TEST_F(Routines, AFunctionsErrorIsTheStatementsError) {
    if (test_support::backendUnderTest() == test_support::TestBackend::Postgres)
        GTEST_SKIP() << "functions written in C++ run inside SQL on the embedded backend only; a server runs its own";
    db->registerFunction("SF_REFUSE", {-1, [](Database&, const std::vector<Value>&) -> Value {
                                           throw DatabaseError("ORA-20002: no charge level");
                                       }});
    try {
        firstValue("select SF_REFUSE(1, 2) from dual");
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "ORA-20002: no charge level");
    }
}

}  // namespace
}  // namespace platform::db::testing
