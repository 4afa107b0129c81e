/*
 * Runs the pharmacy procedures through PrescriptionFixture on both sides. The tests cover a full
 * lifecycle checking state, balance and stock at every step, own-supplied lines, and a table of
 * refusals each checked against an unchanged pharmacyLedger. They also inject a fault at each
 * statement of charging and confirming, check taboo pairs, and void a request line. Loops either
 * roll back or commit after each case, so every case starts from a known committed state.
 */
#include "PrescriptionFixture.h"

namespace routines_test {
namespace {

using PrescriptionTest = PrescriptionFixture;

using platform::db::centsText;

// 6.80 x 2 = 13.60 and 0.3333 x 3 = 0.9999, charged as 1.00.
const std::vector<DrugOrder> kTwoDrugs = {{1, 2}, {2, 3}};

// Works on a copy and replaces every parameter with that name. A name that is not present is not
// added.
Params with(Params params, const std::string& name, const Value& value) {
    for (auto& [key, old] : params)
        if (key == name) old = value;
    return params;
}

TEST_F(PrescriptionTest, APrescriptionGoesFromSavingToAConfirmedReturnWithStockAndBalanceFollowing) {
    const struct {
        bool inpatient;
        const char* documents;
    } sides[] = {{false, "1:14.60,2:-14.60"}, {true, "1:13.60,1:1.00,2:-13.60,2:-1.00"}};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.inpatient ? "inpatient" : "outpatient");
        const bool in = side.inpatient;
        const Cents before = balance(patientOf(in));
        const std::string number = newPrescription(in, kTwoDrugs);
        const auto expectStep = [&](const char* step, const std::string& expectedState, Cents spent,
                                    const std::string& expectedStock) {
            EXPECT_EQ(state(in, number), expectedState) << step;
            EXPECT_EQ(balance(patientOf(in)), before - spent) << step;
            EXPECT_EQ(stock(), expectedStock) << step;
        };
        // Saving moves neither money nor stock, and the header or lines stay in state 'a'.
        expectStep("saved", "a", 0, "50.00|100.00");
        handOver(in, number, "a", "0");
        expectStep("handed over", "0", 0, "50.00|100.00");
        handOver(in, number, "0", "a");
        expectStep("taken back", "a", 0, "50.00|100.00");
        handOver(in, number, "a", "0");
        chargePrescription(in, number);
        // 13.60 + 1.00 = 14.60, so 1460 cents leave the account. Stock does not move until
        // dispensing.
        expectStep("charged", "1", 1460, "50.00|100.00");
        // Each request needs BCCXSL filled on the lines, so returnAll runs again before every
        // request.
        returnAll(in, number);
        EXPECT_EQ(request(in, number, 0), "");
        expectStep("refund requested", "4", 1460, "50.00|100.00");
        EXPECT_EQ(request(in, number, 1), "");
        expectStep("refund withdrawn", "1", 1460, "50.00|100.00");
        dispense(in, number);
        // Dispensing takes 2 of drug 1 (50 to 48) and 3 of drug 2 (100 to 97).
        expectStep("dispensed", "2", 1460, "48.00|97.00");
        returnAll(in, number);
        EXPECT_EQ(request(in, number, 2), "");
        expectStep("return requested", "3", 1460, "48.00|97.00");
        EXPECT_EQ(confirmReturn(in, number), "");
        // The confirmed return puts both stocks back and refunds all 1460 cents, while the state
        // goes back to '2'.
        expectStep("return confirmed", "2", 0, "50.00|100.00");
        EXPECT_EQ(documents(patientOf(in)), side.documents);

