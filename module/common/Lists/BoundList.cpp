/*
 * Binds a grid to a cached data set that the list owns. Statements are reopened through the form,
 * and the current row is kept by a key field across reopens. open remembers the statement so that
 * refresh can repeat it. All repositioning goes through setCurrentQuietly, so the grid's row
 * signals never fire for it.
 */
#include "module/common/Lists/BoundList.h"

#include "module/framework/UnitBaseDLLForm.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QSignalBlocker>

using platform::db::Value;

BoundList::BoundList(TBaseDLLForm& form, platform::ui::DataGrid& grid, QString keyField)
    : form_(form),
      grid_(grid),
      keyField_(std::move(keyField)),
      data_(std::make_unique<platform::db::CachedDataSet>(DLLDM().DBHis())) {
    grid_.setDataSet(data_.get());
}

BoundList::~BoundList() {
    // The grid may outlive the list while its form is torn down; nobody
    // listens for its rows any more.
    const QSignalBlocker quiet(grid_);
    // The grid is detached here, before data_ is destroyed after this body, so it is never left
    // pointing at a freed data set.
    grid_.setDataSet(nullptr);
}

void BoundList::open(const QString& sql, const platform::db::Params& params) {
    // The key is read before reopening, while the old rows are still in place.
    const Value key = currentKey();
    sql_ = sql;
    params_ = params;
    {
        // Signals stay blocked while the rows are replaced, so no currentRowChanged reaches the
        // form in the middle of a reload.
        const QSignalBlocker quiet(grid_);
        form_.OpenDataSet(*data_, sql_, params_);
        grid_.refresh();
    }
    // Without a key field, the grid's own row is left as it is. With one, the old key's row is
    // sought; if it is gone, or none was current, the first shown row becomes current, or no row
    // when the set is empty.
    if (keyField_.isEmpty() || (!key.isNull() && locate(key))) return;
    setCurrentQuietly(rowCount() > 0 ? grid_.shownRow(0) : -1);
}

void BoundList::refresh() { open(sql_, params_); }

bool BoundList::locate(const Value& key) {
    if (keyField_.isEmpty() || key.isNull() || !isOpen()) return false;
    const std::string field = keyField_.toStdString();
    for (int row = 0; row < data_->rowCount(); ++row)
        if (data_->value(row, field).asString() == key.asString()) {
            setCurrentQuietly(row);
            // Success is judged by the grid's current row after the move, not by the match alone.
            return grid_.currentRow() == row;
        }
    return false;
}

void BoundList::locateLast() {
    // shownRow maps a display position to a data row, so the last row on screen becomes current.
    if (grid_.shownRowCount() > 0) setCurrentQuietly(grid_.shownRow(grid_.shownRowCount() - 1));
}

bool BoundList::isOpen() const { return data_->isOpen(); }

int BoundList::rowCount() const { return isOpen() ? data_->rowCount() : 0; }

int BoundList::currentRow() const { return isOpen() ? grid_.currentRow() : -1; }

Value BoundList::current(const char* field) const {
    const int row = currentRow();
    return row < 0 ? Value() : data_->value(row, field);
}

Value BoundList::currentKey() const { return keyField_.isEmpty() ? Value() : current(keyField_.toStdString().c_str()); }

void BoundList::setCurrentQuietly(int row) {
    const QSignalBlocker quiet(grid_);
    // A negative row clears the current index instead of being passed to setCurrentRow.
    if (row >= 0)
        grid_.setCurrentRow(row);
    else
        grid_.setCurrentIndex({});
}
