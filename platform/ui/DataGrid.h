#pragma once

#include "platform/db/Value.h"
#include "platform/ui/DataGridModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTableView>

#include <functional>

namespace platform::db {
class CachedDataSet;
}

namespace platform::ui {

class GridColumn;

// One column of a grid as the form declares it. `name` is the column's
// component name: rights and stored layouts find the column by it.
struct GridColumnDef {
    QString field;
    QString caption;
    int width = 80;
    bool visible = true;
    int band = -1;
    QStringList pickList;  // not empty: the cell edits with a combo of these texts
    bool readOnly = false;
    QString name;
    // With a pick list: the cell takes only its texts (no free text), and a
    // character of pickKeys[i] typed on the cell picks pickList[i].
    bool pickOnly = false;
    QStringList pickKeys;
};

// The column, not to be edited.
inline GridColumnDef readOnlyColumn(GridColumnDef column) {
    column.readOnly = true;
    return column;
}

// A band of a banded grid: a caption over a group of columns.
struct GridBandDef {
    QString caption;
    int parentBand = -1;
    bool visible = true;
};

// A table over a cached data set, edited in memory. Every row number of this
// interface is a row of the data set (what CachedDataSet::value takes), also
// while a record filter hides some rows; a hidden row is never shown.
// Column numbers are the order of the definitions; the user may rearrange the
// columns on screen (columnPosition).
class DataGrid : public QTableView {
    Q_OBJECT
    // "DBGridEh" for the older data grids, "cxTable" for table views,
    // "cxBanded" for banded table views: colours and layouts depend on it.
    Q_PROPERTY(QString gridKind READ gridKind WRITE setGridKind)
    // Leading columns that stay when the grid scrolls sideways.
    Q_PROPERTY(int frozenColumnCount READ frozenColumnCount WRITE setFrozenColumnCount)

public:
    using RecordFilter = std::function<bool(const platform::db::CachedDataSet& dataSet, int row)>;

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // The data set is not owned; refresh() after reopening it.
    void setDataSet(platform::db::CachedDataSet* dataSet);
    platform::db::CachedDataSet* dataSet() const;
    // Re-reads the rows (after the data set was reopened or changed behind
    // the grid); the current row stays where it still exists.
    void refresh();

    // --- columns
    void setColumns(const QList<GridColumnDef>& columns);
    int columnCount() const;
    // The definition with the column's present width, visibility and band.
    GridColumnDef columnDef(int column) const;
    GridColumn* gridColumn(int column) const;
    int columnOfField(const QString& field) const;  // case ignored; -1 when absent
    QString columnCaption(int column) const;

    bool isColumnVisible(int column) const;
    void setColumnVisible(int column, bool visible);
    int columnSize(int column) const;  // the width, kept also while hidden
    void setColumnSize(int column, int width);
    int columnPosition(int column) const;  // on screen, 0 first
    void moveColumn(int column, int position);
    QList<int> columnsInScreenOrder() const;

    // --- bands (banded grids)
    void setBands(const QList<GridBandDef>& bands);
    int bandCount() const;
    GridBandDef band(int band) const;
    bool isBandVisible(int band) const;
    void setBandVisible(int band, bool visible);
    int columnBand(int column) const;
    void setColumnBand(int column, int band);
    // Position among the columns of the same band, in screen order.
    int columnBandPosition(int column) const;

    QString gridKind() const;
    void setGridKind(const QString& kind);
    int frozenColumnCount() const;
    void setFrozenColumnCount(int count);

    // --- rows
    int currentRow() const;  // -1 when no row is current
    void setCurrentRow(int row);  // a row hidden by the filter is not made current
    int shownRowCount() const;
    int shownRow(int index) const;  // the data set row shown at this place
    // The data set rows selected, in row order; the current row when none is.
    QList<int> selectedDataRows() const;
    platform::db::Value value(int row, const QString& field) const;
    void setValue(int row, const QString& field, const platform::db::Value& value);

    bool isGridReadOnly() const;
    void setReadOnly(bool readOnly);
    // Clicking a title sorts the rows by that column, again the other way
    // round; a second title orders by it and, among equal values, by the
    // first. For lists: rows appended while sorted are not placed.
    void setSortableByTitles(bool on);

    // Enter in an editable grid moves to the next visible, editable column
    // and past the last one to the first of the next row, appending a row
    // at the end (item grids). Off: Enter activates the row.
    void setEnterMovesToNextCell(bool on);
    void moveToNextEditableCell();

    // --- record filter: rows it refuses are hidden until it is cleared
    void setRecordFilter(RecordFilter filter);
    void clearRecordFilter();  // also clears the filter text
    // Colours rows by their values (scheduled rows, clashes); asked again on
    // every repaint, so a change shows with the next one.
    void setRowColouring(DataGridModel::RowColouring colouring);
    bool hasRecordFilter() const;
    QString filterText() const;  // the filter as condition text, for display and templates
    void setFilterText(const QString& text);

signals:
    void currentRowChanged(int row);
    void rowActivated(int row);  // double-click or Enter

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reloadKeepingCurrent();
    void reportCurrentRow();
    bool isColumnIndex(int column) const;
    bool pickByKey(const QKeyEvent& event);

    DataGridModel* model_;
    QList<GridColumn*> columnObjects_;
    QList<QAbstractItemDelegate*> pickLists_;
    QList<GridBandDef> bands_;
    QList<int> columnBands_;
    QList<int> widths_;
    QString gridKind_;
    int frozenColumns_ = 0;
    QString filterText_;
    int reportedRow_ = -1;
    bool enterMovesToNextCell_ = false;
};

}  // namespace platform::ui
