/*
 * Each builder method sets one GridColumnDef property and returns the same object, so the calls
 * chain; the constructor derives the name, e.g. field "SSDH00" gives "colSSDH00".
 */
#include "platform/ui/GridColumns.h"

namespace platform::ui {

Column::Column(const QString& field, const QString& caption, int width) {
    this->field = field;
    this->caption = caption;
    this->width = width;
    name = QStringLiteral("col") + field;
}

Column& Column::asReadOnly() {
    readOnly = true;
    return *this;
}

Column& Column::asHidden() {
    visible = false;
    return *this;
}

Column& Column::withName(const QString& componentName) {
    name = componentName;
    return *this;
}

Column& Column::inBand(int bandIndex) {
    band = bandIndex;
    return *this;
}

Column& Column::withPickList(const QStringList& texts) {
    pickList = texts;
    // Resetting pickOnly and the keys keeps an earlier withFixedPickList from leaving them behind.
    pickOnly = false;
    pickKeys.clear();
    return *this;
}

Column& Column::withFixedPickList(const QStringList& texts, const QStringList& keys) {
    pickList = texts;
    pickOnly = true;
    pickKeys = keys;
    return *this;
}

}  // namespace platform::ui
