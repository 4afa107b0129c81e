#pragma once

#include "module/charging/Ssfyhj/FeeContext.h"
#include "platform/db/Value.h"

#include <QString>
#include <QtGlobal>

// The outside services charging and refunding tell, inside the step's
// transaction. Each ends the step with a writing::Refusal when the service
// does not accept, so that what the step wrote is rolled back.

// Quick charging: the order's charge document as built by
// SF_SS_GETHISFYJKXML for operation ("1" charge, "2" refund) is sent to the
// fee web service (Zy_Op_Charge); nothing is sent for a blank text. An
// answer without <RESPONSESTATUS>1</RESPONSESTATUS> refuses with its
// RESPONSEDESCRIPTION.
void TellFeeService(qint64 order, const QString& operation, const PricingSurgery& surgery, const FeeSession& session,
                    const FeeSettings& settings);
// The same for a charge document (SFDJH0 / DJH000) known to the caller.
void TellFeeServiceDocument(const platform::db::Value& document, const QString& operation,
                            const PricingSurgery& surgery, const FeeSession& session, const FeeSettings& settings);

// The order's high-value consumables not yet issued, reported as issued.
void ReportIssuedConsumables(qint64 order);
// The order's issued consumables of returned lines, reported as returned.
void ReportReturnedConsumables(qint64 order);
