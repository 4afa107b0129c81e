/*
 * Extends BillingFixture with helpers that drive each pharmacy procedure as the forms do and give
 * back the outcome as text, so tests compare plain strings. refusalOf reads the PZXCGBZ and
 * PTSXX00 pair, errorOf turns a thrown DatabaseError into its message, and state, stock and
 * pharmacyLedger read the tables back. Most helpers take an inpatientSide flag that chooses
 * between YF_YZYPSQ requests and YF_MZCF00 prescriptions. Callers follow this order: create,
 * handOver from 'a' to '0', charge, dispense, then returnAll before each request or confirmReturn.
 */
#pragma once

// Two drugs with stock in pharmacy 20, prescriptions written, handed over,
// charged, dispensed and returned through the pharmacy's procedures for the
// billing fixture's outpatient and inpatient.

#include "BillingFixture.h"

#include <functional>
#include <set>

namespace routines_test {

// A drug line: drug, quantity, own-supplied.
struct DrugOrder {
    int drug;
    double quantity;
    // Own-supplied lines are sent with PSFZBY0 or PZBYBZ0 set to '1'. chargeInpatient leaves their
    // orders out.
    bool ownSupplied = false;
};

class PrescriptionFixture : public BillingFixture {
protected:
    // Must match the YFBMBH 20 written into SetUp's stock rows and read by stock().
    static constexpr int kPharmacy = 20;

    void SetUp() override {
        BillingFixture::SetUp();
        addDepartment(kPharmacy, "中心药房");
        exec("insert into BM_YD0000 (YPNM00, YPMC00, YPGG00, LSJ000) values (1, '丙泊酚注射液', '20ml', 6.8)");
        // Drug 2's price has four decimals. Three units come to 0.9999, which the tests expect
        // charged as 1.00.
        exec("insert into BM_YD0000 (YPNM00, YPMC00, YPGG00, LSJ000) values (2, '氯化钠注射液', '500ml', 0.3333)");
        // The starting stock of 50 and 100 is the baseline that stock() reports as 50.00|100.00.
        exec("insert into YF_YPKCXX (YFBMBH, YPNM00, YKKCSL) values (20, 1, 50)");
        exec("insert into YF_YPKCXX (YFBMBH, YPNM00, YKKCSL) values (20, 2, 100)");
        db->commit();
    }

    // Runs a procedure with the operator and department the form passes.
    StoredProc run(const std::string& procedure, const Params& params, bool withOperator = true) {
        StoredProc proc(*db, procedure);
        // Parameters are set in the order listed. With withOperator false, PCZY000 and PCZYKS0 are
        // never set.
        for (const auto& [name, value] : params) proc.setParam(name, value);
        if (withOperator) {
            proc.setParam("PCZY000", Value(99));
            proc.setParam("PCZYKS0", Value(40));
        }
        proc.exec();
        return proc;
    }

    // A flagged procedure's answer: "" on success, else its prompt.
    std::string refusalOf(const std::string& procedure, const Params& params) {
        const StoredProc proc = run(procedure, params);
        // Any PZXCGBZ other than 1 counts as a refusal, and the prompt is returned as it stands.
        return proc.param("PZXCGBZ").asInt() == 1 ? "" : proc.param("PTSXX00").asString();
    }
    // A procedure judged by no exception: "" or the error's text.
    template <typename Call>
    static std::string errorOf(Call&& call) {
        // Only DatabaseError is turned into text. Any other exception reaches the test.
        try {
            call();
        } catch (const platform::db::DatabaseError& e) {
            return e.what();
        }
        return "";
    }

    // POPFLAG 0 adds a line. The drug, total quantity and own-supplied flag come from the
    // DrugOrder, and the other values are fixed form inputs.
    Params outpatientLine(const std::string& number, const DrugOrder& line) {
        return {{"POPFLAG", Value(0)},         {"PCFLSH0", Value(number)},
                {"PYPNM00", Value(line.drug)}, {"PCSL000", Value(1)},
                {"PJLDW00", Value("支")},      {"PPCMC00", Value("ST")},
                {"PYPYFMC", Value("静滴")},    {"PYPZSL0", Value(line.quantity)},
                {"PCFDW00", Value("支")},      {"PCXBZ00", Value("Z")},
                {"PZFFSBZ", Value("N")},       {"PSFZBY0", Value(line.ownSupplied ? "1" : "0")},
                {"PBLBZ00", Value("0")}};
    }

    // popflag defaults to 0, which saves a new header. The refusal tests pass 1 to change an
    // existing one.
    Params outpatientHeader(const std::string& number, int popflag = 0) {
        return {{"POPFLAG", Value(popflag)},   {"PCFLSH0", Value(number)},
                {"PYFBMBH", Value(kPharmacy)}, {"PGHID00", Value(outpatient.visit)},
                {"PYSGZH0", Value(5)},         {"PSSKS00", Value(40)},
                {"PGHKS00", Value(11)},        {"PYPDLBH", Value("1")},
                {"PCFSRBZ", Value("3")},       {"PZYDJS0", Value(0)},
                {"PZDMC00", Value("阑尾炎")}};
    }

