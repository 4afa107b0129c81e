/*
 * Exercises the checks made before a surgery order is priced. CheckBeforeNewOrder runs its checks
 * in a fixed order and stops at the first that fails. It answers an OrderCheck whose message is
 * empty on success or when a question was answered No, and whose registrationLapsed flag marks a
 * refunded registration. CheckBeforeSubOrder runs a smaller set. The separate checks are also
 * tested: the registration category lists in BM_TYZD00, the surgery age question, the
 * application-state rule for each side, the custom-surgery setting, and the no-escort server
 * function. Questions are answered through buttons scripted with dialogs.clickButton.
 */
#include "PricingFixture.h"

#include "module/charging/PricingCommon/PricingChecks.h"

#include <functional>

namespace {

const QString kYes = QStringLiteral("是(&Y)");
const QString kNo = QStringLiteral("否(&N)");

class PricingChecks : public PricingFixture {
protected:
    // Category 2 lists item 3001 and drug 4001, so registrations of that category may order only
    // those. Registration G004 is category 2.
    PricingChecks() {
        // Registrations of category 2 (特需) may order only item 3001 and drug 4001.
        exec("insert into BM_TYZD00 (ZDMC00, BH0000, MC0000) values ('特定挂号类别项目', '2', '3001')");
        exec("insert into BM_TYZD00 (ZDMC00, BH0000, MC0000) values ('特定挂号类别药品', '2', '4001')");
        db->commit();
    }

    // Department chosen, a doctor and coefficient "1", so every entry check passes.
    static OrderEntry filledEntry() { return {true, QStringLiteral("王刀/W01"), QStringLiteral("1")}; }

