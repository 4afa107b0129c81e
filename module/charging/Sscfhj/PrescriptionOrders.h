#pragma once

#include "module/charging/PricingCommon/PricingSurgery.h"
#include "module/charging/Sscfhj/PrescriptionList.h"
#include "module/charging/Ssfyhj/FeeContext.h"
#include "module/framework/Writing/Outcome.h"

#include <QDate>
#include <QList>
#include <QStringList>

// The order view of the prescription form, voiding inpatient order lines and
// the checks before a new order.

// kinds: the ticked of "临时", "长期", "手术", "麻醉"; takeHome: "出院带药".
ListStatement InpatientOrdersStatement(qint64 stayId, const QStringList& kinds, bool takeHome);
ListStatement OutpatientOrdersStatement(qint64 registrationId, qint64 department);

struct OrderLineToVoid {
    qint64 line = 0;  // YPQLPC
    QString state;    // the order's state text; only "新开" is voided
    bool surgeryCancelled = false;
};
// "作废".
writing::Outcome VoidOrderLines(const PricingSurgery& surgery, const QList<OrderLineToVoid>& lines,
                                const FeeSession& session);

// Before "新嘱": the surgery not cancelled, an outpatient's registration
// valid, the patient not discharged, then the surgery's age question.
writing::Check CheckBeforePrescription(const PricingSurgery& surgery, int surgeryAgeDays, const QDate& today);
