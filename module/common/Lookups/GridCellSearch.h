#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QKeyEvent;
class TInputEditBDE;
namespace platform::ui {
class DataGrid;
}

// The code search over one column of an editable grid (the surgery name of
// an item grid): a key that opens searches (letter, digit or space without
// Alt, Ctrl or Shift) typed in that column opens the search box over the
// cell with the key lower-cased (space: empty); the chosen row goes to
// fill(row), then the grid has the focus again. Enter moving on to the next
// cell is the grid's (DataGrid::setEnterMovesToNextCell).
class GridCellSearch : public QObject {
    Q_OBJECT
public:
    // When a typed letter or digit opens the search; space always does.
    // From the setting SS_SSMCZDYSR: "N" on every key, "M" unless an input
    // method is composing (the key then goes to the cell as typing), any
    // other value on space only.
    enum class Opening { OnKey, OnKeyUnlessComposing, OnSpaceOnly };
    static Opening OpeningFor(const QString& setting);

    // The search box is made over the grid's cells and named searchName.
    GridCellSearch(platform::ui::DataGrid& grid, const QString& field, const QString& searchName);

    TInputEditBDE& search() const { return *search_; }
    void setOpening(Opening opening) { opening_ = opening; }

    // Runs before the box opens (to set the search up for the row).
    std::function<void(int row, TInputEditBDE& search)> beforeSearch;
    // Takes the chosen row into the grid's row.
    std::function<void(int row, const TInputEditBDE& search)> fill;
    // Whether an input method is composing; the module's IsImeActive unless
    // a test says otherwise.
    std::function<bool()> composing;

    // Opens the search box over the current cell with text.
    void openSearch(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(const QKeyEvent& key);
    void chosen();

    platform::ui::DataGrid& grid_;
    QString field_;
    TInputEditBDE* search_;
    Opening opening_ = Opening::OnKey;
};
