#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

// The surgery the pricing forms work on: the current row of the pricing list
// (VW_SS_SSFYLB or VW_SS_MZFYLB). surgeryNumber 0: no surgery is current.
struct PricingSurgery {
    qint64 surgeryNumber = 0;                  // SSDH00
    QString category;                          // MZZYBZ: "0" outpatient, "1" inpatient
    qint64 stayId = 0;                         // ZYGHID: the stay or the registration id
    QString number;                            // ZYHGHH: the inpatient or registration number
    qint64 patientId = 0;                      // BRID00
    QString patientName;                       // XM0000
    QString state;                             // SSZT00
    QString anaesthesiaArranged;               // MZAPBZ "Y"/"N"
    QString appliedAt;                         // SQRQSJ "yyyy-MM-dd hh:mm:ss"
    std::optional<qint64> applyingDepartment;  // SQKS00
    QString applyingDepartmentName;            // SQKSMC
    std::optional<qint64> currentDepartment;   // GHZYKS: the stay's or registration's department
    QString currentDepartmentName;             // DQKSMC
    QString applyingDoctor;                    // SQYSX0
    QString surgeon;                           // SSYSX1 "name/code"
    QString anaesthetist;                      // MZYSX0 "name/code"

    bool exists() const { return surgeryNumber != 0; }
    bool outpatient() const { return category == QLatin1String("0"); }
    bool custom() const { return state == QLatin1String("6"); }
};

// The surgery of a list row; field answers a column of the row (NULL when
// the row has none), e.g. BoundList::current.
PricingSurgery PricingSurgeryFromRow(const std::function<platform::db::Value(const char* field)>& field);
