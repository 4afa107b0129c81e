/*
 * Table model that feeds a SearchResult to the pop-up's grid through a column map: grid column c
 * shows result column shownColumns_[c], and each row's colours are read from the result's colour
 * columns. setResult replaces every field inside one model reset, so a view never sees a new
 * result paired with the old map.
 */
#include "module/common/InputEdit/SearchResultModel.h"

#include "platform/ui/BgrColor.h"

#include <QBrush>

void SearchResultModel::setResult(SearchResult result, QList<int> shownColumns, int colorColumn, int backColorColumn,
                                  QStringList captions) {
    beginResetModel();
    result_ = std::move(result);
    shownColumns_ = std::move(shownColumns);
    captions_ = std::move(captions);
    colorColumn_ = colorColumn;
    backColorColumn_ = backColorColumn;
    endResetModel();
}

int SearchResultModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invalid root index has rows.
    return parent.isValid() ? 0 : static_cast<int>(result_.rows.size());
}

int SearchResultModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(shownColumns_.size()); }

QVariant SearchResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    switch (role) {
        // QStringList::value gives an empty string for an unmapped grid column (-1) or for a row
        // shorter than the map.
        case Qt::DisplayRole: return result_.rows[index.row()].value(shownColumns_.value(index.column(), -1));
        case Qt::ForegroundRole: return rowColor(index.row(), colorColumn_);
        case Qt::BackgroundRole: return rowColor(index.row(), backColorColumn_);
        default: return {};
    }
}

QVariant SearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from 1 in the vertical header.
    if (orientation == Qt::Vertical) return section + 1;
    const QString caption = captions_.value(section);
    // An empty caption, or none at that position, falls back to the name of the selected column.
    return caption.isEmpty() ? result_.columns.value(shownColumns_.value(section, -1)) : caption;
}

QVariant SearchResultModel::rowColor(int row, int column) const {
    if (column < 0) return {};
    // A value that parseBgrColor cannot read gives no brush, and the view's default colour stays.
    const auto color = platform::ui::parseBgrColor(result_.rows[row].value(column).trimmed());
    return color ? QVariant(QBrush(*color)) : QVariant();
}
