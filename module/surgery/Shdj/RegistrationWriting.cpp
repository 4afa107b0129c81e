// Registering a surgery after the operation: the record (new, or moved to
// "4"), its theatre, its anaesthesia and its items, in one transaction; and
// deleting one, with the registration's own guards.

#include "module/surgery/Shdj/RegistrationWriting.h"

#include "module/framework/UnitDLLDM.h"
#include "module/framework/Writing/Statements.h"
#include "module/surgery/SurgeryRecord/SurgeryRecord.h"
#include "module/surgery/SurgeryRecord/SurgeryValues.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

using platform::db::Params;
using platform::db::Value;
using writing::Check;
using writing::Outcome;

namespace {

// An empty optional becomes a null Value, so the column is written as NULL.
Value numberOrNull(const std::optional<qint64>& value) { return value ? Value(*value) : Value(); }
Value numberOrNull(const std::optional<int>& value) { return value ? Value(qint64(*value)) : Value(); }
// The outer optional is dereferenced because checkFluids has refused unreadable volumes. A blank
// volume yields the inner nullopt and is written as NULL.
Value millilitres(const QString& typed) { return numberOrNull(*FluidMillilitres(typed)); }

void addList(Params& params, const char* codeColumn, const char* nameColumn, const CodeNameList& list) {
    params.emplace_back(codeColumn, Value(list.codes()));
    params.emplace_back(nameColumn, Value(list.names()));
}

// The columns a registration writes, new or not.
Params registrationValues(const SurgeryRegistration& r, const SessionValues& who) {
    const QDateTime start = *ParseScheduledDateTime(r.start);
    const QDateTime end = *ParseScheduledDateTime(r.end);
    Params params = {{"SSDH00", Value(r.surgeryNumber)},
                     {"LISTED", Value(r.listedState)},
                     {"SQZD00", Value(r.preDiagnosisCode)},
                     {"SQZDMC", Value(r.preDiagnosis)},
                     {"SQBQSM", Value(r.preCondition)},
                     {"SHZD00", Value(r.postDiagnosis)},
                     {"SHBQSM", Value(r.postCondition)},
                     {"BZ0000", Value(r.remark)},
                     {"CZY000", Value(who.operatorId)},
                     {"SSQSRQ", Value(start.toString(QStringLiteral("yyyyMMdd")))},
                     {"SSQSSJ", Value(start.toString(QStringLiteral("HH:mm:00")))},
                     {"SSJSRQ", Value(end.toString(QStringLiteral("yyyyMMdd")))},
                     {"SSJSSJ", Value(end.toString(QStringLiteral("HH:mm:00")))},
                     {"SSTC00", numberOrNull(*TableOrderValue(r.tableOrder))},
                     {"SSDJMC", Value(r.grade)},
                     {"SSKS00", numberOrNull(r.surgeryDepartment)},
                     {"GLDJMC", Value(r.isolation)},
                     {"SSLXMC", Value(r.type)},
                     {"SXL000", millilitres(r.transfusion)},
                     {"CXL000", millilitres(r.bloodLoss)},
                     {"ZRL000", millilitres(r.totalInput)},
                     {"ZCL000", millilitres(r.totalOutput)},
                     {"MZMYMC", Value(r.satisfaction)},
                     {"SSSLMC", Value(r.smoothness)},
                     {"HSHBBZ", Value(r.nurseShiftChange ? "Y" : "N")}};
    // Only these five lists are written here; anaesthetists and anaesthesia methods go in
    // writeTheatreAndAnaesthesia.
    addList(params, "SSYS00", "SSYSXM", r.surgeons);
    addList(params, "SSZS00", "SSZSXM", r.assistants);
    addList(params, "SXYS00", "SXYSXM", r.transfusionDoctors);
    addList(params, "TSHS00", "TSHSXM", r.scrubNurses);
    addList(params, "GYHS00", "GYHSXM", r.circulatingNurses);
    return params;
}

// A surgery never applied for, created registered: the patient as found by
// number, applied for and registered by the operator now.
qint64 insertNewRecord(const SurgeryRegistration& r, const SessionValues& who) {
    // The new number is taken before the insert. The row is created directly in state '4', with
    // SQR000 and CZY000 both set to the operator. The birth date is copied from BM_BRXXB0, and the
    // application date, time and stamp come from the database's sysdate.
    const qint64 number = NextSurgeryNumber();
    Params params = registrationValues(r, who);
    params.emplace_back("NEWDH0", Value(number));
    params.emplace_back("MZZYBZ", Value(r.category));
    params.emplace_back("ZYHGHH", Value(r.number.trimmed()));
    params.emplace_back("SQKS00", numberOrNull(r.applyingDepartment));
    params.emplace_back("XTBH00", Value(who.systemCode));
    params.emplace_back("ZYGHID", numberOrNull(r.stayId));
    params.emplace_back("XM0000", Value(r.name));
    params.emplace_back("XB0000", Value(r.sex));
    params.emplace_back("BRID00", Value(r.patientId));
    writing::Exec(
        "insert into SS_YW0000(SSDH00,MZZYBZ,ZYHGHH,SSZT00,SQZD00,SQZDMC,SQBQSM,SHZD00,SHBQSM,BZ0000,SQKS00,SQR000,"
        "CZY000,SRKSLB,SSQSRQ,SSQSSJ,SSJSRQ,SSJSSJ,SSTC00,SSDJMC,SSKS00,GLDJMC,SSLXMC,SSYS00,SSYSXM,SSZS00,SSZSXM,"
        "SXYS00,SXYSXM,TSHS00,TSHSXM,GYHS00,GYHSXM,SXL000,CXL000,ZRL000,ZCL000,MZMYMC,SSSLMC,HSHBBZ,ZYGHID,XM0000,"
        "XB0000,CSRQ00,SQRQ00,SQSJ00,CZRQ00,BRID00)"
        " values(:NEWDH0,:MZZYBZ,:ZYHGHH,'4',:SQZD00,:SQZDMC,:SQBQSM,:SHZD00,:SHBQSM,:BZ0000,:SQKS00,:CZY000,"
        ":CZY000,SF_SS_YW0000_SRKSLB(:XTBH00),:SSQSRQ,:SSQSSJ,:SSJSRQ,:SSJSSJ,:SSTC00,:SSDJMC,:SSKS00,:GLDJMC,"
        ":SSLXMC,:SSYS00,:SSYSXM,:SSZS00,:SSZSXM,:SXYS00,:SXYSXM,:TSHS00,:TSHSXM,:GYHS00,:GYHSXM,:SXL000,:CXL000,"
        ":ZRL000,:ZCL000,:MZMYMC,:SSSLMC,:HSHBBZ,:ZYGHID,:XM0000,:XB0000,"
        "(select BRCSRQ from BM_BRXXB0 where BRID00=:BRID00),"
        "to_char(sysdate,'YYYYMMDD'),to_char(sysdate,'HH24:MI:SS'),to_char(sysdate,'YYYYMMDDHH24:MI:SS'),:BRID00)",
        params);
    return number;
}

// An applied, scheduled or registered surgery, still in the state the list
// showed; the diagnosis code follows a newly chosen diagnosis.
void registerRecord(const SurgeryRegistration& r, const SessionValues& who) {
    // The where clause needs the row to still be in the state the list showed (LISTED) and to be
    // in 0, 2 or 4. NVL keeps the stored diagnosis code when no new one is given.
    const int changed = writing::Exec(
        "update SS_YW0000 set SSZT00='4',SQZD00=NVL(:SQZD00,SQZD00),SQZDMC=:SQZDMC,SQBQSM=:SQBQSM,SHZD00=:SHZD00,"
        "SHBQSM=:SHBQSM,BZ0000=:BZ0000,CZY000=:CZY000,SSQSRQ=:SSQSRQ,SSQSSJ=:SSQSSJ,SSJSRQ=:SSJSRQ,SSJSSJ=:SSJSSJ,"
        "SSTC00=:SSTC00,SSDJMC=:SSDJMC,SSKS00=:SSKS00,GLDJMC=:GLDJMC,SSLXMC=:SSLXMC,SSYS00=:SSYS00,SSYSXM=:SSYSXM,"
        "SSZS00=:SSZS00,SSZSXM=:SSZSXM,SXYS00=:SXYS00,SXYSXM=:SXYSXM,TSHS00=:TSHS00,TSHSXM=:TSHSXM,GYHS00=:GYHS00,"
        "GYHSXM=:GYHSXM,SXL000=:SXL000,CXL000=:CXL000,ZRL000=:ZRL000,ZCL000=:ZCL000,MZMYMC=:MZMYMC,SSSLMC=:SSSLMC,"
        "HSHBBZ=:HSHBBZ where SSDH00=:SSDH00 and SSZT00=:LISTED and SSZT00 in ('0','2','4')",
        registrationValues(r, who));
    // No row changed means the surgery has moved on since it was listed, so a Refusal is thrown
    // out of the transaction.
    if (changed == 0)
        throw writing::Refusal{Outcome::Failure(MovedOnMessage(r.surgeryNumber, "不能登记"), {}, Check::Warning)};
}

// Runs for new and existing records alike, addressed by the number resolved in RegisterSurgery.
void writeTheatreAndAnaesthesia(const SurgeryRegistration& r, qint64 surgery) {
    writing::Exec("update ss_yw0000 set SSJH00=:SSJH00, SSTBH0=:SSTBH0 where SSDH00=:SSDH00",
                  {{"SSJH00", Value(r.theatre)}, {"SSTBH0", Value(r.tableNumber)}, {"SSDH00", Value(surgery)}});
    Params params = {{"SSDH00", Value(surgery)}, {"MZKS00", numberOrNull(r.anaesthesiaDepartment)}};
    addList(params, "MZBH00", "MZMC00", r.anaesthesiaMethods);
    addList(params, "MZYS00", "MZYSXM", r.anaesthetists);
    writing::Exec("update ss_yw0000 set MZBH00=:MZBH00, MZMC00=:MZMC00, MZKS00=:MZKS00, MZYS00=:MZYS00,"
                  " MZYSXM=:MZYSXM where SSDH00=:SSDH00",
                  params);
}

}  // namespace