    // Registration 9004 (G004, category 2, no diagnosis).
    static PricingSurgery specialRegistration() {
        PricingSurgery s = outpatientSurgery();
        s.stayId = 9004;
        s.number = QStringLiteral("G004");
        return s;
    }
};

using Change = std::function<void(PricingSurgery&, OrderEntry&, PricingSettings&)>;

// Each case starts from values that pass and changes one thing. The "cancelled" case also gives
// the refunded number G002 and still expects the cancellation message, which shows that
// cancellation is checked before lapse. Only the refunded case sets registrationLapsed.
TEST_F(PricingChecks, ANewOrderIsRefusedAtTheFirstFailingCheck) {
    struct Case {
        const char* name;
        Change change;
        const char* message;
        bool lapsed;
    };
    const Case cases[] = {
        {"all filled", [](auto&, auto&, auto&) {}, "", false},
        {"no surgery", [](PricingSurgery& s, auto&, auto&) { s = PricingSurgery{}; }, "请先选定一个手术或麻醉单记录",
         false},
        {"cancelled before anything else",
         [](PricingSurgery& s, auto&, auto&) {
             s.state = QStringLiteral("3");
             s.number = QStringLiteral("G002");
         },
         "当前手术已被撤销，不能再进行开单！", false},
        {"refunded registration", [](PricingSurgery& s, auto&, auto&) { s.number = QStringLiteral("G002"); },
         "挂号已经失效！", true},
        {"an inpatient has no registration to lapse", [](PricingSurgery& s, auto&, auto&) { s = inpatientSurgery(); },
         "", false},
        {"diagnosis required and present",
         [](auto&, auto&, PricingSettings& p) { p.registrationDiagnosisRequired = true; }, "", false},
        {"diagnosis required and missing",
         [](PricingSurgery& s, auto&, PricingSettings& p) {
             s = specialRegistration();
             p.registrationDiagnosisRequired = true;
         },
         "当前挂号无诊断信息，请补充诊断信息后再进行新增业务操作", false},
        {"custom surgeries not priced",
         [](PricingSurgery& s, auto&, PricingSettings& p) {
             // State "6" marks a custom surgery; setting "0" refuses pricing it on every side.
             s.state = QStringLiteral("6");
             p.customSurgeryPricing = QStringLiteral("0");
         },
         "自定义手术不允许划价！", false},
        {"applied surgeries not priced",
         [](PricingSurgery& s, auto&, PricingSettings& p) {
             // State "0" is an applied surgery; the setting "0|0" refuses it on both sides.
             s.state = QStringLiteral("0");
             p.applicationPricing = QStringLiteral("0|0");
         },
         "当前手术为申请状态，请先进行手术安排！", false},
        {"no requesting department", [](auto&, OrderEntry& e, auto&) { e.departmentChosen = false; },
         "申请科室不能为空！", false},
        {"no doctor", [](auto&, OrderEntry& e, auto&) { e.doctor = QStringLiteral(" "); }, "开单医生不能为空！", false},
        {"no coefficient", [](auto&, OrderEntry& e, auto&) { e.coefficient.clear(); }, "数量不能为空！", false},
    };
    for (const Case& c : cases) {
        PricingSurgery surgery = outpatientSurgery();
        OrderEntry entry = filledEntry();
        PricingSettings settings;
        c.change(surgery, entry, settings);
        // The check date is passed in, so the age check does not depend on the clock.
        const OrderCheck check = CheckBeforeNewOrder(surgery, entry, settings, surgerySide(), QDate(2026, 12, 13));
        EXPECT_EQ(check.check.message, QString::fromUtf8(c.message)) << c.name;
        // *c.message == 0 is true only for an empty expected message, so ok() must hold exactly
        // when no refusal is expected.
        EXPECT_EQ(check.ok(), *c.message == 0) << c.name;
        EXPECT_EQ(check.registrationLapsed, c.lapsed) << c.name;
    }
    // None of these cases is old or applied with asking on, so no question may appear.
    EXPECT_TRUE(dialogs.shown().empty()) << "no check asked";
}

TEST_F(PricingChecks, ARegistrationCategoryClosedToNewItemsRefusesAnyOrder) {
    // A category 1 row whose MC0000 is '-1' closes category 1 to any new item, and G001 is
    // category 1.
    exec("insert into BM_TYZD00 (ZDMC00, BH0000, MC0000) values ('特定挂号类别项目', '1', '-1')");
    db->commit();
    const OrderCheck check =
        CheckBeforeNewOrder(outpatientSurgery(), filledEntry(), PricingSettings{}, surgerySide(), QDate(2026, 12, 13));
    EXPECT_EQ(check.check.message, QStringLiteral("普通不允许新开项目!"));
    // Inpatients ("1") are not judged by category. G004's category lists items rather than being
    // closed, so it passes here.
    EXPECT_TRUE(CheckRegistrationCategory(QStringLiteral("1"), QStringLiteral("G001")).ok()) << "inpatients";
    EXPECT_TRUE(CheckRegistrationCategory(QStringLiteral("0"), QStringLiteral("G004")).ok()) << "only listed items";
}

// The limit is 3 days, and the application date is four calendar days before the check date; it
// counts as 4 although it falls late in the evening. Answering No stops the check before the
// application-state question, leaving an empty message.
TEST_F(PricingChecks, AnOldSurgeryAsksAndNoStopsBeforeTheNextQuestion) {
    PricingSettings settings;
    settings.surgeryAgeDays = 3;
    settings.applicationPricing = QStringLiteral("1|1");
    PricingSurgery surgery = outpatientSurgery();
    surgery.state = QStringLiteral("0");
    surgery.appliedAt = QStringLiteral("2026-12-09 23:59:00");
    dialogs.clickButton(kNo);
    const OrderCheck check = CheckBeforeNewOrder(surgery, filledEntry(), settings, surgerySide(), QDate(2026, 12, 13));
    EXPECT_FALSE(check.ok());
    EXPECT_TRUE(check.check.message.isEmpty()) << "the answer was the refusal";
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("你所选择的手术单是4天前的，请问是否继续操作?")});

    dialogs.clear();
    // Two Yes answers let both questions through: first the age, then the application state under
    // "1|1".
    dialogs.clickButton(kYes).clickButton(kYes);
    EXPECT_TRUE(CheckBeforeNewOrder(surgery, filledEntry(), settings, surgerySide(), QDate(2026, 12, 13)).ok());
    EXPECT_EQ(dialogs.shownTexts(), (QStringList{QStringLiteral("你所选择的手术单是4天前的，请问是否继续操作?"),
                                                 QStringLiteral("该台手术尚未进行手术安排，是否继续")}));

    dialogs.clear();
    const QDate today(2026, 12, 13);
    // Exactly 3 days does not exceed the limit, a limit of 0 turns the question off, and an empty
    // date is not judged.
    EXPECT_TRUE(CheckSurgeryAge(QStringLiteral("2026-12-10 08:00:00"), 3, today).ok()) << "three days: no question";
    EXPECT_TRUE(CheckSurgeryAge(QStringLiteral("2026-01-01 08:00:00"), 0, today).ok()) << "switched off";
    EXPECT_TRUE(CheckSurgeryAge(QString(), 3, today).ok()) << "no application date";
    EXPECT_TRUE(dialogs.shown().empty());
}

