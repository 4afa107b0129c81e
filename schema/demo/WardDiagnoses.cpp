#include "schema/demo/DemoContext.h"

#include "platform/db/Database.h"

namespace schema::demo {

// Each stay with a surgery is diagnosed on the ward (kind '8') with what its
// first surgery was applied for, as the narcotic prescription sheet reads.
void writeWardDiagnoses(DemoContext& context) {
    context.db.execute("insert into BQ_BRZDXX (ZDID00, ZYID00, ZDLB00, ZDMC00, ICD900, ZDRQ00)"
                       " select s.ZYGHID, s.ZYGHID, '8', s.SQZDMC, s.SQZD00, s.SQRQ00 from SS_YW0000 s"
                       " where s.MZZYBZ = '1' and s.SSDH00 = (select min(t.SSDH00) from SS_YW0000 t"
                       " where t.ZYGHID = s.ZYGHID and t.MZZYBZ = '1')");
}

}  // namespace schema::demo
