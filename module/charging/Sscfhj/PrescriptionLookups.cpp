/*
 * Single-value lookups for the prescription form, each a writing::Scalar with one bound key.
 */
#include "module/charging/Sscfhj/PrescriptionLookups.h"

#include "module/framework/Writing/Statements.h"
#include "platform/db/Value.h"

using platform::db::Value;

QString SurgeryDiagnosis(qint64 surgeryNumber) {
    // A surgery number of 0 means no surgery, so nothing is queried.
    if (surgeryNumber == 0) return {};
    return writing::Scalar("select NVL(SQZDMC,SQZD00) from SS_YW0000 where SSDH00=:SSDH00",
                           {{"SSDH00", Value(surgeryNumber)}})
        .asQString();
}

QString PrescriptionDiagnosis(bool outpatient, const QString& number) {
    // Only an outpatient prescription with a number is looked up; otherwise empty, without a
    // query.
    if (!outpatient || number.isEmpty()) return {};
    return writing::Scalar("select ZDMC00 from YF_MZCF00 where CFLSH0=:CFLSH0", {{"CFLSH0", Value(number)}})
        .asQString();
}

QString DoctorEntry(qint64 employee) {
    // Name and login code joined by '/', e.g. name and code "A" and "12" give "A/12".
    const Value name = writing::Scalar("select ZWXM00 || '/' || XKH000 from BM_YGBM00 where YGBH00=:YGBH00",
                                       {{"YGBH00", Value(employee)}});
    return name.asQString();
}

// The sum is negated, so reversing lines summing to -3 give 3. Outpatient: lines of the same drug
// on prescriptions whose BCCFH0 names this line's prescription. Inpatient: lines marked CXBZ00 '-'
// that share this line's YZMXID.
double ReturnedCount(bool outpatient, qint64 line) {
    if (outpatient)
        return -writing::Scalar("select sum(l.YPZSL0) from YF_MZCFMX l join YF_MZCF00 h on h.CFLSH0=l.CFLSH0"
                                " join YF_MZCFMX o on o.CFID00=:CFID00 and o.CFLSH0=h.BCCFH0 and o.YPNM00=l.YPNM00",
                                {{"CFID00", Value(line)}})
                    .asDouble();
    return -writing::Scalar("select sum(r.YPZSL0) from YF_YZYPSQ r join YF_YZYPSQ o on o.YPQLPC=:YPQLPC"
                            " and r.YZMXID=o.YZMXID where r.CXBZ00='-'",
                            {{"YPQLPC", Value(line)}})
                .asDouble();
}