    std::string newOutpatientPrescription(const std::vector<DrugOrder>& lines) {
        // Each call draws a fresh number from the sequence. The header is saved before its lines,
        // which belong to that number.
        const std::string number = text("select SQ_YF_MZCF00_CFLSH0.nextval from dual");
        EXPECT_EQ(refusalOf("SP_YF_MZCF00_EDIT", outpatientHeader(number)), "");
        for (const DrugOrder& line : lines) EXPECT_EQ(refusalOf("SP_YF_MZCFMX_EDIT", outpatientLine(number, line)), "");
        return number;
    }

    Params inpatientLine(const std::string& request, const DrugOrder& line, std::int64_t order) {
        return {{"POPFLAG", Value(0)},
                {"PTQDJH0", Value(request)},
                {"PYFBMBH", Value(kPharmacy)},
                {"PBQBMBH", Value(10)},
                {"PSSKS00", Value(40)},
                {"PZYID00", Value(inpatient.visit)},
                {"PYZID00", Value(order)},
                {"PYPNM00", Value(line.drug)},
                {"PCSL000", Value(1)},
                {"PPCMC00", Value("ST")},
                {"PYPZSL0", Value(line.quantity)},
                {"PYSGZH0", Value(5)},
                {"PCXBZ00", Value("Z")},
                {"PTHBZ00", Value("0")},
                {"PZFFSBZ", Value("N")},
                {"PZBYBZ0", Value(line.ownSupplied ? "1" : "0")},
                {"PBLBZ00", Value("0")}};
    }

    // Each line is its own drug order, numbered from 1000 on.
    std::string newInpatientRequest(const std::vector<DrugOrder>& lines) {
        // All lines of one request share a sequence number. Each line gets the next drug order id
        // after lastOrder.
        const std::string request = text("select SQ_YF_YZYPSQ_TQDJH0.nextval from dual");
        for (const DrugOrder& line : lines)
            EXPECT_EQ(refusalOf("SP_YF_YZYPSQ_EDIT", inpatientLine(request, line, ++lastOrder)), "");
        return request;
    }

    std::string newPrescription(bool inpatientSide, const std::vector<DrugOrder>& lines) {
        return inpatientSide ? newInpatientRequest(lines) : newOutpatientPrescription(lines);
    }

    // Hands the prescription to the pharmacy ('a' -> '0') or takes it back,
    // as the pricing form does.
    void handOver(bool inpatientSide, const std::string& number, const char* from, const char* to) {
        const Params params = {{"FROM", Value(from)}, {"TO", Value(to)}, {"NUMBER", Value(number)}};
        // The update matches only rows still in state from. If the prescription is not where the
        // caller says, zero rows change and the expectation below fails. TQDJH0 is bound as a
        // number and CFLSH0 as text.
        const int rows = inpatientSide
                             ? exec("update YF_YZYPSQ set QLZT00=:TO where TQDJH0=:NUMBER and QLZT00=:FROM",
                                    {{"FROM", Value(from)}, {"TO", Value(to)}, {"NUMBER", Value(std::stoll(number))}})
                             : exec("update YF_MZCF00 set CFZT00=:TO where CFLSH0=:NUMBER and CFZT00=:FROM", params);
        EXPECT_GT(rows, 0);
    }

    void chargeOutpatient(const std::string& number) {
        // The operator goes as P_CZYBH0, so run's operator pair is switched off. P_DJH000 takes a
        // fresh number from the SF_BRJFB0 sequence on every charge.
        run("SP_YF_MZCFCL",
            {{"P_CFLSH0", Value(number)},
             {"P_CFJSZT", Value("1")},
             {"P_YFBMBH", Value(kPharmacy)},
             {"P_CZYBH0", Value(99)},
             {"P_DJH000", scalar("select SQ_SF_BRJFB0_DJH000.nextval from dual")}},
            false);
    }

    // Every drug order of the request that is not own-supplied, as the form does.
    std::string chargeInpatient(const std::string& request, const char* arrears = "Y") {
        platform::db::Query orders(*db);
        // nvl makes a null ZBYBZ0 count as not own-supplied. The set drops duplicates and charges
        // the orders in ascending id order.
        orders.setSql("select distinct YZID00 from YF_YZYPSQ where TQDJH0=:TQDJH0 and nvl(ZBYBZ0,'0')='0'");
        orders.setParam("TQDJH0", Value(std::stoll(request)));
        orders.open();
        std::set<std::int64_t> ids;
        for (; !orders.eof(); orders.next()) ids.insert(orders.field(0).asInt());
        // The first refused order ends the loop and its prompt is returned. Orders after it are
        // not tried.
        for (std::int64_t order : ids) {
            const std::string refused = refusalOf("SP_YF_ZYYZJZ_NEW", {{"PZYID00", Value(inpatient.visit)},
                                                                       {"PYYRQ00", Value("20261213")},
                                                                       {"PYZID00", Value(order)},
                                                                       {"psfqfjz", Value(arrears)}});
            if (!refused.empty()) return refused;
        }
        return "";
    }