// The first digit of "a|b" chooses the sides: 0 refuses both, 2 refuses the surgery side, 3
// refuses the anaesthesia side, and 1 or any other digit (9 here) refuses neither. On a side that
// is not refused, the second digit 1 asks and 0 allows silently. For example, "2|1" refuses the
// surgery side and asks on the anaesthesia side.
TEST_F(PricingChecks, TheApplicationStateRuleRefusesAllowsOrAsksOnEachSide) {
    enum Verdict { Allowed, Refused, Asked };
    const char* surgeryRefusal = "当前手术为申请状态，请先进行手术安排！";
    const char* anaesthesiaRefusal = "当前麻醉状态为未安排状态，请先进行麻醉安排！";
    const QString surgeryQuestion = QStringLiteral("该台手术尚未进行手术安排，是否继续");
    const QString anaesthesiaQuestion = QStringLiteral("该台麻醉尚未进行麻醉安排，是否继续");
    const struct {
        const char* setting;
        Verdict surgerySide, anaesthesiaSide;
    } cells[] = {
        {"0|0", Refused, Refused}, {"0|1", Refused, Refused}, {"2|0", Refused, Allowed},
        {"2|1", Refused, Asked},   {"3|0", Allowed, Refused}, {"3|1", Asked, Refused},
        {"1|0", Allowed, Allowed}, {"1|1", Asked, Asked},     {"9|1", Asked, Asked},
    };
    for (const auto& cell : cells) {
        PricingSettings settings;
        settings.applicationPricing = QString::fromLatin1(cell.setting);
        for (const bool anaesthesia : {false, true}) {
            // The surgery side is tested with an applied state "0" and the anaesthesia side with
            // arrangement "N". Each triggers only its own side's rule.
            PricingSurgery surgery = inpatientSurgery();
            if (anaesthesia) surgery.anaesthesiaArranged = QStringLiteral("N");
            else surgery.state = QStringLiteral("0");
            const PricingContext context = anaesthesia ? anaesthesiaSide() : surgerySide();
            const Verdict verdict = anaesthesia ? cell.anaesthesiaSide : cell.surgerySide;
            const std::string label = std::string(cell.setting) + (anaesthesia ? " anaesthesia" : " surgery");
            // Every verdict is run with both answers. A click is scripted only for Asked cells, so
            // Allowed and Refused must show no dialog at all.
            for (const QString& answer : {kYes, kNo}) {
                dialogs.clear();
                if (verdict == Asked) dialogs.clickButton(answer);
                const writing::Check check = CheckSurgeryStateForPricing(surgery, settings, context);
                switch (verdict) {
                case Allowed:
                    EXPECT_TRUE(check.ok()) << label;
                    EXPECT_TRUE(dialogs.shown().empty()) << label;
                    break;
                case Refused:
                    EXPECT_EQ(check.message, QString::fromUtf8(anaesthesia ? anaesthesiaRefusal : surgeryRefusal))
                        << label;
                    EXPECT_TRUE(dialogs.shown().empty()) << label;
                    break;
                case Asked:
                    EXPECT_EQ(dialogs.shownTexts(), QStringList{anaesthesia ? anaesthesiaQuestion : surgeryQuestion})
                        << label;
                    EXPECT_EQ(check.ok(), answer == kYes) << label;
                    EXPECT_TRUE(check.message.isEmpty()) << label;
                    break;
                }
            }
        }
    }

    // Under "0|1" the surgery side ignores the anaesthesia arrangement, and the anaesthesia side
    // ignores the surgery's applied state.
    dialogs.clear();
    PricingSettings strict;
    strict.applicationPricing = QStringLiteral("0|1");
    PricingSurgery scheduled = inpatientSurgery();
    scheduled.anaesthesiaArranged = QStringLiteral("N");
    EXPECT_TRUE(CheckSurgeryStateForPricing(scheduled, strict, surgerySide()).ok())
        << "a scheduled surgery on the surgery side, whatever its anaesthesia";
    PricingSurgery applied = inpatientSurgery();
    applied.state = QStringLiteral("0");
    EXPECT_TRUE(CheckSurgeryStateForPricing(applied, strict, anaesthesiaSide()).ok())
        << "an applied surgery with its anaesthesia arranged on the anaesthesia side";
    EXPECT_TRUE(dialogs.shown().empty());
}

