/*
 * Creates a custom surgery record for a patient who has none, so that pricing has a surgery to
 * attach to. AddCustomSurgery can ask the user first, then runs inside writing::InTransaction.
 * There it checks the patient with patientRefusal before calling WriteCustomSurgery.
 * WriteCustomSurgery draws an SSDH00 from a sequence, fills the surgeon from responsibleDoctor
 * under doctor rule "1", and inserts the SS_YW0000 header and its SS_YWMX00 item. The outcome
 * pairs the write's result with the new surgery number, which is 0 whenever the outcome is not ok.
 */
#include "module/charging/PricingCommon/CustomSurgery.h"

#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/Writing/Statements.h"

using platform::db::Value;
using writing::Outcome;

namespace {

// Only category "1" counts as inpatient; any other text is handled as outpatient.
bool inpatient(const CustomSurgeryRequest& request) { return request.category == QLatin1String("1"); }

QString question(const CustomSurgeryRequest& request) {
    return QStringLiteral("[") + request.patientName + QStringLiteral("]当前")
           + (inpatient(request) ? QStringLiteral("住院") : QStringLiteral("门诊"))
           + QStringLiteral("没有手术信息，确认临时添加自定义手术吗？");
}

// An inpatient waiting for admission or in hospital, or a registration that
// is not refunded.
QString patientRefusal(const CustomSurgeryRequest& request) {
    if (inpatient(request)) {
        // An inpatient passes when a ZY_BRXXB0 row has BRZT00 '1' or a BRZT00 starting with '2'. A
        // missing row or any other state yields the refusal text.
        const bool inHospital = !writing::Scalar("select 1 from zy_brxxb0 where ZYID00=:ZYID00"
                                                 " and (BRZT00='1' or BRZT00 like '2%')",
                                                 {{"ZYID00", Value(request.stayId)}})
                                     .isNull();
        return inHospital ? QString() : QStringLiteral("该住院病人已出科或已出院！");
    }
    // An outpatient passes when the registration row exists with THBZ00 other than '0'.
    const bool registered = !writing::Scalar("select 1 from sf_brxxb0 where GHID00=:GHID00 and THBZ00<>'0'",
                                             {{"GHID00", Value(request.stayId)}})
                                 .isNull();
    return registered ? QString() : QStringLiteral("该门诊病人不存在或挂号号已失效！");
}

// The doctor responsible for the stay (SXYS00), or the registration's doctor
// (JZYS00), as the surgeon columns hold staff: the code and the name.
std::pair<Value, Value> responsibleDoctor(const CustomSurgeryRequest& request) {
    const Value doctor =
        inpatient(request)
            ? writing::Scalar("select SXYS00 from ZY_BRXXB0 where ZYID00=:ID", {{"ID", Value(request.stayId)}})
            : writing::Scalar("select JZYS00 from SF_BRXXB0 where GHID00=:ID", {{"ID", Value(request.stayId)}});
    // With no doctor found, both values stay null, and the surgeon columns are written as nulls.
    if (doctor.isNull()) return {};
    const Value name = writing::Scalar("select ZWXM00 from BM_YGBM00 where YGBH00=:YGBH00", {{"YGBH00", doctor}});
    // The doctor code is written as its number's text. The name can be null when BM_BRXXB0's staff
    // table BM_YGBM00 has no such employee.
    return {Value(QString::number(doctor.asInt())), name};
}

}  // namespace

qint64 WriteCustomSurgery(const CustomSurgeryRequest& request, const PricingSettings& settings,
                          const SessionValues& who) {
    // The number is taken before either insert, so the header and the item row share it and the
    // caller gets it back.
    const qint64 surgery = NextSequenceValue(QStringLiteral("SQ_SS_YW0000_SSDH00"));
    const auto [surgeon, surgeonName] =
        settings.doctorRule == QLatin1String("1") ? responsibleDoctor(request) : std::pair<Value, Value>();
    // The patient's name, sex and birth date come from BM_BRXXB0 by subselect. The operator fills
    // the applicant, requester and operator columns, and the login department fills both the
    // surgery and applying departments. All dates and times come from the server's sysdate.
    writing::Exec(
        "insert into SS_YW0000(SSDH00,MZZYBZ,ZYHGHH,ZYGHID,BRID00,XM0000,XB0000,CSRQ00,SSKS00,SQKS00,SQYS00,SQR000,"
        "CZY000,SRKSLB,SSQSRQ,SSQSSJ,SQRQ00,SQSJ00,CZRQ00,SSZT00,SSYS00,SSYSXM)"
        " values(:SSDH00,:MZZYBZ,:ZYHGHH,:ZYGHID,:BRID00,(select BRXM00 from BM_BRXXB0 where BRID00=:BRID00),"
        "(select BRXB00 from BM_BRXXB0 where BRID00=:BRID00),(select BRCSRQ from BM_BRXXB0 where BRID00=:BRID00),"
        ":KSBH00,:KSBH00,:CZY000,:CZY000,:CZY000,SF_SS_YW0000_SRKSLB('E'),to_char(sysdate,'yyyymmdd'),"
        "to_char(sysdate,'hh24:mi:ss'),to_char(sysdate,'yyyymmdd'),to_char(sysdate,'hh24:mi:ss'),"
        "to_char(sysdate,'yyyymmddhh24:mi:ss'),'6',:SSYS00,:SSYSXM)",
        {{"SSDH00", Value(surgery)},
         {"MZZYBZ", Value(request.category)},
         {"ZYHGHH", Value(request.number)},
         {"ZYGHID", Value(request.stayId)},
         {"BRID00", Value(request.patientId)},
         {"KSBH00", Value(who.departmentId)},
         {"CZY000", Value(who.operatorId)},
         {"SSYS00", surgeon},
         {"SSYSXM", surgeonName}});
    // The single item row carries SFZSS0 0 and SSBH00 0, with the name "自定义".
    writing::Exec("insert into SS_YWMX00(ID0000,SSDH00,SFZSS0,SSBH00,SSXMJC)"
                  " values(SQ_SS_SSYWMX_ID0000.NextVal,:SSDH00,0,0,'自定义')",
                  {{"SSDH00", Value(surgery)}});
    return surgery;
}

CustomSurgeryOutcome AddCustomSurgery(const CustomSurgeryRequest& request, const PricingSettings& settings,
                                      const SessionValues& who) {
    // A No returns before any database work is done.
    if (request.ask && !AskYesNo(question(request))) return {Outcome::Declined()};
    CustomSurgeryOutcome result;
    result.outcome = writing::InTransaction(
        [&] {
            const QString refusal = patientRefusal(request);
            // The refusal is checked before WriteCustomSurgery, so a patient who fails it gets an
            // Info message and no rows are inserted.
            if (!refusal.isEmpty()) return Outcome::Failure(refusal, {}, writing::Check::Info);
            result.surgeryNumber = WriteCustomSurgery(request, settings, who);
            return Outcome::Success();
        },
        [](const QString& serverMessage) { return Outcome::Failure(QStringLiteral("操作失败"), serverMessage); });
    // A failure after the insert has run, for example at commit, would leave a number set, so it
    // is cleared.
    if (!result.outcome.ok) result.surgeryNumber = 0;
    return result;
}