        const std::string reversal =
            in ? text(
                "select count(*)||'|'||sum(YPZSL0)||'|'||sum(JE0000) from YF_YZYPSQ where TQDJH0=:N and CXBZ00='-'",
                {{"N", Value(std::stoll(number))}})
               : text("select count(*)||'|'||sum(l.YPZSL0)||'|'||sum(l.JE0000)||'|'||max(h.HJJE00) from YF_MZCF00 h"
                      " join YF_MZCFMX l on l.CFLSH0=h.CFLSH0 where h.BCCFH0=:N and h.CXBZ00='-'",
                      {{"N", Value(number)}});
        // Two reversal lines carry -2 - 3 = -5 units and -14.60. The outpatient side also checks
        // the reversing header's HJJE00.
        EXPECT_EQ(reversal, in ? "2|-5|-14.6" : "2|-5|-14.6|-14.6");

        returnAll(in, number);
        EXPECT_EQ(request(in, number, 2), "你选定的处方已经做了退药申请!") << "a second return";
        EXPECT_EQ(state(in, number), "2");
        // Committed, so the inpatient pass starts from the outpatient pass's results, and balance
        // is read again at its start.
        db->commit();
    }
}

TEST_F(PrescriptionTest, OwnSuppliedDrugsCostNothingTouchNoStockAndFollowTheirRequest) {
    // Drug 2 is own-supplied. Only 2 x 6.80 = 13.60 is charged, and only drug 1's stock drops by
    // 2.
    const std::string request = newInpatientRequest({{1, 2}, {2, 3, true}});
    handOver(true, request, "a", "0");
    EXPECT_EQ(chargeInpatient(request), "");
    EXPECT_EQ(state(true, request), "1");
    EXPECT_EQ(documents(inpatient), "1:13.60");
    dispense(true, request);
    EXPECT_EQ(stock(), "48.00|100.00");
}

