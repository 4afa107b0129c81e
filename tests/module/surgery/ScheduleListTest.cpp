/*
 * Checks the SQL that ScheduleListStatement builds for the surgery scheduling list by running it
 * against six seeded surgeries and comparing which surgery numbers come back, and in what order.
 * The fixture adds an anaesthesia department, an admitted stay and a discharged stay, and the
 * surgeries described below. listed() binds the statement's parameters, runs it and collects
 * SSDH00 while checking the running XH0000 column. One test changes a single filter or setting at
 * a time from a one-week default window. The other checks the ordering used for hospital code
 * 700003.
 */
#include "../SchemaModuleFixture.h"

#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/surgery/Ssap/ScheduleList.h"

#include <functional>

namespace {

// Applied on 2026-12-12 unless said: 1 an admitted inpatient (ward 101,
// grade 大), 2 an outpatient (grade 小, operated by department 302), 3 an
// inpatient already discharged, 4 a scheduled outpatient, 5 an outpatient
// applied by the anaesthesia department 901, 6 an outpatient applied on
// 2026-12-01.
class ScheduleList : public SchemaModuleFixture {
protected:
    ScheduleList() {
        // Installs a data module over the fixture's database in the shared module state; the
        // destructor resets it so it does not outlive db.
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, MZKSBZ) values (901, '麻醉科', '1')");
        // Stay 8001 has BRZT00 '2' and stay 8003 has '3', both on ward 101; the default case lists
        // surgery 1 but not 3, so the statement tells them apart by this patient state.
        exec("insert into ZY_BRXXB0 (ZYID00, BRID00, ZYH000, DQBQ00, BRZT00) values (8001, 5001, 'Z1', 101, '2')");
        exec("insert into ZY_BRXXB0 (ZYID00, BRID00, ZYH000, DQBQ00, BRZT00) values (8003, 5003, 'Z3', 101, '3')");
        const char* rows[] = {"(1, '1', 8001, 5001, '0', '20261212', '大', 101, 301, '20261214', '09:00:00', '2')",
                              "(2, '0', 0, 5002, '0', '20261212', '小', 102, 302, '20261213', '10:00:00', '1')",
                              "(3, '1', 8003, 5003, '0', '20261212', '大', 101, 301, null, null, null)",
                              "(4, '0', 0, 5004, '2', '20261212', '中', 102, 301, '20261213', '08:00:00', '1')",
                              "(5, '0', 0, 5005, '0', '20261212', '中', 901, null, null, null, null)",
                              "(6, '0', 0, 5006, '0', '20261201', '中', 102, 301, null, null, null)"};
        for (const char* row : rows)
            exec(std::string("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYGHID, BRID00, SSZT00, SQRQ00, SSDJMC, SQKS00,"
                             " SSKS00, SSQSRQ, SSQSSJ, SSJH00) values ")
                 + row);
        db->commit();
    }
    ~ScheduleList() override { Module().dataModule.reset(); }

    std::vector<qint64> listed(const ScheduleListFilter& filter, const ScheduleListSettings& settings) {
        platform::db::Params params;
        const QString sql = ScheduleListStatement(filter, settings, params);
        platform::db::Query q(*db);
        q.setSql(sql);
        for (const auto& [name, value] : params) q.setParam(name, value);
        std::vector<qint64> numbers;
        for (q.open(); !q.eof(); q.next()) {
            // XH0000 must count up from 0 in row order, so a result with the right surgeries but a
            // restarted or skipped numbering still fails here.
            EXPECT_EQ(q.asInt("XH0000"), std::int64_t(numbers.size()));
            numbers.push_back(q.asInt("SSDH00"));
        }
        return numbers;
    }
};

using Numbers = std::vector<qint64>;

TEST_F(ScheduleList, EveryFilterAndSettingNarrowsTheList) {
    struct Case {
        const char* name;
        std::function<void(ScheduleListFilter&, ScheduleListSettings&)> change;
        Numbers expected;
    };
    // With the defaults, {1, 2, 5} comes back: 3 belongs to a discharged stay, 4 is already in
    // state '2', and 6 was applied before the window.
    const Case cases[] = {
        {"unscheduled: outpatients and admitted inpatients", [](auto&, auto&) {}, {1, 2, 5}},
        {"scheduled", [](ScheduleListFilter& f, auto&) { f.scheduled = true; }, {4}},
        {"large grades", [](ScheduleListFilter& f, auto&) { f.grades = ScheduleListFilter::LargeGrades; }, {1}},
        {"small grades", [](ScheduleListFilter& f, auto&) { f.grades = ScheduleListFilter::SmallGrades; }, {2, 5}},
        {"without the anaesthesia department's applications",
         [](auto&, ScheduleListSettings& s) { s.withAnaesthesiaApplications = false; },
         {1, 2}},
        {"own department and those without one",
         [](auto&, ScheduleListSettings& s) {
             // Row 5 has a null SSKS00 and is kept, row 1 has 301 and is kept, and row 2 has 302
             // and is dropped.
             s.onlyOwnDepartment = true;
             s.currentDepartment = 301;
         },
         {1, 5}},
        {"patients of a ward", [](ScheduleListFilter& f, auto&) { f.ward = 101; }, {1}},
        {"an earlier application period",
         [](ScheduleListFilter& f, auto&) { f.from = f.to = QDate(2026, 12, 1); },
         {6}},
    };
    for (const Case& c : cases) {
        // A fresh filter and settings for each case keep one case's change out of the next.
        ScheduleListFilter filter;
        filter.from = QDate(2026, 12, 6);
        filter.to = QDate(2026, 12, 13);
        ScheduleListSettings settings;
        c.change(filter, settings);
        EXPECT_EQ(listed(filter, settings), c.expected) << c.name;
    }
}

TEST_F(ScheduleList, Hospital700003ListsByApplyingDepartmentThenDateAndTime) {
    // After these updates surgeries 1, 2 and 5 all share applying department 101, so their order
    // falls to the scheduled date: 2 (day 13), then 1 (day 14), then 5 (day 15).
    exec("update SS_YW0000 set SQKS00=101, SSQSRQ='20261215' where SSDH00=5");
    exec("update SS_YW0000 set SQKS00=101 where SSDH00=2");
    db->commit();
    ScheduleListFilter filter;
    filter.from = QDate(2026, 12, 6);
    filter.to = QDate(2026, 12, 13);
    ScheduleListSettings settings;
    settings.hospitalCode = QStringLiteral("700003");
    EXPECT_EQ(listed(filter, settings), (Numbers{2, 1, 5}));
}

}  // namespace
