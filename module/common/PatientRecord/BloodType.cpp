/*
 * Reads ZDXX00 from at most one VW_BM_XKBRXX row of the patient (rownum=1), giving an empty string
 * when there is no row.
 */
#include "module/common/PatientRecord/BloodType.h"

#include "module/framework/UnitDLLDM.h"
#include "platform/db/Query.h"

QString RecordedBloodType(qint64 patientId) {
    platform::db::Query blood(DLLDM().DBHis());
    blood.setSql("select ZDXX00 from VW_BM_XKBRXX where brid00 = :BRID00 and rownum=1");
    blood.setParam("BRID00", platform::db::Value(patientId));
    blood.open();
    return blood.eof() ? QString() : blood.asString("ZDXX00");
}
