/*
 * Opens a code search box over the cells of one grid column when a search key is typed there, and
 * hands the chosen row to the caller. The grid's event filter sends each key press to handleKey;
 * that key either opens the box through openSearch or is left to the grid. The box's rowChosen
 * signal leads to chosen, which hides the box, gives the focus back to the grid and calls fill for
 * the current row. beforeSearch, fill and composing are optional hooks, each checked before it is
 * called.
 */
#include "module/common/Lookups/GridCellSearch.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/InputMethod.h"
#include "module/common/Lookups/SearchKeys.h"
#include "module/framework/ModuleGuard.h"
#include "platform/ui/DataGrid.h"

#include <QKeyEvent>

// "N" gives OnKey and "M" gives OnKeyUnlessComposing; any other value, the empty string included,
// gives OnSpaceOnly. Until setOpening is called the field keeps its default, OnKey.
GridCellSearch::Opening GridCellSearch::OpeningFor(const QString& setting) {
    if (setting == QLatin1String("N")) return Opening::OnKey;
    if (setting == QLatin1String("M")) return Opening::OnKeyUnlessComposing;
    return Opening::OnSpaceOnly;
}

// The box is a child of the grid's viewport, so Qt deletes it with the viewport, and it stays
// hidden until openSearch.
GridCellSearch::GridCellSearch(platform::ui::DataGrid& grid, const QString& field, const QString& searchName)
    : QObject(&grid), grid_(grid), field_(field), search_(new TInputEditBDE(grid.viewport())) {
    composing = IsImeActive;
    search_->setObjectName(searchName);
    search_->hide();
    grid_.installEventFilter(this);
    connect(search_, &TInputEditBDE::rowChosen, this, Guarded([this] { chosen(); }));
}

void GridCellSearch::openSearch(const QString& text) {
    const QModelIndex cell = grid_.currentIndex();
    if (!cell.isValid()) return;
    if (beforeSearch) beforeSearch(grid_.currentRow(), *search_);
    search_->setGeometry(grid_.visualRect(cell));
    search_->clear();
    search_->show();
    search_->setFocus();
    search_->OpenSearch(text);
}

// The row is read before the box hides; a negative row (no current row) skips fill.
void GridCellSearch::chosen() {
    const int row = grid_.currentRow();
    search_->hide();
    grid_.setFocus();
    if (row >= 0 && fill) fill(row, *search_);
}

// Answering false leaves the key to the grid. For example, with OnSpaceOnly, typing "a" in the
// column types into the cell, while a space opens an empty search.
bool GridCellSearch::handleKey(const QKeyEvent& key) {
    if (grid_.isGridReadOnly() || grid_.dataSet() == nullptr) return false;
    if (grid_.currentIndex().column() != grid_.columnOfField(field_) || !OpensSearch(key)) return false;
    const bool space = key.text() == QLatin1String(" ");
    const bool opens = space || opening_ == Opening::OnKey ||
                       (opening_ == Opening::OnKeyUnlessComposing && !(composing && composing()));
    if (!opens) return false;
    openSearch(SearchTextOf(key));
    return true;
}

bool GridCellSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &grid_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    bool handled = false;
    RunGuarded([&] { handled = handleKey(*static_cast<QKeyEvent*>(event)); });
    return handled;
}
