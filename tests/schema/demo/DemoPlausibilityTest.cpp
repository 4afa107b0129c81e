/*
 * Checks the generated demo hospital against rules a clinician would apply, over every row. One
 * database is built per suite with the default seed, and every test reads it through count(),
 * which takes the single integer a statement returns. Each rule is an SQL count of the rows that
 * break it, and that count must be zero. Guard assertions first make sure the rules have rows to
 * apply to. Further tests match operation names to diagnosis ranges and departments to
 * specialties, and a test without a database checks the composed dictionary entries directly.
 */
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "schema/demo/MedicalTerms.h"
#include "tests/schema/demo/DemoDatabase.h"
#include "tests/support/SqlProbe.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <set>
#include <string>
#include <vector>

// Rules a clinician reading the demo hospital's lists would hold it to, each
// checked over every row of the generated database: the data must be
// believable in a demonstration and realistic for the forms' tests.

namespace {

using platform::db::Database;
using platform::db::Query;

// Whole years from the patient's birth to the planned day of the surgery,
// both kept as YYYYMMDD.
const std::string kAgeAtSurgery = "trunc((to_number(a.SSQSRQ) - to_number(a.CSRQ00)) / 10000)";
// Whole years from the birth date on the patient's record to the admission day, worked out the
// same way: 20261213 - 20121214 = 139999, and dividing by 10000 and truncating gives 13, because
// the birthday has not yet come that year.
const std::string kAgeAtAdmission = "trunc((to_number(z.RYRQ00) - to_number(p.BRCSRQ)) / 10000)";
// The ICD-10 category of the surgery's diagnosis, e.g. "K35".
const std::string kCategory = "substr(a.SQZD00, 1, 3)";

// Builds an EXISTS condition that is true when any detail item of surgery a has a short name
// matching one of the patterns. For example, {"%x%", "%y%"} gives "... and (b.SSXMJC like '%x%' or
// b.SSXMJC like '%y%'))". The patterns are pasted into the SQL text as they are, so they must hold
// no quote marks, and every caller passes at least one.
std::string anyItemLike(std::initializer_list<const char*> patterns) {
    std::string condition;
    // The empty check leaves the " or " out before the first pattern.
    for (const char* pattern : patterns)
        condition += std::string(condition.empty() ? "" : " or ") + "b.SSXMJC like '" + pattern + "'";
    return "exists (select 1 from SS_YWMX00 b where b.SSDH00 = a.SSDH00 and (" + condition + "))";
}

// A rule's name is what SCOPED_TRACE reports when its count of violations is not zero.
struct Rule {
    const char* name;
    std::string violations;  // counts the rows that break it
};

// Built once, on the first call, and kept for the whole run. Category rules compare
// three-character codes as text, so 'N45' lies between 'N40' and 'N51'. Age rules use the
// truncated whole years of kAgeAtSurgery or kAgeAtAdmission. The obstetrics rule adds two counts,
// stays and outpatient registrations, in a single select from dual.
const std::vector<Rule>& rules() {
    static const std::vector<Rule> list = {
        {"a surgery carries the sex and birth date of the patient's record",
         "select count(*) from SS_YW0000 a where not exists (select 1 from BM_BRXXB0 p where p.BRID00 = a.BRID00"
         " and p.BRXB00 = a.XB0000 and p.BRCSRQ = a.CSRQ00)"},
        {"nobody is operated on before they are born", "select count(*) from SS_YW0000 a where a.CSRQ00 > a.SSQSRQ"},
        {"an inpatient's surgery is applied for by the department and from the ward the patient lies in",
         "select count(*) from SS_YW0000 a where a.MZZYBZ = '1' and not exists (select 1 from ZY_BRXXB0 z"
         " where z.ZYID00 = a.ZYGHID and z.BRID00 = a.BRID00 and z.DQKS00 = a.SQKS00 and z.DQBQ00 = a.SQBQ00)"},
        {"an outpatient's surgery is applied for by the department the patient registered with",
         "select count(*) from SS_YW0000 a where a.MZZYBZ = '0' and not exists (select 1 from SF_BRXXB0 r"
         " where r.GHID00 = a.ZYGHID and r.BRID00 = a.BRID00 and r.GHKS00 = a.SQKS00)"},
        {"a surgery's ward is a ward of the applying department",
         "select count(*) from SS_YW0000 a where a.SQBQ00 is not null and not exists (select 1 from BM_BMBM00 w"
         " where w.BMBH00 = a.SQBQ00 and w.BMXZ00 = '9' and w.PRBMBH = a.SQKS00)"},
        {"a stay's wards are wards of its departments",
         "select count(*) from ZY_BRXXB0 z where not exists (select 1 from BM_BMBM00 w where w.BMBH00 = z.DQBQ00"
         " and w.BMXZ00 = '9' and w.PRBMBH = z.DQKS00) or not exists (select 1 from BM_BMBM00 w"
         " where w.BMBH00 = z.RYBQ00 and w.BMXZ00 = '9' and w.PRBMBH = z.RZKS00)"},
        {"only women lie in or register with obstetrics and gynaecology",
         "select (select count(*) from ZY_BRXXB0 z join BM_BRXXB0 p on p.BRID00 = z.BRID00"
         " join BM_BMBM00 d on d.BMBH00 = z.DQKS00 where d.BMMC00 like '%妇产科' and p.BRXB00 <> '女')"
         " + (select count(*) from SF_BRXXB0 r join BM_BRXXB0 p on p.BRID00 = r.BRID00"
         " join BM_BMBM00 d on d.BMBH00 = r.GHKS00 where d.BMMC00 like '%妇产科' and p.BRXB00 <> '女') from dual"},
        {"children under fourteen lie in paediatrics and never in an adult medical ward",
         "select count(*) from ZY_BRXXB0 z join BM_BRXXB0 p on p.BRID00 = z.BRID00"
         " join BM_BMBM00 d on d.BMBH00 = z.DQKS00 where (d.BMMC00 = '儿科' and " + kAgeAtAdmission + " >= 14)"
         " or (d.BMMC00 = '心血管内科' and " + kAgeAtAdmission + " < 14)"},
        {"only men have operations or diagnoses of male organs",
         "select count(*) from SS_YW0000 a where a.XB0000 <> '男' and (" + kCategory + " between 'N40' and 'N51' or "
             + anyItemLike({"%前列腺%", "%阴囊%", "%睾丸%"}) + ")"},
        {"only women have operations or diagnoses of pregnancy or female organs",
         "select count(*) from SS_YW0000 a where a.XB0000 <> '女' and (" + kCategory + " between 'O00' and 'O99' or "
             + kCategory + " between 'N70' and 'N98' or " + kCategory + " between 'D25' and 'D28' or "
             + anyItemLike({"%子宫%", "%宫腔%", "%卵巢%", "%剖宫产%", "%外阴%"}) + ")"},
        {"pregnancy and caesarean sections only at child-bearing age (15 to 50)",
         "select count(*) from SS_YW0000 a where (" + kCategory + " between 'O00' and 'O99' or "
             + anyItemLike({"%剖宫产%"}) + ") and " + kAgeAtSurgery + " not between 15 and 50"},
        {"prostate disease only from forty",
         "select count(*) from SS_YW0000 a where " + kCategory + " between 'N40' and 'N42' and " + kAgeAtSurgery
             + " < 40"},
        {"senile cataract only from forty-five",
         "select count(*) from SS_YW0000 a where " + kCategory + " = 'H25' and " + kAgeAtSurgery + " < 45"},
        {"hip and knee arthrosis only from forty",
         "select count(*) from SS_YW0000 a where " + kCategory + " between 'M16' and 'M17' and " + kAgeAtSurgery
             + " < 40"},
        {"coronary artery disease only from thirty",
         "select count(*) from SS_YW0000 a where " + kCategory + " between 'I20' and 'I25' and " + kAgeAtSurgery
             + " < 30"},
        {"cancer of the digestive organs and the lung only in adults",
         "select count(*) from SS_YW0000 a where " + kCategory + " between 'C15' and 'C34' and " + kAgeAtSurgery
             + " < 18"},
        {"an operation is always applied for with the same diagnosis",
         "select count(*) from (select b.SSBH00 from SS_YWMX00 b join SS_YW0000 a on a.SSDH00 = b.SSDH00"
         " where b.SFZSS0 = 0 group by b.SSBH00 having count(distinct a.SQZD00) > 1)"},
    };
    return list;
}

// The database is shared by every test in the suite. It is created in SetUpTestSuite and deleted
// in TearDownTestSuite, so a test must only read it and never change rows another test relies on.
class DemoPlausibility : public ::testing::Test {
protected:
    // release() passes ownership to the static raw pointer, so the database outlives each single
    // test.
    static void SetUpTestSuite() { db_ = schema_demo_test::demoDatabase().release(); }
    static void TearDownTestSuite() {
        delete db_;
        // Set back to null so the pointer never refers to a deleted database between suite runs.
        db_ = nullptr;
    }
    // Named placeholders such as :OPERATION are bound from params, and the one value the statement
    // returns is read as an integer.
    static std::int64_t count(const std::string& sql, const platform::db::Params& params = {}) {
        return test_support::scalarOf(*db_, sql, params).asInt();
    }
    static Database* db_;
};

Database* DemoPlausibility::db_ = nullptr;

// Without these guards the zero-violation rules would pass trivially on data that has no women
// coded O82, no N40 cases or no children under fourteen.
TEST_F(DemoPlausibility, EveryClinicalRuleHoldsForEveryRow) {
    // The rules have something to hold for: both sexes and children are operated on.
    ASSERT_GT(count("select count(*) from SS_YW0000 a where a.XB0000 = '女' and " + kCategory + " = 'O82'"), 0);
    ASSERT_GT(count("select count(*) from SS_YW0000 a where " + kCategory + " = 'N40'"), 0);
    ASSERT_GT(count("select count(*) from SS_YW0000 a where " + kAgeAtSurgery + " < 14"), 0);
    // EXPECT rather than ASSERT, so one run reports every broken rule, each labelled with its
    // name.
    for (const auto& rule : rules()) {
        SCOPED_TRACE(rule.name);
        EXPECT_EQ(count(rule.violations), 0);
    }
}

// The indication a surgeon would write for an operation, by words of its name.
TEST_F(DemoPlausibility, AnOperationIsAppliedForWithADiagnosisItTreats) {
    // Ranges are compared as text, so {"I62", "S06"} accepts every category that sorts between
    // those two codes.
    struct Indication {
        const char* operation;  // LIKE pattern of the main item's name
        const char* from;       // ICD-10 categories, both ends included
        const char* to;
    };
    const Indication indications[] = {
        {"%阑尾%", "K35", "K37"}, {"%胆囊%", "K80", "K82"},     {"%疝%", "K40", "K46"},
        {"%甲状腺%", "E00", "E07"}, {"%前列腺%", "N40", "N42"}, {"%白内障%", "H25", "H26"},
        {"%剖宫产%", "O00", "O99"}, {"%关节置换%", "M15", "M19"}, {"%取石%", "N20", "N23"},
        {"%扁桃体%", "J35", "J35"}, {"%骨折%", "S00", "T14"},    {"%硬膜下血肿%", "I62", "S06"},
    };
    // For each operation, there must first be at least one surgery whose main item (SFZSS0 = 0)
    // matches it. Only then is a zero count of mismatched categories meaningful.
    for (const auto& i : indications) {
        SCOPED_TRACE(i.operation);
        const std::string surgeries = "select count(*) from SS_YW0000 a join SS_YWMX00 b on b.SSDH00 = a.SSDH00"
                                      " and b.SFZSS0 = 0 where b.SSXMJC like :OPERATION";
        ASSERT_GT(count(surgeries, {{"OPERATION", i.operation}}), 0);
        // The bounds are bound as parameters. NOT BETWEEN excludes both ends, which keeps them
        // inside the allowed range.
        EXPECT_EQ(count(surgeries + " and " + kCategory + " not between :FROM and :TO",
                        {{"OPERATION", i.operation}, {"FROM", i.from}, {"TO", i.to}}),
                  0);
    }
}

// The diagnoses each operating department treats, as ICD-10 category ranges;
// east-campus departments go by their main-campus namesakes.
TEST_F(DemoPlausibility, ADiagnosisBelongsToTheSpecialtyOfTheApplyingDepartment) {
    struct Specialty {
        const char* department;  // the end of the department's name
        std::vector<std::pair<QString, QString>> categories;
    };
    const Specialty specialties[] = {
        {"普外科", {{"K00", "K93"}, {"E00", "E07"}, {"D17", "D17"}, {"D24", "D24"}, {"C15", "C26"}, {"T14", "T14"}}},
        {"骨科", {{"M00", "M99"}, {"S00", "S99"}}},
        {"神经外科", {{"S06", "S06"}, {"G00", "G99"}, {"I60", "I69"}, {"M95", "M95"}}},
        {"泌尿外科", {{"N00", "N51"}, {"R31", "R31"}}},
        {"心胸外科", {{"I20", "I25"}, {"C33", "C34"}, {"J93", "J94"}}},
        {"妇产科", {{"O00", "O99"}, {"N70", "N98"}, {"D25", "D28"}}},
        {"眼科", {{"H00", "H59"}}},
        {"耳鼻咽喉科", {{"H60", "H95"}, {"J30", "J39"}}},
    };
    Query q(*db_);
    // Distinct pairs of department name and full diagnosis code, taken from every surgery's
    // applying department.
    q.setSql("select distinct d.BMMC00, a.SQZD00 from SS_YW0000 a join BM_BMBM00 d on d.BMBH00 = a.SQKS00");
    std::set<QString> departments;
    for (q.open(); !q.eof(); q.next()) {
        const QString department = q.asString("BMMC00");
        // The first three characters give the same category as kCategory, e.g. "K35.8" gives
        // "K35".
        const QString category = q.asString("SQZD00").left(3);
        SCOPED_TRACE(department.toStdString() + " " + category.toStdString());
        const Specialty* specialty = nullptr;
        // Departments are matched by the end of their name, so a department of either campus whose
        // name ends with a specialty's name maps to that specialty. If several entries match, the
        // last one wins.
        for (const auto& s : specialties)
            if (department.endsWith(QString::fromUtf8(s.department))) specialty = &s;
        // ASSERT and not EXPECT, because the lines below dereference specialty.
        ASSERT_NE(specialty, nullptr) << "a department that operates and has no specialty here";
        departments.insert(department);
        bool treated = false;
        // QString comparison is by character code, so this is the same text ordering the SQL rules
        // use.
        for (const auto& [from, to] : specialty->categories) treated = treated || (category >= from && category <= to);
        EXPECT_TRUE(treated);
    }
    // Eleven distinct department names spread over the eight specialties listed above.
    EXPECT_EQ(departments.size(), 11u);  // every operating department of both campuses
}

// The dictionaries of larger demo databases grow by composed entries: each
// must be a new name, done by a department that operates.
TEST(DemoVocabulary, ComposedEntriesAreDistinctAndDoneByOperatingDepartments) {
    // The sets are seeded with the common entries, so a composed entry must also differ from every
    // common one. The operating departments are those that appear on common surgeries.
    std::set<QString> surgeries, diagnosisNames, diagnosisCodes;
    std::set<int> departments;
    for (const auto& s : schema::demo::commonSurgeries()) {
        surgeries.insert(s.name);
        departments.insert(s.departmentId);
    }
    for (const auto& d : schema::demo::commonDiagnoses()) {
        diagnosisNames.insert(d.name);
        diagnosisCodes.insert(d.code);
    }
    // insert().second is false when the value is already in the set, which is how a repeated name
    // or code shows up among the first 2000 composed entries.
    for (int n = 0; n < 2000; ++n) {
        SCOPED_TRACE(n);
        const auto surgery = schema::demo::composedSurgery(n);
        const auto diagnosis = schema::demo::composedDiagnosis(n);
        EXPECT_TRUE(surgeries.insert(surgery.name).second) << surgery.name.toStdString();
        EXPECT_TRUE(diagnosisNames.insert(diagnosis.name).second) << diagnosis.name.toStdString();
        EXPECT_TRUE(diagnosisCodes.insert(diagnosis.code).second) << diagnosis.code.toStdString();
        // The surgery composed for n must carry the code of the diagnosis composed for the same n.
        EXPECT_EQ(surgery.diagnosisCode, diagnosis.code);
        EXPECT_TRUE(departments.contains(surgery.departmentId));
    }
}

}  // namespace
