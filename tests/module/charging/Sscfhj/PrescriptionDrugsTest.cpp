// The drug side of the prescription line editor: a drug as a pharmacy gives
// it, the taboo check, the narcotic class of a prescription, the drug search
// and the pharmacies offered.

#include "../../SchemaModuleFixture.h"

#include "module/charging/Sscfhj/PrescriptionDrugs.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// Pharmacies 401 and 402 (403 closed, 101 a ward department). Drugs: 1
// fentanyl (class 1, 10 to a box), 2 midazolam (class 2), 3 propofol
// (class 3), 4 saline, 5 a syringe (a material), 6 a saline stopped before
// today. 401 keeps 1 (20), 2 (used up), 4, 5 and 6; 402 keeps 1 (7) and 3.
// Fentanyl may not be given with saline.
class PrescriptionDrugs : public SchemaModuleFixture {
protected:
    // The data module is created on the fixture's database and reset in the destructor. Pharmacies
    // have `BMXZ00` '2', and 403 is marked closed through `CZBZ00`. In each drug row, `ZHL000` is
    // the pack content, `YPDLBH` '4` marks the material, `TZRQ00` the stop date and `DMJSLB` the
    // narcotic class.
    PrescriptionDrugs() {
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00) values (402, '门诊药房', '2')");
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00) values (401, '住院药房', '2')");
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, CZBZ00) values (403, '旧药房', '2', '2')");
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00) values (101, '普外科', '0')");
        const char* const drugs[] = {
            "(1, '枸橼酸芬太尼注射液', '2ml:0.1mg', 'JYSFTNZSY', 'mg', '支', '盒', 5.8, 10, '1', null, '1')",
            "(2, '咪达唑仑注射液', '2ml:2mg', 'MDZLZSY', 'mg', '支', '支', 12.6, 1, '1', null, '2')",
            "(3, '丙泊酚注射液', '20ml:0.2g', 'BBFZSY', 'mg', '支', '支', 38, 1, '1', null, '3')",
            "(4, '氯化钠注射液', '500ml', 'LHNZSY', 'ml', '袋', '袋', 3.6, 1, '1', null, null)",
            "(5, '一次性注射器', '5ml', 'YCXZSQ', null, '支', '支', 0.5, 1, '4', null, null)",
            "(6, '停用氯化钠注射液', '500ml', 'TYLHNZSY', 'ml', '袋', '袋', 3.6, 1, '1', '20261201', null)",
        };
        for (const char* drug : drugs)
            exec(std::string("insert into BM_YD0000 (YPNM00, YPMC00, YPGG00, PYSM00, JLDW00, MZFYDW, ZYFYDW,"
                             " LSJ000, ZHL000, YPDLBH, TZRQ00, DMJSLB) values ")
                 + drug);
        for (const char* stock : {"(401, 1, 20)", "(401, 2, 0)", "(401, 4, 100)", "(401, 5, 50)", "(401, 6, 9)",
                                  "(402, 1, 7)", "(402, 3, 30)"})
            exec(std::string("insert into YF_YPKCXX (YFBMBH, YPNM00, YKKCSL) values ") + stock);
        // A single taboo row, 1 against 4. The taboo test shows it is found in both directions.
        exec("insert into BM_YPJJ00 (YPNM00, JJYPNM) values (1, 4)");
        db->commit();
    }
    // The data module is dropped here, before the fixture's database is torn down.
    ~PrescriptionDrugs() override { Module().dataModule.reset(); }

    // Lines of outpatient prescription number or of inpatient request number.
    void prescribe(bool inpatient, const char* number, std::initializer_list<int> drugs) {
        // `line_` keeps line ids unique across calls. This lets the same number appear in both the
        // outpatient and the inpatient table.
        for (const int drug : drugs) {
            ++line_;
            const Params params{{"ID", Value(line_)}, {"NUMBER", Value(number)}, {"YPNM00", Value(drug)}};
            if (inpatient)
                exec("insert into YF_YZYPSQ (YPQLPC, TQDJH0, YPNM00) values (:ID, :NUMBER, :YPNM00)", params);
            else exec("insert into YF_MZCFMX (CFID00, CFLSH0, YPNM00) values (:ID, :NUMBER, :YPNM00)", params);
        }
    }

