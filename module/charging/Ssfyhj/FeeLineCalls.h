#pragma once

#include "module/charging/Ssfyhj/FeeContext.h"
#include "module/framework/Writing/Outcome.h"
#include "platform/db/Value.h"

#include <QString>
#include <QtGlobal>

// The calls the fee pricing steps share inside their transaction. Each ends
// the step with a writing::Refusal when the database or a link refuses.

// One call of SP_YJ_YWJJCZ: add a line to order (or, order 0, to
// masterOrder) or change line.
struct FeeLineCall {
    enum Operation { Change = 1, Add = 2 };
    Operation operation = Add;
    qint64 order = 0;              // PYJDJH0
    qint64 masterOrder = 0;        // PZYJDJH, when no order is given
    qint64 line = 0;               // PID0000, for Change
    qint64 chargeItem = 0;         // PSFXMID
    platform::db::Value count;     // PSL0000
    platform::db::Value multiple;  // PSFCS00
    qint64 stockDetail = 0;        // PBHMXID
    qint64 material = 0;           // PYPNM00
    QString batchBarcode;          // PPCTXM0
    qint64 packageMaterial = 0;    // PBZYPNM; 0 cleared
    qint64 surgeryNumber = 0;      // PSSDH00
    QString expiry;                // YPSXRQ
};
// A refused call: "定价时发生出错!" with the procedure's text.
void MaintainFeeLineOrRefuse(const FeeLineCall& call, const FeeSession& session);

// A new uncharged order of the surgery for item through SP_YJ_YJSQWH,
// numbered from SQ_YJ_YW0000_YJDJH0 and linked in SS_SSYJD0; answers its
// number. The order's lines are added separately.
qint64 CreateSurgeryOrder(const PricingSurgery& surgery, const OrderValues& entry, qint64 item, const QString& bodySite,
                          const QString& purpose, const FeeSession& session);

// The insurance cost-control link on order (scene 3: fee pricing, 0: a
// saved prescription); a refusal ends the step quietly: the link has told
// the user why.
void RequireCostControl(qint64 order, const PricingSurgery& surgery, const FeeSession& session, int scene = 3);