Outcome RegisterSurgery(SurgeryRegistration& registration, const RegistrationSettings& settings,
                        const SessionValues& who, const QDateTime& serverNow) {
    std::optional<QDateTime> admission;
    try {
        // The admission time is looked up only when the rule applies, and a database error there
        // ends the call before any check runs.
        if (settings.admissionDateRule && registration.category == QLatin1String("1"))
            admission = AdmissionOf(registration.patientId, registration.stayId);
    } catch (const platform::db::DatabaseError& error) {
        return Outcome::DatabaseFailure(QString::fromUtf8(error.what()));
    }
    // The form has shown these already; a caller that skipped them is
    // refused rather than writing unreadable values.
    const Check check = CheckRegistration(registration, settings, serverNow, admission);
    if (!check.ok()) return Outcome::Failure(check.message, check.detail, check.kind);
    qint64 registered = registration.surgeryNumber;
    // registered is captured by reference so that an insert's new number reaches the later steps.
    // Removed items are deleted before the remaining items are written.
    const Outcome outcome = writing::InTransaction([&] {
        if (registered == 0) registered = insertNewRecord(registration, who);
        else registerRecord(registration, who);
        writeTheatreAndAnaesthesia(registration, registered);
        for (const qint64 itemId : registration.removedItems) DeleteItemRow(itemId);
        for (const SurgeryItem& item : registration.items) WriteItemRow(item, registered);
        return Outcome::Success(QStringLiteral("手术登记成功！"));
    });
    // The new number is kept only on success, so after a failed transaction a retry inserts again
    // instead of updating.
    if (outcome.ok) registration.surgeryNumber = registered;
    return outcome;
}

