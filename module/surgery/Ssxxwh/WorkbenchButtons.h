#pragma once

#include <QString>

#include <optional>

// Which commands of the surgery information workbench the current row
// allows, without widgets.

// The three state buttons of the search bar.
enum class WorkbenchList { Unscheduled, Scheduled, Cancelled };

struct WorkbenchView {
    WorkbenchList list = WorkbenchList::Unscheduled;
    bool schedulingPageActive = true;  // page "手术排台" is the active one
    bool anaesthesiaShown = true;      // the anaesthesia fields are on screen (either page or group)
    bool adjustRegistered = false;     // SS_MZAPHSFYXZJXMZTZ "1"
};

// The current row as the buttons need it.
struct WorkbenchRowState {
    QString state;                // SSZT00
    QString anaesthesiaArranged;  // MZAPBZ: "Y" or "N"
    QString category;             // MZZYBZ: "1" inpatient
};

struct WorkbenchButtons {
    bool schedule = false;            // "手术安排", "手麻安排", "手术修改"
    bool adjust = false;              // "安排调整", "手麻调整"
    bool registerSurgery = false;     // "术后登记"
    bool cancel = false;              // "手术撤销"
    bool withdraw = false;            // "取消排台"
    bool arrangeAnaesthesia = false;  // "麻醉安排"
    bool adjustAnaesthesia = false;   // "麻醉调整"
    bool performedSurgery = false;    // "修改"
    bool recordViewer = false;        // "海泰电子病历"
};

// The enabled commands for the row; all off without a row (an empty list).
WorkbenchButtons EnabledButtons(const WorkbenchView& view, const std::optional<WorkbenchRowState>& row);

// Whether the notification-print button, its hint and the selection column
// are shown: under "已安排", and under "未安排" when SS_YXSSTZDDYDSSZT is "2".
bool NotificationPrintShown(WorkbenchList list, bool printFromUnscheduled);

// The procedure's Popflag for "安排调整"/"手麻调整": 1 for a registered
// surgery when registered ones may be adjusted, else 0.
int AdjustmentPopflag(const QString& state, bool adjustRegistered);
