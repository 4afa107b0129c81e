/*
 * Exercises surgery cancellation against a test schema. CancellationRefusal answers whether a
 * surgery may be cancelled. CancelSurgery checks the reason and the charges, asks SP_SS_SSDFY, and
 * writes the state, reason, operator, department and clock. CancellationListStatement builds the
 * query of cancellable surgeries together with its parameters. Each fixture points
 * Module().dataModule at a TDLLDM over the test database for its lifetime, so the module code
 * reads the seeded rows. Refusals and failures are judged by the outcome's kind and message and by
 * the surgery row reading back unchanged; failures are provoked by replacing SP_SS_SSDFY or by
 * making a statement fail.
 */
#include "../SchemaModuleFixture.h"

#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/surgery/Sscx/SurgeryCancellation.h"
#include "platform/db/DatabaseError.h"

#include <functional>

namespace {

using writing::Check;

// Surgery 1 applied ("0") and surgery 2 scheduled ("2"), nothing charged;
// surgery 1 has an order 701 not yet charged. The operator 1001 works in
// department 301; the server's clock stands at 2026-12-13 09:30:00.
class CancellationWriting : public SchemaModuleFixture {
protected:
    // The rows are committed before any test acts, because every later check expects surgery 1 to
    // start in state "0" with all cancellation columns empty.
    CancellationWriting() {
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        exec("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYHGHH, BRID00, XM0000, SSZT00, SQRQ00, SSFYBZ, MZFYBZ)"
             " values (1, '0', 'G001', 5001, '王小明', '0', '20261212', '0', '0')");
        exec("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYHGHH, BRID00, XM0000, SSZT00, SQRQ00, SSFYBZ, MZFYBZ)"
             " values (2, '0', 'G002', 5002, '李四', '2', '20261212', '0', '0')");
        // Order 701 starts at XMZT00 '1'. The refusal test sets it to '2' to make the cancel check
        // report an unrefunded charge, and the link row below ties the order to surgery 1.
        exec("insert into YJ_YW0000 (YJDJH0, XMZT00, YJLRBZ, ZJE000) values (701, '1', 'S', 30)");
        exec("insert into SS_SSYJD0 (SSDH00, YJDJH0, SSMZBZ) values (1, 701, '0')");
        db->commit();
    }
    // Resetting dataModule ends the module's use of this fixture's database before the base
    // fixture's db member is destroyed.
    ~CancellationWriting() override { Module().dataModule.reset(); }

    // SurgeryCancellation is brace-initialised as surgery, reason, chargesRequired. The reason is
    // decoded from UTF-8 so the Chinese literals reach the module intact.
    static SurgeryCancellation cancellation(qint64 surgery, const char* reason, bool chargesRequired = false) {
        return {surgery, QString::fromUtf8(reason), chargesRequired};
    }
    // Stands in for the hospital's SP_SS_SSDFY.
    void replaceCancelCheck(const platform::db::ProcedureBody& body) {
        // The body takes PSSDH00 in and returns its verdict in the VERRMSG out-parameter. It stays
        // registered for the rest of the test, so later cases see it too.
        db->registerProcedure("SP_SS_SSDFY", {{{"PSSDH00"}, {"VERRMSG", platform::db::ParamDirection::Out}}, body});
    }
    // A check that agrees without a statement of its own.
    static void agree(platform::db::Database&, platform::db::ProcedureArgs& a) { a.setOut("VERRMSG", Value()); }

    static SessionValues session() { return {1001, 301, QStringLiteral("E")}; }

