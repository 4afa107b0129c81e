/*
 * Checks the SQL that lists surgeries to price, run against seven surgeries and five linked orders
 * added on top of the fixture. The helpers run the built statement with its bound parameters and
 * read back surgery numbers, row numbers and uncharged-order counts. The list test starts each
 * case from the period, default settings and the surgery side, then changes one thing. Other tests
 * map a row into a PricingSurgery, narrow the list by login hospital and check that typed values
 * stay out of the SQL text.
 */
#include "PricingFixture.h"

#include "module/charging/PricingCommon/PricingSurgeryList.h"

#include <functional>
#include <vector>

namespace {

// Surgeries of 2026-12-10 to 13 for the theatre 132 and the anaesthesia
// department 172 (SQKS00 301 unless said):
// 1 inpatient of stay 8001, the 13th, an uncharged surgery order,
//   anaesthesia by 173;
// 2 outpatient of registration 9001, the 12th, a charged order, applied by 302;
// 3 a custom surgery of stay 8001 without orders, started the 13th;
// 4 applied for stay 8001 the 12th without orders;
// 5 of stay 8001 with an order, but the 1st;
// 6 of stay 8002 the 11th, ordered, without an operating department;
// 7 of stay 8001 the 10th, operated by 301, anaesthesia by 172 with an
//   uncharged anaesthesia order.
class PricingSurgeryList : public PricingFixture {
protected:
    PricingSurgeryList() {
        const char* rows[] = {
            "(1, '1', 8001, 'Z001', 5001, '张三', '2', '20261213', null, 132, 173, 301)",
            "(2, '0', 9001, 'G001', 5002, '李四', '0', '20261212', null, 132, null, 302)",
            "(3, '1', 8001, 'Z001', 5001, '张三', '6', null, '20261213', 132, null, 301)",
            "(4, '1', 8001, 'Z001', 5001, '张三', '0', '20261212', null, 132, null, 301)",
            "(5, '1', 8001, 'Z001', 5001, '张三', '2', '20261201', null, 132, null, 301)",
            "(6, '1', 8002, 'Z000', 5001, '张三', '2', '20261211', null, null, null, 301)",
            "(7, '1', 8001, 'Z001', 5001, '张三', '2', '20261210', null, 301, 172, 301)",
        };
        // Surgery 3 has only a start date and the others only a scheduled date. Surgery 6 has no
        // operating department, and surgeries 2 to 6 have no anaesthesia department.
        for (const char* row : rows)
            exec(std::string("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYGHID, ZYHGHH, BRID00, XM0000, SSZT00, YYSSRQ,"
                             " SSQSRQ, SSKS00, MZKS00, SQKS00) values ")
                 + row);
        // Orders 701 and 705 are uncharged in state 0, 702 and 706 are charged in state 3, and 707
        // is an anaesthesia-side order in state 1. Surgeries 3 and 4 get no order.
        link(1, 701, "0", "0");
        link(2, 702, "0", "3");
        link(5, 705, "0", "0");
        link(6, 706, "0", "3");
        link(7, 707, "1", "1");
        db->commit();
    }

    // Links a surgery to an order on the given side and inserts the order itself. Every order is
    // put on patient 5001 and stay 8001, whatever the surgery.
    void link(int surgery, int order, const char* side, const char* state) {
        exec("insert into SS_SSYJD0 (SSDH00, YJDJH0, SSMZBZ) values (:S, :O, :SIDE)",
             {{"S", Value(surgery)}, {"O", Value(order)}, {"SIDE", Value(side)}});
        exec("insert into YJ_YW0000 (YJDJH0, BRID00, ZYGHID, XMZT00) values (:O, 5001, 8001, :STATE)",
             {{"O", Value(order)}, {"STATE", Value(state)}});
    }

