/*
 * Tests the database helpers of the module framework against the session fixture's database, whose
 * server clock stands at 2026-12-13 09:30:00 unless a test sets it. The cases cover minute
 * comparisons with the server clock, server date formatting, and the first-value readers and how
 * they pass database errors on. They also cover GBK blobs, ReopenQuery with FieldValueOr, sequence
 * name checks and trimmed dictionary names.
 */
#include "CommonSessionFixture.h"

#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/Dictionary.h"
#include "platform/db/Query.h"
#include "platform/text/Gbk.h"

#include "platform/db/DatabaseError.h"

#include <functional>
#include <stdexcept>

namespace {

using DatabaseShortcuts = CommonSessionFixture;

// Both checks drop seconds and need a strictly later minute. With now at 09:30, 09:30 is not later
// and 09:31 is. With half an hour added the bound is 10:00, so 10:00 is not later and 10:01 is.
TEST_F(DatabaseShortcuts, LaterThanTheServerClockMeansAStrictlyLaterMinute) {
    // The server clock stands at 2026-12-13 09:30:00.
    struct Case {
        const char* dateTime;
        bool afterNow;
        bool afterNowPlusHalfHour;
    };
    const Case cases[] = {
        {"2026-12-13 09:30", false, false},  // the current minute: seconds count as 00
        {"2026-12-13 09:29", false, false},
        {"2026-12-13 09:31", true, false},
        {"2026-12-13 10:00", true, false},
        {"2026-12-13 10:01", true, true},
        {"2026-12-14 00:00", true, true},
        {"2026-12-12 23:59", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dateTime);
        EXPECT_EQ(IsAfterServerNow(QString::fromLatin1(c.dateTime)), c.afterNow);
        EXPECT_EQ(IsAfterServerNowPlusHalfHour(QString::fromLatin1(c.dateTime)), c.afterNowPlusHalfHour);
    }
    // At 09:30:59 the server's seconds still count as 00, so 09:30 stays not later.
    db->setServerClock(QDateTime(QDate(2026, 12, 13), QTime(9, 30, 59)));
    EXPECT_FALSE(IsAfterServerNow(QStringLiteral("2026-12-13 09:30")));
    // 23:50 plus half an hour is 00:20 on the next day, so the sum crosses midnight and 00:20 is
    // not strictly later.
    db->setServerClock(QDateTime(QDate(2026, 12, 13), QTime(23, 50, 0)));
    EXPECT_TRUE(IsAfterServerNow(QStringLiteral("2026-12-13 23:51")));
    EXPECT_FALSE(IsAfterServerNowPlusHalfHour(QStringLiteral("2026-12-14 00:20")));
}

TEST_F(DatabaseShortcuts, ServerDateTimeFormatsTheServerClock) {
    // With no format, or a blank one, the server date comes as yyyy-MM-dd; with an Oracle format
    // string it follows that format.
    EXPECT_EQ(ServerDateTime(), QStringLiteral("2026-12-13"));
    EXPECT_EQ(ServerDateTime(QStringLiteral("YYYYMMDD HH24:MI:SS")), QStringLiteral("20261213 09:30:00"));
    EXPECT_EQ(ServerDateTime(QStringLiteral("  ")), QStringLiteral("2026-12-13"));
}

TEST_F(DatabaseShortcuts, FirstValueVariantsAnswerTheValueAndPassErrorsOn) {
    exec("insert into BM_TYZD00 (ZDMC00, BH0000, MC0000) values ('性别', '1', ' 男 ')");
    const QString byCode = QStringLiteral("select MC0000 from BM_TYZD00 where ZDMC00 = :ZDMC00 and BH0000 = :BH0000");
    // Pairs of parameter names and values are bound into the statement; the value comes back
    // untrimmed, and no row gives an empty string.
    EXPECT_EQ(QueryFirstValue(byCode, QStringLiteral("ZDMC00"), QStringLiteral("性别"), QStringLiteral("BH0000"),
                              QStringLiteral("1")),
              QStringLiteral(" 男 "));
    EXPECT_EQ(QueryFirstValue(byCode, QStringLiteral("ZDMC00"), QStringLiteral("性别"), QStringLiteral("BH0000"),
                              QStringLiteral("9")),
              QString());
    // The shared qryGeneral is closed again after a read.
    EXPECT_FALSE(DLLDM().qryGeneral().isOpen());
    EXPECT_EQ(QueryFirstInteger(QStringLiteral("select count(*) from BM_TYZD00")), 1);
    // No row gives 0.
    EXPECT_EQ(QueryFirstInteger(QStringLiteral("select 5 from BM_TYZD00 where 1 = 0")), 0);

    // A failed read is no value: no "-1" or empty text a caller could take for one.
    const QString broken = QStringLiteral("select NO_SUCH_COLUMN from BM_TYZD00");
    const std::function<void()> reads[] = {
        [&] { QueryFirstValue(broken); },
        [&] { QueryFirstValue(broken, QStringLiteral("A"), QStringLiteral("1")); },
        [&] { QueryFirstInteger(broken); },
        [&] { QueryFirstBlobAsText(broken); },
    };
    // Each variant throws the database's DatabaseError instead of answering an empty or fallback
    // value, and qryGeneral is closed after the throw too.
    for (const auto& read : reads) {
        try {
            read();
            ADD_FAILURE() << "answered a value";
        } catch (const platform::db::DatabaseError& e) {
            EXPECT_STREQ(e.what(), "ORA-00904: \"NO_SUCH_COLUMN\": invalid identifier");
        }
    }
    EXPECT_FALSE(DLLDM().qryGeneral().isOpen());
    EXPECT_TRUE(dialogs.shown().empty()) << "the caller's guard shows the error";
}

TEST_F(DatabaseShortcuts, BlobColumnsAreReadAsGbkText) {
    exec("create table T_BLOB (B BLOB)");
    // The blob holds GBK bytes, which QueryFirstBlobAsText decodes back to the same text.
    exec("insert into T_BLOB (B) values (:B)",
         {{"B", Value(platform::db::Bytes{platform::text::utf8ToGbk("<模板>")})}});
    EXPECT_EQ(QueryFirstBlobAsText(QStringLiteral("select B from T_BLOB")), QStringLiteral("<模板>"));
}

TEST_F(DatabaseShortcuts, ReopenQueryLeavesAFailedQueryClosed) {
    platform::db::Query query(*db);
    EXPECT_TRUE(ReopenQuery(query, QStringLiteral("select MC0000 from BM_TYZD00 where ZDMC00 = :Z"), {{"Z", "x"}}));
    EXPECT_TRUE(query.isOpen());
    // Field names are matched without case; with no row the fallback is returned.
    EXPECT_EQ(FieldValueOr(query, QStringLiteral("mc0000"), QStringLiteral("none")), QStringLiteral("none"));  // no row
    // A statement that fails makes ReopenQuery answer false and leaves the query closed.
    EXPECT_FALSE(ReopenQuery(query, QStringLiteral("select * from NO_SUCH_TABLE")));
    EXPECT_FALSE(query.isOpen());

    exec("insert into BM_TYZD00 (ZDMC00, BH0000, MC0000) values ('血型', 'A', 'A型')");
    ASSERT_TRUE(ReopenQuery(query, QStringLiteral("select MC0000 from BM_TYZD00")));
    EXPECT_EQ(FieldValueOr(query, QStringLiteral("mc0000"), QStringLiteral("none")), QStringLiteral("A型"));
    // A column the query does not have also gives the fallback.
    EXPECT_EQ(FieldValueOr(query, QStringLiteral("PYSM00"), QStringLiteral("none")), QStringLiteral("none"));
}

TEST_F(DatabaseShortcuts, SequenceNamesMustBePlainIdentifiers) {
    // The name is trimmed, and each call takes the next value: 1, then 2.
    EXPECT_EQ(NextSequenceValue(QStringLiteral(" SQ_SS_YW0000_SSDH00 ")), 1);
    EXPECT_EQ(NextSequenceValue(QStringLiteral("SQ_SS_YW0000_SSDH00")), 2);
    std::vector<std::string>& statements = logStatements();
    // Extra SQL, a blank, an empty name, a leading digit and a three-part name all throw
    // invalid_argument, and no statement reaches the database.
    for (const char* name : {"SQ_X.NextVal from dual; --", "SQ_X NextVal", "", "1SQ", "A.B.C"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(NextSequenceValue(QString::fromLatin1(name)), std::invalid_argument);
    }
    EXPECT_TRUE(statements.empty());
}

TEST_F(DatabaseShortcuts, DictionaryNamesAreTrimmedAndFallBackToTheTrimmedDefault) {
    exec("insert into BM_TYZD00 (ZDMC00, BH0000, MC0000) values ('手术部位', '01', ' 左侧 ')");
    exec("insert into BM_TYZD00 (ZDMC00, BH0000, MC0000) values ('手术部位', '02', '  ')");
    const QString dictionary = QStringLiteral("手术部位");
    // The code " 01 " is trimmed to match 01, and the name " 左侧 " comes back trimmed. A blank name
    // falls back to the default, trimmed as well.
    EXPECT_EQ(GetDictionaryName(dictionary, QStringLiteral(" 01 "), QStringLiteral("x")), QStringLiteral("左侧"));
    EXPECT_EQ(GetDictionaryName(dictionary, QStringLiteral("02"), QStringLiteral(" 未知 ")), QStringLiteral("未知"));
    // A code holding quotes matches no row, so the default comes back rather than any dictionary
    // name.
    EXPECT_EQ(GetDictionaryName(dictionary, QStringLiteral("' or '1'='1"), QStringLiteral("无")), QStringLiteral("无"));
}

}  // namespace
