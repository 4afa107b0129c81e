#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QtGlobal>

// The statements of the order grid and the fee-line grid of fee pricing.
// Each answers the SQL text and adds its values to params.

struct FeeOrderListRequest {
    qint64 surgeryNumber = 0;     // SSDH00
    QString theatreSide;          // SSMZBZ of the login department
    qint64 departmentId = 0;      // the login department: orders it executes, or of category 4
    bool withoutRefunds = false;  // "不含退费"
};

// The surgery's orders of VW_YJ_YW0000 ordered by YJDJH0: charged orders,
// the orders reversing them and uncharged orders not reversed. Without
// refunds: charged orders with something left unreturned, reversing orders
// only while uncharged.
QString FeeOrderListSql(const FeeOrderListRequest& request, platform::db::Params& params);

// The lines of one order from VW_SS_YWJJ00 with their high-value consumable
// (NBID00) and material charge rows, numbered XH0000 by rownum.
QString FeeLineListSql(qint64 order, platform::db::Params& params);

// The state text of an order whose refund is requested.
inline const QString kRefundRequestedText = QStringLiteral("申请退费");

// The caption of the refund button for the focused order's state text
// ZT0000: "退费撤销" while its refund is requested, else "退费申请".
QString RefundButtonCaption(const QString& stateText);

// An order of the order grid, as the steps need it.
struct FeeOrderRow {
    qint64 order = 0;                // YJDJH0
    QString state;                   // XMZT00
    QString stateText;               // ZT0000
    qint64 treatmentItem = 0;        // ZLXMID
    QString itemCategory;            // LBBH00
    qint64 executingDepartment = 0;  // YJKSBH
    double quantity = 0;             // SL0000
    double executed = 0;             // ZXSL00
    double returned = 0;             // CXSL00
    qint64 reversal = 0;             // CXDJH0; 0 when none
    qint64 chargeDocument = 0;       // SFDJH0; 0 when none

    bool isUncharged() const { return state == QLatin1String("0") || state == QLatin1String("1"); }
    bool isRefundRequested() const { return stateText == kRefundRequestedText; }
};