    // One listed row: the surgery number, its row number and its count of uncharged orders.
    struct Row {
        qint64 surgery, number, uncharged;
    };
    std::vector<Row> rows(const PricingListRequest& request, const PricingSettings& settings,
                          const PricingContext& context) {
        const PricingListStatement statement = PricingSurgeryListStatement(request, settings, context);
        std::vector<Row> found;
        for (auto q = open(statement.sql, statement.params); !q->eof(); q->next())
            found.push_back({q->asInt("SSDH00"), q->asInt("XH0000"), q->asInt("WSFSL0")});
        return found;
    }
    std::vector<qint64> listed(const PricingListRequest& request, const PricingSettings& settings,
                               const PricingContext& context) {
        std::vector<qint64> numbers;
        for (const Row& row : rows(request, settings, context)) numbers.push_back(row.surgery);
        return numbers;
    }

    // Covers the 10th to the 13th, so surgery 5 of the 1st falls outside.
    static PricingListRequest period() {
        PricingListRequest r;
        r.from = QDate(2026, 12, 10);
        r.to = QDate(2026, 12, 13);
        return r;
    }
};

using Numbers = std::vector<qint64>;
using Change = std::function<void(PricingListRequest&, PricingSettings&, PricingContext&)>;

// By default surgery 4 drops out for lacking an order, 5 for its date, and 7 for being operated by
// 301 instead of the theatre. Surgery 6 stays although it has no operating department, and 1 leads
// because order 701 is uncharged. On the anaesthesia side, 7 leads with its uncharged anaesthesia
// order, and 1 drops out because it is anaesthetised by 173.
TEST_F(PricingSurgeryList, EveryConditionNarrowsTheListAndUnchargedSurgeriesComeFirst) {
    struct Case {
        const char* name;
        Change change;
        Numbers expected;
    };
    const Case cases[] = {
        {"all patients: ordered or custom, of the period and the theatre", [](auto&, auto&, auto&) {}, {1, 3, 6, 2}},
        {"outpatients", [](PricingListRequest& r, auto&, auto&) { r.mode = PricingListMode::Outpatients; }, {2}},
        {"inpatients of a stay",
         [](PricingListRequest& r, auto&, auto&) {
             r.mode = PricingListMode::Inpatients;
             r.stayId = 8001;
         },
         {1, 3}},
        {"inpatients of a patient",
         [](PricingListRequest& r, auto&, auto&) {
             r.mode = PricingListMode::Inpatients;
             r.patientId = 5001;
         },
         {1, 3, 6}},
        {"a patient in any mode; a stay counts only for inpatients",
         [](PricingListRequest& r, auto&, auto&) {
             // The stay is ignored outside the inpatient mode, so only patient 5002's surgery 2
             // remains.
             r.stayId = 8001;
             r.patientId = 5002;
         },
         {2}},
        {"surgeries without orders too",
         [](auto&, PricingSettings& s, auto&) { s.orderLinkRequired = false; },
         {1, 3, 4, 6, 2}},
        {"no outpatients priced", [](auto&, PricingSettings& s, auto&) { s.outpatientsPriced = false; }, {1, 3, 6}},
        {"one day", [](PricingListRequest& r, auto&, auto&) { r.from = QDate(2026, 12, 13); }, {1, 3}},
        {"the anaesthesia side by its department, its own uncharged orders first",
         [](auto&, auto&, PricingContext& c) { c = anaesthesiaSide(); },
         {7, 3, 6, 2}},
    };
    for (const Case& c : cases) {
        PricingListRequest request = period();
        PricingSettings settings;
        PricingContext context = surgerySide();
        c.change(request, settings, context);
        EXPECT_EQ(listed(request, settings, context), c.expected) << c.name;
    }
}

// Four rows come back numbered 1 to 4. Surgery 1 counts its uncharged order 701, and the last row
// is surgery 2.
TEST_F(PricingSurgeryList, RowsAreNumberedAndCountTheirUnchargedOrders) {
    const std::vector<Row> found = rows(period(), PricingSettings{}, surgerySide());
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].surgery, 1);
    EXPECT_EQ(found[0].uncharged, 1);
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i].number, qint64(i + 1));
    EXPECT_EQ(found[3].uncharged, 0) << "a charged order is not counted";
}

