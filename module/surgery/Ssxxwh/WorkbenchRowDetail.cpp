/*
 * Reads what a row change needs beyond the list row: up to four secondary surgeries of SS_YWMX00
 * with SFZSS0=1 in ID0000 order, the anaesthesia arrangement, and, when asked, the patient's
 * allergy summary.
 */
#include "module/surgery/Ssxxwh/WorkbenchRowDetail.h"

#include "module/common/PatientRecord/TgtBaseBM_BRXXB0.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/db/Query.h"

WorkbenchRowDetail ReadWorkbenchRowDetail(qint64 surgeryNumber, qint64 patientId, bool withAllergies) {
    WorkbenchRowDetail detail;
    platform::db::Query secondaries(DLLDM().DBHis());
    secondaries.setSql("select SSBH00,SSXMJC from SS_YWMX00 where SSDH00=:SSDH00 and SFZSS0=1 order by ID0000");
    secondaries.setParam("SSDH00", platform::db::Value(surgeryNumber));
    secondaries.open();
    // The loop ends at whichever runs out first, the four slots or the rows. Slots without a row
    // keep their default value, and rows past the fourth are ignored.
    for (std::size_t i = 0; i < detail.secondaries.size() && !secondaries.eof(); ++i, secondaries.next())
        detail.secondaries[i] = {secondaries.asInt("SSBH00"), secondaries.asString("SSXMJC")};
    detail.anaesthesia = LoadAnaesthesia(surgeryNumber);
    // AllergySummary takes the patient id as a double.
    if (withAllergies) detail.allergies = TgtBaseBM_BRXXB0::AllergySummary(double(patientId), QString());
    return detail;
}
