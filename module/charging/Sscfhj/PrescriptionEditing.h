#pragma once

#include "module/charging/PricingCommon/PricingSurgery.h"
#include "module/charging/Sscfhj/PrescriptionMoving.h"
#include "module/framework/Writing/Outcome.h"

#include <QList>
#include <QString>

// Deleting prescriptions and lines, and whether one may be copied.

// "删除处方": only in state 'a', after the question; lines through the line
// procedure, then the header and the surgery link.
writing::Outcome DeletePrescription(const MoveRequest& request, const FeeSession& session);

struct LineToDelete {
    qint64 line = 0;  // CFID00 / YPQLPC
    QString name;
};
// "删除药品".
writing::Outcome DeletePrescriptionLines(const MoveRequest& request, const QList<LineToDelete>& lines,
                                         const FeeSession& session);

// "复制处方": a prescription with reversed lines is refused.
writing::Check CheckCopyable(bool outpatient, const QString& number);