TEST_F(PrescriptionTest, RefusedCallsSayWhyAndWriteNothing) {
    // Each number is left in the state its refusal needs. charged and overCounted are charged with
    // quantity 1, overCounted also gets BCCXSL 5, and tooMuchStock is charged for 60 against a
    // stock of 50.
    const std::string saved = newOutpatientPrescription({{1, 1}});
    const std::string charged = newOutpatientPrescription({{1, 1}});
    const std::string overCounted = newOutpatientPrescription({{1, 1}});
    const std::string tooMuchStock = newOutpatientPrescription({{1, 60}});
    for (const std::string& number : {charged, overCounted, tooMuchStock}) {
        handOver(false, number, "a", "0");
        chargeOutpatient(number);
    }
    exec("update YF_MZCFMX set BCCXSL=5 where CFLSH0=:N", {{"N", Value(overCounted)}});
    const std::string tooDear = newOutpatientPrescription({{1, 100}});  // 680.00 on 171.60 left
    handOver(false, tooDear, "a", "0");
    const std::string savedRequest = newInpatientRequest({{1, 1}});
    const std::string chargedRequest = newInpatientRequest({{1, 1}});
    handOver(true, chargedRequest, "a", "0");
    EXPECT_EQ(chargeInpatient(chargedRequest), "");
    const std::string dearRequest = newInpatientRequest({{1, 800}});  // 5440.00 on 4993.20 of deposits
    handOver(true, dearRequest, "a", "0");
    // Committed, so each case's rollback returns to exactly this setup.
    db->commit();

    const auto orderOf = [this](const std::string& request) {
        return scalar("select min(YZID00) from YF_YZYPSQ where TQDJH0=:N", {{"N", Value(std::stoll(request))}});
    };
    const auto lineOf = [this](const std::string& request) {
        return scalar("select min(YPQLPC) from YF_YZYPSQ where TQDJH0=:N", {{"N", Value(std::stoll(request))}});
    };
    // Charges the request's lowest drug order, using the given arrears flag.
    const auto chargeOrder = [&](const std::string& request, const char* arrears) {
        return refusalOf("SP_YF_ZYYZJZ_NEW", {{"PZYID00", Value(inpatient.visit)},
                                              {"PYZID00", orderOf(request)},
                                              {"psfqfjz", Value(arrears)}});
    };
    const auto chargeOutpatientWith = [&](const std::string& number, const Value& document) {
        return errorOf([&] {
            run("SP_YF_MZCFCL",
                {{"P_CFLSH0", Value(number)},
                 {"P_CFJSZT", Value("1")},
                 {"P_YFBMBH", Value(kPharmacy)},
                 {"P_DJH000", document}},
                false);
        });
    };
    const Value freshDocument = Value(900000);
    // Read back from the charged prescription, so the duplicate-document case uses a number
    // already stored.
    const Value takenDocument = scalar("select DJH000 from YF_MZCF00 where CFLSH0=:N", {{"N", Value(charged)}});
    const auto broughtAlong = [&](const char* request) {
        return errorOf([&] {
            run("SP_SS_CFHJDCXM",
                {{"AS_YZCFID", Value(request)}, {"AD_ZYGHID", Value(inpatient.visit)}, {"AS_ZYCFPD", Value("0")}},
                false);
        });
    };

    const struct {
        const char* label;
        std::function<std::string()> call;
        std::string message;  // the start of the prompt or error
    } cases[] = {
        {"header change of an unknown prescription",
         [&] { return refusalOf("SP_YF_MZCF00_EDIT", outpatientHeader("999999", 1)); }, "处方[999999]不存在"},
        {"header without a pharmacy",
         [&] { return refusalOf("SP_YF_MZCF00_EDIT", with(outpatientHeader("999999"), "PYFBMBH", Value())); },
         "药房不能为空，请先选择药房！"},
        {"new header under a taken number", [&] { return refusalOf("SP_YF_MZCF00_EDIT", outpatientHeader(saved)); },
         "处方[" + saved + "]已存在"},
        {"line of a charged prescription",
         [&] {
             return refusalOf("SP_YF_MZCFMX_EDIT", outpatientLine(charged, {1, 1}));
         },
         "处方[" + charged + "]已提交药房，不能修改"},
        {"line of an unknown drug",
         [&] {
             return refusalOf("SP_YF_MZCFMX_EDIT", outpatientLine(saved, {999, 1}));
         },
         "药品[999]不存在"},
        {"line without a quantity",
         [&] {
             return refusalOf("SP_YF_MZCFMX_EDIT", outpatientLine(saved, {1, 0}));
         },
         "药品[丙泊酚注射液]的领药量必须大于0"},
        {"request line of an unknown stay",
         [&] {
             return refusalOf("SP_YF_YZYPSQ_EDIT", with(inpatientLine(savedRequest, {1, 1}, 1), "PZYID00", 999));
         },
         "住院记录[999]不存在"},
        {"request line of a charged request",
         [&] {
             return refusalOf("SP_YF_YZYPSQ_EDIT", inpatientLine(chargedRequest, {1, 1}, 1));
         },
         "处方[" + chargedRequest + "]已提交药房，不能修改"},
        {"inpatient order charged twice", [&] { return chargeOrder(chargedRequest, "Y"); },
         "医嘱[" + orderOf(chargedRequest).asString() + "]的药品已记账"},
        {"inpatient order not handed over", [&] { return chargeOrder(savedRequest, "Y"); },
         "医嘱[" + orderOf(savedRequest).asString() + "]没有待记账的药品"},
        {"inpatient charge beyond the deposits without arrears", [&] { return chargeOrder(dearRequest, "N"); },
         "预交金余额不足：余额4993.20元，本次记账5440.00元"},
        {"outpatient charge of an unknown prescription", [&] { return chargeOutpatientWith("999999", freshDocument); },
         "处方[999999]不存在"},
        {"outpatient charge not handed over", [&] { return chargeOutpatientWith(saved, freshDocument); },
         "处方[" + saved + "]未提交药房，不能收费"},
        {"outpatient charged twice", [&] { return chargeOutpatientWith(charged, freshDocument); },
         "处方[" + charged + "]已收费"},
        {"outpatient charge under a taken document", [&] { return chargeOutpatientWith(tooDear, takenDocument); },
         "单据号[" + takenDocument.asString() + "]已被使用"},
        {"outpatient charge beyond the balance", [&] { return chargeOutpatientWith(tooDear, freshDocument); },
         "病人[8]账户余额不足"},
        {"refund request before the charge", [&] { return request(false, saved, 0); },
         "处方[" + saved + "]当前状态不能进行退费申请"},
        {"refund request without return counts", [&] { return request(false, charged, 0); },
         "请在药品明细中输入申退数量"},
        {"return count above the quantity", [&] { return request(false, overCounted, 0); },
         " 本次申退数量+已退数量 不能超过 原数量,请重新录入!"},
        {"withdrawal without a request", [&] { return request(false, charged, 1); },
         "处方[" + charged + "]当前状态不能进行退费撤销"},
        {"return request before dispensing", [&] { return request(true, chargedRequest, 2); },
         "处方[" + chargedRequest + "]当前状态不能进行退药申请"},
        {"unknown side",
         [&] {
             return refusalOf("SP_SS_YZTFSQ",
                              {{"POPFLAG", Value(0)}, {"PMZZYBZ", Value("2")}, {"PTQDJH0", Value(charged)}});
         },
         "门诊住院标志[2]无效，应为0或1"},
        {"confirmation without a request", [&] { return confirmReturn(false, charged); },
         "处方[" + charged + "]没有待确认的退费或退药申请"},
        {"dispensing before the charge", [&] { return errorOf([&] { dispense(false, saved); }); },
         "处方[" + saved + "]不是已收费未发药状态，不能发药"},
        {"dispensing beyond the stock", [&] { return errorOf([&] { dispense(false, tooMuchStock); }); },
         "药品[1]库存不足，处方[" + tooMuchStock + "]不能发药"},
        {"voiding a charged request line",
         [&] {
             return refusalOf("SP_SS_ZFYZYPSQ", {{"PYPQLPC", lineOf(chargedRequest)}, {"Pcommit", Value("N")}});
         },
         "药品请领[" + lineOf(chargedRequest).asString() + "]已记账，不能作废"},
        {"brought-along items of an unknown request", [&] { return broughtAlong("999999"); },
         "处方带出项目出错：住院[502]没有请领单[999999]"},
        {"brought-along items of a wrong number", [&] { return broughtAlong("x1"); },
         "处方带出项目出错：请领单号[x1]无效"},
    };
    for (const auto& c : cases) {
        const std::string before = pharmacyLedger();
        const std::string message = c.call();
        // Only the start of the message is compared, so longer text after the expected prefix
        // still passes.
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.label << ": " << message;
        EXPECT_FALSE(message.empty()) << c.label;
        // Each refusal must leave every billing and pharmacy table exactly as it was.
        EXPECT_EQ(pharmacyLedger(), before) << c.label;
        // Undoes anything the case left open, so the next case starts from the committed setup.
        db->rollback();
    }
}

