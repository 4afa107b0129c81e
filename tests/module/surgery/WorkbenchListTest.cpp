/*
 * Checks the SQL that WorkbenchListStatement builds for the surgery workbench list, and the colour
 * WorkbenchRowColour picks for a row. The fixture seeds seven surgeries with their order links and
 * order items. Each list case starts from a filter covering 13 to 14 December and makes one change
 * to the filter, settings or context. It then runs the statement with the parameters the statement
 * filled and compares the returned surgery numbers, in the order returned. The colour test passes
 * a state, a result text and the fixed flag straight to the function and compares the colour it
 * returns.
 */
#include "../SchemaModuleFixture.h"

#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/surgery/Ssxxwh/WorkbenchList.h"

#include <functional>

namespace {

// Surgeries around 2026-12-13, each linked to a surgery order unless said:
// 1 an inpatient (ward 101, department 301) waiting, planned 13th 09:00,
//   started 09:30, applied on the 10th;
// 2 an outpatient (department 302) scheduled in 手术间02 with anaesthesia,
//   planned 13th 14:00, operated by department 132;
// 3 a registered inpatient without anaesthesia, planned 14th 08:00,
//   operated by department 172;
// 4 a cancelled one, planned 13th 10:00;
// 5 waiting, planned 13th 11:00, whose order the ward withdrew;
// 6 waiting, planned 13th 12:00, without an order;
// 7 waiting, planned 12th 23:30, started 13th 08:00, applied 13th 07:00.
class WorkbenchListStatementTest : public SchemaModuleFixture {
protected:
    // Installs a data module over the test database before seeding. The destructor resets it, so a
    // later test does not inherit a module bound to this fixture's database.
    WorkbenchListStatementTest() {
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        // Values follow the column list of the insert below. Rows 2 to 6 leave the start date and
        // time null, so only 1 and 7 can match a search by start time. Only 1, 2 and 3 name a
        // room.
        const char* rows[] = {
            "(1, '1', '0', 'N', '20261213', '09:00:00', '20261213', '09:30:00', '20261210', '08:00:00', 301, 101, 132, "
            "'手术间01')",
            "(2, '0', '2', 'Y', '20261213', '14:00:00', null, null, '20261211', '08:00:00', 302, null, 132, "
            "'手术间02')",
            "(3, '1', '4', 'N', '20261214', '08:00:00', null, null, '20261211', '08:00:00', 301, 101, 172, '手术间01')",
            "(4, '1', '3', 'N', '20261213', '10:00:00', null, null, '20261211', '08:00:00', 301, 101, 132, null)",
            "(5, '1', '0', 'N', '20261213', '11:00:00', null, null, '20261211', '08:00:00', 301, 101, 132, null)",
            "(6, '1', '0', 'N', '20261213', '12:00:00', null, null, '20261211', '08:00:00', 301, 101, 132, null)",
            "(7, '1', '0', 'N', '20261212', '23:30:00', '20261213', '08:00:00', '20261213', '07:00:00', 301, 101, 132, "
            "null)",
        };
        for (const char* row : rows)
            exec(std::string("insert into SS_YW0000 (SSDH00, MZZYBZ, SSZT00, MZAPBZ, YYSSRQ, YYSSSJ, SSQSRQ, SSQSSJ,"
                             " SQRQ00, SQSJ00, SQKS00, SQBQ00, SSKS00, SSJH00) values ")
                 + row);
        // Surgery 6 is skipped, so it has no SS_SSYJD0 row and can only be listed once
        // onlyWithOrderLink is off. Each link points at order 700 + surgery number, e.g. 701 for
        // surgery 1.
        for (int surgery : {1, 2, 3, 4, 5, 7})
            exec("insert into SS_SSYJD0 (SSDH00, YJDJH0, SSMZBZ) values (" + std::to_string(surgery) + ", "
                 + std::to_string(700 + surgery) + ", '0')");
        // Order items reuse the 700 + n numbers. Surgery 5's item alone gets XMZT00 '3' and the
        // rest get '1'. This difference is what makes 5 disappear while hideWithdrawnOrders is on.
        for (int surgery : {1, 2, 3, 4, 5, 7})
            exec("insert into YJ_YW0000 (YJDJH0, BRID00, ZYGHID, XMZT00) values (" + std::to_string(700 + surgery)
                 + ", 5000, 8000, '" + (surgery == 5 ? "3" : "1") + "')");
        db->commit();
    }
    ~WorkbenchListStatementTest() override { Module().dataModule.reset(); }

