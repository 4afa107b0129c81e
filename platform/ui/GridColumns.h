#pragma once

#include "platform/ui/DataGrid.h"

namespace platform::ui {

// A column definition that reads at the call site:
//
//     grid->setColumns({Column("SSDH00", "单号", 60).asReadOnly(),
//                       Column("SFZSMC", "主副手术", 70).withFixedPickList({"主", "副"}, {"z1", "f2"})});
//
// The component name is "col" + field unless withName gives another.
struct Column : GridColumnDef {
    Column(const QString& field, const QString& caption, int width);

    Column& asReadOnly();
    Column& asHidden();
    Column& withName(const QString& componentName);
    Column& inBand(int bandIndex);
    // The cell edits with a combo of these texts and also takes other text.
    Column& withPickList(const QStringList& texts);
    // The cell takes only these texts; a character of keys[i] typed on it
    // picks texts[i].
    Column& withFixedPickList(const QStringList& texts, const QStringList& keys = {});
};

}  // namespace platform::ui