TEST_F(PricingSurgeryList, ARowGivesTheSurgeryToPriceWithItsStaffAsTheDoctorBoxHoldsThem) {
    // Staff are stored as numbers on the surgery, and the mapped row shows each as the staff's
    // name/code text, as in 张申/Z01 for applicant 13. The application date and time are joined into
    // one timestamp.
    exec("update SS_YW0000 set SQYS00=13, SSYS00='11', SSYSXM='王刀', MZYS00='12', MZYSXM='李麻', MZAPBZ='N',"
         " SQRQ00='20261212', SQSJ00='08:00:00' where SSDH00=1");
    db->commit();
    const PricingListStatement statement = PricingSurgeryListStatement(period(), PricingSettings{}, surgerySide());
    const auto q = open(statement.sql, statement.params);
    ASSERT_FALSE(q->eof());
    // The callback reads fields from the open query's current row, which is surgery 1.
    const PricingSurgery s = PricingSurgeryFromRow([&](const char* field) { return q->field(field); });
    EXPECT_EQ(s.surgeryNumber, 1);
    EXPECT_EQ(s.category, QStringLiteral("1"));
    EXPECT_EQ(s.stayId, 8001);
    EXPECT_EQ(s.number, QStringLiteral("Z001"));
    EXPECT_EQ(s.patientId, 5001);
    EXPECT_EQ(s.state, QStringLiteral("2"));
    EXPECT_EQ(s.anaesthesiaArranged, QStringLiteral("N"));
    EXPECT_EQ(s.appliedAt, QStringLiteral("2026-12-12 08:00:00"));
    EXPECT_EQ(s.applyingDepartment, std::optional<qint64>(301));
    EXPECT_EQ(s.applyingDepartmentName, QStringLiteral("普外科"));
    EXPECT_EQ(s.currentDepartment, std::optional<qint64>(301));
    EXPECT_EQ(s.applyingDoctor, QStringLiteral("张申/Z01"));
    EXPECT_EQ(s.surgeon, QStringLiteral("王刀/W01"));
    EXPECT_EQ(s.anaesthetist, QStringLiteral("李麻/L01"));
}

TEST_F(PricingSurgeryList, SeparateBranchesListOnlyTheLoginHospitalsSurgeries) {
    // The host record is taken again after the parameter is added, since the module reads the copy
    // made by useHostRecord.
    host.addSystemParameter(QStringLiteral("XT_SFQYBRAFYFKCZMS"), QStringLiteral("1"));
    useHostRecord();
    Module().session.DepartmentHospitalId = QStringLiteral("1");
    EXPECT_EQ(listed(period(), PricingSettings{}, surgerySide()), (Numbers{1, 3, 2}))
        << "surgery 6 has no operating department of hospital 1";
    // No listed surgery has an operating department of hospital 2, so the list is empty.
    Module().session.DepartmentHospitalId = QStringLiteral("2");
    EXPECT_EQ(listed(period(), PricingSettings{}, surgerySide()), Numbers{});
    // Cleared here because the fixture's destructor resets only the data module.
    Module().session.DepartmentHospitalId.clear();
}

// The period dates, the stay and the login theatre must arrive as parameters, so none of their
// literal values may appear in the SQL.
TEST_F(PricingSurgeryList, TypedValuesAreBoundNotSpliced) {
    PricingListRequest request = period();
    request.mode = PricingListMode::Inpatients;
    request.stayId = 8001;
    const PricingListStatement statement = PricingSurgeryListStatement(request, PricingSettings{}, surgerySide());
    for (const char* value : {"20261210", "20261213", "8001", "132"})
        EXPECT_FALSE(statement.sql.contains(QLatin1String(value))) << value;
}

}  // namespace