// "1" allows custom pricing on both sides, "0" on neither, "2" on the surgery side only and "3" on
// the anaesthesia side only.
TEST_F(PricingChecks, CustomSurgeriesArePricedWhereTheSettingAllows) {
    const struct {
        const char* setting;
        bool surgerySide, anaesthesiaSide;
    } cases[] = {{"1", true, true}, {"0", false, false}, {"2", true, false}, {"3", false, true}};
    for (const auto& c : cases) {
        PricingSettings settings;
        settings.customSurgeryPricing = QString::fromLatin1(c.setting);
        // "0|0" would refuse an unarranged anaesthesia. The allowed cases passing anyway shows
        // that custom surgeries skip that rule.
        settings.applicationPricing = QStringLiteral("0|0");  // custom surgeries are not judged by it
        PricingSurgery custom = inpatientSurgery();
        custom.state = QStringLiteral("6");
        custom.anaesthesiaArranged = QStringLiteral("N");
        for (const bool anaesthesia : {false, true}) {
            const writing::Check check =
                CheckSurgeryStateForPricing(custom, settings, anaesthesia ? anaesthesiaSide() : surgerySide());
            const bool allowed = anaesthesia ? c.anaesthesiaSide : c.surgerySide;
            EXPECT_EQ(check.ok(), allowed) << c.setting << anaesthesia;
            EXPECT_EQ(check.message, allowed ? QString() : QStringLiteral("自定义手术不允许划价！")) << c.setting;
        }
    }
}