    void chargePrescription(bool inpatientSide, const std::string& number) {
        if (inpatientSide) {
            EXPECT_EQ(chargeInpatient(number), "");
        } else {
            chargeOutpatient(number);
        }
    }

    void dispense(bool inpatientSide, const std::string& number) {
        // PMZZYBZ '1' marks the inpatient side and '0' the outpatient side. PTQDJH0 carries either
        // kind of number.
        run("SP_YF_CFFY00", {{"PMZZYBZ", Value(inpatientSide ? "1" : "0")}, {"PTQDJH0", Value(number)}});
    }

    // Asks to give back every line in full, as the form does before a request.
    void returnAll(bool inpatientSide, const std::string& number) {
        // Inpatient lines are marked only in QLZT00 states 1, 2 or 4. Outpatient lines are marked
        // whenever their quantity is positive.
        if (inpatientSide)
            exec("update YF_YZYPSQ set BCCXSL=YPZSL0 where TQDJH0=:N and YPZSL0>0 and QLZT00 in ('1','2','4')",
                 {{"N", Value(std::stoll(number))}});
        else exec("update YF_MZCFMX set BCCXSL=YPZSL0 where CFLSH0=:N and YPZSL0>0", {{"N", Value(number)}});
    }

    std::string request(bool inpatientSide, const std::string& number, int op) {
        // The tests use op 0 to ask for a refund, 1 to withdraw that request, and 2 to ask for a
        // drug return.
        return refusalOf("SP_SS_YZTFSQ", {{"POPFLAG", Value(op)},
                                          {"PMZZYBZ", Value(inpatientSide ? "1" : "0")},
                                          {"PTQDJH0", Value(number)},
                                          {"PSRRQ00", Value("20261213")},
                                          {"PSRSJ00", Value("10:00:00")}});
    }

    std::string confirmReturn(bool inpatientSide, const std::string& number) {
        return refusalOf("SP_SS_YZTFQR", {{"PMZZYBZ", Value(inpatientSide ? "1" : "0")}, {"PTQDJH0", Value(number)}});
    }

    // The state of the ordinary lines ("1" or "1,2" when they disagree).
    std::string state(bool inpatientSide, const std::string& number) {
        // Outpatient state is the header's single CFZT00. Inpatient state joins the distinct
        // QLZT00 values of the 'Z' lines in ascending order, so reversal lines never show.
        if (!inpatientSide) return text("select CFZT00 from YF_MZCF00 where CFLSH0=:N", {{"N", Value(number)}});
        platform::db::Query states(*db);
        states.setSql("select distinct QLZT00 from YF_YZYPSQ where TQDJH0=:N and CXBZ00='Z' order by QLZT00");
        states.setParam("N", Value(std::stoll(number)));
        states.open();
        std::string all;
        for (; !states.eof(); states.next()) all += (all.empty() ? "" : ",") + states.field(0).asString();
        return all;
    }

    // "drug 1|drug 2" stock of the pharmacy.
    std::string stock() {
        const auto of = [this](int drug) {
            // Going through toCents and centsText prints the stock with two decimals, for example
            // 48.00.
            return platform::db::centsText(
                       toCents(scalar("select YKKCSL from YF_YPKCXX where YFBMBH=20 and YPNM00=:YPNM00",
                                      {{"YPNM00", Value(drug)}})))
                .toStdString();
        };
        return of(1) + "|" + of(2);
    }

    const BillingPatient& patientOf(bool inpatientSide) const { return inpatientSide ? inpatient : outpatient; }

    // Everything prescriptions, charges and stock write.
    std::string pharmacyLedger() {
        // Appends the pharmacy tables, each in key order, to the billing ledger. One string
        // comparison then catches a write to any of them.
        return ledger() + snapshot("YF_MZCF00", "CFLSH0") + snapshot("YF_MZCFMX", "CFID00")
               + snapshot("YF_YZYPSQ", "YPQLPC") + snapshot("YF_YPKCXX", "YFBMBH, YPNM00")
               + snapshot("BQ_YPYZ00", "YZID00");
    }

    // Starts at 1000 and is raised once for each inpatient line written, so order ids never repeat
    // within a test.
    std::int64_t lastOrder = 1000;
};

}  // namespace routines_test
