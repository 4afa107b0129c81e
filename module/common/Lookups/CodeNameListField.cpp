/*
 * Shows a code/name list in a read-only line edit and adds entries through a search box that
 * several fields may share. Typing in the display opens the search, and a chosen row is appended
 * to the list. Delete or Backspace removes the entry at the cursor. changed is emitted only when
 * the list actually changes. A property on the search box records which field opened it, so only
 * that field takes the chosen row.
 */
#include "module/common/Lookups/CodeNameListField.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lookups/SearchKeys.h"
#include "module/framework/ModuleGuard.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The field a shared search box was last opened for.
constexpr const char* kOpenedFor = "openedForListField";

}  // namespace

CodeNameListField::CodeNameListField(QLineEdit& display, TInputEditBDE& search, QString codeColumn,
                                     QString nameColumn, QObject* parent)
    : QObject(parent),
      display_(display),
      search_(search),
      codeColumn_(std::move(codeColumn)),
      nameColumn_(std::move(nameColumn)) {
    display_.setReadOnly(true);
    // The search box stays hidden until a key opens it over the display.
    search_.hide();
    display_.installEventFilter(this);
    connect(&search_, &TInputEditBDE::rowChosen, this, [this] {
        // Every field sharing the box receives rowChosen; the property check lets only the field
        // that opened the search take the row.
        if (search_.property(kOpenedFor).value<QObject*>() == this) take();
    });
}

void CodeNameListField::setList(const CodeNameList& list) {
    list_ = list;
    display_.setText(list_.names());
}

void CodeNameListField::openSearch(const QString& text) {
    // The property is set before beforeSearch runs and before the search opens, so a row chosen
    // during this search belongs to this field.
    search_.setProperty(kOpenedFor, QVariant::fromValue<QObject*>(this));
    if (beforeSearch) beforeSearch(search_);
    // The box takes the display's geometry, placing it over the display.
    search_.setGeometry(display_.geometry());
    search_.clear();
    search_.show();
    search_.raise();
    search_.setFocus();
    search_.OpenSearch(text);
}

void CodeNameListField::take() {
    search_.hide();
    display_.setFocus();
    // The text is rewritten and changed emitted only when Append reports that the list changed.
    if (list_.Append(search_.ChosenValue(codeColumn_), search_.ChosenValue(nameColumn_))) {
        display_.setText(list_.names());
        emit changed();
    }
}

bool CodeNameListField::handleKey(const QKeyEvent& key) {
    if (!display_.isEnabled()) return false;
    // Delete and Backspace are always consumed, even when nothing was removed, so the display
    // never handles them itself.
    if (key.key() == Qt::Key_Delete || key.key() == Qt::Key_Backspace) {
        if (list_.RemoveAtCursor(display_.cursorPosition())) {
            display_.setText(list_.names());
            emit changed();
        }
        return true;
    }
    // Any other key passes through unless OpensSearch accepts it; in that case its text becomes
    // the first search text.
    if (!OpensSearch(key)) return false;
    openSearch(SearchTextOf(key));
    return true;
}

bool CodeNameListField::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the display are handled here; every other event goes to the base filter.
    if (watched != &display_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    bool handled = false;
    RunGuarded([&] { handled = handleKey(*static_cast<QKeyEvent*>(event)); });
    return handled;
}
