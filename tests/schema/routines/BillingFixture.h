/*
 * Builds, on top of RoutineFixture, a billing setup of three funded patients and the helpers that
 * drive the order, fee-line, charge, refund and confirm procedures. SetUp seeds departments,
 * treatment item 300 and charge items 1 and 2. It adds an inpatient stay funded through ZY_BRXXB0
 * and two outpatient accounts in SF_BRZHXX, then commits that state. A test makes an order with
 * newOrder, moves it through charge, refund requests, withdraw or confirm, and reads the effect
 * back with balance, documents, shown and ledger. Every helper chooses its tables by `category`:
 * "1" takes the stay side, any other value the account side.
 */
#pragma once

// Patients with accounts, orders made through the order and fee-line
// procedures, and the calls of charging and refunding; what the accounts and
// documents hold, read back in cents.

#include "RoutineFixture.h"

#include "platform/db/Cents.h"
#include "platform/db/DatabaseError.h"

#include <string>
#include <vector>

namespace routines_test {

using platform::db::Cents;
using platform::db::toCents;

// One patient side: an inpatient stay, an outpatient registration with a
// prepaid account, or the same for a medical-card patient.
struct BillingPatient {
    // Patient id, used as BRID00, in the generated patient name and in the card number "C" plus
    // this id.
    std::int64_t patient = 0;
    // The stay id when `category` is "1", otherwise the registration id; newOrder passes it as
    // PZYGHID.
    std::int64_t visit = 0;
    // Compared as a string with "1"; every other value takes the outpatient account path.
    const char* category = "1";  // MZZYBZ
};

// A fee line as fee pricing adds it.
struct OrderLine {
    // Charge item id; SetUp defines only items 1 and 2.
    int chargeItem;
    double count;     // PSL0000
    double multiple;  // PSFCS00
};

class BillingFixture : public RoutineFixture {
protected:
    // Charge item 1 at 12.50 with a tenth self-paid, item 2 at 0.3333.
    const BillingPatient inpatient{7, 502, "1"};
    // The outpatient and the card patient share category "0"; only the medicalCard flag SetUp
    // passes for them tells them apart.
    const BillingPatient outpatient{8, 9001, "0"};
    const BillingPatient cardPatient{9, 9002, "0"};

    // Department 10 is the stay's department and 11 the registration's. The final commit makes
    // this seeded state the point that a test's rollback returns to.
    void SetUp() override {
        RoutineFixture::SetUp();
        addDepartment(10, "普外科");
        addDepartment(11, "外科门诊");
        // Treatment item 300 is the one every newOrder call orders.
        exec("insert into BM_ZLZD00 (ZLXMID, ZLXMJC, LBBZ00) values (300, '阑尾切除术', '1')");
        exec("insert into BM_YYSFXM (SFXMID, XMMC00, SFJE00, ZFBL00) values (1, '手术费', 12.5, 0.1)");
        exec("insert into BM_YYSFXM (SFXMID, XMMC00, SFJE00, ZFBL00) values (2, '材料费', 0.3333, 0)");
        // Starting money is 5000 on the stay and 1000 on each outpatient account; only the card
        // patient also gets an IC_YHXX00 row.
        addBillingPatient(inpatient, 5000, false);
        addBillingPatient(outpatient, 1000, false);
        addBillingPatient(cardPatient, 1000, true);
        db->commit();
    }

