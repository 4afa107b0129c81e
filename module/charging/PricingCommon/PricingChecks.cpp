/*
 * Runs the checks made before pricing forms add orders or lines. Each check returns a
 * writing::Check: refusals are Info checks carrying their message, and questions go through
 * AskOrDecline. CheckBeforeNewOrder and CheckBeforeSubOrder chain the single checks in a fixed
 * order and stop at the first one that is not ok. A lapsed registration is flagged separately in
 * OrderCheck. Registration categories are read from the HIS connection, and category rules from
 * dictionary entries.
 */
#include "module/charging/PricingCommon/PricingChecks.h"

#include "module/charging/PricingCommon/PricingPatient.h"
#include "module/framework/Dictionary.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/UnitDLLDM.h"
#include "module/framework/Writing/Statements.h"
#include "platform/db/Query.h"

using platform::db::Value;
using writing::Check;

namespace {

// The messages are UTF-8 source literals, hence fromUtf8.
Check refusal(const char* message) { return Check(Check::Info, QString::fromUtf8(message)); }

// Text made only of whitespace counts as blank.
bool blank(const QString& text) { return text.trimmed().isEmpty(); }

// The category (LBBH00, LBMC00) of an outpatient registration; nothing for
// an unknown registration.
std::optional<std::pair<qint64, QString>> registrationCategory(const QString& registrationNumber) {
    // Uses the DBHis connection directly and reads only the first matching row; an unknown number
    // gives nothing.
    platform::db::Query query(DLLDM().DBHis());
    query.setSql("select a.LBBH00,a.LBMC00 from bm_ghlbb0 a,SF_BRXXB0 b where a.LBBH00=b.GHLB00 and b.GHH000=:GHH000");
    query.setParam("GHH000", Value(registrationNumber.trimmed()));
    query.open();
    if (query.eof()) return std::nullopt;
    return std::make_pair(query.asInt("LBBH00"), query.asString("LBMC00"));
}

Check checkEntry(const OrderEntry& entry) {
    // The department, the doctor and the coefficient are checked in that order, and only the first
    // one missing is reported.
    if (!entry.departmentChosen) return refusal("申请科室不能为空！");
    if (blank(entry.doctor)) return refusal("开单医生不能为空！");
    if (blank(entry.coefficient)) return refusal("数量不能为空！");
    return {};
}

// registrationLapsed tells the form to reload its list as well as show the refusal.
OrderCheck lapsedRegistration() { return {refusal("挂号已经失效！"), true}; }

}  // namespace

bool RegistrationHasDiagnosis(qint64 registrationId) {
    return !writing::Scalar("select 1 from YS_BRZDXX where GHID00=:GHID00", {{"GHID00", Value(registrationId)}})
                .isNull();
}

OrderCheck CheckBeforeNewOrder(const PricingSurgery& surgery, const OrderEntry& entry, const PricingSettings& settings,
                               const PricingContext& context, const QDate& today) {
    if (!surgery.exists()) return {refusal("请先选定一个手术或麻醉单记录")};
    // State "3" marks a cancelled surgery, which takes no new orders.
    if (surgery.state == QLatin1String("3")) return {refusal("当前手术已被撤销，不能再进行开单！")};
    if (surgery.outpatient() && !IsRegistrationValid(surgery.number)) return lapsedRegistration();
    // The registration id checked here is the surgery's stayId. The check applies only to
    // outpatients, and only when the setting requires a diagnosis.
    if (settings.registrationDiagnosisRequired && surgery.outpatient() && !RegistrationHasDiagnosis(surgery.stayId))
        return {refusal("当前挂号无诊断信息，请补充诊断信息后再进行新增业务操作")};
    // One after the other: a refusal or a No ends the checks before the next question.
    Check check = CheckSurgeryAge(surgery.appliedAt, settings.surgeryAgeDays, today);
    // Each later check runs only if the earlier ones passed, so a No to the age question skips the
    // rest.
    if (check.ok()) check = CheckRegistrationCategory(surgery.category, surgery.number);
    if (check.ok()) check = CheckSurgeryStateForPricing(surgery, settings, context);
    if (check.ok()) check = checkEntry(entry);
    return {check};
}

OrderCheck CheckBeforeSubOrder(const PricingSurgery& surgery, bool orderFocused, const OrderEntry& entry,
                               const PricingSettings& settings, const PricingContext& context) {
    if (surgery.state == QLatin1String("3")) return {refusal("当前手术已被撤销，不能再进行开单！")};
    if (surgery.outpatient() && !IsRegistrationValid(surgery.number)) return lapsedRegistration();
    // Unlike a new order, the state check runs before the surgery's existence is checked, using
    // the fields of whatever surgery is passed.
    Check check = CheckSurgeryStateForPricing(surgery, settings, context);
    if (check.ok() && !surgery.exists()) check = refusal("手术申请单不能为空！");
    // A focused order supplies the department and doctor, so the entry is checked only when no
    // order is focused.
    if (check.ok() && !orderFocused) check = checkEntry(entry);
    return {check};
}