    // What a cancellation writes, "state/reason/who/department/date/time".
    std::string written(int surgery) {
        // Null columns concatenate as empty text. A surgery nobody cancelled therefore reads back
        // as its state followed by five slashes, for example "0/////".
        return text("select SSZT00||'/'||QXSM00||'/'||CXY000||'/'||CXKS00||'/'||CXRQ00||'/'||CXSJ00 from SS_YW0000"
                    " where SSDH00=:SSDH00",
                    {{"SSDH00", Value(surgery)}});
    }
};

TEST_F(CancellationWriting, AnAppliedOrScheduledSurgeryIsCancelledWithTheTrimmedReasonWhoAndWhen) {
    struct Case {
        int surgery;
        const char* reason;
        const char* written;
    };
    // The first reason shows trimming at both ends, removing the leading spaces and the trailing
    // newline, while its inner quotes are written unchanged. Both surgeries end in state 3 with
    // operator 1001, department 301 and the fixture's clock.
    const Case cases[] = {
        {1, "  病人'拒绝'手术 \n", "3/病人'拒绝'手术/1001/301/20261213/09:30:00"},
        {2, "家属要求转院", "3/家属要求转院/1001/301/20261213/09:30:00"},
    };
    for (const Case& c : cases) {
        // The standalone check agrees first, so CancelSurgery is expected to get as far as its
        // write.
        EXPECT_TRUE(CancellationRefusal(c.surgery, false).ok()) << c.surgery;
        const writing::Outcome outcome = CancelSurgery(cancellation(c.surgery, c.reason), session());
        ASSERT_TRUE(outcome.ok) << c.surgery << outcome.error.toStdString();
        EXPECT_EQ(outcome.message, QString()) << c.surgery;
        EXPECT_EQ(written(c.surgery), c.written) << c.surgery;
    }
    // The orders and items stay as they were.
    EXPECT_EQ(text("select XMZT00 from YJ_YW0000 where YJDJH0=701"), "1");
}

TEST_F(CancellationWriting, ARefusedCancellationSaysWhyAndWritesNothing) {
    const auto chargedOrder = [this] {
        exec("update YJ_YW0000 set XMZT00='2' where YJDJH0=701");
        db->commit();
    };
    // Moves surgery 1 to state '4', which the refusal messages below call registered.
    const auto registeredMeanwhile = [this] {
        exec("update SS_YW0000 set SSZT00='4' where SSDH00=1");
        db->commit();
    };
    // A hospital whose procedure looks only at charges: the update's own
    // state condition is what keeps the registered surgery.
    const auto procedureLooksOnlyAtCharges = [this, registeredMeanwhile] {
        registeredMeanwhile();
        replaceCancelCheck(agree);
    };
    struct Case {
        const char* name;
        std::function<void()> setup;
        SurgeryCancellation cancellation;
        Check::Kind kind;
        const char* message;
        const char* state;  // SSZT00 afterwards
    };
    // The long reason is 32 Chinese characters, which is 64 bytes at two per character and over
    // the 60 allowed. The blank reason trims to nothing. Setups run in array order and their
    // effects remain: order 701 is still charged in the fifth case, yet the procedure answers
    // there with the state message. The sixth case keeps the agreeing procedure, so only the
    // update's state condition refuses, and it does so as Check::Warning.
    const Case cases[] = {
        {"a blank reason", [] {}, cancellation(1, " \n "), Check::Error, "撤销原因为空,取消操作！", "0"},
        {"a reason longer than its 60 bytes", [] {},
         cancellation(1, "病人发热体温三十九度五需先行对症处理待病情稳定后再行择期手术治疗"), Check::Error,
         "撤销原因太长：最多60个字符（一个汉字算两个），请删去一些！", "0"},
        {"nothing charged while charges are required", [] {}, cancellation(1, "病人拒绝", true), Check::Error,
         "该手术未经过任何收费操作，请回【手术安排】界面进行退回操作", "0"},
        {"the procedure refuses: a charge remains to be refunded", chargedOrder, cancellation(1, "病人拒绝"),
         Check::DatabaseError, "该手术还有收费项目未退费，请先退费再撤销", "0"},
        {"registered meanwhile: the procedure refuses", registeredMeanwhile, cancellation(1, "病人拒绝"),
         Check::DatabaseError, "只有已申请或已安排的手术才能撤销", "4"},
        {"registered meanwhile: the state condition refuses", procedureLooksOnlyAtCharges, cancellation(1, "病人拒绝"),
         Check::Warning, "该手术当前状态为“已登记”，不能撤销！", "4"},
    };
    for (const Case& c : cases) {
        c.setup();
        const writing::Outcome outcome = CancelSurgery(c.cancellation, session());
        EXPECT_FALSE(outcome.ok) << c.name;
        EXPECT_EQ(outcome.kind, c.kind) << c.name;
        EXPECT_EQ(outcome.error, QString::fromUtf8(c.message)) << c.name;
        // After each refusal the row holds only its state, which only the setup may have moved to
        // '4', followed by five empty cancellation fields.
        EXPECT_EQ(written(1), std::string(c.state) + "/////") << c.name;
    }
}

TEST_F(CancellationWriting, UnderTheChargingSettingEitherChargeSufficesWithoutItNoneIsNeeded) {
    struct Case {
        const char* name;
        const char* surgeryFee;      // SSFYBZ
        const char* anaesthesiaFee;  // MZFYBZ
        bool chargesRequired;
        bool refused;
    };
    const Case cases[] = {
        {"nothing charged, setting off", "0", "0", false, false},
        {"nothing charged, setting on", "0", "0", true, true},
        {"anaesthesia charges only", "0", "2", true, false},
        {"surgery charges only", "2", "0", true, false},
    };
    // The pre-increment numbers the inserted surgeries 11 to 14, clear of the fixture's 1 and 2.
    int surgery = 10;
    for (const Case& c : cases) {
        exec("insert into SS_YW0000 (SSDH00, SSZT00, SQRQ00, SSFYBZ, MZFYBZ) values (:SSDH00, '2', '20261212',"
             " :SSFYBZ, :MZFYBZ)",
             {{"SSDH00", Value(++surgery)}, {"SSFYBZ", Value(c.surgeryFee)}, {"MZFYBZ", Value(c.anaesthesiaFee)}});
        db->commit();
        // A cancellation is refused only when both fee flags are '0' and charges are required. One
        // flag at '2' is enough, and with the setting off neither flag matters. The check and the
        // write must agree: a refused row stays '2' and an accepted one becomes '3'.
        EXPECT_EQ(CancellationRefusal(surgery, c.chargesRequired).ok(), !c.refused) << c.name;
        const writing::Outcome outcome =
            CancelSurgery({surgery, QStringLiteral("病人拒绝"), c.chargesRequired}, session());
        EXPECT_EQ(outcome.ok, !c.refused) << c.name;
        EXPECT_EQ(text("select SSZT00 from SS_YW0000 where SSDH00=:SSDH00", {{"SSDH00", Value(surgery)}}),
                  c.refused ? "2" : "3")
            << c.name;
    }
}

// A failing check is a failure shown as the database's error, never a
// check passed: the cancellation stops with nothing written.
TEST_F(CancellationWriting, AFailingCheckOrUpdateStopsWithTheDatabaseErrorAndNothingWritten) {
    const std::string serverError = "ORA-04068: existing state of packages has been discarded";
    struct Case {
        const char* name;
        std::function<void()> fail;
        bool chargesRequired;
        bool checkFails;  // CancellationRefusal answers the error too
    };
    // Throws the same text a failing statement carries, so all three cases expect one message.
    const auto failing = [=](platform::db::Database&, platform::db::ProcedureArgs&) {
        throw platform::db::DatabaseError(serverError);
    };
    // When charges are required, the first statement is the fee-flag function SF_SS_GETFYBZ, so
    // failStatementAfter(1) hits it. The update case leaves checkFails false because its agreeing
    // check runs no statement and would not meet the failure.
    const Case cases[] = {
        // With a check that runs no statement, the first one is the update.
        {"the update fails",
         [&] {
             replaceCancelCheck(agree);
             db->failStatementAfter(1, serverError);
         },
         false, false},
        {"SF_SS_GETFYBZ fails", [&] { db->failStatementAfter(1, serverError); }, true, true},
        {"SP_SS_SSDFY fails", [&] { replaceCancelCheck(failing); }, false, true},
    };
    for (const Case& c : cases) {
        c.fail();
        if (c.checkFails) {
            const Check check = CancellationRefusal(1, c.chargesRequired);
            EXPECT_EQ(check.kind, Check::DatabaseError) << c.name;
            EXPECT_EQ(check.message.toStdString(), serverError) << c.name;
            // The setup runs again after the standalone check, so CancelSurgery meets the failure
            // afresh.
            c.fail();
        }
        const writing::Outcome outcome = CancelSurgery(cancellation(1, "病人拒绝", c.chargesRequired), session());
        EXPECT_FALSE(outcome.ok) << c.name;
        EXPECT_EQ(outcome.kind, Check::DatabaseError) << c.name;
        EXPECT_EQ(outcome.error.toStdString(), serverError) << c.name;
        // Surgery 1 still reads "0/////", so nothing is written when any of the three points
        // fails.
        EXPECT_EQ(written(1), "0/////") << c.name;
    }
}

// Applied on 2026-12-12 by department 102 and operated by 301 unless said:
// 1 applied, 2 scheduled, 3 returned, 4 cancelled, 5 registered, 6 awaiting
// audit, 7 applied by the anaesthesia department 901, 8 operated by 302, 9
// applied on 2026-12-05, 10 on 2026-12-04, 11 on 2026-12-13.
class CancellationList : public SchemaModuleFixture {
protected:
    // Department 901 carries MZKSBZ '1'. Surgery 7, applied from it, is the one the list leaves
    // out on that account.
    CancellationList() {
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, MZKSBZ) values (901, '麻醉科', '1')");
        const char* rows[] = {
            "(1, '0', '20261212', '08:00:00', 102, 301)", "(2, '2', '20261212', '09:00:00', 102, 301)",
            "(3, '1', '20261212', '08:00:00', 102, 301)", "(4, '3', '20261212', '08:00:00', 102, 301)",
            "(5, '4', '20261212', '08:00:00', 102, 301)", "(6, '6', '20261212', '08:00:00', 102, 301)",
            "(7, '0', '20261212', '08:00:00', 901, 301)", "(8, '0', '20261212', '10:00:00', 102, 302)",
            "(9, '0', '20261205', '08:00:00', 102, 301)", "(10, '0', '20261204', '08:00:00', 102, 301)",
            "(11, '2', '20261213', '07:00:00', 102, 301)"};
        for (const char* row : rows)
            exec(std::string("insert into SS_YW0000 (SSDH00, SSZT00, SQRQ00, SQSJ00, SQKS00, SSKS00) values ") + row);
        db->commit();
    }
    ~CancellationList() override { Module().dataModule.reset(); }

