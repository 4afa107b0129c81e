/*
 * Presents the rows of a cached data set as a Qt table: rows_ lists the data-set row shown at each
 * place, and shownAt_ is its inverse, -1 for hidden rows. reload rebuilds rows_ from the record
 * filter and the remembered sort, while sort reorders the rows already shown; both rebuild
 * shownAt_ before views see the change. Cells read and write the data set directly, converting
 * edited text with valueFromEdit, and colours are asked of the row colouring each time a view
 * requests them.
 */
#include "platform/ui/DataGridModel.h"

#include "platform/db/CachedDataSet.h"
#include "platform/text/GbkOrder.h"

#include <algorithm>

namespace platform::ui {
namespace {

using platform::db::Value;
using platform::db::ValueType;

// Edited text keeps the kind of the value it replaces where it can, so a
// number stays a number. Empty text is NULL, as the database stores it.
Value valueFromEdit(const QString& text, const Value& previous) {
    // Any empty text clears the cell, whatever its kind.
    if (text.isEmpty()) return {};
    bool ok = false;
    switch (previous.type()) {
    case ValueType::Integer:
        // An integer cell given "2.5" fails toLongLong, falls through and becomes the Float 2.5;
        // "abc" fails both and is stored as text.
        if (const qlonglong n = text.toLongLong(&ok); ok) return Value(static_cast<std::int64_t>(n));
        [[fallthrough]];
    case ValueType::Float:
        if (const double d = text.toDouble(&ok); ok) return Value(d);
        break;
    case ValueType::DateTime:
        // Only this exact format parses; any other date text is stored as text.
        if (const QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss")); dt.isValid())
            return Value(dt);
        break;
    default: break;
    }
    return Value(text);
}

bool isNumber(const Value& value) { return value.type() == ValueType::Integer || value.type() == ValueType::Float; }

// NULL first, then numbers by value, date-times by time, anything else as
// text in GBK order.
int compareValues(const Value& a, const Value& b) {
    // One NULL: a NULL and b not gives 0 - 1 = -1, the reverse 1; two NULLs are equal.
    if (a.isNull() || b.isNull()) return int(b.isNull()) - int(a.isNull());
    // Integer against Float compares as doubles.
    if (isNumber(a) && isNumber(b)) return a.asDouble() < b.asDouble() ? -1 : (b.asDouble() < a.asDouble() ? 1 : 0);
    if (a.type() == ValueType::DateTime && b.type() == ValueType::DateTime)
        return a.asDateTime() < b.asDateTime() ? -1 : (b.asDateTime() < a.asDateTime() ? 1 : 0);
    // Mixed kinds, such as a number against text, compare as text.
    return platform::text::compareGbkOrder(a.asString(), b.asString());
}

// Stable: rows with equal values keep the order they come in.
void sortRows(std::vector<int>& rows, const platform::db::CachedDataSet& data, const std::string& field,
              Qt::SortOrder order) {
    const bool descending = order == Qt::DescendingOrder;
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const int compared = compareValues(data.value(a, field), data.value(b, field));
        // A strict ordering: equal values answer false in either direction, so ties keep their
        // incoming order also when descending.
        return descending ? compared > 0 : compared < 0;
    });
}

}  // namespace

DataGridModel::DataGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// No reset here; the rows change only with the next reload.
void DataGridModel::setDataSet(platform::db::CachedDataSet* dataSet) { dataSet_ = dataSet; }

