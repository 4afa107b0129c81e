/*
 * Decides from the list on show, the active page, whether anaesthesia is on screen and the current
 * row's state which workbench commands are enabled. It also decides whether notification printing
 * is shown and which Popflag an adjustment passes. These are plain functions over values with no
 * widgets, so each can be called and tested alone.
 */
#include "module/surgery/Ssxxwh/WorkbenchButtons.h"

#include "module/surgery/SurgeryRecord/SurgeryRecord.h"

using namespace SurgeryState;

WorkbenchButtons EnabledButtons(const WorkbenchView& view, const std::optional<WorkbenchRowState>& row) {
    WorkbenchButtons on;
    // With no current row every command stays off.
    if (!row) return on;
    const QString state = row->state.trimmed();
    const bool anaesthesiaArranged = row->anaesthesiaArranged.trimmed() == QLatin1String("Y");
    const bool unscheduled = view.list == WorkbenchList::Unscheduled;
    const bool scheduled = view.list == WorkbenchList::Scheduled;
    const bool page = view.schedulingPageActive;

    on.schedule = unscheduled && page;
    // A registered surgery can be adjusted only when adjustRegistered is set. A scheduled one can
    // always be adjusted on the scheduling page.
    on.adjust = scheduled && page && (state == Scheduled || (state == Registered && view.adjustRegistered));
    on.registerSurgery = scheduled && page && state == Scheduled;
    on.cancel = page && (state == Applied || state == Scheduled);
    on.withdraw = page && (state == Scheduled || state == Registered);
    on.arrangeAnaesthesia =
        view.anaesthesiaShown && (state == Scheduled || state == Registered) && !anaesthesiaArranged;
    on.adjustAnaesthesia = view.anaesthesiaShown && anaesthesiaArranged;
    on.performedSurgery = unscheduled || scheduled;
    on.recordViewer = row->category.trimmed() == QLatin1String("1");
    return on;
}

bool NotificationPrintShown(WorkbenchList list, bool printFromUnscheduled) {
    return list == WorkbenchList::Scheduled || (list == WorkbenchList::Unscheduled && printFromUnscheduled);
}

int AdjustmentPopflag(const QString& state, bool adjustRegistered) {
    return adjustRegistered && state.trimmed() == Registered ? 1 : 0;
}
