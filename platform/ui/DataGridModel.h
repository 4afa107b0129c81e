#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <functional>
#include <vector>

namespace platform::db {
class CachedDataSet;
}

namespace platform::ui {

// The rows of a cached data set as a table: one column per grid column
// (by field name), only the rows the record filter accepts. Edits go
// straight into the data set.
class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using RecordFilter = std::function<bool(const platform::db::CachedDataSet& dataSet, int row)>;
    // A row's text and background colours; an invalid colour keeps the
    // grid's own.
    struct RowColours {
        QColor text;
        QColor background;
    };
    using RowColouring = std::function<RowColours(const platform::db::CachedDataSet& dataSet, int row)>;

    struct Column {
        QString field;
        QString caption;
        bool readOnly = false;
    };

    explicit DataGridModel(QObject* parent = nullptr);

    // Neither the data set nor the filter is read until reload().
    void setDataSet(platform::db::CachedDataSet* dataSet);
    platform::db::CachedDataSet* dataSet() const { return dataSet_; }
    void setColumns(std::vector<Column> columns);
    QString columnField(int column) const;
    bool isColumnReadOnly(int column) const;
    void setRecordFilter(RecordFilter filter);
    bool hasRecordFilter() const { return static_cast<bool>(filter_); }
    void setRowColouring(RowColouring colouring);
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }
    // Re-reads the rows of the data set through the filter.
    void reload();

    int dataSetRow(int modelRow) const;  // -1 outside the shown rows
    int modelRow(int dataSetRow) const;  // -1 when the row is not shown

    // Shows the rows ordered by a column's values (numbers by value, texts in
    // the hospital's GBK order, NULL first), keeping the order they had
    // among equal values, so sorting by one title and then another orders by
    // both; column -1 is the data set's own order. Kept over reloads.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Is the field in the open data set?
    bool hasField(int column) const;
    // Repaints a data set row whose values changed outside the grid.
    void rowChanged(int dataSetRow);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    platform::db::CachedDataSet* dataSet_ = nullptr;
    std::vector<Column> columns_;
    void applySort();
    void indexShownRows();

    std::vector<int> rows_;     // data set rows shown, in order
    std::vector<int> shownAt_;  // by data set row: its place in rows_, or -1
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    RecordFilter filter_;
    RowColouring colouring_;
    bool readOnly_ = false;
};

}  // namespace platform::ui
