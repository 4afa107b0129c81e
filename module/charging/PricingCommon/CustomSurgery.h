#pragma once

#include "module/charging/PricingCommon/PricingSettings.h"
#include "module/framework/SessionValues.h"
#include "module/framework/Writing/Outcome.h"

#include <QString>
#include <QtGlobal>

// A custom surgery (state "6", one item "自定义") made for a patient who has
// no surgery to price on.

struct CustomSurgeryRequest {
    QString category;      // "1" inpatient, "0" outpatient
    qint64 patientId = 0;  // BRID00
    qint64 stayId = 0;     // ZYGHID: the stay or the registration id
    QString number;        // ZYHGHH: the inpatient or registration number
    QString patientName;   // for the question
    bool ask = true;       // ask "[name]当前住院没有手术信息，确认临时添加自定义手术吗？" first
};

struct CustomSurgeryOutcome {
    writing::Outcome outcome;  // ok: written and committed; declined: failed with no error text
    qint64 surgeryNumber = 0;  // SSDH00 of the new surgery when ok
};

// Asks when the request says so, checks that the stay is in hospital (or the
// registration valid), then writes the surgery record and its item in one
// transaction. Errors: "操作失败" with the server's text, nothing written.
CustomSurgeryOutcome AddCustomSurgery(const CustomSurgeryRequest& request, const PricingSettings& settings,
                                      const SessionValues& who);

// Inside a writing step: the custom surgery record of the patient and its
// item "自定义"; the surgeon is the stay's responsible doctor (the
// registration's doctor) under SS_SSMZFYHJKDYS "1". Answers the new SSDH00.
// Throws DatabaseError.
qint64 WriteCustomSurgery(const CustomSurgeryRequest& request, const PricingSettings& settings,
                          const SessionValues& who);
