/*
 * Extends SchemaDatabaseTest with helpers that insert the few rows the routine tests need, through
 * the inherited exec with named parameters, and adds snapshot for comparing a table's whole
 * contents. Some builders depend on others. addStay copies the patient's name out of BM_BRXXB0, so
 * addPatient must run first for that patient, or the insert-select writes nothing. addLinkedOrder
 * and addReversal write YJ_YW0000 rows that the surgery checks read together with SS_SSYJD0. Every
 * helper works on the base class's shared db connection.
 */
#pragma once

// A fresh in-memory hospital database with the stand-ins attached, a fixed
// server clock, and builders for the few rows a test needs.

#include "../SchemaDatabaseTest.h"

#include <memory>
#include <string>

namespace routines_test {

using platform::db::Database;
using platform::db::Params;
using platform::db::StoredProc;
using platform::db::Value;

class RoutineFixture : public schema_test::SchemaDatabaseTest {
protected:
    // Every row of a table, rendered in key order: compared before and after
    // a refused call to show that nothing was written.
    std::string snapshot(const std::string& table, const std::string& orderBy) {
        // The SQL is built by concatenation, so table and orderBy must be plain identifiers
        // written in the test. Each row becomes its fields followed by "|", then a newline. An
        // empty table gives an empty string, so two empty snapshots compare equal.
        platform::db::Query query(*db);
        query.setSql("select * from " + table + " order by " + orderBy);
        query.open();
        std::string rows;
        for (; !query.eof(); query.next()) {
            for (int i = 0; i < query.fieldCount(); ++i) rows += query.field(i).asString() + "|";
            rows += "\n";
        }
        return rows;
    }

    // A hospital at a charge level with one department.
    void addDepartment(int department, const std::string& name, const std::string& hospital = "H1",
                       const std::string& level = "1", bool anaesthesia = false) {
        // The hospital row is inserted only when absent, so several departments can share "H1".
        // YYID00 fills both YYID00 and YYMC00. A later call for the same hospital with another
        // level keeps the first level.
        exec("insert into XT_YYXX00 (YYID00, YYMC00, SFBZDJ) select :YYID00, :YYID00, :SFBZDJ from DUAL"
             " where not exists (select 1 from XT_YYXX00 where YYID00=:YYID00)",
             {{"YYID00", Value(hospital)}, {"SFBZDJ", Value(level)}});
        // MZKSBZ is '1' or '0' from the anaesthesia flag. RegistrationTest sets it for its
        // department 40.
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, YYID00, MZKSBZ) values (:BMBH00, :BMMC00, :YYID00, :MZKSBZ)",
             {{"BMBH00", Value(department)},
              {"BMMC00", Value(name)},
              {"YYID00", Value(hospital)},
              {"MZKSBZ", Value(anaesthesia ? "1" : "0")}});
    }

    void addPatient(std::int64_t patient, const std::string& name, const std::string& birthDate = "19800315") {
        // All patients share FBBH00 1. That row is created on the first call and reused
        // afterwards, and the look-up test expects its FBMC00 back.
        exec("insert into BM_FBXX00 (FBBH00, FBMC00) select 1, '自费' from DUAL"
             " where not exists (select 1 from BM_FBXX00 where FBBH00=1)");
        // Sex is fixed to '男'. birthDate is YYYYMMDD text, which the look-up turns into an age
        // against the fixed clock.
        exec("insert into BM_BRXXB0 (BRID00, BRXM00, BRXB00, BRCSRQ, FBBH00) values (:BRID00, :BRXM00, '男', :BRCSRQ, 1)",
             {{"BRID00", Value(patient)}, {"BRXM00", Value(name)}, {"BRCSRQ", Value(birthDate)}});
    }

    void addStay(std::int64_t stay, std::int64_t patient, const std::string& number, int department,
                 const std::string& state = "21") {
        // XM0000 comes from the patient's BRXM00 by insert-select. With no such patient, no stay
        // is written and no error is raised. The bed is fixed to '12'. SurgeryChecksTest uses the
        // default state '21' for a current stay and '4' for a finished one.
        exec("insert into ZY_BRXXB0 (ZYID00, BRID00, XM0000, ZYH000, DQKS00, RYCWH0, BRZT00)"
             " select :ZYID00, BRID00, BRXM00, :ZYH000, :DQKS00, '12', :BRZT00 from BM_BRXXB0 where BRID00=:BRID00",
             {{"ZYID00", Value(stay)},
              {"BRID00", Value(patient)},
              {"ZYH000", Value(number)},
              {"DQKS00", Value(department)},
              {"BRZT00", Value(state)}});
    }

    void addRegistration(std::int64_t id, std::int64_t patient, int department, const std::string& valid = "1") {
        // GHH000 is the id as text, so registration 9001 has number "9001". SurgeryChecksTest
        // passes valid '0' for a returned registration.
        exec("insert into SF_BRXXB0 (GHID00, GHH000, BRID00, GHKS00, THBZ00) values (:GHID00, :GHH000, :BRID00,"
             " :GHKS00, :THBZ00)",
             {{"GHID00", Value(id)},
              {"GHH000", Value(std::to_string(id))},
              {"BRID00", Value(patient)},
              {"GHKS00", Value(department)},
              {"THBZ00", Value(valid)}});
    }

    void addSurgery(std::int64_t surgery, const std::string& state, std::int64_t stay = 0, std::int64_t patient = 0) {
        // Every surgery gets MZZYBZ '1', ZYHGHH 'Z1' and SQRQ00 '20261213'. Stay and patient
        // default to 0, not null.
        exec("insert into SS_YW0000 (SSDH00, SSZT00, MZZYBZ, ZYHGHH, ZYGHID, BRID00, SQRQ00)"
             " values (:SSDH00, :SSZT00, '1', 'Z1', :ZYGHID, :BRID00, '20261213')",
             {{"SSDH00", Value(surgery)}, {"SSZT00", Value(state)}, {"ZYGHID", Value(stay)}, {"BRID00", Value(patient)}});
    }

    // An order linked to a surgery on a side ('0' surgery, '1' anaesthesia).
    void addLinkedOrder(std::int64_t surgery, std::int64_t order, const std::string& state,
                        const std::string& side = "0") {
        exec("insert into YJ_YW0000 (YJDJH0, XMZT00) values (:YJDJH0, :XMZT00)",
             {{"YJDJH0", Value(order)}, {"XMZT00", Value(state)}});
        exec("insert into SS_SSYJD0 (SSDH00, YJDJH0, SSMZBZ) values (:SSDH00, :YJDJH0, :SSMZBZ)",
             {{"SSDH00", Value(surgery)}, {"YJDJH0", Value(order)}, {"SSMZBZ", Value(side)}});
    }

    void addReversal(std::int64_t reversingOrder, std::int64_t original) {
        // The reversing order has XMZT00 '2' and points at the original through CXDJH0. The checks
        // treat an original with such a row as refunded.
        exec("insert into YJ_YW0000 (YJDJH0, XMZT00, CXDJH0) values (:YJDJH0, '2', :CXDJH0)",
             {{"YJDJH0", Value(reversingOrder)}, {"CXDJH0", Value(original)}});
    }

    void addStaff(int employee, const std::string& name, const std::string& card) {
        // card may be empty; SchedulingTest relies on this for a member who can only be matched by
        // name.
        exec("insert into BM_YGBM00 (YGBH00, ZWXM00, XKH000) values (:YGBH00, :ZWXM00, :XKH000)",
             {{"YGBH00", Value(employee)}, {"ZWXM00", Value(name)}, {"XKH000", Value(card)}});
    }

};

}  // namespace routines_test
