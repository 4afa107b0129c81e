/*
 * Calls the functions that move a prescription between states directly, without the form, on
 * prescriptions saved through the fixture. It checks the outcome each returns, the dialogs shown
 * and the stored states. The helpers savedRequest and savedOutpatient create one saved
 * prescription per call, so every case starts from state "a". submit sets the two balance rules,
 * clears the dialogs and queues a "yes" for the confirmation the submission asks first. Later
 * cases fake stored procedures to make a step fail and then check that the state change was
 * undone.
 */
#include "PrescriptionFixture.h"

#include "module/charging/Sscfhj/PrescriptionEditing.h"
#include "module/charging/Sscfhj/PrescriptionOrders.h"
#include "platform/db/DatabaseError.h"

namespace {

class PrescriptionMoving : public PrescriptionFixture {
protected:
    // An inpatient request of two lines, saved; its self-pay is 25.00.
    QString savedRequest() { return saved(prescription(inpatientSurgery(), {line("阿莫西林"), line("布洛芬")})); }
    QString savedOutpatient() { return saved(prescription(outpatientSurgery(), {line("阿莫西林")})); }
    // Joins the minimum and maximum line states, so "aa" means every line of the request is in "a"
    // and a mixed request shows two different characters.
    std::string requestStates(const QString& number) {
        return text("select min(QLZT00)||max(QLZT00) from YF_YZYPSQ where TQDJH0=:T",
                    {{"T", Value(number.toLongLong())}});
    }
    // The outpatient rule defaults to "N", so only the inpatient rule varies unless a test passes
    // one.
    writing::Outcome submit(const MoveRequest& request, const char* inpatientRule, const char* outpatientRule = "N") {
        PrescriptionSettings settings;
        settings.inpatientBalanceRule = QString::fromUtf8(inpatientRule);
        settings.outpatientBalanceRule = QString::fromUtf8(outpatientRule);
        dialogs.clear();
        answer(true);
        return SubmitPrescription(request, session(), FeeSettings{}, settings);
    }
};

TEST_F(PrescriptionMoving, TheInpatientBalanceRuleDecidesWhetherASubmissionStopsWarnsOrCharges) {
    // Worked numbers: with 10.00 available and 25.00 to charge, the shortfall is 25.00 - 10.00 =
    // 15.00.
    const QString shortText = QStringLiteral("可用余额[10.00元]不足，扣费[25.00元]，需补缴[15.00元]");
    const struct {
        const char* name;
        const char* rule;
        platform::db::Cents available;
        bool ok;
        QStringList shown;
        std::string states;
    } cases[] = {
        {"M short: refused", "M", 1000, false, {"您确定要对选定处方进行[提交药房]吗？"}, "aa"},
        {"N short: warned, submitted", "N", 1000, true, {"您确定要对选定处方进行[提交药房]吗？", shortText}, "00"},
        {"M enough: charged", "M", 2500, true, {"您确定要对选定处方进行[提交药房]吗？"}, "11"},
        {"Y short: charged without a word", "Y", 0, true, {"您确定要对选定处方进行[提交药房]吗？"}, "11"},
    };
    for (const auto& c : cases) {
        // Each case saves its own request, so states start at "aa" every time.
        const QString number = savedRequest();
        // Amounts are in cents: 2500 is the 25.00 charge and c.available is the balance, for
        // example 1000 for 10.00.
        const writing::Outcome outcome = submit(move(inpatientSurgery(), number, "a", 2500, c.available), c.rule);
        EXPECT_EQ(outcome.ok, c.ok) << c.name << outcome.error.toStdString();
        if (!c.ok) {
            EXPECT_EQ(outcome.error, shortText) << c.name;
        }
        EXPECT_EQ(dialogs.shownTexts(), c.shown) << c.name;
        EXPECT_EQ(requestStates(number), c.states) << c.name;
    }
}

TEST_F(PrescriptionMoving, AFailureAfterTheStateMovedRollsTheSubmissionBack) {
    // Fakes the charge procedure returning a zero flag and a message, without throwing.
    const auto refusingCharge = [](platform::db::Database&, platform::db::ProcedureArgs& a) {
        a.setOut("PZXCGBZ", Value(0));
        a.setOut("PTSXX00", Value("余额不足"));
    };
    const auto failingItems = [](platform::db::Database&, platform::db::ProcedureArgs&) {
        throw platform::db::DatabaseError("ORA-20001: 项目不存在");
    };
    const struct {
        const char* name;
        const char* procedure;
        platform::db::ProcedureBody body;
        const char* error;
    } cases[] = {
        {"the items brought along failing", "SP_SS_CFHJDCXM", failingItems, "处方带出项目出错"},
        {"the charge refused", "SP_YF_ZYYZJZ_NEW", refusingCharge, "调用扣费过程出错"},
    };
    PrescriptionSettings settings;
    settings.inpatientBalanceRule = QStringLiteral("Y");
    // Rule "Y" avoids the balance question, and department 301 is listed so that the step calling
    // SP_SS_CFHJDCXM is reached.
    settings.itemDepartments = {QStringLiteral("301")};
    for (const auto& c : cases) {
        db->registerProcedure(c.procedure, {{}, c.body});
        const QString number = savedRequest();
        answer(true);
        const writing::Outcome outcome =
            SubmitPrescription(move(inpatientSurgery(), number, "a"), session(), FeeSettings{}, settings);
        EXPECT_EQ(outcome.error, QString::fromUtf8(c.error)) << c.name;
        // Both failures come after the state moved, and "aa" shows the move was rolled back.
        EXPECT_EQ(requestStates(number), "aa") << c.name;
        // Resets the items procedure to a no-op so that the next case fails only where its own
        // procedure is faked.
        db->registerProcedure("SP_SS_CFHJDCXM", {{}, [](platform::db::Database&, platform::db::ProcedureArgs&) {}});
    }
}

TEST_F(PrescriptionMoving, AnOutpatientPrescriptionIsChargedUnderYAndTakenBackOnlyFromThePharmacy) {
    const QString number = savedOutpatient();
    const MoveRequest request = move(outpatientSurgery(), number, "a");
    // The inpatient rule is "N" and the outpatient rule is "Y", so this outpatient submission is
    // charged, which sets CFZT00 to "1" and fills DJH000.
    ASSERT_TRUE(submit(request, "N", "Y").ok);
    EXPECT_EQ(text("select CFZT00 from YF_MZCF00 where CFLSH0=:C", {{"C", Value(number)}}), "1");
    EXPECT_FALSE(scalar("select DJH000 from YF_MZCF00 where CFLSH0=:C", {{"C", Value(number)}}).isNull());

    // Charged, it is no longer with the pharmacy: taking it back changes nothing.
    answer(true);
    // Take-back is asked with state "0", while the stored state is "1".
    const writing::Outcome back = TakeBackPrescription(move(outpatientSurgery(), number, "0"), session());
    EXPECT_FALSE(back.ok);
    EXPECT_EQ(text("select CFZT00 from YF_MZCF00 where CFLSH0=:C", {{"C", Value(number)}}), "1");
}

// Saved, submitted and charged (rule "Y"), refund requested, confirmed:
// the pharmacy reverses it, and a reversed request is no longer copied.
TEST_F(PrescriptionMoving, APrescriptionLivesFromSavingToAConfirmedRefundOnBothSides) {
    PrescriptionSettings charging;
    charging.inpatientBalanceRule = charging.outpatientBalanceRule = QStringLiteral("Y");
    QString number;
    // The outpatient side runs first, so number ends as the inpatient request's number.
    for (const PricingSurgery& surgery : {outpatientSurgery(), inpatientSurgery()}) {
        number = surgery.outpatient() ? savedOutpatient() : savedRequest();
        // For the inpatient side, the first character of requestStates is the minimum line state.
        const auto state = [&] {
            return surgery.outpatient() ? text("select CFZT00 from YF_MZCF00 where CFLSH0=:C", {{"C", Value(number)}})
                                        : requestStates(number).substr(0, 1);
        };
        const char* side = surgery.outpatient() ? "outpatient" : "inpatient";
        answer(true);
        ASSERT_TRUE(SubmitPrescription(move(surgery, number, "a"), session(), FeeSettings{}, charging).ok) << side;
        EXPECT_EQ(state(), "1") << side;
        answer(true);
        const writing::Outcome requested =
            RequestPrescriptionReturn(move(surgery, number, "1"), ReturnOperation::RefundRequest, session());
        EXPECT_EQ(requested.message, QStringLiteral("退费申请成功！")) << side << requested.error.toStdString();
        // Asking for a refund moves a charged prescription from "1" to "4".
        EXPECT_EQ(state(), "4") << side;
        answer(true);
        const writing::Outcome confirmed = ConfirmPrescriptionRefund(move(surgery, number, "4"), session(), {});
        EXPECT_EQ(confirmed.message, QStringLiteral("退费确认成功！"))
            << side << confirmed.error.toStdString() << confirmed.detail.toStdString();
    }
    // The last one is the inpatient request.
    EXPECT_EQ(CheckCopyable(false, number).message, QStringLiteral("退费处方不能复制，只能复制正常处方。"));
}

TEST_F(PrescriptionMoving, ASecondDrugReturnIsRefusedAndAFirstSetsTheReturnCounts) {
    const QString first = savedOutpatient();
    // Forces state "2" directly so that a drug return can be requested.
    exec("update YF_MZCF00 set CFZT00='2' where CFLSH0='" + first.toStdString() + "'");
    db->commit();
    answer(true);
    const writing::Outcome returned =
        RequestPrescriptionReturn(move(outpatientSurgery(), first, "2"), ReturnOperation::ReturnRequest, session());
    EXPECT_EQ(returned.message, QStringLiteral("退药申请成功！")) << returned.error.toStdString();
    // The first return sets BCCXSL to the full YPZSL0 of the line.
    EXPECT_EQ(count("YF_MZCFMX", "BCCXSL=YPZSL0 and CFLSH0='" + first.toStdString() + "'"), 1);

    // A return prescription in state "3" that points back through BCCFH0 marks that the return was
    // already done, and BCCXSL is reset to 0 so the last count proves that the refusals below
    // wrote nothing.
    exec("insert into YF_MZCF00 (CFLSH0, CFZT00, BCCFH0) values ('R1', '3', '" + first.toStdString() + "')");
    exec("update YF_MZCFMX set BCCXSL=0");
    db->commit();
    dialogs.clear();
    EXPECT_EQ(RequestPrescriptionReturn(move(outpatientSurgery(), first, "1"), ReturnOperation::ReturnRequest,
                                        session())
                  .error,
              QStringLiteral("你选定的处方已经做了退药申请!"));
    EXPECT_EQ(RequestLineReturn(move(outpatientSurgery(), first, "1"), {{1, QStringLiteral("阿莫西林"), 2, 0, 1}},
                                session())
                  .error,
              QStringLiteral("你选定的处方已经做了退药申请!"));
    // Both refusals come before any question is shown.
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(count("YF_MZCFMX", "BCCXSL>0"), 0);
}

TEST_F(PrescriptionMoving, LineReturnEntriesAreCheckedBeforeAnythingIsAsked) {
    const MoveRequest request = move(inpatientSurgery(), QStringLiteral("1"), "1");
    const struct {
        const char* name;
        LineReturn line;
        const char* error;
    } cases[] = {
        {"more than is left",
         {1, QStringLiteral("阿莫西林"), 5, 3, 3},
         "阿莫西林 本次申退数量+已退数量 不能超过 原数量,请重新录入!"},
        {"a negative line", {1, QStringLiteral("阿莫西林"), -1, 0, 1}, "不允许对负单申请退费！"},
        {"no entry", {1, QStringLiteral("阿莫西林"), 5, 0, 0}, "请在药品明细中输入\"申退数量\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RequestLineReturn(request, {c.line}, session()).error, QString::fromUtf8(c.error)) << c.name;
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(PrescriptionMoving, DeletingAPrescriptionKeepsTheSurgerysOtherPrescriptionsLinked) {
    const QString kept = savedOutpatient();
    const QString deleted = savedOutpatient();
    // Deleting the header is refused outside state "a", here with state "0".
    EXPECT_EQ(DeletePrescription(move(outpatientSurgery(), deleted, "0"), session()).error,
              QStringLiteral("不是新开处方，不能删除主单，请尝试删除明细！"));
    answer(true);
    const writing::Outcome outcome = DeletePrescription(move(outpatientSurgery(), deleted, "a"), session());
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString() << outcome.detail.toStdString();
    // The kept prescription stays linked to surgery 2, the outpatient surgery.
    EXPECT_EQ(count("SS_SSCF00", "SSDH00=2 and CFLSH0='" + kept.toStdString() + "'"), 1);
    EXPECT_EQ(prescriptionRows(), (std::vector<int>{1, 1, 0, 1, 2}));
}

TEST_F(PrescriptionMoving, OrdersAreVoidedOnlyForInpatientsWhoseSurgeryIsCancelled) {
    const OrderLineToVoid open{1, QStringLiteral("新开"), false};
    // The outpatient surgery is refused on patient type before its order lines are looked at.
    EXPECT_EQ(VoidOrderLines(outpatientSurgery(), {open}, session()).error,
              QStringLiteral("所选择的病人不是住院类型，不允许操作！"));
    // The inpatient surgery is not cancelled, so its orders are refused.
    EXPECT_EQ(VoidOrderLines(inpatientSurgery(), {open}, session()).error,
              QStringLiteral("  对应的手术单未撤销，请去【医嘱操作】页操作医嘱删除"));
}

TEST_F(PrescriptionMoving, NewPrescriptionsAreRefusedForCancelledSurgeriesAndDischargedPatients) {
    PricingSurgery cancelled = inpatientSurgery();
    // State "3" is the cancelled state, as its message shows.
    cancelled.state = QStringLiteral("3");
    EXPECT_EQ(CheckBeforePrescription(cancelled, 0, QDate(2026, 12, 14)).message,
              QStringLiteral("当前手术已被撤销，不能再进行开单！"));
    // BRZT00 "4" on admission 8001 is what the discharged-patient message reports; it is committed
    // before the check reads it.
    exec("update ZY_BRXXB0 set BRZT00='4' where ZYID00=8001");
    db->commit();
    EXPECT_EQ(CheckBeforePrescription(inpatientSurgery(), 0, QDate(2026, 12, 14)).message,
              QStringLiteral("病人当前是出科或出院状态,不允许开新嘱"));
}

}  // namespace
