#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <vector>

// The rows a code search found, every value as text, in the order of the
// statement's columns.
struct SearchResult {
    QStringList columns;
    std::vector<QStringList> rows;
};

// The pop-up's grid over a search result: the result's columns listed in
// shownColumns are the grid's columns, titled by captions (parallel to
// shownColumns; a missing or empty one shows the column's name); a row's
// text and background colours come from the values of its colour columns
// (decimal BGR numbers; -1: no such column).
class SearchResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setResult(SearchResult result, QList<int> shownColumns, int colorColumn, int backColorColumn,
                   QStringList captions = {});
    const SearchResult& result() const { return result_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVariant rowColor(int row, int column) const;

    SearchResult result_;
    QList<int> shownColumns_;
    QStringList captions_;
    int colorColumn_ = -1;
    int backColorColumn_ = -1;
};
