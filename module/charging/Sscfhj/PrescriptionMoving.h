#pragma once

#include "module/charging/PricingCommon/PricingSurgery.h"
#include "module/charging/Sscfhj/PrescriptionContext.h"
#include "module/framework/Writing/Outcome.h"
#include "platform/db/Cents.h"

#include <QList>
#include <QString>

// The steps that move a prescription between its states: to the pharmacy
// and back, charging, refund and return requests and their withdrawal,
// line returns and refund confirmation. Each asks first, then writes in one
// transaction.

// The focused row of the prescription list.
struct PrescriptionRow {
    QString number;                        // CFH000
    QString state;                         // CFZT00
    QString drugCategory;                  // YPDLBH
    qint64 pharmacy = 0;                   // YFBMBH
    platform::db::Cents selfPayCents = 0;  // ZFJE00
};

struct MoveRequest {
    PricingSurgery surgery;
    PrescriptionRow row;
    platform::db::Cents availableCents = 0;  // the patient's available balance, as shown
};

// "提交药房": 'a' to '0' under the balance rule, then charged when the rule
// says so.
writing::Outcome SubmitPrescription(const MoveRequest& request, const FeeSession& session, const FeeSettings& fees,
                                    const PrescriptionSettings& settings);
// "取回": '0' back to 'a'.
writing::Outcome TakeBackPrescription(const MoveRequest& request, const FeeSession& session);
// "扣费": the charging step alone.
writing::Outcome ChargePrescription(const MoveRequest& request, const FeeSession& session, const FeeSettings& fees,
                                    const PrescriptionSettings& settings);

// The refund and return requests of a whole prescription and their withdrawal.
enum class ReturnOperation { RefundRequest = 0, RefundWithdrawal = 1, ReturnRequest = 2, ReturnWithdrawal = 3 };
writing::Outcome RequestPrescriptionReturn(const MoveRequest& request, ReturnOperation operation,
                                           const FeeSession& session);

// A line with the count entered to return.
struct LineReturn {
    qint64 line = 0;  // CFID00 / YPQLPC
    QString name;
    double quantity = 0;  // YPZSL0
    double returned = 0;  // what was returned before
    double entry = 0;     // BCCXSL
};
// "退药申请" beside the lines.
writing::Outcome RequestLineReturn(const MoveRequest& request, const QList<LineReturn>& lines,
                                   const FeeSession& session);

// "退费确认".
writing::Outcome ConfirmPrescriptionRefund(const MoveRequest& request, const FeeSession& session,
                                           const FeeSettings& fees);
