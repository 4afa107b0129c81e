#pragma once

// The message the fee web service takes about a charge document.

#include "platform/db/Database.h"
#include "platform/db/Value.h"

#include <QString>

#include <cstdint>

namespace schema::routines {

// What SF_SS_GETHISFYJKXML is asked about.
struct ChargeMessageRequest {
    std::int64_t patient = 0;
    QString kind;       // '0' outpatient, '1' inpatient
    QString operation;  // '1' charge, '2' refund
    QString visit;
    QString operatorId;
    QString department;
    std::int64_t chargeDocument = 0;
};

// For a charge the document itself, for a refund the latest refund document
// that gives it back, each with the fee lines of its order:
//   <HISFY><CZLX00/><BRID00/><MZZYBZ/><ZYGHID/><CZY000/><CZYKS0/>
//     <DJ><DJH000/><JFLB00/><YDJH00/><YJDJH0/><JE0000/><ZFJE00/><JFRQ00/><JFSJ00/>
//       <MX><ID0000/><SFXMID/><JJJE00/><SFCS00/><SFXS00/><ZJE000/><ZFJE00/></MX>...
//     </DJ></HISFY>
// A blank text when the patient has no such document: nothing to send.
platform::db::Value chargeDocumentXml(platform::db::Database& db, const ChargeMessageRequest& request);

}  // namespace schema::routines
