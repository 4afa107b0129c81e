#pragma once

#include "module/framework/GridLayouts/GridLayoutItems.h"

#include <QString>

#include <vector>

class QWidget;
namespace platform::ui {
class DataGrid;
}

// The grid layouts one operator stored for this module (XT_BGSZJY with its
// columns in XT_BGSZMX): read at session start, applied to every form as it
// is created, captured and stored from the column chooser.
class TgtBGSZManager {
public:
    TgtBGSZManager(const QString& moduleFile, const QString& systemCode);

    int OperatorId = -1;   // -1 until loaded
    int DepartmentId = -1;
    QString ModuleFile;
    QString SystemCode;

    // Reads the operator's valid layouts; a failing query leaves none.
    void LoadLayouts(int operatorId);
    const std::vector<TgtBGSZMasterItem>& Layouts() const { return layouts_; }

    // Gives every grid of the form that has a stored layout its layout.
    // Never fails: a form opens whatever its layouts hold.
    void ApplyLayouts(QWidget& form) const;

    // Records the grid's present columns into its layout (created when
    // missing) and, with save, stores it. False when that failed; the error
    // has been shown.
    bool CaptureLayout(const QWidget& form, const platform::ui::DataGrid& grid, bool save);
    // Deletes the grid's stored layout once the operator confirms.
    bool ResetLayout(const QWidget& form, const platform::ui::DataGrid& grid);
    bool HasLayout(const QWidget& form, const platform::ui::DataGrid& grid) const;

    TgtBGSZMasterItem* FindLayout(const QString& formName, const QString& gridName);
    const TgtBGSZMasterItem* FindLayout(const QString& formName, const QString& gridName) const;

private:
    // Writes the layout as its state says, in one transaction; shows the
    // outcome. On failure nothing is written and the layout keeps its state.
    bool StoreLayout(TgtBGSZMasterItem& layout);
    TgtBGSZMasterItem NewLayout(const QWidget& form, const platform::ui::DataGrid& grid) const;

    std::vector<TgtBGSZMasterItem> layouts_;
};

// The session's manager; null before the first session start.
TgtBGSZManager* GridLayoutManager();
