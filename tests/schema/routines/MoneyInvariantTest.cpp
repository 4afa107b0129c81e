/*
 * Runs 400 steps chosen by a seeded generator over five patients, and counts each step as done or
 * refused. A step is refused when it has nothing to act on, when the procedure answers PZXCGBZ 0,
 * or when it throws DatabaseError. Each step first lists the patient's charged orders, then picks
 * one of six actions: add an order, charge an open or executable order, request a whole or line
 * refund, or withdraw or confirm a pending request. After the run, SQL checks run across whole
 * tables. They cover each account against its documents, each document against its order lines,
 * and each refunded line against its reversals.
 */
#include "BillingFixture.h"

#include <map>
#include <random>

namespace routines_test {
namespace {

// A seeded random run of everything fee pricing does with money, over
// inpatients, outpatients and a medical-card patient; refused steps are part
// of the run. Afterwards every patient's account moved by exactly what the
// documents say, and every document is the sum of its order's lines.
class MoneyInvariantTest : public BillingFixture {
protected:
    // The fixed seed makes every run draw the same sequence of steps, so a failure reproduces
    // exactly.
    std::mt19937 random{20261214};

    // Draws uniformly from 0 to below-1, so below must be at least 1. Callers check for empty
    // lists before calling pickOf.
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }

    template <typename T>
    const T& pickOf(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(pick(static_cast<int>(items.size())))];
    }

    // The condition is pasted into the SQL as written, so it must use YJ_YW0000 column names.
    // Ordering by YJDJH0 makes the random pick depend only on the seed, not on row order.
    std::vector<std::int64_t> ordersWhere(const BillingPatient& p, const std::string& condition) {
        platform::db::Query query(*db);
        query.setSql("select YJDJH0 from YJ_YW0000 where BRID00=:BRID00 and " + condition + " order by YJDJH0");
        query.setParam("BRID00", Value(p.patient));
        query.open();
        std::vector<std::int64_t> orders;
        for (; !query.eof(); query.next()) orders.push_back(query.field(0).asInt());
        return orders;
    }