TEST_F(PrescriptionTest, AFaultAtAnyStatementOfChargingOrConfirmingLeavesNoTrace) {
    const struct {
        const char* label;
        bool inpatient;
        bool confirming;
    } cases[] = {{"outpatient charge", false, false},
                 {"inpatient charge", true, false},
                 {"outpatient return", false, true},
                 {"inpatient return", true, true}};
    for (const auto& c : cases) {
        // Each case gets its own prescription, brought to the right state and committed. Only the
        // faulted call remains to compare against.
        const std::string number = newPrescription(c.inpatient, kTwoDrugs);
        handOver(c.inpatient, number, "a", "0");
        if (c.confirming) {
            chargePrescription(c.inpatient, number);
            dispense(c.inpatient, number);
            returnAll(c.inpatient, number);
            EXPECT_EQ(request(c.inpatient, number, 2), "");
        }
        db->commit();
        const std::string before = pharmacyLedger();
        const std::string done = c.confirming ? "2" : "1";
        // Each pass moves the injected fault one statement further on, until the call completes
        // without reaching it. The bound 100 stops a call that never finishes.
        for (int statement = 1;; ++statement) {
            ASSERT_LT(statement, 100) << c.label << " never completed";
            db->failStatementAfter(statement, "ORA-03113: end-of-file on communication channel");
            try {
                if (c.confirming) {
                    EXPECT_EQ(confirmReturn(c.inpatient, number), "");
                } else {
                    chargePrescription(c.inpatient, number);
                }
            } catch (const platform::db::DatabaseError&) {
                // After the rollback the ledger must match the committed one, so no partial charge
                // or confirmation may remain.
                db->rollback();
                EXPECT_EQ(pharmacyLedger(), before) << c.label << " " << statement;
                continue;
            }
            // Passing 0 disarms the fault before the success checks. A statement count above 4
            // shows that the earlier passes really failed partway through.
            db->failStatementAfter(0, {});
            EXPECT_GT(statement, 4) << c.label;
            EXPECT_EQ(state(c.inpatient, number), done) << c.label;
            db->commit();
            break;
        }
    }
}

