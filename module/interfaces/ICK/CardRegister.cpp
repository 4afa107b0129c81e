/*
 * Runs queries and one stored procedure on the card tables. Reads go through OpenNewQuery; the
 * old-card registration runs on DLLDM's database. The Find functions share one column list and
 * firstRow. They differ only in the where clause and bound parameters, and each answers the first
 * matching row or nullopt. RegisterOldCard ends its own transaction: it commits on success and
 * rolls back otherwise.
 */
#include "module/interfaces/ICK/CardRegister.h"

#include "module/framework/QueryFunctions.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

using platform::db::Value;

namespace card_register {

namespace {

// The trailing space lets a where clause be appended directly.
const QString kRegisterColumns = QStringLiteral("select ICKH00,ICKNBH,YGBH00,BRID00,KMH000,ZT0000 from IC_YHXX00 ");

// Only the first row is used. A null employee or patient column becomes 0, so 0 stands for "no
// owner" in RegisterRow.
std::optional<RegisterRow> firstRow(const QString& where, const platform::db::Params& params) {
    const auto query = OpenNewQuery(kRegisterColumns + where, params);
    if (query->eof()) return std::nullopt;
    RegisterRow row;
    row.cardNumber = query->asString("ICKH00");
    row.internalNumber = query->asString("ICKNBH");
    row.employeeId = query->isNull("YGBH00") ? 0 : query->asInt("YGBH00");
    row.patientId = query->isNull("BRID00") ? 0 : query->asInt("BRID00");
    row.magneticNumber = query->asString("KMH000");
    row.state = query->asString("ZT0000").trimmed();
    return row;
}

}  // namespace

QStringList IcKinds(const QString& category) {
    // Leaves out the pseudo-kinds ALL, YY-ALL and YB-ALL and the magnetic kinds CK and JMCK, which
    // MagneticKinds answers instead.
    QString sql = QStringLiteral(
        "Select KLDH00,KLLB00,KHQZBH from IC_KLDM00 where SYBZ00 <> '0'"
        " and KLDH00 not in ('ALL','YY-ALL','YB-ALL','CK','JMCK')");
    platform::db::Params params;
    // An empty category adds no filter and answers all IC kinds in use. A given one is bound as a
    // parameter.
    if (!category.isEmpty()) {
        sql += QStringLiteral(" and KLLB00=:KLLB00");
        params.emplace_back("KLLB00", Value(category));
    }
    const auto query = OpenNewQuery(sql + QStringLiteral(" order by SYBZ00"), params);
    QStringList kinds;
    for (; !query->eof(); query->next()) kinds << query->asString("KLDH00").trimmed();
    return kinds;
}

QList<CardKind> MagneticKinds() {
    const auto query = OpenNewQuery(QStringLiteral(
        "Select KLDH00,KHQZBH from IC_KLDM00 where SYBZ00 <> '0' and KLDH00 in ('CK','JMCK') order by KLDH00"));
    QList<CardKind> kinds;
    for (; !query->eof(); query->next())
        kinds << CardKind{query->asString("KLDH00").trimmed(), query->asString("KHQZBH").trimmed()};
    return kinds;
}

bool KindExists(const QString& kind) {
    // Exists as soon as the query yields any row.
    return !OpenNewQuery(QStringLiteral("select 1 from IC_KLDM00 where KLDH00=:KLDH00"), {{"KLDH00", Value(kind)}})
                ->eof();
}

bool HospitalKnown(const QString& hospitalCode) {
    return !OpenNewQuery(QStringLiteral("select 1 from IC_YYID00 where YYID00=:YYID00"),
                         {{"YYID00", Value(hospitalCode)}})
                ->eof();
}

std::optional<RegisterRow> FindByNumber(const QString& cardNumber, const QString& internalNumber) {
    // nvl turns a null on either side into '-', so a null internal number matches a register row
    // whose ICKNBH is null, which a plain "=" would not match.
    return firstRow(QStringLiteral("where ICKH00=:ICKH00 and nvl(ICKNBH,'-')=nvl(:ICKNBH,'-')"),
                    {{"ICKH00", Value(cardNumber)}, {"ICKNBH", Value(internalNumber)}});
}

std::optional<RegisterRow> FindByNumber(const QString& cardNumber) {
    return firstRow(QStringLiteral("where ICKH00=:ICKH00"), {{"ICKH00", Value(cardNumber)}});
}

std::optional<RegisterRow> FindByMagneticNumber(const QString& magneticNumber) {
    return firstRow(QStringLiteral("where KMH000=:KMH000"), {{"KMH000", Value(magneticNumber)}});
}

std::optional<RegisterRow> FindValidByInsuranceId(const QString& insuranceId) {
    // Only state '1' rows qualify. If the insurance number maps to several patients or cards,
    // whichever row comes first is answered.
    return firstRow(QStringLiteral("where ZT0000='1' and BRID00 in (select BRID00 from BM_BRXXB0 where YBID00=:YBID00)"),
                    {{"YBID00", Value(insuranceId)}});
}

bool RegisterOldCard(const QString& cardNumber, const QString& internalNumber, const QString& chipType) {
    try {
        platform::db::StoredProc proc(DLLDM().DBHis(), "SP_IC_ICKRK0");
        proc.setParam("PICKH00", Value(cardNumber));
        proc.setParam("PICKNBH", Value(internalNumber));
        // The card goes in with state '0', the blank state in StateMessage, and no kind code. The
        // operator comes from the session.
        proc.setParam("PZT0000", Value(QStringLiteral("0")));
        proc.setParam("PKLDH00", Value());
        proc.setParam("PXPLX00", Value(chipType));
        proc.setParam("PCZY000", Value(static_cast<std::int64_t>(Session().OperatorId)));
        proc.exec();
        // PZXCGBZ is the procedure's success flag. Any value but 1 counts as refused, and whatever
        // the procedure wrote is rolled back.
        if (proc.param("PZXCGBZ").asInt() != 1) {
            ExecStatement(QStringLiteral("Rollback"));
            return false;
        }
    } catch (const platform::db::DatabaseError&) {
        // The caller reports the failed registration; nothing stays written.
        ExecStatement(QStringLiteral("Rollback"));
        return false;
    }
    // Committed only after the procedure reported success.
    ExecStatement(QStringLiteral("Commit"));
    return true;
}

std::optional<QString> PatientRecordNumber(qint64 patientId) {
    const auto query = OpenNewQuery(QStringLiteral("select BRBLH0 from BM_BRXXB0 where BRID00=:BRID00"),
                                    {{"BRID00", Value(static_cast<std::int64_t>(patientId))}});
    // A patient id of 0 finds no row unless such a patient exists, and then answers nullopt.
    if (query->eof()) return std::nullopt;
    return query->asString("BRBLH0");
}

QString StateMessage(const QString& state) {
    if (state == QLatin1String("0")) return QStringLiteral("此卡为空白卡");
    if (state == QLatin1String("1")) return QStringLiteral("此卡为有效卡");
    if (state == QLatin1String("2")) return QStringLiteral("此卡为暂停使用卡");
    if (state == QLatin1String("3")) return QStringLiteral("此卡为作废卡");
    // Any other state, including an empty or untrimmed one, gets the generic invalid-card message.
    return QStringLiteral("此卡为无效卡");
}

}  // namespace card_register
