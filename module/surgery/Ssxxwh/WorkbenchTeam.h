#pragma once

#include "module/common/CodeNameList.h"
#include "module/surgery/Ssxxwh/WorkbenchWriting.h"

#include <QString>

#include <optional>
#include <vector>

// The workbench's staff pickers hold "name/card"; the records keep staff
// numbers and names.

// The name before the last "/" (the whole text without one).
QString PickerName(const QString& pickerText);
// The staff number of the card after the "/" (BM_YGBM00.XKH000); nullopt
// for an empty picker or an unknown card. Throws DatabaseError.
std::optional<qint64> PickerStaffNumber(const QString& pickerText);

// The pickers' staff in the clash check's order: surgeon, assistants,
// anaesthetists, on-table, circulating and scrub nurses.
std::vector<CodeNameList> ScheduleTeam(const WorkbenchSchedule& schedule, const AnaesthesiaArrangement& anaesthesia);