TEST_F(PrescriptionTest, TabooCheckNamesTheDrugsOnThePrescriptionThatClashEitherWayRound) {
    // One taboo row pairs drug 1 with drug 2. The cases expect it to be found whichever of the two
    // is checked.
    exec("insert into BM_YPJJ00 (YPNM00, JJYPNM) values (1, 2)");
    const struct {
        int drug;
        const char* others;
        std::string answer;  // PZB0000|PJJYPMC, or the error
    } cases[] = {{1, "2", "1|氯化钠注射液"},
                 {2, "3,1", "1|丙泊酚注射液"},
                 {1, "", "0|"},
                 {1, "3", "0|"},
                 {1, "2,x", "药品编码[x]无效"}};
    for (const auto& c : cases) {
        std::string answer;
        const std::string error = errorOf([&] {
            const StoredProc proc =
                run("SP_BM_YPJJPD", {{"PYPBM00", Value(c.drug)}, {"PBMBZ00", Value(c.others)}}, false);
            answer = proc.param("PZB0000").asString() + "|" + proc.param("PJJYPMC").asString();
        });
        // A thrown error replaces the answer, so both kinds of outcome compare against a single
        // expected string.
        EXPECT_EQ(error.empty() ? answer : error, c.answer) << c.drug << " with " << c.others;
    }
}

TEST_F(PrescriptionTest, VoidingASavedRequestLineRemovesItAndVoidsItsOrder) {
    const std::string request = newInpatientRequest({{1, 1}, {2, 1}});
    // The lowest YPQLPC is the request's first line. Its order gets a BQ_YPYZ00 row in state '0',
    // so voiding has an order to mark.
    const Value line = scalar("select min(YPQLPC) from YF_YZYPSQ where TQDJH0=:N", {{"N", Value(std::stoll(request))}});
    const Value order = scalar("select YZID00 from YF_YZYPSQ where YPQLPC=:L", {{"L", line}});
    exec("insert into BQ_YPYZ00 (YZID00, ZYID00, YZZT00) values (:YZID00, 502, '0')", {{"YZID00", order}});
    EXPECT_EQ(errorOf([&] {
                  run("SP_SS_CFHJDCXM",
                      {{"AS_YZCFID", Value(request)}, {"AD_ZYGHID", Value(inpatient.visit)}, {"AS_ZYCFPD", Value("1")}},
                      false);
              }),
              "");
    // Voiding with Pcommit 'N' must succeed for a request line that was saved but not charged.
    EXPECT_EQ(refusalOf("SP_SS_ZFYZYPSQ", {{"PYPQLPC", line}, {"Pcommit", Value("N")}}), "");
    // One of the two lines remains, and the voided line's order is now in YZZT00 state '9'.
    EXPECT_EQ(text("select count(*) from YF_YZYPSQ where TQDJH0=:N", {{"N", Value(std::stoll(request))}}), "1");
    EXPECT_EQ(text("select YZZT00 from BQ_YPYZ00 where YZID00=:YZID00", {{"YZID00", order}}), "9");
}

}  // namespace
}  // namespace routines_test
