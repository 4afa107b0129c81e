/*
 * Reads what the operator's rights rows say about one module action, keeping only the rows whose
 * form class is the catalogue's and whose control name is the action.
 */
#include "host/ActionRights.h"

#include "platform/host/HostText.h"

namespace host {

ActionRight actionRight(const THostRecord* record, const QString& action)
{
    ActionRight right;
    // A missing record or missing parameters gives visible and enabled, the same as no matching
    // row.
    if (!record || !record->Parameters)
        return right;
    const THostParameters& parameters = *record->Parameters;
    for (int32_t i = 0; i < parameters.RightsCount; ++i) {
        const THostRightsRow& row = parameters.Rights[i];
        if (platform::host::fromHostText(row.FormClass).compare(QLatin1String(kCatalogueFormClass),
                                                                 Qt::CaseInsensitive) != 0 ||
            platform::host::fromHostText(row.ControlName).compare(action, Qt::CaseInsensitive) != 0)
            continue;
        // Each matching row overwrites the flags, so the last row wins.
        right.visible = row.Visible != 0;
        right.enabled = row.Enabled != 0;
    }
    return right;
}

}  // namespace host