void DataGridModel::setColumns(std::vector<Column> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

QString DataGridModel::columnField(int column) const {
    return column >= 0 && column < static_cast<int>(columns_.size()) ? columns_[static_cast<std::size_t>(column)].field
                                                                     : QString();
}

bool DataGridModel::isColumnReadOnly(int column) const {
    return column >= 0 && column < static_cast<int>(columns_.size()) &&
           columns_[static_cast<std::size_t>(column)].readOnly;
}

void DataGridModel::setRecordFilter(RecordFilter filter) { filter_ = std::move(filter); }

// Rows are taken in data-set order through the filter, then sorted and indexed inside one reset.
void DataGridModel::reload() {
    beginResetModel();
    rows_.clear();
    if (dataSet_ != nullptr && dataSet_->isOpen()) {
        const int count = dataSet_->rowCount();
        rows_.reserve(static_cast<std::size_t>(count));
        for (int row = 0; row < count; ++row)
            if (!filter_ || filter_(*dataSet_, row)) rows_.push_back(row);
    }
    applySort();
    indexShownRows();
    endResetModel();
}

void DataGridModel::sort(int column, Qt::SortOrder order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Views keep their current cell and selection as persistent indexes; their data-set rows are
    // noted before the reorder and mapped back after it, so the current cell stays on its record.
    const QModelIndexList persistent = persistentIndexList();
    std::vector<int> persistentRows;
    for (const QModelIndex& index : persistent) persistentRows.push_back(dataSetRow(index.row()));
    // Remembered for reload; a column without a data-set field, such as -1, returns the rows to
    // data-set order through applySort.
    sortColumn_ = column;
    sortOrder_ = order;
    // From the order shown, so that equal values keep the previous title's order.
    if (hasField(column))
        sortRows(rows_, *dataSet_, columns_[static_cast<std::size_t>(column)].field.toStdString(), order);
    else applySort();
    indexShownRows();
    QModelIndexList moved;
    for (std::size_t i = 0; i < persistentRows.size(); ++i)
        moved << index(modelRow(persistentRows[i]), persistent[int(i)].column());
    changePersistentIndexList(persistent, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void DataGridModel::applySort() {
    // Starts from data-set order, so after a reload only the last sorted title decides and ties
    // fall back to data-set order; the tie order built by successive sort calls is lost.
    std::sort(rows_.begin(), rows_.end());
    if (hasField(sortColumn_))
        sortRows(rows_, *dataSet_, columns_[static_cast<std::size_t>(sortColumn_)].field.toStdString(), sortOrder_);
}

void DataGridModel::indexShownRows() {
    // Sized by the data set's row count, every entry -1 until a shown place is written; rows
    // beyond the count are skipped.
    shownAt_.assign(dataSet_ != nullptr && dataSet_->isOpen() ? static_cast<std::size_t>(dataSet_->rowCount()) : 0, -1);
    for (std::size_t place = 0; place < rows_.size(); ++place)
        if (rows_[place] >= 0 && static_cast<std::size_t>(rows_[place]) < shownAt_.size())
            shownAt_[static_cast<std::size_t>(rows_[place])] = static_cast<int>(place);
}

int DataGridModel::dataSetRow(int modelRow) const {
    if (modelRow < 0 || modelRow >= static_cast<int>(rows_.size())) return -1;
    return rows_[static_cast<std::size_t>(modelRow)];
}

int DataGridModel::modelRow(int dataSetRow) const {
    if (dataSetRow < 0 || static_cast<std::size_t>(dataSetRow) >= shownAt_.size()) return -1;
    return shownAt_[static_cast<std::size_t>(dataSetRow)];
}

bool DataGridModel::hasField(int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size()) || dataSet_ == nullptr) return false;
    const QString& field = columns_[static_cast<std::size_t>(column)].field;
    // An empty field, or one the data set does not know, leaves the column blank, unsortable and
    // not editable.
    return !field.isEmpty() && dataSet_->fieldIndex(field.toStdString()) >= 0;
}

void DataGridModel::rowChanged(int dataSetRow) {
    const int row = modelRow(dataSetRow);
    if (row >= 0 && !columns_.empty()) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int DataGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DataGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

void DataGridModel::setRowColouring(RowColouring colouring) {
    colouring_ = std::move(colouring);
    // Colours are computed in data(), so every cell is announced as changed to make views ask
    // again.
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    // Checked before the field test, so columns without a field still take row colours; an invalid
    // colour leaves the default.
    if (index.isValid() && colouring_ && dataSet_ && (role == Qt::ForegroundRole || role == Qt::BackgroundRole)) {
        const RowColours colours = colouring_(*dataSet_, dataSetRow(index.row()));
        const QColor& colour = role == Qt::ForegroundRole ? colours.text : colours.background;
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || !hasField(index.column()))
        return {};
    const std::string field = columns_[static_cast<std::size_t>(index.column())].field.toStdString();
    return dataSet_->value(dataSetRow(index.row()), field).asQString();
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !hasField(index.column())) return false;
    const std::string field = columns_[static_cast<std::size_t>(index.column())].field.toStdString();
    const int row = dataSetRow(index.row());
    const Value edited = valueFromEdit(value.toString(), dataSet_->value(row, field));
    // An unchanged value reports success without writing or emitting dataChanged.
    if (edited == dataSet_->value(row, field)) return true;
    dataSet_->setValue(row, field, edited);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and other roles fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(columns_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    return columns_[static_cast<std::size_t>(section)].caption;
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    // Editable only when the grid is not read-only, the column has a known field and the column
    // itself is not read-only.
    if (index.isValid() && !readOnly_ && hasField(index.column()) &&
        !columns_[static_cast<std::size_t>(index.column())].readOnly)
        result |= Qt::ItemIsEditable;
    return result;
}

}  // namespace platform::ui
