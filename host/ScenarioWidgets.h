#pragma once

#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class QAbstractItemView;
class QWidget;

namespace host {

// What a scenario does to widgets, as a user would: find a control by its
// object name, a button or menu entry by its caption, a grid cell by row
// and column caption; read a control's text; press keys and type text
// through the window system, so that shortcuts, pop-ups and input methods
// take them as they take a keyboard's.

// The visible widget named name under root (object name, case ignored), or
// null; hidden is set when only a hidden one exists.
QWidget* findControl(QWidget& root, const QString& name, bool* hidden = nullptr);

// The buttons and tool-bar actions under root, and the entries of root's
// menu bar, whose object name is wanted or whose caption reads wanted:
// "保存(&S)" is found as "保存(&S)", "保存(S)" and "保存". Visible ones only;
// menu-bar entries come after every widget match.
struct ClickTarget {
    QObject* object = nullptr;  // a QAbstractButton or a QAction
    bool inMenuBar = false;
};
QList<ClickTarget> findClickTargets(QWidget& root, const QString& wanted);
bool isEnabledTarget(const ClickTarget& target);
QString captionOf(const ClickTarget& target);
// Clicks the button or triggers the action.
void clickTarget(const ClickTarget& target);

// The text a user reads in a control: an edit's text, a combo box's current
// text, a label's or button's caption, "checked"/"unchecked" for check
// boxes, a status bar's message, a window's title.
QString controlText(QWidget& control);

// A grid column by its caption (or the data grid's field name); -1 when none.
int gridColumn(const QAbstractItemView& grid, const QString& column);
// A grid row: "3" is the third row shown, "单号=7001" the first row shown
// whose 单号 cell reads 7001; -1 when none.
int gridRow(const QAbstractItemView& grid, const QString& row);
QString gridCellText(const QAbstractItemView& grid, int row, int column);

// "Enter", "Tab", "Shift+Tab", "Alt+S", "Ctrl+F5", "Space", "a", ...; empty
// when the text names no single key.
std::optional<QKeyCombination> parseKey(const QString& text);

// Sends one key press and release to the window that has the keyboard (an
// open pop-up's, a modal dialog's, else fallback's window).
void pressKey(QWidget& fallback, QKeyCombination key);
// Types text at the focus: printable ASCII as key presses (shortcuts and
// key handlers see them), anything else as the committed text of an input
// method, as a Chinese input method delivers it.
void typeText(QWidget& fallback, const QString& text);

}  // namespace host
