#pragma once

#include "module/common/InputEdit/SearchResultModel.h"

#include <QFrame>

class QLineEdit;
class QMenu;
class QTableView;
class QToolButton;
class TInputEditBDE;

// The pop-up "辅助输入法提示" of a code-search edit: its own edit line,
// searched as it changes, over a grid of the matches. A frameless popup
// window owned by the edit (not modal: it closes when the operator clicks
// elsewhere).
//
// Keys in the edit line or the grid: Up/Down (and the page keys) move the
// current row, Enter chooses it, Escape closes, Space chooses when the
// edit's KeySpaceMakeChoice is on; Ctrl+M and Ctrl+P step the search field
// and the match mode, as the tool buttons do. A double click chooses too.
class TfrmdisplayinputBDE : public QFrame {
    Q_OBJECT
public:
    explicit TfrmdisplayinputBDE(TInputEditBDE& owner);

    // Places the pop-up at its edit, shows it with text in the edit line and
    // searches.
    void Open(const QString& text);
    // Searches the edit line's text again (after a switch of field or mode).
    void Search();
    // Hands the current row to the edit and closes; nothing without rows.
    void ChooseCurrent();
    void NextSearchField();
    void NextMatchMode();

    int RowCount() const;

    QLineEdit* edtInput;
    QTableView* grdResult;
    QToolButton* btnSearchField;  // "切换输入码(CTRL+M)"
    QToolButton* btnMatchMode;    // "切换匹配方向(CTRL+P)"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* addSwitchButton(const QString& caption, const QStringList& choices, QMenu*& menu);
    void setSearchField(int field);
    void setMatchMode(int mode);
    void showChecks();
    void place();
    bool handleKey(QKeyEvent& event);

    TInputEditBDE& owner_;
    SearchResultModel model_;
    QMenu* searchFieldMenu_ = nullptr;
    QMenu* matchModeMenu_ = nullptr;
};