    // One random step for the patient; false when it was refused.
    bool step(const BillingPatient& p) {
        // Only the card patient has its card payments refunded after a confirmation, in case 4.
        const bool card = p.patient == cardPatient.patient;
        // An order counts as charged when its status is 2 or 3, it is not itself a reversal
        // (CXDJH0 null), and it has no refund flag. It must also have no other row pointing back
        // at it through CXDJH0 with TFSQ00 '1'.
        const auto charged = ordersWhere(p, "XMZT00 in ('2','3') and CXDJH0 is null and nvl(TFSQ00,'0')='0'"
                                            " and not exists (select 1 from YJ_YW0000 r where r.CXDJH0=YJ_YW0000.YJDJH0"
                                            " and r.TFSQ00='1')");
        // pick(6) gives 0 to 5. Values 0 to 4 are handled explicitly and 5 falls to default, so
        // charging is reached through two cases.
        switch (pick(6)) {
        case 0: {
            std::vector<OrderLine> lines;
            for (int i = 0, n = 1 + pick(3); i < n; ++i)
                lines.push_back({1 + pick(2), 1.0 + pick(3), pickOf(std::vector<double>{1, 1.5, 2, 3, 7})});
            // Creates an order of one to three lines with small random values. It is always
            // counted as done.
            newOrder(p, lines, 1 + pick(3));
            return true;
        }
        case 1: {
            const auto open = ordersWhere(p, "XMZT00 in ('0','1')");
            if (open.empty()) return false;
            charge(pickOf(open));
            return true;
        }
        case 2: {
            if (charged.empty()) return false;
            const std::int64_t order = pickOf(charged);
            const Value left =
                scalar("select SL0000-CXSL00 from YJ_YW0000 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(order)}});
            // Asks back either everything not yet refunded (SL0000-CXSL00) or a single unit, each
            // chosen half the time.
            requestRefund(order, pick(2) == 0 ? left : Value(1));
            return true;
        }
        case 3: {
            if (charged.empty()) return false;
            const std::int64_t order = pickOf(charged);
            // Takes the lowest line id that still has more shown than refunded. A null min means
            // every line is used up, and the step is refused.
            const Value line = scalar("select min(ID0000) from YJ_YWJJ00 where YJDJH0=:YJDJH0 and SFXS00>CXSL00",
                                      {{"YJDJH0", Value(order)}});
            if (line.isNull()) return false;
            // Asks for a whole unit or half a unit of that line. The step is judged by PZXCGBZ
            // instead of by an exception.
            const StoredProc proc = requestLines(order, line.asString(), pick(2) == 0 ? "1" : "0.5");
            return proc.param("PZXCGBZ").asInt() == 1;
        }
        case 4: {
            const auto requested = ordersWhere(p, "TFSQ00='1'");
            if (requested.empty()) return false;
            const std::int64_t order = pickOf(requested);
            // A non-zero CXDJH0 on the request row sends the step to the line-level withdraw or
            // confirm.
            const bool lines =
                scalar("select CXDJH0 from YJ_YW0000 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(order)}}).asInt() != 0;
            // One time in three the pending request is withdrawn. Otherwise it is confirmed.
            if (pick(3) == 0) {
                lines ? withdrawLines(order) : withdraw(order);
                return true;
            }
            lines ? confirmLines(order) : confirm(order);
            if (card) refundCardPaymentsOf(p.patient, order);  // as the form does
            return true;
        }
        default: {
            const auto executable = ordersWhere(p, "XMZT00='2'");
            if (executable.empty()) return false;
            charge(pickOf(executable));
            return true;
        }
        }
    }

    // The table comes from documentTable for the patient's side, and nvl turns a patient without
    // documents into 0.
    Cents documentSum(const BillingPatient& p) {
        return toCents(
            scalar(std::string("select nvl(sum(JE0000),0) from ") + documentTable(p) + " where BRID00=:BRID00",
                   {{"BRID00", Value(p.patient)}}));
    }
};

TEST_F(MoneyInvariantTest, AccountsMoveByExactlyWhatTheDocumentsSay) {
    const BillingPatient secondInpatient{20, 520, "1"};
    const BillingPatient secondOutpatient{21, 9021, "0"};
    addBillingPatient(secondInpatient, 100, false);   // runs into arrears
    addBillingPatient(secondOutpatient, 150, false);  // refused when short
    const std::vector<BillingPatient> patients = {inpatient, outpatient, cardPatient, secondInpatient,
                                                  secondOutpatient};
    std::map<std::int64_t, Cents> start;
    for (const BillingPatient& p : patients) start[p.patient] = balance(p);

    int done = 0, refused = 0;
    // A DatabaseError thrown by a step is counted as a refusal, and the loop goes on with the next
    // draw.
    for (int i = 0; i < 400; ++i) {
        try {
            (step(pickOf(patients)) ? done : refused)++;
        } catch (const platform::db::DatabaseError&) {
            ++refused;
        }
    }
    // Both thresholds show the run took real actions and also hit refusals.
    EXPECT_GT(done, 150);
    EXPECT_GT(refused, 0);

    for (const BillingPatient& p : patients) {
        SCOPED_TRACE(p.patient);
        // The balance drop equals the documents' total. The second check rules out a patient whose
        // documents all netted to zero.
        EXPECT_EQ(start[p.patient] - balance(p), documentSum(p));
        EXPECT_NE(documentSum(p), 0);
    }
    // These counts confirm that the random run produced JFLB00 '2' documents in both tables,
    // charged rows with ZLXMID 0, and a negative MSTZF0 payment line.
    EXPECT_GT(scalar("select count(*) from SF_BRJFB0 where JFLB00='2'").asInt(), 3);
    EXPECT_GT(scalar("select count(*) from ZY_BRJFB0 where JFLB00='2'").asInt(), 3);
    EXPECT_GT(scalar("select count(*) from YJ_YW0000 where ZLXMID=0 and SFDJH0 is not null").asInt(), 2);
    EXPECT_GT(scalar("select count(*) from SF_DJZFFS where MSTZF0<0").asInt(), 0);
    // Every document is its order's lines, and no line gave back more than it had.
    for (const char* table : {"ZY_BRJFB0", "SF_BRJFB0"}) {
        platform::db::Query check(*db);
        // A correlated subquery totals ZJE000 over the document's order lines. Both sides go
        // through toCents, so they compare at cent precision.
        check.setSql(std::string("select d.DJH000, d.JE0000, (select sum(l.ZJE000) from YJ_YWJJ00 l"
                                 " where l.YJDJH0=d.YJDJH0) LINES from ")
                     + table + " d");
        check.open();
        for (; !check.eof(); check.next())
            EXPECT_EQ(toCents(check.field(1)), toCents(check.field(2))) << table << " " << check.field(0).asString();
    }
    // Lines with a positive SFXS00 keep their refunded count within 0 to SFXS00.
    EXPECT_EQ(scalar("select count(*) from YJ_YWJJ00 where SFXS00>0 and (CXSL00>SFXS00 or CXSL00<0)").asInt(), 0);
    // A fully refunded line's amount, plus the amounts of the charged lines that point back at it
    // through CXJJID, must net to exactly zero.
    EXPECT_EQ(scalar(
                  "select count(*) from YJ_YWJJ00 o where o.CXSL00=o.SFXS00 and o.ZJE000+(select nvl(sum(r.ZJE000),0)"
                  " from YJ_YWJJ00 r, YJ_YW0000 h where r.CXJJID=o.ID0000 and h.YJDJH0=r.YJDJH0"
                  " and h.SFDJH0 is not null)<>0")
                  .asInt(),
              0);
}

}  // namespace
}  // namespace routines_test
