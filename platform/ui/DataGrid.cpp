/*
 * Shows a cached data set in a table view through a DataGridModel that hides filtered rows and may
 * sort the rest, so public row numbers are translated between data-set rows and model places.
 * setColumns rebuilds the model columns together with per-column lists (GridColumn objects, bands,
 * remembered widths and pick-list delegates) that share one index and one length. Each reload goes
 * through reloadKeepingCurrent, which keeps the current cell on the same data-set row, and
 * reportCurrentRow emits currentRowChanged only when that row differs. Enter navigation, row
 * activation and pick-list keys are tried before the table's own key handling.
 */
#include "platform/ui/DataGrid.h"

#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/DataGridPickList.h"
#include "platform/ui/GridColumn.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>
#include <set>

namespace platform::ui {

// The model is a child of the grid and is deleted with it; single selection keeps one current
// cell, and movable sections let the user reorder columns.
DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new DataGridModel(this)) {
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionsMovable(true);
    // selectionModel() exists only after setModel, so this connection must follow it; each
    // current-cell move ends in reportCurrentRow.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { reportCurrentRow(); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const int row = model_->dataSetRow(index.row());
        if (row >= 0) emit rowActivated(row);
    });
    // Hiding a column resizes it to 0; the width it had is what layouts keep.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (size > 0 && isColumnIndex(column)) widths_[column] = size;
    });
}

DataGrid::~DataGrid() = default;

void DataGrid::setDataSet(platform::db::CachedDataSet* dataSet) {
    model_->setDataSet(dataSet);
    reloadKeepingCurrent();
}

platform::db::CachedDataSet* DataGrid::dataSet() const { return model_->dataSet(); }

void DataGrid::refresh() { reloadKeepingCurrent(); }

// The data-set row is read before the reset because model places change: row 7 shown third becomes
// second when a filter hides an earlier row, and the cell follows it; if row 7 is now hidden, the
// first shown row becomes current.
void DataGrid::reloadKeepingCurrent() {
    const int previous = currentRow();
    const int column = std::max(currentIndex().column(), 0);
    model_->reload();
    int place = model_->modelRow(previous);
    if (place < 0 && model_->rowCount() > 0) place = 0;
    if (place >= 0 && model_->columnCount() > 0) setCurrentIndex(model_->index(place, column));
    reportCurrentRow();
}

// reportedRow_ starts at -1, so a grid that never gets a current row never emits.
void DataGrid::reportCurrentRow() {
    const int row = currentRow();
    if (row == reportedRow_) return;
    reportedRow_ = row;
    emit currentRowChanged(row);
}

// columnObjects_ decides the column count; columnBands_, widths_ and pickLists_ are indexed alike,
// so this check guards all of them.
bool DataGrid::isColumnIndex(int column) const { return column >= 0 && column < columnObjects_.size(); }

// --- columns

void DataGrid::setColumns(const QList<GridColumnDef>& columns) {
    // Delegates are unset from the view before they are deleted, so the view never keeps a pointer
    // to a freed delegate.
    qDeleteAll(columnObjects_);
    columnObjects_.clear();
    for (int c = 0; c < pickLists_.size(); ++c) setItemDelegateForColumn(c, nullptr);
    qDeleteAll(pickLists_);
    pickLists_.clear();
    // Dropping every column first gives the header fresh sections: no order,
    // width or hiding of the previous columns survives.
    model_->setColumns({});
    std::vector<DataGridModel::Column> modelColumns;
    for (const GridColumnDef& def : columns) modelColumns.push_back({def.field, def.caption, def.readOnly});
    model_->setColumns(std::move(modelColumns));

    columnBands_.clear();
    widths_.clear();
    for (int c = 0; c < columns.size(); ++c) {
        const GridColumnDef& def = columns[c];
        // Appended before setColumnWidth, whose sectionResized handler only records widths of
        // columns isColumnIndex accepts; the width is set before hiding so it is remembered.
        columnObjects_.append(new GridColumn(this, c, def.name));
        columnBands_.append(def.band);
        widths_.append(def.width);
        setColumnWidth(c, def.width);
        setColumnHidden(c, !def.visible);
        // nullptr stays in pickLists_ for a column without a pick list, so indexes still match the
        // columns.
        auto* pickList =
            def.pickList.isEmpty() ? nullptr : new DataGridPickList(def.pickList, def.pickOnly, def.pickKeys, this);
        pickLists_.append(pickList);
        if (pickList != nullptr) setItemDelegateForColumn(c, pickList);
    }
    reloadKeepingCurrent();
}

int DataGrid::columnCount() const { return static_cast<int>(columnObjects_.size()); }

