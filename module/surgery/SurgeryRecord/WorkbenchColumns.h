#pragma once

#include "platform/ui/DataGrid.h"

#include <QList>

// The columns of the surgery information workbench's list, in their order;
// the patient surgery browser shows the same columns read-only. The first is
// the selection tick XZ0000 the workbench's statement computes.
QList<platform::ui::GridColumnDef> WorkbenchColumns();
