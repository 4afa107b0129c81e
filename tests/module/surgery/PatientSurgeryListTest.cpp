/*
 * Tests PatientSurgeryListStatement, which builds SQL for a PatientSurgeryFilter and fills the
 * parameters it needs. listed() runs that statement on the test database, binding every parameter
 * by name, and returns surgery numbers in the statement's order. Each case therefore checks both
 * the filter and the sort by scheduled date, then time.
 */
#include "../SchemaModuleFixture.h"

#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/surgery/Ssxxll/PatientSurgeryList.h"

#include <vector>

namespace {

using Category = PatientSurgeryFilter::Category;

// Scheduled on 2026-12-13 unless said, operated by 301, inpatients without
// anaesthesia arranged unless said: 1 scheduled at 08:00, 2 an outpatient
// applied for at 14:30, 3 registered, by 302, without a time, 4 with
// anaesthesia arranged, 5 cancelled, 6 on 12-12 at 23:59:59, 7 an outpatient
// on 12-14 at 00:00, 8 awaiting audit.
class PatientSurgeryList : public SchemaModuleFixture {
protected:
    PatientSurgeryList() {
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        // Columns: number, date, time, MZZYBZ ('0' outpatient, '1' inpatient), MZAPBZ, department
        // and state.
        const char* rows[] = {
            "(1, '20261213', '08:00:00', '1', 'N', 301, '2')", "(2, '20261213', '14:30:00', '0', 'N', 301, '0')",
            "(3, '20261213', NULL, '1', 'N', 302, '4')",       "(4, '20261213', '09:00:00', '1', 'Y', 301, '2')",
            "(5, '20261213', '10:00:00', '1', 'N', 301, '3')", "(6, '20261212', '23:59:59', '1', 'N', 301, '2')",
            "(7, '20261214', '00:00:00', '0', 'N', 301, '0')", "(8, '20261213', '11:00:00', '1', 'N', 301, '6')",
        };
        for (const char* row : rows)
            exec(std::string("insert into SS_YW0000 (SSDH00, YYSSRQ, YYSSSJ, MZZYBZ, MZAPBZ, SSKS00, SSZT00) values ")
                 + row);
        db->commit();
    }
    ~PatientSurgeryList() override { Module().dataModule.reset(); }

    std::vector<qint64> listed(const PatientSurgeryFilter& filter) {
        platform::db::Params params;
        platform::db::Query q(*db);
        q.setSql(PatientSurgeryListStatement(filter, params));
        // Every parameter the builder filled is bound after setSql, so none is left unset.
        for (const auto& [name, value] : params) q.setParam(name, value);
        std::vector<qint64> numbers;
        for (q.open(); !q.eof(); q.next()) numbers.push_back(q.asInt("SSDH00"));
        return numbers;
    }

    // Only the dates are set; everything else keeps the filter's defaults.
    static PatientSurgeryFilter day(QDate from, QDate to) {
        PatientSurgeryFilter filter;
        filter.fromDate = from;
        filter.toDate = to;
        return filter;
    }
};

TEST_F(PatientSurgeryList, FiltersAndTheScheduledTimeOrder) {
    const QDate today(2026, 12, 13), yesterday(2026, 12, 12), tomorrow(2026, 12, 14);
    const auto with = [&](auto change) {
        PatientSurgeryFilter filter = day(today, today);
        change(filter);
        return filter;
    };
    struct Case {
        const char* name;
        PatientSurgeryFilter filter;
        std::vector<qint64> expected;
    };
    // By default only states 0, 2 and 4 are listed and arranged anaesthesia is left out, so 4, 5
    // and 8 never appear unasked. Surgery 3, with a null time, sorts first as if at 00:00, and the
    // 09:00 lower bound excludes it for the same reason.
    const Case cases[] = {
        {"today, states 0, 2 and 4 only; no time counts as midnight", day(today, today), {3, 1, 2}},
        {"inpatients", with([](auto& f) { f.category = Category::Inpatient; }), {3, 1}},
        {"outpatients", with([](auto& f) { f.category = Category::Outpatient; }), {2}},
        {"anaesthesia arranged", with([](auto& f) { f.anaesthesiaArranged = true; }), {4}},
        {"one surgery department", with([](auto& f) { f.department = 302; }), {3}},
        {"from a time of the day", with([](auto& f) { f.fromTime = QTime(9, 0, 0); }), {2}},
        {"three days", day(yesterday, tomorrow), {6, 3, 1, 2, 7}},
        {"both ends of the times included",
         [&] {
             // The times bound the start of the first day and the end of the last day, both
             // inclusive. 6 at 23:59:59 and 1 at 08:00 are in, and 2 at 14:30 on the last day is
             // out.
             PatientSurgeryFilter f = day(yesterday, today);
             f.fromTime = QTime(23, 59, 59);
             f.toTime = QTime(8, 0, 0);
             return f;
         }(),
         {6, 3, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(listed(c.filter), c.expected) << c.name;
}

}  // namespace