// Reads back the present state, not the stored definition: a hidden column reports its remembered
// width, and the caption comes from the model header.
GridColumnDef DataGrid::columnDef(int column) const {
    if (!isColumnIndex(column)) return {};
    GridColumnDef def;
    def.field = model_->columnField(column);
    def.caption = columnCaption(column);
    def.width = columnSize(column);
    def.visible = isColumnVisible(column);
    def.band = columnBands_[column];
    // The cast holds because setColumns puts only DataGridPickList objects or nullptr into
    // pickLists_.
    if (const auto* pickList = static_cast<const DataGridPickList*>(pickLists_[column])) {
        def.pickList = pickList->items();
        def.pickOnly = pickList->pickOnly();
        def.pickKeys = pickList->keys();
    }
    def.readOnly = model_->isColumnReadOnly(column);
    def.name = columnObjects_[column]->objectName();
    return def;
}

GridColumn* DataGrid::gridColumn(int column) const { return isColumnIndex(column) ? columnObjects_[column] : nullptr; }

int DataGrid::columnOfField(const QString& field) const {
    if (field.isEmpty()) return -1;
    for (int c = 0; c < columnCount(); ++c)
        if (model_->columnField(c).compare(field, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

QString DataGrid::columnCaption(int column) const {
    return model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

bool DataGrid::isColumnVisible(int column) const { return isColumnIndex(column) && !isColumnHidden(column); }

void DataGrid::setColumnVisible(int column, bool visible) {
    if (isColumnIndex(column)) setColumnHidden(column, !visible);
}

int DataGrid::columnSize(int column) const {
    if (!isColumnIndex(column)) return 0;
    // A hidden section has width 0, so the width kept by the resize handler is answered instead.
    return isColumnHidden(column) ? widths_[column] : columnWidth(column);
}

void DataGrid::setColumnSize(int column, int width) {
    if (!isColumnIndex(column) || width <= 0) return;
    widths_[column] = width;
    setColumnWidth(column, width);
}

int DataGrid::columnPosition(int column) const {
    return isColumnIndex(column) ? horizontalHeader()->visualIndex(column) : -1;
}

void DataGrid::moveColumn(int column, int position) {
    if (!isColumnIndex(column)) return;
    QHeaderView* header = horizontalHeader();
    // position is a screen place, clamped: with 5 columns, moving to 9 puts the column last, at 4;
    // the check above keeps columnCount() - 1 from being negative.
    header->moveSection(header->visualIndex(column), std::clamp(position, 0, columnCount() - 1));
}

QList<int> DataGrid::columnsInScreenOrder() const {
    QList<int> order;
    for (int position = 0; position < columnCount(); ++position)
        order.append(horizontalHeader()->logicalIndex(position));
    return order;
}

// --- bands

void DataGrid::setBands(const QList<GridBandDef>& bands) { bands_ = bands; }

int DataGrid::bandCount() const { return static_cast<int>(bands_.size()); }

GridBandDef DataGrid::band(int band) const { return band >= 0 && band < bands_.size() ? bands_[band] : GridBandDef{}; }

bool DataGrid::isBandVisible(int band) const { return band >= 0 && band < bands_.size() && bands_[band].visible; }

void DataGrid::setBandVisible(int band, bool visible) {
    if (band >= 0 && band < bands_.size()) bands_[band].visible = visible;
}

int DataGrid::columnBand(int column) const { return isColumnIndex(column) ? columnBands_[column] : -1; }

void DataGrid::setColumnBand(int column, int band) {
    if (isColumnIndex(column)) columnBands_[column] = band;
}

// Counts the same-band columns left of this one: with screen order 2, 0, 1 and columns 0 and 2 in
// one band, column 0 answers 1. Unbanded columns (-1) count among each other.
int DataGrid::columnBandPosition(int column) const {
    if (!isColumnIndex(column)) return -1;
    int position = 0;
    for (int other : columnsInScreenOrder()) {
        if (other == column) return position;
        if (columnBands_[other] == columnBands_[column]) ++position;
    }
    return position;
}

QString DataGrid::gridKind() const { return gridKind_; }

void DataGrid::setGridKind(const QString& kind) { gridKind_ = kind; }

int DataGrid::frozenColumnCount() const { return frozenColumns_; }

void DataGrid::setFrozenColumnCount(int count) { frozenColumns_ = std::max(count, 0); }

// --- rows

int DataGrid::currentRow() const { return model_->dataSetRow(currentIndex().row()); }

// place is -1 for a row the filter hides or a number outside the data set, and then the current
// cell stays where it is.
void DataGrid::setCurrentRow(int row) {
    const int place = model_->modelRow(row);
    if (place < 0 || columnCount() == 0) return;
    int column = currentIndex().column();
    if (column < 0) column = columnsInScreenOrder().value(0, 0);
    setCurrentIndex(model_->index(place, column));
}

int DataGrid::shownRowCount() const { return model_->rowCount(); }

int DataGrid::shownRow(int index) const { return model_->dataSetRow(index); }

QList<int> DataGrid::selectedDataRows() const {
    std::set<int> rows;
    // selectedRows lists only rows with every column selected, so a single selected cell counts
    // only in a one-column grid; the set sorts and removes duplicates.
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows.insert(shownRow(index.row()));
    if (rows.empty() && currentRow() >= 0) rows.insert(currentRow());
    return {rows.begin(), rows.end()};
}

platform::db::Value DataGrid::value(int row, const QString& field) const {
    const platform::db::CachedDataSet* data = dataSet();
    return data != nullptr ? data->value(row, field.toStdString()) : platform::db::Value();
}

void DataGrid::setValue(int row, const QString& field, const platform::db::Value& value) {
    platform::db::CachedDataSet* data = dataSet();
    if (data == nullptr) return;
    data->setValue(row, field.toStdString(), value);
    // rowChanged repaints the row only when it is shown; a hidden row changes silently.
    model_->rowChanged(row);
}

bool DataGrid::isGridReadOnly() const { return model_->isReadOnly(); }

void DataGrid::setReadOnly(bool readOnly) { model_->setReadOnly(readOnly); }

// --- record filter

void DataGrid::setRecordFilter(RecordFilter filter) {
    model_->setRecordFilter(std::move(filter));
    reloadKeepingCurrent();
}

void DataGrid::clearRecordFilter() {
    filterText_.clear();
    // An empty function means no filter to the model, so every row of the data set shows again.
    setRecordFilter({});
}

bool DataGrid::hasRecordFilter() const { return model_->hasRecordFilter(); }

void DataGrid::setSortableByTitles(bool on) {
    // No title yet: enabling sorting must not reorder what the statement ordered.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(on);
    horizontalHeader()->setSortIndicatorShown(on);
}

void DataGrid::setRowColouring(DataGridModel::RowColouring colouring) { model_->setRowColouring(std::move(colouring)); }

QString DataGrid::filterText() const { return filterText_; }

void DataGrid::setFilterText(const QString& text) { filterText_ = text; }

void DataGrid::setEnterMovesToNextCell(bool on) { enterMovesToNextCell_ = on; }

// Walks the screen order from the column right of the current one, skipping hidden and read-only
// columns: with order 0, 1, 2 and column 1 read-only, from 0 it goes to 2, and from 2 to the first
// editable column of the next row.
void DataGrid::moveToNextEditableCell() {
    platform::db::CachedDataSet* data = dataSet();
    if (data == nullptr || columnCount() == 0) return;
    const QList<int> order = columnsInScreenOrder();
    const auto editable = [&](int column) { return isColumnVisible(column) && !model_->isColumnReadOnly(column); };
    int position = currentIndex().isValid() ? static_cast<int>(order.indexOf(currentIndex().column())) + 1 : 0;
    while (position < order.size() && !editable(order[position])) ++position;
    int place = currentIndex().row();
    if (position >= order.size()) {
        // The search stops at the last place, so position stays a valid place even when no column
        // is editable.
        position = 0;
        while (position < order.size() - 1 && !editable(order[position])) ++position;
        // On the last shown row a new data-set row is appended; the reload is needed to show it,
        // and it lands where the filter and active sort place it.
        if (place + 1 >= model_->rowCount()) {
            const int appended = data->appendRow();
            reloadKeepingCurrent();
            place = model_->modelRow(appended);
        } else {
            ++place;
        }
    }
    // -1 when the appended row is hidden by the filter, or when no cell was current and an
    // editable column was found in the same row.
    if (place < 0) return;
    setCurrentIndex(model_->index(place, order[position]));
}

// A pick-only column's keys choose its texts without opening the editor.
bool DataGrid::pickByKey(const QKeyEvent& event) {
    const QModelIndex cell = currentIndex();
    if (!cell.isValid() || isGridReadOnly() || model_->isColumnReadOnly(cell.column())) return false;
    const auto* pickList = static_cast<const DataGridPickList*>(pickLists_.value(cell.column()));
    if (pickList == nullptr || pickList->keys().isEmpty()) return false;
    const QString typed = event.text();
    // Control characters such as Tab or Backspace fall through to the view's own handling.
    if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
    const QString item = pickList->itemForKey(typed);
    if (item.isEmpty()) return pickList->pickOnly();  // other typing would start free text
    // Goes through the model, so the text is converted as a typed edit would be and the cell
    // repaints.
    model_->setData(cell, item, Qt::EditRole);
    return true;
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    // Checks run in order: Enter navigation, then row activation, then pick keys; while an editor
    // is open every key goes to the view, and with it to the editor.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool editing = state() == QAbstractItemView::EditingState;
    if (enter && !editing && enterMovesToNextCell_ && !isGridReadOnly()) {
        moveToNextEditableCell();
        event->accept();
        return;
    }
    if (enter && !editing && currentRow() >= 0) {
        emit rowActivated(currentRow());
        event->accept();
        return;
    }
    if (!editing && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && pickByKey(*event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace platform::ui