Check CheckRegistrationDeletion(qint64 surgeryNumber, const RegistrationSettings& settings, const SessionValues& who) {
    try {
        platform::db::Query record(DLLDM().DBHis());
        record.setSql("select SSZT00, SQR000, SSFYBZ, MZFYBZ from SS_YW0000 where SSDH00=:SSDH00");
        record.setParam("SSDH00", Value(surgeryNumber));
        record.open();
        if (record.eof()) return {Check::Warning, MovedOnMessage(surgeryNumber, "不能删除")};
        // A registered surgery can be deleted only when deleteRegistered is set and neither fee
        // flag is "2". Without deleteRegistered, only the operator who applied for the surgery may
        // delete it.
        const bool registered = record.asString("SSZT00") == SurgeryState::Registered;
        const bool charged =
            record.asString("SSFYBZ") == QLatin1String("2") || record.asString("MZFYBZ") == QLatin1String("2");
        if (registered && (!settings.deleteRegistered || charged))
            return {Check::Warning, QStringLiteral("该手术已登记，不能删除！")};
        if (!settings.deleteRegistered && record.field("SQR000").asInt() != who.operatorId)
            return {Check::Warning, QStringLiteral("非该手术申请人，不能删除！")};
    } catch (const platform::db::DatabaseError& error) {
        // A database error becomes a DatabaseError Check instead of propagating.
        return {Check::DatabaseError, QString::fromUtf8(error.what())};
    }
    return {};
}
