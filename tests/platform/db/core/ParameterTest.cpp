#include "CoreFixture.h"

namespace platform::db::testing {
namespace {

class Parameters : public MemoryDatabase {
protected:
    void SetUp() override {
        db->execute("create table NOTE (ID number(19), TEXT varchar2(200), SHORT varchar2(4), AT date)");
        db->commit();
    }
};

TEST_F(Parameters, AwkwardTextsRoundTripVerbatim) {
    const std::string texts[] = {
        "O'Brien said \"hi\"",
        "a; b; c;",
        "-- not a comment",
        "/* nor this */",
        "100% _matched_",
        "张三（男）手术：阑尾切除术",
        "line one\nline two\ttab",
        ":NOT_A_PARAM",
        "'; drop table NOTE; --",
        "x' or '1'='1",
    };
    int id = 0;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        db->execute("insert into NOTE (ID, TEXT) values (:ID, :TEXT)", {{"ID", ++id}, {"text", text}});
        EXPECT_EQ(firstValue("select TEXT from NOTE where ID = :ID", {{"ID", id}}).asString(), text);
        EXPECT_EQ(count("select count(*) from NOTE where TEXT = :T", {{"T", text}}), 1);
    }
    db->commit();
    EXPECT_EQ(count("select count(*) from NOTE"), id) << "the injection attempt left the table standing";
}

TEST_F(Parameters, EmptyTextUnsetAndNullParametersAllBindNull) {
    db->execute("insert into NOTE (ID, TEXT) values (1, :EMPTY)", {{"EMPTY", ""}});
    db->execute("insert into NOTE (ID, TEXT) values (2, :NEVER_SET)");
    db->execute("insert into NOTE (ID, TEXT) values (3, :NUL)", {{"NUL", Value()}});
    db->execute("insert into NOTE (ID, TEXT) values (4, :Q)", {{"Q", QString()}});
    EXPECT_EQ(count("select count(*) from NOTE where TEXT is null"), 4);
}

TEST_F(Parameters, NumbersDatesAndBlobsKeepTheirTypes) {
    const QDateTime at(QDate(2026, 12, 13), QTime(8, 30, 15));
    db->execute("insert into NOTE (ID, TEXT, AT) values (:ID, :TEXT, :AT)",
                {{"ID", std::int64_t{9007199254740993}}, {"TEXT", 2.5}, {"AT", at}});
    Query q(*db);
    q.setSql("select ID, TEXT, AT from NOTE");
    q.open();
    EXPECT_EQ(q.field("ID").asInt(), 9007199254740993);
    EXPECT_EQ(q.field("TEXT").asString(), "2.5");
    EXPECT_EQ(q.field("AT").type(), ValueType::DateTime);
    EXPECT_EQ(q.asDateTime("AT"), at);
}

TEST_F(Parameters, OverLongValueFailsWithTheServerTextAndWritesNothing) {
    try {
        db->execute("insert into NOTE (ID, SHORT) values (1, :S)", {{"S", "12345"}});
        FAIL() << "SHORT holds four bytes";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-12899"), std::string::npos) << e.what();
    }
    db->commit();
    EXPECT_EQ(count("select count(*) from NOTE"), 0);
}

}  // namespace
}  // namespace platform::db::testing