    // Builds the statement, binds every parameter it wrote into params, and reads all rows.
    // Numbers come back in the statement's own order, so a case such as {7, 1} also checks the
    // sort.
    std::vector<qint64> listed(const WorkbenchListFilter& filter, const WorkbenchSettings& settings,
                               const WorkbenchListContext& context) {
        platform::db::Params params;
        platform::db::Query q(*db);
        // The statement must be built before the binding loop, because building it is what fills
        // params.
        q.setSql(WorkbenchListStatement(filter, settings, context, params));
        for (const auto& [name, value] : params) q.setParam(name, value);
        std::vector<qint64> numbers;
        for (q.open(); !q.eof(); q.next()) {
            // Every listed row is expected to carry XZ0000 = 0.
            EXPECT_EQ(q.asInt("XZ0000"), 0);
            numbers.push_back(q.asInt("SSDH00"));
        }
        return numbers;
    }
};

using Numbers = std::vector<qint64>;
using Change = std::function<void(WorkbenchListFilter&, WorkbenchSettings&, WorkbenchListContext&)>;

// With no change the unscheduled list keeps only 1. Surgery 4 is cancelled, 5's order is withdrawn
// and 6 has no order link. Surgery 7 is planned on the 12th, outside the range, and 2 and 3 are
// not waiting.
TEST_F(WorkbenchListStatementTest, EverySearchControlAndSettingNarrowsTheList) {
    struct Case {
        const char* name;
        Change change;
        Numbers expected;
    };
    // Shared by the cases that start from the scheduled list. The lambdas that use it capture it
    // by copy with [=].
    const auto scheduled = [](WorkbenchListFilter& f) { f.list = WorkbenchList::Scheduled; };
    // By start time, 7 (started 13th 08:00) and 1 (09:30) both fall in range and come back by
    // planned time, 7's 12th 23:30 first. By application time only 7, applied on the 13th,
    // remains, since 1 was applied on the 10th. A fromTime of 09:00:01 drops 1, planned at 09:00
    // on the first day, leaving nothing.
    const Case cases[] = {
        {"unscheduled: waiting, ordered, the order not withdrawn", [](auto&, auto&, auto&) {}, {1}},
        {"withdrawn orders listed when the setting says so",
         [](auto&, WorkbenchSettings& s, auto&) { s.hideWithdrawnOrders = false; },
         {1, 5}},
        {"surgeries without an order when they need none",
         [](auto&, WorkbenchSettings& s, auto&) { s.onlyWithOrderLink = false; },
         {1, 6}},
        {"scheduled: scheduled and registered", [=](WorkbenchListFilter& f, auto&, auto&) { scheduled(f); }, {2, 3}},
        {"cancelled", [](WorkbenchListFilter& f, auto&, auto&) { f.list = WorkbenchList::Cancelled; }, {4}},
        {"anaesthesia page, unscheduled: scheduled without anaesthesia",
         [](WorkbenchListFilter& f, auto&, auto&) { f.anaesthesiaPage = true; },
         {3}},
        {"anaesthesia page, scheduled: with anaesthesia",
         [=](WorkbenchListFilter& f, auto&, auto&) {
             scheduled(f);
             f.anaesthesiaPage = true;
         },
         {2}},
        {"by start time, in planned order",
         [](WorkbenchListFilter& f, auto&, auto&) { f.timeType = WorkbenchTimeType::Start; },
         {7, 1}},
        {"by application time",
         [](WorkbenchListFilter& f, auto&, auto&) { f.timeType = WorkbenchTimeType::Application; },
         {7}},
        {"the end time cuts the last day",
         [=](WorkbenchListFilter& f, auto&, auto&) {
             // The range ends on the 14th, and surgery 3, planned 14th 08:00, falls one second
             // after 07:59:59, leaving only 2.
             scheduled(f);
             f.toTime = QStringLiteral("07:59:59");
         },
         {2}},
        {"the start time cuts the first day",
         [](WorkbenchListFilter& f, auto&, auto&) { f.fromTime = QStringLiteral("09:00:01"); },
         {}},
        {"outpatients",
         [=](WorkbenchListFilter& f, auto&, auto&) {
             // Category '0' keeps outpatient 2 and '1' keeps inpatient 3, matching MZZYBZ in the
             // seed.
             scheduled(f);
             f.category = QStringLiteral("0");
         },
         {2}},
        {"inpatients",
         [=](WorkbenchListFilter& f, auto&, auto&) {
             scheduled(f);
             f.category = QStringLiteral("1");
         },
         {3}},
        {"an applying department",
         [=](WorkbenchListFilter& f, auto&, auto&) {
             scheduled(f);
             // 302 is only surgery 2's applying department.
             f.department = 302;
         },
         {2}},
        {"an applying ward",
         [=](WorkbenchListFilter& f, auto&, auto&) {
             scheduled(f);
             // With byWard the same department field is matched against the applying ward. Ward
             // 101 keeps 3, since 2 has no ward.
             f.byWard = true;
             f.department = 101;
         },
         {3}},
        {"a room",
         [=](WorkbenchListFilter& f, auto&, auto&) {
             scheduled(f);
             f.room = QStringLiteral("手术间02");
         },
         {2}},
        {"a surgical department's own surgeries",
         [=](WorkbenchListFilter& f, WorkbenchSettings& s, WorkbenchListContext& c) {
             scheduled(f);
             // Under ownDepartmentOnly with theatreCategory '0', only surgeries operated by the
             // context's department 132 remain, so 3 (operated by 172) drops out. With category
             // '1' below, the same setting leaves both.
             s.ownDepartmentOnly = true;
             c.department = 132;
             c.theatreCategory = QStringLiteral("0");
         },
         {2}},
        {"an anaesthesia department sees all under the same setting",
         [=](WorkbenchListFilter& f, WorkbenchSettings& s, WorkbenchListContext& c) {
             scheduled(f);
             s.ownDepartmentOnly = true;
             c.department = 132;
             c.theatreCategory = QStringLiteral("1");
         },
         {2, 3}},
    };
    // Fresh filter, settings and context per case, so no change leaks into the next. The name is
    // streamed so a failure names its case.
    for (const Case& c : cases) {
        WorkbenchListFilter filter;
        filter.from = QDate(2026, 12, 13);
        filter.to = QDate(2026, 12, 14);
        WorkbenchSettings settings;
        WorkbenchListContext context;
        c.change(filter, settings, context);
        EXPECT_EQ(listed(filter, settings, context), c.expected) << c.name;
    }
}

// With fixed false, result text on states 2 and 4 turns the row red or green. Empty results leave
// the state colour: none for 2, blue for 4, maroon for 3 and 1. With fixed true, states 4 and 3
// keep their state colours despite a result, while state 2 with 梅毒阳性 still comes out red.
TEST(WorkbenchRowColourTest, ResultsColourBeforeStatesUnlessStatesAreFixed) {
    // A default-constructed QColor is invalid and stands here for no colour.
    const QColor none, red(Qt::red), green(Qt::darkGreen), blue(Qt::blue), maroon(0x80, 0, 0);
    struct Case {
        const char* state;
        const char* result;
        bool fixed;
        QColor expected;
    };
    const Case cases[] = {
        {"2", "", false, none},        {"2", "乙肝表面抗原阳性", false, red},
        {"2", "未做", false, green},   {"0", "结果待报", false, green},
        {"4", "", false, blue},        {"4", "梅毒阳性", false, red},
        {"3", "", false, maroon},      {"1", "", false, maroon},
        {"4", "梅毒阳性", true, blue}, {"3", "未做", true, maroon},
        {"2", "梅毒阳性", true, red},
    };
    // States are Latin-1 digits; results are decoded as UTF-8 because they hold Chinese text.
    for (const Case& c : cases)
        EXPECT_EQ(WorkbenchRowColour(QString::fromLatin1(c.state), QString::fromUtf8(c.result), c.fixed), c.expected)
            << c.state << " " << c.result << " " << c.fixed;
}

}  // namespace
