/*
 * Checks the defaults the pricing forms take from a surgery row, the settings and the login
 * context: the preset doctor and requesting department, whether the doctor box stays editable, how
 * doctor text becomes an employee number, and which departments may request. Each case table
 * starts from a fresh PricingSettings and the fixture's surgery and side builders and changes only
 * the fields under test, so the expected strings are names of fixture rows.
 */
#include "PricingFixture.h"

#include "module/charging/PricingCommon/PricingDefaults.h"

namespace {

using PricingDefaultsTest = PricingFixture;

// The expected doctors trace to fixture staff: 张申 applied, 王刀 operates, 李麻 anaesthetises, 赵管
// admitted stay 8001 and 操作员 is the login operator. Rule 2 leaves the box empty. Under rule 3 on
// the surgery side, the inpatient gets 赵管, the outpatient gets 王刀, and the case with anaesthesia
// fees gets 李麻.
TEST_F(PricingDefaultsTest, TheDoctorFollowsTheRuleTheSideAndTheFees) {
    enum Side { Surgery, Anaesthesia };
    const struct {
        const char* rule;
        bool quick;
        Side side;
        bool anaesthesiaFees;
        bool outpatient;
        const char* doctor;
    } cases[] = {
        {"1", true, Surgery, false, false, "张申/Z01"},  // quick charging: the applying doctor
        {"1", false, Surgery, false, false, "王刀/W01"},
        {"1", false, Anaesthesia, true, false, "李麻/L01"},
        {"2", false, Surgery, false, false, ""},
        {"3", false, Surgery, false, false, "赵管/ZG1"},  // the stay's admitting doctor
        {"3", false, Surgery, false, true, "王刀/W01"},
        {"3", false, Surgery, true, false, "李麻/L01"},
        {"4", false, Surgery, false, false, "赵管/ZG1"},
        {"4", false, Surgery, true, true, "李麻/L01"},
        {"3", false, Anaesthesia, true, false, "操作员/OP1"},
        {"4", false, Anaesthesia, true, true, "李麻/L01"},
        {"4", false, Anaesthesia, true, false, "赵管/ZG1"},
        {"5", false, Surgery, false, false, "操作员/OP1"},
        {"0", false, Surgery, false, false, "王刀/W01"},
        {"0", false, Anaesthesia, true, false, "操作员/OP1"},
    };
    for (const auto& c : cases) {
        PricingSettings settings;
        settings.doctorRule = QString::fromLatin1(c.rule);
        settings.quickCharging = c.quick;
        PricingContext context = c.side == Surgery ? surgerySide() : anaesthesiaSide();
        context.anaesthesiaFees = c.anaesthesiaFees;
        const PricingSurgery surgery = c.outpatient ? outpatientSurgery() : inpatientSurgery();
        // Every case shares this one assertion, so the message names the case that failed.
        EXPECT_EQ(DefaultsFor(surgery, settings, context).doctor, QString::fromUtf8(c.doctor))
            << "rule " << c.rule << " side " << c.side << " anaesthesia fees " << c.anaesthesiaFees << " outpatient "
            << c.outpatient;
    }
}

// Rule N gives the login department on the anaesthesia side (172) and the surgery's department on
// the surgery side (301). Rule M gives the surgery's current department (302 for the outpatient)
// and falls back to the login theatre 132 when that is unset. Rule Y gives the login theatre.
TEST_F(PricingDefaultsTest, TheRequestingDepartmentFollowsTheSideAndTheRule) {
    // Both the code and the name are cleared, so the fallback is taken rather than a leftover
    // name.
    PricingSurgery noCurrent = outpatientSurgery();
    noCurrent.currentDepartment.reset();
    noCurrent.currentDepartmentName.clear();
    const struct {
        const char* rule;
        bool anaesthesia;
        PricingSurgery surgery;
        qint64 code;
        const char* name;
    } cases[] = {
        {"N", true, inpatientSurgery(), 172, "麻醉科"},     {"N", false, inpatientSurgery(), 301, "普外科"},
        {"M", false, outpatientSurgery(), 302, "外科门诊"}, {"M", false, noCurrent, 132, "手术室"},
        {"Y", false, outpatientSurgery(), 132, "手术室"},
    };
    for (const auto& c : cases) {
        PricingSettings settings;
        settings.departmentRule = QString::fromLatin1(c.rule);
        const PricingDepartment department =
            DefaultsFor(c.surgery, settings, c.anaesthesia ? anaesthesiaSide() : surgerySide()).department;
        EXPECT_EQ(department.code, std::optional<qint64>(c.code)) << c.rule << c.anaesthesia;
        EXPECT_EQ(department.name, QString::fromUtf8(c.name)) << c.rule << c.anaesthesia;
    }
}

// Among these cases only rule 0 on the anaesthesia side locks the box, and the custom surgery in
// state 6 keeps it open under the unknown rule 9.
TEST_F(PricingDefaultsTest, TheDoctorBoxIsFixedOnlyOnTheAnaesthesiaSideOutsideTheRules) {
    PricingSurgery custom = inpatientSurgery();
    custom.state = QStringLiteral("6");
    const struct {
        const char* rule;
        bool anaesthesia;
        PricingSurgery surgery;
        bool enabled;
    } cases[] = {
        {"1", true, inpatientSurgery(), true},
        {"5", true, inpatientSurgery(), true},
        {"0", false, inpatientSurgery(), true},
        {"0", true, inpatientSurgery(), false},
        {"9", true, custom, true},
    };
    for (const auto& c : cases) {
        PricingSettings settings;
        settings.doctorRule = QString::fromLatin1(c.rule);
        EXPECT_EQ(DoctorBoxEnabled(c.surgery, settings, c.anaesthesia ? anaesthesiaSide() : surgerySide()), c.enabled)
            << c.rule << c.anaesthesia << c.surgery.state.toStdString();
    }
}

// The text is trimmed, and the part after the slash, or the whole text, is matched as a staff code
// (ZG1 gives 14) or as a number (99). A bare name, a trailing slash, empty text, or text carrying
// quotes gives no number.
TEST_F(PricingDefaultsTest, TheDoctorTextBecomesAnEmployeeNumber) {
    const struct {
        const char* text;
        std::optional<qint64> employee;
    } cases[] = {
        {"王刀/W01", 11}, {" 赵管/ZG1 ", 14}, {"ZG1", 14}, {"99", 99},
        {"王刀", {}},     {"王刀/", {}},      {"", {}},    {"王刀/W01' or '1'='1", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(OrderingDoctorNumber(QString::fromUtf8(c.text)), c.employee) << c.text;
}

TEST_F(PricingDefaultsTest, RequestingDepartmentsDependOnThePatientKind) {
    // An ordering is appended to the statement, so the statement must end where an order by can
    // follow. Departments of kind 0 in both hospitals (301, 401) answer category 1, and kind 1
    // (302) answers category 0.
    const auto codes = [&](const char* category) {
        std::vector<qint64> found;
        for (auto q = open(RequestingDepartmentsStatement(QString::fromLatin1(category)) + " order by BMBH00");
             !q->eof(); q->next())
            found.push_back(q->asInt("BMBH00"));
        return found;
    };
    EXPECT_EQ(codes("1"), (std::vector<qint64>{301, 401}));
    EXPECT_EQ(codes("0"), std::vector<qint64>{302});
}

}  // namespace
