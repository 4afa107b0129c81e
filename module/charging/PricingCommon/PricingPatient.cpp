/*
 * Looks up, in the HIS database, the patient records the pricing panel needs: a registration or a
 * stay by its typed number, a stay's patient, period and header, and a card patient's valid
 * registrations. Each function runs its own query through DLLDM().DBHis() or writing::Scalar and
 * keeps no state between calls. A missing record comes back either as a writing::Check set on the
 * returned lookup, for the caller to show, or as an empty optional.
 */
#include "module/charging/PricingCommon/PricingPatient.h"

#include "module/common/RegistrationDepartments.h"
#include "module/framework/UnitDLLDM.h"
#include "module/framework/Writing/Statements.h"
#include "platform/db/Query.h"

using platform::db::Query;
using platform::db::Value;
using writing::Check;

// Only the first row is read. The subquery's rownum=1 takes one insurance card among the patient's
// accounts, and with no order given it may be any of them.
RegistrationLookup FindRegistrationByNumber(const QString& number) {
    Query query(DLLDM().DBHis());
    writing::Open(query,
             "select BRID00,XM0000,GHID00,GHH000,(select YBSBK0 from VW_SF_BRZHXX where BRID00=a.BRID00"
             " and rownum=1) as YBSBK0 from VW_YS_YXGH00 a where GHH000=:GHH000 and GHLB00<>-99999",
             {{"GHH000", Value(number.trimmed())}});
    RegistrationLookup lookup;
    // With no row, the registration keeps its defaults (ids 0), and the check set here is what
    // callers test through ok() before using it.
    if (query.eof()) {
        lookup.check = Check(Check::Info, QStringLiteral("没有找到挂号记录，请确认挂号号是否正确！"));
        return lookup;
    }
    lookup.registration.patientId = query.asInt("BRID00");
    lookup.registration.name = query.asString("XM0000");
    lookup.registration.registrationId = query.asInt("GHID00");
    lookup.registration.number = query.asString("GHH000");
    lookup.registration.insuranceCard = query.asString("YBSBK0");
    return lookup;
}

StayLookup FindStayByNumber(const QString& number, const QString& hospitalId) {
    // rownum=1 keeps a single stay when a number matches several. A null result means no row and
    // leaves stayId at 0.
    const Value stay = writing::Scalar("select ZYID00 from VW_ZY_BRXXB0_PUB a where (a.BRZT00 >= '1' and"
                                       " a.BRZT00 <= '3') and BQYYID = :BQYYID and ZYH000=:ZYH000 and rownum=1",
                                       {{"BQYYID", Value(hospitalId)}, {"ZYH000", Value(number.trimmed())}});
    StayLookup lookup;
    if (stay.isNull()) lookup.check = Check(Check::Info, QStringLiteral("没有找到住院记录，请确认住院号是否正确！"));
    else lookup.stayId = stay.asInt();
    return lookup;
}

std::optional<StayPatient> StayPatientOf(qint64 stayId) {
    Query query(DLLDM().DBHis());
    writing::Open(query, "select XM0000,BRID00,ZYH000 from ZY_BRXXB0 where ZYID00=:ZYID00", {{"ZYID00", Value(stayId)}});
    if (query.eof()) return std::nullopt;
    return StayPatient{stayId, query.asInt("BRID00"), query.asString("XM0000"), query.asString("ZYH000")};
}

// The function's text must be "yyyyMMdd". An empty or unparsable result gives an invalid QDate, so
// the period falls back to today through today.
PricingPeriod StayPeriod(qint64 stayId, const PricingContext& context, const QDate& today) {
    const QString first = writing::Scalar("select SF_SS_GETYYSSRQ('1',:ZYID00,:SSMZBZ,:BMBH00) from dual",
                                          {{"ZYID00", Value(stayId)},
                                           {"SSMZBZ", Value(context.theatreCategory)},
                                           {"BMBH00", Value(context.department)}})
                              .asQString()
                              .trimmed();
    const QDate from = QDate::fromString(first, QStringLiteral("yyyyMMdd"));
    return {from.isValid() ? from : today, today};
}

std::optional<StayHeader> StayHeaderOf(qint64 stayId) {
    Query query(DLLDM().DBHis());
    writing::Open(query, "select * from VW_ZY_BRXXB0 where ZYID00=:ZYID00", {{"ZYID00", Value(stayId)}});
    if (query.eof()) return std::nullopt;
    StayHeader h;
    h.stayId = stayId;
    h.patientId = query.asInt("BRID00");
    h.number = query.asString("ZYH000");
    h.name = query.asString("XM0000");
    h.sex = query.asString("XB0000");
    h.age = query.asString("BRNL00");
    h.bed = query.asString("RYCWH0");
    h.wardName = query.asString("DQBQMC");
    h.departmentName = query.asString("DQKSMC");
    h.feeCategory = query.asString("FBXX00");
    h.stateName = query.asString("BRZTMC");
    return h;
}

CardRegistrations ValidRegistrationsOfPatient(qint64 patientId, const QDate& from, const QDate& to,
                                              const PricingSettings& settings, const PricingContext& context) {
    // THBZ00<>'0' drops refunded registrations. The dates are bound as "yyyyMMdd" text, so the
    // between compares them lexically, which matches calendar order; a from later than to lists
    // nothing.
    QString sql = QStringLiteral("select GHID00,GHH000,XM0000,GHKS00,GHRQ00,GHSJ00 from VW_SF_BRGHXX"
                                 " where BRID00=:BRID00 and THBZ00<>'0' and GHRQ00 between :DATEFROM and :DATETO");
    platform::db::Params params{{"BRID00", Value(patientId)},
                                {"DATEFROM", Value(from.toString(QStringLiteral("yyyyMMdd")))},
                                {"DATETO", Value(to.toString(QStringLiteral("yyyyMMdd")))}};
    if (RegistrationDepartments(settings.registrationDepartments).contains(QString::number(context.department))) {
        sql += QStringLiteral(" and GHKS00=:GHKS00");
        params.emplace_back("GHKS00", Value(context.department));
    }
    if (!settings.healthCheckRegistrationsListed) sql += QStringLiteral(" and GHH000 not like 'TJ%'");
    // Latest date and time first; GHID00 orders registrations made at the same moment.
    sql += QStringLiteral(" order by GHRQ00 desc,GHSJ00 desc,GHID00 desc");
    Query query(DLLDM().DBHis());
    // The statement is assembled as a QString because its filters depend on settings, then passed
    // as UTF-8 bytes.
    writing::Open(query, sql.toUtf8().constData(), params);
    CardRegistrations found;
    for (; !query.eof(); query.next())
        found.registrations.append(ValidRegistration{query.asInt("GHID00"), query.asString("GHH000"),
                                                     query.asString("XM0000"), query.asInt("GHKS00"),
                                                     query.asString("GHRQ00"), query.asString("GHSJ00")});
    // An empty result carries an Info check, so the caller shows it instead of offering an empty
    // choice.
    if (found.registrations.isEmpty())
        found.check = Check(Check::Info, QStringLiteral("该病人当前时间段内没有有效挂号，请先挂号"));
    return found;
}

Check NoRegistrationChosen() { return Check(Check::Info, QStringLiteral("没有选择有效挂号！")); }

// Only existence counts: any matching row that is not refunded makes the number valid.
bool IsRegistrationValid(const QString& registrationNumber) {
    return !writing::Scalar("select 1 from SF_BRXXB0 where GHH000=:GHH000 and THBZ00<>'0'",
                            {{"GHH000", Value(registrationNumber.trimmed())}})
                .isNull();
}