Check CheckSurgeryStateForPricing(const PricingSurgery& surgery, const PricingSettings& settings,
                                  const PricingContext& context) {
    const bool surgerySide = context.surgerySide();
    if (surgery.custom()) {
        const QString& rule = settings.customSurgeryPricing;
        // Rule "0" forbids custom surgeries on both sides, "2" allows only the surgery side and
        // "3" allows only the anaesthesia side. "1" or any other value allows both; for example,
        // rule "2" on the anaesthesia side refuses.
        const bool forbidden = rule == QLatin1String("0") || (rule == QLatin1String("2") && !surgerySide)
                               || (rule == QLatin1String("3") && surgerySide);
        return forbidden ? refusal("自定义手术不允许划价！") : Check();
    }
    // applicationPricing reads "rule|ask". For example, "1|1" asks the question for an applied
    // surgery, "1|0" allows it silently, and "0|1" refuses it.
    const QString first = settings.applicationPricing.section(QLatin1Char('|'), 0, 0).trimmed();
    const bool ask = settings.applicationPricing.section(QLatin1Char('|'), 1, 1).trimmed() == QLatin1String("1");
    // On the surgery side, state "0" is an applied surgery that has not been scheduled; rules "0"
    // and "2" refuse it.
    if (surgerySide && surgery.state == QLatin1String("0")) {
        if (first == QLatin1String("0") || first == QLatin1String("2"))
            return refusal("当前手术为申请状态，请先进行手术安排！");
        return ask ? writing::AskOrDecline(QStringLiteral("该台手术尚未进行手术安排，是否继续")) : Check();
    }
    // On the anaesthesia side, "N" means no anaesthesia has been arranged; rules "0" and "3"
    // refuse it.
    if (!surgerySide && surgery.anaesthesiaArranged == QLatin1String("N")) {
        if (first == QLatin1String("0") || first == QLatin1String("3"))
            return refusal("当前麻醉状态为未安排状态，请先进行麻醉安排！");
        return ask ? writing::AskOrDecline(QStringLiteral("该台麻醉尚未进行麻醉安排，是否继续")) : Check();
    }
    return {};
}

Check CheckSurgeryAge(const QString& appliedAt, int days, const QDate& today) {
    // A limit of zero or less turns the age check off.
    if (days <= 0) return {};
    const QDate applied = QDate::fromString(appliedAt.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!applied.isValid()) return {};
    const qint64 age = applied.daysTo(today);
    // For example, with days 3, an application 3 days old passes, while one 5 days old asks
    // "…是5天前的…".
    if (age <= days) return {};
    return writing::AskOrDecline(QStringLiteral("你所选择的手术单是") + QString::number(age)
                        + QStringLiteral("天前的，请问是否继续操作?"));
}

Check CheckRegistrationCategory(const QString& category, const QString& registrationNumber) {
    // Only outpatients (category "0") are checked; any other category passes.
    if (category != QLatin1String("0")) return {};
    const auto registration = registrationCategory(registrationNumber);
    if (!registration) return {};
    const QString entry =
        GetDictionaryName(QStringLiteral("特定挂号类别项目"), QString::number(registration->first), QString());
    // Only the exact entry "-1" closes the category; an empty or other entry passes.
    if (entry != QLatin1String("-1")) return {};
    return Check(Check::Info,
                 registration->second + QStringLiteral("不允许新开") + QStringLiteral("项目") + QStringLiteral("!"));
}

Check CheckRegistrationCategoryItem(const QString& category, const QString& registrationNumber, qint64 item,
                                    const QString& itemName, PricedItemKind kind) {
    if (category == QLatin1String("0")) {
        if (const auto registration = registrationCategory(registrationNumber)) {
            const QString dictionary =
                kind == PricedItemKind::Drug ? QStringLiteral("特定挂号类别药品") : QStringLiteral("特定挂号类别项目");
            const QString entry = GetDictionaryName(dictionary, QString::number(registration->first), QString());
            // An empty entry leaves the category unrestricted. Otherwise only the named item
            // passes: with entry "15", item 15 is allowed and item 16 is refused.
            if (!entry.isEmpty() && entry != QString::number(item))
                return Check(Check::Info,
                             registration->second + QStringLiteral(" 不允许新开 ") + itemName + QStringLiteral("!"));
        }
    }
    // This applies to every category, inpatients included.
    if (kind == PricedItemKind::TreatmentItem && item == 0) return refusal("所选项目不能单独申请,请重新选择项目");
    return {};
}

Check CheckNoEscortRestriction(const QString& category, qint64 item, qint64 stayId, qint64 patientId) {
    const QString answer = writing::Scalar("select SF_XT_CHECKWPHZLSFXMXZ(:ZLXMID,0,:ZYGHID,:BRID00,:MZZYBZ) from dual",
                                           {{"ZLXMID", Value(item)},
                                            {"ZYGHID", Value(stayId)},
                                            {"BRID00", Value(patientId)},
                                            {"MZZYBZ", Value(category)}})
                               .asQString()
                               .trimmed();
    if (answer.isEmpty()) return {};
    // The text splits at the first '|': the code comes before it, and the message is everything
    // after it, including any later '|' characters.
    const QString code = answer.section(QLatin1Char('|'), 0, 0).trimmed();
    const QString message = answer.section(QLatin1Char('|'), 1);
    if (code == QLatin1String("0")) return Check(Check::Info, message);
    // Codes "1" and "2" are handled alike: the message is asked, and a No refuses.
    if (code == QLatin1String("1") || code == QLatin1String("2")) return writing::AskOrDecline(message);
    return {};
}
