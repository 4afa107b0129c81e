/*
 * Lets a scenario act on the widgets under a root as a user would. It finds controls by object
 * name, finds buttons, tool-bar actions and menu entries by caption, and finds grid columns and
 * rows by header and cell text. It reads a control's text and delivers keys and typed text. The
 * finders walk root's children, so they only see widgets parented under root. findClickTargets
 * answers ClickTargets that isEnabledTarget, captionOf and clickTarget then handle, telling a
 * button from an action with qobject_cast. The keyboard window is worked out again for each key,
 * so a pop-up opened by one key receives the next.
 */
#include "host/ScenarioWidgets.h"

#include "host/ActionCatalogue.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace host {

namespace {

// An empty caption never reads as anything, so a button without a caption can only be found by its
// object name. The caption matches when it equals wanted as written, through captionWithoutMarks,
// or through plainCaption.
bool readsAs(const QString& caption, const QString& wanted)
{
    return !caption.isEmpty() &&
           (caption == wanted || captionWithoutMarks(caption) == wanted || plainCaption(caption) == wanted);
}

// Object names are compared exactly, with case, unlike findControl.
bool isWanted(const QObject& object, const QString& caption, const QString& wanted)
{
    return object.objectName() == wanted || readsAs(caption, wanted);
}

// Recurses into submenus, and an entry that opens a submenu is never a target itself. A hidden
// entry is skipped before the recursion, so its whole submenu is skipped too. Every leaf found
// here is marked as a menu-bar target.
void collectMenuEntries(const QMenu& menu, const QString& wanted, QList<ClickTarget>& targets)
{
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        if (action->menu())
            collectMenuEntries(*action->menu(), wanted, targets);
        else if (isWanted(*action, action->text(), wanted))
            targets.append({action, true});
    }
}

// An open pop-up comes first. The focus window is used only while it is visible, then the active
// modal dialog, and last the top-level window of fallback.
QWindow* keyboardWindow(QWidget& fallback)
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->windowHandle();
    if (QWindow* focus = QGuiApplication::focusWindow(); focus && focus->isVisible())
        return focus;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal->windowHandle();
    return fallback.window()->windowHandle();
}

// May answer null when nothing has focus. Inside a pop-up, the pop-up's own focus widget is
// preferred, and the pop-up itself is used when it has none.
QObject* inputMethodTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QGuiApplication::focusObject();
}

// Sends a commit with no preedit, synchronously, the way an input method finishes a composition.
// When there is no focus target, the text is dropped.
void commitText(const QString& text)
{
    QObject* target = inputMethodTarget();
    if (!target)
        return;
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(target, &commit);
}

// Only a QTableView can hide rows here. Every row of any other view counts as shown.
bool isShownRow(const QAbstractItemView& grid, int row)
{
    const auto* table = qobject_cast<const QTableView*>(&grid);
    return !table || !table->isRowHidden(row);
}

}  // namespace

// Matches names without regard to case, in findChildren order. The first visible exact spelling is
// answered at once; otherwise the first visible case-only match is answered. For example, asking
// for "Save" with a visible "save" and a hidden "Save" answers "save" and also sets hidden. hidden
// only covers the widgets seen before an early return.
QWidget* findControl(QWidget& root, const QString& name, bool* hidden)
{
    if (hidden)
        *hidden = false;
    QWidget* found = nullptr;
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (widget->objectName().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (widget->isVisible()) {
            // An exact spelling wins over one that differs only in case.
            if (widget->objectName() == name)
                return widget;
            found = found ? found : widget;
        } else if (hidden) {
            *hidden = true;
        }
    }
    return found;
}

// Targets are appended in a fixed order: buttons, then actions of visible tool bars, then entries
// under visible menu bars. Top-level menu-bar items are only descended into and are never targets
// themselves. A tool button with a default action is skipped, so that a tool-bar action is not
// found twice.
QList<ClickTarget> findClickTargets(QWidget& root, const QString& wanted)
{
    QList<ClickTarget> targets;
    for (QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        const auto* tool = qobject_cast<QToolButton*>(button);
        if (tool && tool->defaultAction())
            continue;  // the button of a tool-bar action: the action is the target
        if (button->isVisible() && isWanted(*button, button->text(), wanted))
            targets.append({button, false});
    }
    for (QToolBar* bar : root.findChildren<QToolBar*>()) {
        if (!bar->isVisible())
            continue;
        for (QAction* action : bar->actions())
            if (!action->isSeparator() && action->isVisible() && isWanted(*action, action->text(), wanted))
                targets.append({action, false});
    }
    for (QMenuBar* bar : root.findChildren<QMenuBar*>()) {
        if (!bar->isVisible())
            continue;
        for (QAction* top : bar->actions())
            if (top->isVisible() && top->menu())
                collectMenuEntries(*top->menu(), wanted, targets);
    }
    return targets;
}

// Anything that is not a button is cast to QAction without a check. This relies on ClickTargets
// coming from findClickTargets.
bool isEnabledTarget(const ClickTarget& target)
{
    if (auto* button = qobject_cast<QAbstractButton*>(target.object))
        return button->isEnabled();
    return static_cast<QAction*>(target.object)->isEnabled();
}

QString captionOf(const ClickTarget& target)
{
    if (auto* button = qobject_cast<QAbstractButton*>(target.object))
        return captionWithoutMarks(button->text());
    return captionWithoutMarks(static_cast<QAction*>(target.object)->text());
}

