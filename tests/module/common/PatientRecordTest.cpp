/*
 * Tests TgtBaseBM_BRXXB0: its defaults, its loaders by patient id, card and admission, the static
 * query and allergy helpers, and how LoadFromQuery and CheckIdNumber report errors. The fixture
 * seeds one patient with a fee type, one active and one inactive card, and one inpatient stay.
 * select opens arbitrary SQL, so LoadFromQuery can be fed rows with missing or badly typed
 * columns. Errors come out through the fixture's dialogs recorder, and logStatements shows whether
 * a call reached the database at all.
 */
#include "CommonSessionFixture.h"

#include "module/common/PatientRecord/TgtBaseBM_BRXXB0.h"
#include "platform/db/Query.h"

#include <QDialog>
#include <QPlainTextEdit>

namespace {

class PatientRecord : public CommonSessionFixture {
protected:
    PatientRecord() {
        // Fee type 3 supplies the name the loaders read into FBMC00 and FBXX00.
        exec("insert into BM_FBXX00 (FBBH00, FBMC00) values (3, '医保')");
        exec("insert into BM_BRXXB0 (BRID00, BRXM00, BRXB00, BRCSRQ, FBBH00, BRZJBH, BRTZ00, YGBH00)"
             " values (77, '王五', '男', '19800101', 3, '110105198001010016', 65.5, 12)");
        // Status '1' marks the active card; OLD77 with '0' must not be found by LoadByCard.
        exec("insert into IC_YHXX00 (ICKH00, BRID00, ZT0000) values ('CARD77', 77, '1')");
        exec("insert into IC_YHXX00 (ICKH00, BRID00, ZT0000) values ('OLD77', 77, '0')");
        // ZYH000 carries a trailing space to check trimming, and BRZT00 '2' is the status whose
        // name the admission test expects.
        exec("insert into ZY_BRXXB0 (ZYID00, BRID00, ZYH000, BRRYCS, RYCWH0, BRZT00, FBBH00)"
             " values (5001, 77, 'Z0001 ', 2, '12床', '2', 3)");
    }
    // Returns the opened query owned by a unique_ptr; dereferenced in a call argument, the
    // temporary stays alive until LoadFromQuery returns.
    std::unique_ptr<platform::db::Query> select(const char* sql) {
        auto query = std::make_unique<platform::db::Query>(*db);
        query->setSql(std::string_view(sql));
        query->open();
        return query;
    }
};

TEST_F(PatientRecord, ANewRecordHoldsTheDefaultsAndTheOperator) {
    const TgtBaseBM_BRXXB0 record;
    EXPECT_EQ(record.BRID00, -1);
    EXPECT_EQ(record.BRZJLX, QStringLiteral("身份证"));
    EXPECT_EQ(record.BMMC00, QStringLiteral("未填报"));
    EXPECT_EQ(record.LBBH00, 2);
    EXPECT_EQ(record.ZYID00, -1);
    // CZY000 is filled from the session's operator when the record is constructed.
    EXPECT_EQ(record.CZY000, Session().OperatorId);
}

TEST_F(PatientRecord, LoadByPatientIdReadsTheWholeRecord) {
    TgtBaseBM_BRXXB0 record;
    // A value set before loading must be cleared, so fields absent from the row do not keep a
    // previous patient's data.
    record.BZ0000 = QStringLiteral("前一个病人");
    record.LoadByPatientId(77);
    EXPECT_EQ(record.BRID00, 77);
    EXPECT_EQ(record.BRXM00, QStringLiteral("王五"));
    EXPECT_EQ(record.ICKH00, QStringLiteral("CARD77"));
    EXPECT_EQ(record.FBBH00, 3);
    EXPECT_EQ(record.FBMC00, QStringLiteral("医保"));
    EXPECT_EQ(record.ZYH000, QStringLiteral("Z0001"));  // trimmed
    EXPECT_DOUBLE_EQ(record.BRTZ00, 65.5);
    EXPECT_EQ(record.YGBH00, 12);
    // BRMZ00 is not in the seeded row, so its default survives the load.
    EXPECT_EQ(record.BRMZ00, QStringLiteral("汉族"));
    EXPECT_EQ(record.BZ0000, QString());
    // BRNL00 is computed from the birth date and the current day, so only its presence is checked.
    EXPECT_FALSE(record.BRNL00.isEmpty());
    EXPECT_TRUE(dialogs.shown().empty());

    record.LoadByPatientId(78);  // no such patient: the defaults, not blanks
    EXPECT_EQ(record.BRID00, -1);
    EXPECT_EQ(record.BRMZ00, QStringLiteral("汉族"));
}

TEST_F(PatientRecord, LoadByCardFindsOnlyActiveCards) {
    TgtBaseBM_BRXXB0 record;
    // Surrounding spaces are trimmed. An inactive card, an unknown card and a card text containing
    // quotes each leave the defaults.
    record.LoadByCard(QStringLiteral(" CARD77 "));
    EXPECT_EQ(record.BRID00, 77);
    for (const char* card : {"OLD77", "NOCARD", "' or '1'='1"}) {
        record.LoadByCard(QString::fromLatin1(card));
        EXPECT_EQ(record.BRID00, -1) << card;
        EXPECT_EQ(record.BRZJLX, QStringLiteral("身份证")) << card;
    }
}

TEST_F(PatientRecord, LoadByAdmissionAddsTheStay) {
    TgtBaseBM_BRXXB0 record;
    std::vector<std::string>& statements = logStatements();
    // Id 0 is refused before any statement runs; an unknown stay returns false and leaves the
    // defaults.
    EXPECT_FALSE(record.LoadByAdmission(0));
    EXPECT_TRUE(statements.empty());
    EXPECT_FALSE(record.LoadByAdmission(5002));
    EXPECT_EQ(record.BRID00, -1);

    // Loading a stay fills the patient fields and the stay's fields; BRZTMC is the name for status
    // '2' and FBXX00 is the fee type name.
    ASSERT_TRUE(record.LoadByAdmission(5001));
    EXPECT_EQ(record.BRID00, 77);
    EXPECT_EQ(record.ZYID00, 5001);
    EXPECT_EQ(record.ZYH000, QStringLiteral("Z0001"));
    EXPECT_EQ(record.BRRYCS, 2);
    EXPECT_EQ(record.RYCWH0, QStringLiteral("12床"));
    EXPECT_EQ(record.BRZTMC, QStringLiteral("在院"));
    EXPECT_EQ(record.FBXX00, QStringLiteral("医保"));
}

TEST_F(PatientRecord, OpenPatientQueryNeedsAPositiveNumberAndARow) {
    platform::db::Query query(*db);
    // 0 is refused without opening the query, 78 has no row and returns false, and 77 leaves the
    // query on its row for reading.
    EXPECT_FALSE(TgtBaseBM_BRXXB0::OpenPatientQuery(query, 0));
    EXPECT_FALSE(query.isOpen());
    EXPECT_FALSE(TgtBaseBM_BRXXB0::OpenPatientQuery(query, 78));
    ASSERT_TRUE(TgtBaseBM_BRXXB0::OpenPatientQuery(query, 77));
    EXPECT_EQ(query.asString("BRXM00"), QStringLiteral("王五"));
}

TEST_F(PatientRecord, AFailedReadShowsTheErrorAndKeepsWhatWasRead) {
    QStringList details;
    const auto keepDetail = [&](QDialog& dialog) {
        details << dialog.findChild<QPlainTextEdit*>(QStringLiteral("memDetail"))->toPlainText();
        dialog.reject();
    };
    // Two handlers are queued, one per failing load, each saving the detail memo and rejecting its
    // dialog.
    dialogs.then(keepDetail).then(keepDetail);
    TgtBaseBM_BRXXB0 record;

    // The columns present are still copied although the missing BRBLH0 raises the error, and
    // BRBLH0 ends as "0".
    record.LoadFromQuery(*select("select 'C1' ICKH00, 5 BRID00, 'M1' MRN000 from dual"));  // no BRBLH0
    EXPECT_EQ(record.ICKH00, QStringLiteral("C1"));
    EXPECT_EQ(record.BRID00, 5);
    EXPECT_EQ(record.MRN000, QStringLiteral("M1"));
    EXPECT_EQ(record.BRBLH0, QStringLiteral("0"));

    // The non-numeric BRID00 fails, so it stays -1 while the ICKH00 already read is kept.
    record.LoadFromQuery(*select("select 'C2' ICKH00, 'abc' BRID00 from dual"));
    EXPECT_EQ(record.ICKH00, QStringLiteral("C2"));
    EXPECT_EQ(record.BRID00, -1);

    ASSERT_EQ(dialogs.shown().size(), 2u);
    ASSERT_EQ(details.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(dialogs.shown().at(i).title, QStringLiteral("错误"));
        // The shown text is a fixed lead line, a CRLF, and then the same text as the detail memo.
        EXPECT_EQ(dialogs.shown().at(i).text, QStringLiteral("取病人基本信息时出错\r\n") + details.at(i));
    }
    EXPECT_TRUE(details.at(0).contains(QStringLiteral("BRBLH0"))) << details.at(0).toStdString();
    EXPECT_TRUE(details.at(1).contains(QStringLiteral("abc"))) << details.at(1).toStdString();
}

TEST_F(PatientRecord, AllergySummaryHasThreeLines) {
    // With no allergy rows each of the three lines gets its not-found text. AllergyText with type
    // "0" lists the drug name from YJ_BRGMJL, and patient 0 gives an empty summary.
    EXPECT_EQ(TgtBaseBM_BRXXB0::AllergySummary(77, {}),
              QStringLiteral("药物过敏史:未发现\r\n食物过敏史:未发现\r\n其他过敏史:未发现"));
    exec("insert into YJ_BRGMJL (ID0000, BRID00, YPMC00) values (1, 77, '青霉素')");
    EXPECT_EQ(TgtBaseBM_BRXXB0::AllergyText(QStringLiteral("0"), 77, {}), QStringLiteral("药物过敏史:青霉素"));
    EXPECT_EQ(TgtBaseBM_BRXXB0::AllergySummary(0, {}), QString());
}

TEST_F(PatientRecord, IdNumberChecks) {
    struct Case {
        const char* strictParameter;  // SF_JKDJSSFZHSFXZSBW; null: not set
        const char* number;
        bool passes;
        const char* message;
    };
    // With the strict parameter Y a 15-digit number fails the length rule, while blanks pass.
    // Without the parameter a valid 15-digit number passes. A failing check digit or a 16-digit
    // number gives the invalid-number message.
    const Case cases[] = {
        {"Y", "  ", true, nullptr},
        {"Y", "110105491231002", false, "请输入18位的身份证号！"},
        {"Y", "110105198001010016", true, nullptr},
        {nullptr, "110105491231002", true, nullptr},  // a valid 15-digit number
        {"N", "110105198001010017", false, "该号码为无效的身份证号码，请输入正确的身份证号！"},
        {nullptr, "1101051980010100", false, "该号码为无效的身份证号码，请输入正确的身份证号！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        platform::host::HostRecordBuilder record;
        if (c.strictParameter)
            record.addSystemParameter(QStringLiteral("SF_JKDJSSFZHSFXZSBW"), QString::fromLatin1(c.strictParameter));
        // The per-case host record is installed here and replaced by the fixture's record at the
        // end, so later cases and code see the fixture's parameters.
        Module().hostRecord = record.record();
        dialogs.clear();
        EXPECT_EQ(TgtBaseBM_BRXXB0::CheckIdNumber(QString::fromLatin1(c.number), true), c.passes);
        EXPECT_EQ(dialogs.shownTexts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        // dialogs is not cleared between the two calls, so the size check below shows the silent
        // call added no dialog.
        EXPECT_EQ(TgtBaseBM_BRXXB0::CheckIdNumber(QString::fromLatin1(c.number), false), c.passes);
        EXPECT_EQ(dialogs.shown().size(), c.message ? 1u : 0u);  // silent without showMessage
        Module().hostRecord = host.record();
    }
}

TEST_F(PatientRecord, TheStrictLengthRuleAsksNoDatabase) {
    host.addSystemParameter(QStringLiteral("SF_JKDJSSFZHSFXZSBW"), QStringLiteral("Y"));
    Module().hostRecord = host.record();
    // The length rule rejects before any lookup, so no statement may be logged.
    std::vector<std::string>& statements = logStatements();
    EXPECT_FALSE(TgtBaseBM_BRXXB0::CheckIdNumber(QStringLiteral("110105491231002"), false));
    EXPECT_TRUE(statements.empty());
}

}  // namespace