private:
    int line_ = 0;
};

// The inpatient unit comes from `ZYFYDW` (盒 for fentanyl) and the outpatient unit from `MZFYDW`
// (支). Stock is unset when the pharmacy has no row and 0 when its row holds none. `narcotic()` is
// true only for class 1.
TEST_F(PrescriptionDrugs, ADrugComesWithTheUnitOfThePatientKindAndTheStockOfThePharmacy) {
    const struct {
        qint64 drug;
        qint64 pharmacy;
        bool outpatient;
        const char* unit;
        std::optional<double> stock;  // unset: the pharmacy keeps none of it
        int narcoticClass;
    } cases[] = {
        {1, 401, false, "盒", 20, 1},
        {1, 402, true, "支", 7, 1},
        {2, 401, true, "支", 0, 2},  // used up, but kept
        {3, 401, false, "支", std::nullopt, 3},
        {4, 402, false, "袋", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const std::optional<PrescriptionDrug> drug = LoadPrescriptionDrug(c.drug, c.pharmacy, c.outpatient);
        ASSERT_TRUE(drug.has_value()) << c.drug;
        EXPECT_EQ(drug->drug, c.drug);
        EXPECT_EQ(drug->unit, QString::fromUtf8(c.unit)) << c.drug << " in " << c.pharmacy;
        EXPECT_EQ(drug->stock, c.stock) << c.drug << " in " << c.pharmacy;
        EXPECT_EQ(drug->narcoticClass, c.narcoticClass) << c.drug;
        EXPECT_EQ(drug->narcotic(), c.narcoticClass == 1) << c.drug;
    }
    const PrescriptionDrug fentanyl = *LoadPrescriptionDrug(1, 401, false);
    EXPECT_EQ(fentanyl.name, QStringLiteral("枸橼酸芬太尼注射液"));
    EXPECT_EQ(fentanyl.specification, QStringLiteral("2ml:0.1mg"));
    EXPECT_EQ(fentanyl.doseUnit, QStringLiteral("mg"));
    EXPECT_DOUBLE_EQ(fentanyl.price, 5.8);
    EXPECT_DOUBLE_EQ(fentanyl.packContent, 10);
    // An unknown drug gives no value rather than an empty drug.
    EXPECT_FALSE(LoadPrescriptionDrug(99, 401, false).has_value());
}

TEST_F(PrescriptionDrugs, ATabooWithADrugOnThePrescriptionEitherWayRoundIsAWarningNamingIt) {
    const struct {
        qint64 drug;
        QList<qint64> onPrescription;
        const char* warning;  // "": no taboo
    } cases[] = {
        {4, {2, 1}, "枸橼酸芬太尼注射液 药品禁忌，请重新输药品名称"},
        {1, {4}, "氯化钠注射液 药品禁忌，请重新输药品名称"},
        {2, {1, 3}, ""},
        {1, {}, ""},
    };
    // Drug 4 with fentanyl on the prescription names fentanyl, and fentanyl with saline names
    // saline. Drugs without a taboo row, or an empty prescription, give Ok with no message.
    for (const auto& c : cases) {
        const writing::Check check = CheckDrugTaboo(c.drug, c.onPrescription);
        EXPECT_EQ(check.kind, *c.warning ? writing::Check::Warning : writing::Check::Ok) << c.drug;
        EXPECT_EQ(check.message, QString::fromUtf8(c.warning)) << c.drug;
    }
}

TEST_F(PrescriptionDrugs, AFailedTabooCheckIsNotTakenForNoTaboo) {
    // A statement failure injected during the check must come back as `DatabaseError` with the
    // driver's message, not as Ok. The injection is reset before the asserts.
    db->failStatementAfter(1, "ORA-03113: end-of-file on communication channel");
    const writing::Check check = CheckDrugTaboo(4, {1});
    db->failStatementAfter(0, {});
    EXPECT_EQ(check.kind, writing::Check::DatabaseError);
    EXPECT_TRUE(check.message.contains(QStringLiteral("ORA-03113"))) << check.message.toStdString();
}

// Outpatient prescriptions and inpatient requests are numbered apart: the
// optional kind ('0' outpatient, '1' inpatient) tells which one a shared
// number means.
TEST_F(PrescriptionDrugs, ThePrescriptionsNarcoticClassIsThatOfItsMostRestrictedDrug) {
    // The answer is the lowest non-zero class among the number's drugs. For 11: saline 0,
    // midazolam 2, propofol 3 → 2. For 21: propofol 3, fentanyl 1, saline 0 → 1. A number with no
    // lines, or a non-numeric one, gives 0. Number 30 gives 1 with kind '0' and 2 with kind '1'.
    // Number 11 with kind '1' finds no request and gives 0.
    prescribe(false, "11", {4, 2, 3});
    prescribe(false, "12", {4});
    prescribe(true, "21", {3, 1, 4});
    prescribe(true, "22", {3});
    prescribe(false, "30", {1});
    prescribe(true, "30", {4, 2});
    db->commit();
    const struct {
        const char* number;
        const char* kind;  // nullptr: not given
        int answer;
    } cases[] = {
        {"11", nullptr, 2},  {"12", nullptr, 0}, {"21", nullptr, 1}, {"22", nullptr, 3}, {"99", nullptr, 0},
        {"abc", nullptr, 0}, {"30", nullptr, 1}, {"30", "0", 1},     {"30", "1", 2},     {"11", "1", 0},
    };
    for (const auto& c : cases) {
        const Value answer =
            c.kind ? scalar("select SF_SS_JUDGEDMYP(:N, :K) from dual", {{"N", Value(c.number)}, {"K", Value(c.kind)}})
                   : scalar("select SF_SS_JUDGEDMYP(:N) from dual", {{"N", Value(c.number)}});
        EXPECT_EQ(answer.asInt(), c.answer) << c.number << " " << (c.kind ? c.kind : "-");
    }
}

TEST_F(PrescriptionDrugs, TheDrugSearchFindsTheDrugsOfThePharmacyOnly) {
    TInputEditBDE edit;
    const struct {
        qint64 pharmacy;
        TInputFieldIndex field;
        const char* text;
        std::vector<std::string> drugs;  // YPNM00 found, sorted
    } cases[] = {
        // Not the material nor the stopped drug 401 keeps, nor propofol it does not.
        {401, svPYM, "zsy", {"1", "2", "4"}},
        {402, svPYM, "zsy", {"1", "3"}},
        {401, svPYM, "4", {"4"}},  // digits look at the drug number too
        {402, svMC, "氯化钠", {}},
    };
    for (const auto& c : cases) {
        // The search is re-bound to each pharmacy before searching. The first result column must
        // be `YPNM00`, whose values are compared.
        UseDrugSearch(edit, c.pharmacy);
        edit.InputFieldIndex = c.field;
        const SearchResult result = edit.Search(QString::fromUtf8(c.text));
        ASSERT_FALSE(result.columns.isEmpty());
        EXPECT_EQ(result.columns.first().toUpper(), QStringLiteral("YPNM00"));
        std::vector<std::string> found;
        for (const QStringList& row : result.rows) found.push_back(row.first().toStdString());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.drugs) << c.pharmacy << " " << c.text;
    }
}

// Only in-use pharmacies are offered. The closed 403 and the ward department 101 are left out, and
// 401 comes before 402 even though 402 was inserted first.
TEST_F(PrescriptionDrugs, ThePharmaciesOfferedAreThoseInUseByNumber) {
    std::vector<std::string> offered;
    for (const Choice& choice : PharmacyChoices())
        offered.push_back((choice.code + QLatin1Char(' ') + choice.name).toStdString());
    EXPECT_EQ(offered, (std::vector<std::string>{"401 住院药房", "402 门诊药房"}));
}

}  // namespace
