#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <memory>

class TBaseDLLForm;
namespace platform::db {
class CachedDataSet;
}
namespace platform::ui {
class DataGrid;
}

// A grid bound to the data set it shows: opens the form's statement through
// the form's edit guard (TBaseDLLForm::OpenDataSet), refreshes it, and keeps
// the current row by its key field, so that a refresh leaves the user on the
// record they were on. Repositioning is quiet (the grid's currentRowChanged
// is not emitted): after open, refresh or locate the form loads the current
// row itself.
class BoundList {
public:
    // keyField empty: after a refresh the current row stays by position.
    BoundList(TBaseDLLForm& form, platform::ui::DataGrid& grid, QString keyField = {});
    ~BoundList();
    BoundList(const BoundList&) = delete;
    BoundList& operator=(const BoundList&) = delete;

    // Opens sql with params. The row holding the key that was current stays
    // current; when it is gone (or none was), the first row.
    void open(const QString& sql, const platform::db::Params& params = {});
    // Opens the last statement again.
    void refresh();
    // Makes the row holding key current; false (and nothing moved) when no
    // row holds it.
    bool locate(const platform::db::Value& key);
    // Makes the last row current, when there is one.
    void locateLast();

    bool isOpen() const;
    int rowCount() const;
    int currentRow() const;  // -1 when none
    // A field of the current row; NULL without one.
    platform::db::Value current(const char* field) const;
    platform::db::Value currentKey() const;

    platform::db::CachedDataSet& data() { return *data_; }
    const platform::db::CachedDataSet& data() const { return *data_; }
    platform::ui::DataGrid& grid() const { return grid_; }

private:
    void setCurrentQuietly(int row);

    TBaseDLLForm& form_;
    platform::ui::DataGrid& grid_;
    QString keyField_;
    std::unique_ptr<platform::db::CachedDataSet> data_;
    QString sql_;
    platform::db::Params params_;
};