    // A patient with `money` on the stay's deposits or the outpatient account.
    void addBillingPatient(const BillingPatient& p, int money, bool medicalCard) {
        addPatient(p.patient, "病人" + std::to_string(p.patient));
        if (std::string(p.category) == "1") {
            addStay(p.visit, p.patient, "Z" + std::to_string(p.visit), 10);
            // FYZE00 is reset to 0 so that balance() starts at exactly `money`, e.g. 500000 cents
            // for the inpatient.
            exec("update ZY_BRXXB0 set YJJZE0=:YJJZE0, FYZE00=0 where ZYID00=:ZYID00",
                 {{"YJJZE0", Value(money)}, {"ZYID00", Value(p.visit)}});
            return;
        }
        addRegistration(p.visit, p.patient, 11);
        // DJJE00 starts at 0, and YBSBK0 stores the card flag as "1" or "0".
        exec("insert into SF_BRZHXX (BRID00, YBSBK0, ZHYE00, DJJE00) values (:BRID00, :YBSBK0, :ZHYE00, 0)",
             {{"BRID00", Value(p.patient)}, {"YBSBK0", Value(medicalCard ? "1" : "0")}, {"ZHYE00", Value(money)}});
        // The card number is "C" plus the patient id, e.g. "C9" for cardPatient, which is the
        // YKTID0 the charging test expects on the card payment row.
        if (medicalCard)
            exec("insert into IC_YHXX00 (ICKH00, BRID00, ZT0000) values (:ICKH00, :BRID00, '1')",
                 {{"ICKH00", Value("C" + std::to_string(p.patient))}, {"BRID00", Value(p.patient)}});
    }

    // A new uncharged order of `quantity` with the lines, as fee pricing makes it.
    std::int64_t newOrder(const BillingPatient& p, const std::vector<OrderLine>& lines, double quantity = 1) {
        const std::int64_t order = scalar("select SQ_YJ_YW0000_YJDJH0.nextval from dual").asInt();
        StoredProc create(*db, "SP_YJ_YJSQWH");
        // Only visit, category and quantity vary. Ordering department 10, performing department 40
        // and operator 99 of department 40 are fixed.
        for (const auto& [name, value] : Params{{"POPFLAG", Value(2)},
                                                {"PYJDJH0", Value(order)},
                                                {"PZYGHID", Value(p.visit)},
                                                {"PMZZYBZ", Value(p.category)},
                                                {"PZLXMID", Value(300)},
                                                {"PKDKSBH", Value(10)},
                                                {"PYJKSBH", Value(40)},
                                                {"PSL0000", Value(quantity)},
                                                {"PCXJJ00", Value(0)},
                                                {"PCZY000", Value(99)},
                                                {"PCZYKS0", Value(40)}})
            create.setParam(name, value);
        create.exec();
        EXPECT_EQ(create.param("PZXCGBZ").asInt(), 1) << create.param("PTSXX00").asString();
        for (const OrderLine& line : lines) {
            StoredProc add(*db, "SP_YJ_YWJJCZ");
            for (const auto& [name, value] : Params{{"POPFLAG", Value("2")},
                                                    {"PYJDJH0", Value(order)},
                                                    {"PSFXMID", Value(line.chargeItem)},
                                                    {"PSL0000", Value(line.count)},
                                                    {"PSFCS00", Value(line.multiple)},
                                                    {"PCZY000", Value(99)},
                                                    {"PCZYKS0", Value(40)}})
                add.setParam(name, value);
            add.exec();
            EXPECT_EQ(add.param("PZXCGBZ").asInt(), 1) << add.param("PTSXX00").asString();
        }
        return order;
    }

    // Sets the caller's parameters first and then operator 99 of department 40. It returns the
    // executed procedure so that callers can read its output parameters.
    StoredProc call(const std::string& procedure, const Params& params) {
        StoredProc proc(*db, procedure);
        for (const auto& [name, value] : params) proc.setParam(name, value);
        proc.setParam("PCZY000", Value(99));
        proc.setParam("PCZYKS0", Value(40));
        proc.exec();
        return proc;
    }

