#pragma once

#include "module/surgery/Ssxxwh/WorkbenchWriting.h"

#include <QString>

#include <array>

// What a row change reads beyond the list's own row: the secondary
// surgeries of the pickers, the anaesthesia, and the allergy history.
struct WorkbenchRowDetail {
    std::array<WorkbenchSchedule::Secondary, 4> secondaries;  // the first four by row id
    AnaesthesiaArrangement anaesthesia;
    QString allergies;  // empty when not asked for
};

// Throws DatabaseError.
WorkbenchRowDetail ReadWorkbenchRowDetail(qint64 surgeryNumber, qint64 patientId, bool withAllergies);