// Both click() and trigger() emit their signals before returning, so directly connected handlers
// have run by then.
void clickTarget(const ClickTarget& target)
{
    if (auto* button = qobject_cast<QAbstractButton*>(target.object))
        button->click();
    else
        static_cast<QAction*>(target.object)->trigger();
}

// The order of the casts decides the answer. A checkable button gives "checked" or "unchecked" and
// not its caption. A spin box answers its displayed text, including any prefix and suffix. A tab
// widget with no tabs gives an empty text. Any other widget falls back to its window title, which
// is usually empty for child widgets.
QString controlText(QWidget& control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(&control))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(&control))
        return combo->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        if (button->isCheckable())
            return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
        return captionWithoutMarks(button->text());
    }
    if (auto* label = qobject_cast<QLabel*>(&control))
        return label->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(&control))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(&control))
        return rich->toPlainText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(&control))
        return spin->text();
    if (auto* status = qobject_cast<QStatusBar*>(&control))
        return status->currentMessage();
    if (auto* group = qobject_cast<QGroupBox*>(&control))
        return group->title();
    if (auto* tabs = qobject_cast<QTabWidget*>(&control))
        return tabs->tabText(tabs->currentIndex());
    return control.windowTitle();
}

// Answers the model's column index, not the visual position. The header text must match exactly. A
// column hidden in a QTableView never matches.
int gridColumn(const QAbstractItemView& grid, const QString& column)
{
    const QAbstractItemModel* model = grid.model();
    if (!model)
        return -1;
    const auto* table = qobject_cast<const QTableView*>(&grid);
    for (int section = 0; section < model->columnCount(); ++section) {
        if (table && table->isColumnHidden(section))
            continue;
        if (model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString() == column)
            return section;
    }
    return -1;
}

// Without '=', the text is a 1-based count over shown rows: "3" skips hidden rows and answers the
// third visible one. "0", a negative number or a non-number never matches. With '=', the text
// splits at the first '=' and both sides are trimmed, so "单号 = 7001" looks in column 单号 for
// "7001". An unknown column answers -1 without scanning.
int gridRow(const QAbstractItemView& grid, const QString& row)
{
    const QAbstractItemModel* model = grid.model();
    if (!model)
        return -1;
    const qsizetype equals = row.indexOf(QLatin1Char('='));
    if (equals < 0) {
        bool isNumber = false;
        const int wanted = row.toInt(&isNumber);
        int shown = 0;
        for (int r = 0; isNumber && r < model->rowCount(); ++r)
            if (isShownRow(grid, r) && ++shown == wanted)
                return r;
        return -1;
    }
    const int column = gridColumn(grid, row.left(equals).trimmed());
    const QString text = row.mid(equals + 1).trimmed();
    for (int r = 0; column >= 0 && r < model->rowCount(); ++r)
        if (isShownRow(grid, r) && gridCellText(grid, r, column) == text)
            return r;
    return -1;
}

// Needs a grid with a model. A row or column of -1 gives an invalid index, whose text is empty.
QString gridCellText(const QAbstractItemView& grid, int row, int column)
{
    return grid.model()->index(row, column).data(Qt::DisplayRole).toString();
}

// Only the part after the last '+' is the key. "Enter" becomes "Return" so that it means
// Qt::Key_Return and not the keypad's Key_Enter. Empty text, a text naming several keys, an
// unknown key name or a trailing '+' all give empty. For example, "shift+tab" answers Key_Backtab
// with the Shift modifier kept.
std::optional<QKeyCombination> parseKey(const QString& text)
{
    QStringList parts = text.split(QLatin1Char('+'));
    QString& key = parts.last();
    // "Enter" is the main keyboard's Return key, the one users press.
    if (key.compare(QLatin1String("Enter"), Qt::CaseInsensitive) == 0)
        key = QStringLiteral("Return");
    const QKeySequence sequence = QKeySequence::fromString(parts.join(QLatin1Char('+')), QKeySequence::PortableText);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown || text.endsWith(QLatin1Char('+')))
        return std::nullopt;
    QKeyCombination combination = sequence[0];
    // The window system reports Shift+Tab as Backtab.
    if (combination.key() == Qt::Key_Tab && combination.keyboardModifiers().testFlag(Qt::ShiftModifier))
        combination = QKeyCombination(combination.keyboardModifiers(), Qt::Key_Backtab);
    return combination;
}

// Processing events afterwards lets whatever the key started, such as a focus change or a pop-up
// showing, happen before the scenario's next step.
void pressKey(QWidget& fallback, QKeyCombination key)
{
    QTest::keyClick(keyboardWindow(fallback), key.key(), key.keyboardModifiers());
    QCoreApplication::processEvents();
}

// Splits the text into runs. Printable ASCII from 0x20 to 0x7e is sent as key clicks, and anything
// else, including tabs and newlines, is collected and committed as one input-method string. A
// pending run is committed before the next ASCII key, so order is kept: "ab中文c" sends a and b,
// commits "中文", then sends c. The final commit flushes a trailing run.
void typeText(QWidget& fallback, const QString& text)
{
    QString composed;
    auto commitComposed = [&composed] {
        if (!composed.isEmpty())
            commitText(composed);
        composed.clear();
    };
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() >= 0x7f) {
            composed += c;
            continue;
        }
        commitComposed();
        // A key may open a search pop-up that takes the next one.
        QTest::keyClick(keyboardWindow(fallback), c.toLatin1());
        QCoreApplication::processEvents();
    }
    commitComposed();
    QCoreApplication::processEvents();
}

}  // namespace host
