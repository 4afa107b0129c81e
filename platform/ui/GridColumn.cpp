/*
 * Ties a named object to one section of a table view and shows or hides it there; the QPointer
 * makes both calls harmless once the view is destroyed.
 */
#include "platform/ui/GridColumn.h"

#include <QTableView>

namespace platform::ui {

GridColumn::GridColumn(QTableView* view, int section, const QString& name)
    : QObject(view), view_(view), section_(section) {
    setObjectName(name);
}

QTableView* GridColumn::view() const { return view_.data(); }

// A destroyed view reads as hidden.
bool GridColumn::isVisible() const { return view_ && !view_->isColumnHidden(section_); }

void GridColumn::setVisible(bool visible) {
    if (view_) view_->setColumnHidden(section_, !visible);
}

}  // namespace platform::ui
