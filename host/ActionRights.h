#pragma once

#include "platform/host/HostRecord.h"

#include <QString>

namespace host {

// What the operator's function rights say of one of the module's menu
// actions: the rows for the module's catalogue form whose control is the
// action (names compared without case), the last row winning, as the module
// applies them to its own catalogue. No row: visible and enabled.
struct ActionRight {
    bool visible = true;
    bool enabled = true;
};
ActionRight actionRight(const THostRecord* record, const QString& action);

// The form class the module's catalogue is known by in the rights rows.
inline constexpr const char* kCatalogueFormClass = "Tfrm_Action_SS_TALO";

}  // namespace host