    // charge, requestRefund, withdraw, withdrawLines and confirmLines drop the returned procedure,
    // so a refusal reported only through PZXCGBZ is not seen here. An error the procedure raises
    // still reaches the caller as DatabaseError.
    void charge(std::int64_t order) {
        // The execution quantity is read back from the order's SL0000, so the whole ordered
        // quantity is executed, e.g. 1 for an order made with the default quantity.
        const Value quantity = scalar("select SL0000 from YJ_YW0000 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(order)}});
        call("SP_YJ_YWZX00", {{"PYJDJH0", Value(order)},
                              {"PXKH000", Value("u99")},
                              {"PZXKS00", Value(40)},
                              {"PZXSL00", quantity},
                              {"PZLXMID", Value()},
                              {"PZXMBZ0", Value(0)}});
    }
    void requestRefund(std::int64_t order, const Value& quantity) {
        call("SP_YJ_YWCX", {{"PYJDJH0", Value(order)}, {"PSFZJTF", Value("N")}, {"PCXSL00", quantity}});
    }
    // The line ids and their counts each go in as one string, in PID0000 and PCXSL00; the returned
    // procedure carries the outputs.
    StoredProc requestLines(std::int64_t order, const std::string& ids, const std::string& counts) {
        return call("SP_YJ_YWJJCX", {{"PYJDJH0", Value(order)},
                                     {"PID0000", Value(ids)},
                                     {"PCXSL00", Value(counts)},
                                     {"PSFCXFY", Value("0")}});
    }
    void withdraw(std::int64_t order) { call("SP_YJ_CXCX00", {{"PYJDJH0", Value(order)}, {"PCOMMIT", Value("N")}}); }
    void withdrawLines(std::int64_t order) {
        call("SP_YJ_JJCXCX", {{"PYJDJH0", Value(order)}, {"PCOMMIT", Value("N")}});
    }
    // Sets its parameters itself rather than through call(), so PCZY000 and PCZYKS0 are not added.
    // Operator and department go in AD_CZY000 and AD_CZYKS0, and the commit switch is Pcommit.
    void confirm(std::int64_t order, const char* commit = "N") {
        StoredProc proc(*db, "SP_SF_YJGZ00_YJD000");
        for (const auto& [name, value] : Params{{"AD_YJDJH0", Value(order)},
                                                {"AD_CZY000", Value(99)},
                                                {"AS_CZYXM0", Value("张护士")},
                                                {"AD_CZYKS0", Value(40)},
                                                {"AS_SHRXM0", Value("40")},
                                                {"AS_SHRYY0", Value("")},
                                                {"Pcommit", Value(commit)}})
            proc.setParam(name, value);
        proc.exec();
    }
    // Confirms the reversing order a line request made (see reversingOrderOf). PID0000 is always
    // null, and `document` is null unless given.
    void confirmLines(std::int64_t reversingOrder, const Value& document = Value()) {
        call("SP_YJ_YWJJGZ", {{"PYJDJH0", Value(reversingOrder)},
                              {"PID0000", Value()},
                              {"PDJH000", document},
                              {"PSFYDJ0", Value("0")},
                              {"PCOMMIT", Value("N")}});
    }
    // PMZZYBZ is fixed at "0", the category the outpatient patients carry.
    StoredProc refundToCard(std::int64_t patient, std::int64_t chargeDocument) {
        return call("SP_SF_YBJSFHMST", {{"PBRID00", Value(patient)},
                                        {"PJZDH00", Value(chargeDocument)},
                                        {"PMZZYBZ", Value("0")},
                                        {"PFLAG00", Value("3")},
                                        {"PCOMMIT", Value("N")}});
    }

    // The card refunds fee pricing asks for after confirming `order` (the
    // original order or a line request): one per card payment of its
    // document. Returns how many were made.
    int refundCardPaymentsOf(std::int64_t patient, std::int64_t order) {
        // Reaches the order's charge document through YJ_YW0000.SFDJH0 and keeps payment rows with
        // DJLX00 '2' and a nonzero MSTZF0. An order with no such row makes no refund and returns
        // 0.
        platform::db::Query payments(*db);
        payments.setSql("select DJH000 from SF_DJZFFS where DJH000 in (select SFDJH0 from YJ_YW0000"
                        " where YJDJH0=:YJDJH0) and DJLX00='2' and MSTZF0<>0");
        payments.setParam("YJDJH0", Value(order));
        payments.open();
        // All document numbers are read before any refund runs, so no refund procedure executes
        // while this query is still being read.
        std::vector<std::int64_t> documents;
        for (; !payments.eof(); payments.next()) documents.push_back(payments.field(0).asInt());
        for (std::int64_t document : documents) {
            const StoredProc proc = refundToCard(patient, document);
            EXPECT_EQ(proc.param("PZXCGBZ").asInt(), 1) << proc.param("PTSXX00").asString();
        }
        return static_cast<int>(documents.size());
    }

    // The money the patient has: deposits less costs, or the account balance.
    Cents balance(const BillingPatient& p) {
        // Stay side: YJJZE0-FYZE00, which SetUp makes equal to the starting money, e.g. 500000
        // cents for 5000.
        if (std::string(p.category) == "1")
            return toCents(scalar("select YJJZE0-FYZE00 from ZY_BRXXB0 where ZYID00=:ID", {{"ID", Value(p.visit)}}));
        return toCents(scalar("select ZHYE00 from SF_BRZHXX where BRID00=:ID", {{"ID", Value(p.patient)}}));
    }

    // Also used by the tests to find the document an order wrote, by YJDJH0.
    static const char* documentTable(const BillingPatient& p) {
        return std::string(p.category) == "1" ? "ZY_BRJFB0" : "SF_BRJFB0";
    }

    // The patient's documents in number order: "1:12.50" a charge, "2:-12.50" a refund.
    std::string documents(const BillingPatient& p) {
        // Each row is JFLB00, a colon and JE0000 formatted by centsText. Rows are joined by commas
        // with none after the last, and a patient with no documents gives an empty string.
        platform::db::Query query(*db);
        query.setSql(std::string("select JFLB00, JE0000 from ") + documentTable(p)
                     + " where BRID00=:BRID00 order by DJH000");
        query.setParam("BRID00", Value(p.patient));
        query.open();
        std::string rows;
        for (; !query.eof(); query.next())
            rows += (rows.empty() ? "" : ",") + query.field("JFLB00").asString() + ":"
                    + platform::db::centsText(toCents(query.field("JE0000"))).toStdString();
        return rows;
    }

    // The rows of every table charging and refunding write.
    std::string ledger() {
        // Seven table snapshots joined in a fixed order; tests compare two calls as strings, so a
        // change in any one table changes the whole result.
        return snapshot("YJ_YW0000", "YJDJH0") + snapshot("YJ_YWJJ00", "ID0000") + snapshot("ZY_BRJFB0", "DJH000")
               + snapshot("SF_BRJFB0", "DJH000") + snapshot("SF_DJZFFS", "DJH000") + snapshot("SF_BRZHXX", "BRID00")
               + snapshot("ZY_BRXXB0", "ZYID00");
    }

    // The order as the views show it: "state text|charged flag".
    std::string shown(std::int64_t order) {
        return text("select ZT0000||'|'||YSF000 from VW_YJ_YW0000 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(order)}});
    }

    std::int64_t reversingOrderOf(std::int64_t order) {
        // Takes the highest order number whose CXDJH0 is `order`, so with several reversing orders
        // the highest-numbered one is returned.
        return scalar("select max(YJDJH0) from YJ_YW0000 where CXDJH0=:YJDJH0", {{"YJDJH0", Value(order)}}).asInt();
    }

    // Runs `call` expecting a raised error starting with `message`.
    template <typename Call>
    void expectRaised(Call&& call, const std::string& message, const std::string& label) {
        // Only DatabaseError is caught, so any other exception leaves the test. A call that
        // returns normally is a failure. Only the first message.size() bytes of the error text are
        // compared, so any text after the message is ignored.
        try {
            call();
            ADD_FAILURE() << label << ": no error";
        } catch (const platform::db::DatabaseError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, message.size()), message) << label << ": " << e.what();
        }
    }
};

}  // namespace routines_test