// The entry is checked only when no order is focused. A missing surgery gets a message of its own
// here. Cancellation and lapse are still checked, but age, category and diagnosis are not.
TEST_F(PricingChecks, ASubOrderChecksLessAndTheEntryOnlyWithoutAFocusedOrder) {
    struct Case {
        const char* name;
        Change change;
        bool orderFocused;
        const char* message;
    };
    const Case cases[] = {
        {"focused order, nothing entered", [](auto&, OrderEntry& e, auto&) { e = OrderEntry{}; }, true, ""},
        {"no order focused, no department", [](auto&, OrderEntry& e, auto&) { e.departmentChosen = false; }, false,
         "申请科室不能为空！"},
        {"no surgery", [](PricingSurgery& s, auto&, auto&) { s = PricingSurgery{}; }, true, "手术申请单不能为空！"},
        {"cancelled", [](PricingSurgery& s, auto&, auto&) { s.state = QStringLiteral("3"); }, true,
         "当前手术已被撤销，不能再进行开单！"},
        {"refunded registration", [](PricingSurgery& s, auto&, auto&) { s.number = QStringLiteral("G002"); }, true,
         "挂号已经失效！"},
        {"no age or category checks",
         [](PricingSurgery& s, auto&, PricingSettings& p) {
             s = specialRegistration();
             s.appliedAt = QStringLiteral("2026-01-01 08:00:00");
             p.surgeryAgeDays = 1;
             p.registrationDiagnosisRequired = true;
         },
         true, ""},
    };
    for (const Case& c : cases) {
        PricingSurgery surgery = outpatientSurgery();
        OrderEntry entry = filledEntry();
        PricingSettings settings;
        c.change(surgery, entry, settings);
        const OrderCheck check = CheckBeforeSubOrder(surgery, c.orderFocused, entry, settings, surgerySide());
        EXPECT_EQ(check.check.message, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(check.ok(), *c.message == 0) << c.name;
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

// For outpatients ("0"), a category with listed items admits only those, checked separately by
// kind. Item 3001 passes as a treatment item but is refused as a drug, because the drug list holds
// 4001. The refusal names the category and the item. G001's category lists nothing, inpatients are
// not judged, and item 0 is refused for both kinds of stay.
TEST_F(PricingChecks, ARegistrationCategoryWithListedItemsAdmitsOnlyThose) {
    const struct {
        const char* category;
        const char* registration;
        qint64 item;
        const char* name;
        PricedItemKind kind;
        const char* message;
    } cases[] = {
        {"0", "G004", 3001, "血常规", PricedItemKind::TreatmentItem, ""},
        {"0", "G004", 3002, "胸片", PricedItemKind::TreatmentItem, "特需 不允许新开 胸片!"},
        {"0", "G004", 4001, "头孢", PricedItemKind::Drug, ""},
        {"0", "G004", 3001, "血常规", PricedItemKind::Drug, "特需 不允许新开 血常规!"},
        {"0", "G001", 3002, "胸片", PricedItemKind::TreatmentItem, ""},  // category 1 lists nothing
        {"1", "G004", 3002, "胸片", PricedItemKind::TreatmentItem, ""},  // inpatients are not judged
        {"1", "Z001", 0, "", PricedItemKind::TreatmentItem, "所选项目不能单独申请,请重新选择项目"},
    };
    for (const auto& c : cases) {
        const writing::Check check =
            CheckRegistrationCategoryItem(QString::fromLatin1(c.category), QString::fromLatin1(c.registration), c.item,
                                          QString::fromUtf8(c.name), c.kind);
        EXPECT_EQ(check.message, QString::fromUtf8(c.message)) << c.registration << " " << c.item;
        EXPECT_EQ(check.ok(), *c.message == 0) << c.registration << " " << c.item;
    }
}

// Registers the five-argument server function on the embedded backend and answers from the current
// case. Its answer is "code|text": NULL passes, 0 refuses with the text, 1 and 2 ask the text, and
// other codes such as 9 pass.
TEST_F(PricingChecks, TheNoEscortRuleRefusesAsksOrAllowsByItsCode) {
    // The reference schema restricts no item; its server function stays as it is.
    if (db->backendName() != "sqlite") GTEST_SKIP() << "the answer is scripted on the embedded backend only";
    QString answer;
    std::vector<platform::db::Value> arguments;
    db->registerFunction("SF_XT_CHECKWPHZLSFXMXZ",
                         {5, [&](platform::db::Database&, const std::vector<platform::db::Value>& args) {
                              // Keeps the arguments of the last call, which are checked after the
                              // loop.
                              arguments = args;
                              // A null QString becomes SQL NULL, so the first case answers NULL
                              // rather than an empty string.
                              return answer.isNull() ? platform::db::Value() : platform::db::Value(answer);
                          }});
    const struct {
        const char* answer;  // nullptr: NULL
        const QString* click;
        bool ok;
        const char* message;  // refusal, or the question asked
    } cases[] = {
        {nullptr, nullptr, true, ""},
        {"0|该项目不允许无陪护病人开立", nullptr, false, "该项目不允许无陪护病人开立"},
        {"1|无陪护病人，是否继续", &kYes, true, "无陪护病人，是否继续"},
        {"2|无陪护病人，是否继续", &kNo, false, "无陪护病人，是否继续"},
        {"9|另有规定", nullptr, true, ""},
    };
    for (const auto& c : cases) {
        answer = c.answer ? QString::fromUtf8(c.answer) : QString();
        dialogs.clear();
        if (c.click) dialogs.clickButton(*c.click);
        const writing::Check check = CheckNoEscortRestriction(QStringLiteral("1"), 3001, 8001, 5001);
        EXPECT_EQ(check.ok(), c.ok) << c.message;
        // When a question is scripted, its text is compared with the question shown, and
        // check.message is not checked.
        if (c.click) EXPECT_EQ(dialogs.shownTexts(), QStringList{QString::fromUtf8(c.message)});
        else EXPECT_EQ(check.message, QString::fromUtf8(c.message));
    }
    // The call passes item 3001, stay 8001, patient 5001 and the inpatient flag "1".
    ASSERT_EQ(arguments.size(), 5u);
    EXPECT_EQ(arguments[0].asInt(), 3001);
    EXPECT_EQ(arguments[1].asInt(), 0);
    EXPECT_EQ(arguments[2].asInt(), 8001);
    EXPECT_EQ(arguments[3].asInt(), 5001);
    EXPECT_EQ(arguments[4].asString(), "1");
}

}  // namespace