    // CancellationListStatement returns the SQL and fills params. Each parameter is bound by name
    // before the query opens, and the numbers come back in the statement's own order, which the
    // tests compare exactly.
    std::vector<qint64> listed(const CancellationListFilter& filter) {
        platform::db::Params params;
        platform::db::Query q(*db);
        q.setSql(CancellationListStatement(filter, params));
        for (const auto& [name, value] : params) q.setParam(name, value);
        std::vector<qint64> numbers;
        for (q.open(); !q.eof(); q.next()) numbers.push_back(q.asInt("SSDH00"));
        return numbers;
    }
};

TEST_F(CancellationList, AppliedAndScheduledSurgeriesOfThePeriodLatestApplicationFirst) {
    struct Case {
        const char* name;
        CancellationListFilter filter;
        std::vector<qint64> expected;
    };
    const QDate from(2026, 12, 5), to(2026, 12, 13);
    // The period runs from surgery 9's application day to surgery 11's, and both ends count;
    // surgery 10 falls one day before it. States 1, 3, 4 and 6 (surgeries 3 to 6) and the
    // department-901 application drop out. Sorted by date and then time, latest first, the result
    // is 11, 8 (10:00), 2 (09:00), 1 (08:00), 9. A single day keeps 8, 2 and 1, and the
    // login-department filter with 302 keeps only 8.
    const Case cases[] = {
        {"states 0 and 2, both ends of the period included, no anaesthesia department's application",
         {from, to},
         {11, 8, 2, 1, 9}},
        {"a period of one day", {QDate(2026, 12, 12), QDate(2026, 12, 12)}, {8, 2, 1}},
        {"only the login department's surgeries", {from, to, true, 302}, {8}},
    };
    for (const Case& c : cases) EXPECT_EQ(listed(c.filter), c.expected) << c.name;
}

}  // namespace
