#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// The list of the patient surgery browser, without widgets.

struct PatientSurgeryFilter {
    // Scheduled date and time YYSSRQ + YYSSSJ, both ends included; a
    // scheduled date without a time counts as at 00:00:00.
    QDate fromDate, toDate;
    QTime fromTime = QTime(0, 0, 0), toTime = QTime(23, 59, 59);
    enum class Category { All, Outpatient, Inpatient };
    Category category = Category::All;  // MZZYBZ "0" / "1"
    bool anaesthesiaArranged = false;   // MZAPBZ "Y"; otherwise "N"
    std::optional<qint64> department;   // SSKS00; none: every department
};

// Applied, scheduled and registered surgeries (SSZT00 '0', '2', '4') of
// VW_SS_YW0000 matching the filter, of the login hospital's branch, by
// scheduled time. Values are added to params.
QString PatientSurgeryListStatement(const PatientSurgeryFilter& filter, platform::db::Params& params);
