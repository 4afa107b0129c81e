/*
 * Gives the code-search edit its typing rules and its link to the pop-up. Key presses and
 * committed input-method text are filtered: accepted characters open the pop-up, created on first
 * use, with the text as it would read after the keystroke. Enter may search at once and take a
 * single match. Search builds the statement from QueryOption and the request and then runs it.
 * Choose stores the picked row's columns and values so that ChosenValue can look them up by name;
 * handlers that reach the database run inside RunGuarded.
 */
#include "module/common/InputEdit/TInputEditBDE.h"

#include "module/common/InputEdit/ApplySearchSettings.h"
#include "module/common/InputEdit/RunSearch.h"
#include "module/common/InputEdit/UnitdisplayinputBDE.h"
#include "module/framework/FormPreparation.h"
#include "module/framework/ModuleGuard.h"
#include "module/framework/UnitDLLDM.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace {

// Letters and digits include Chinese characters, so committed input-method text passes; "%" is let
// through so a wildcard can be typed.
bool isAccepted(const QString& typed) {
    for (const QChar c : typed)
        if (!c.isLetterOrNumber() && c != QLatin1Char('%')) return false;
    return true;
}

// A character typed without a command modifier (Shift is part of typing).
QString typedText(const QKeyEvent& event) {
    // Shift is not in the mask, so capitals count as typing; with Ctrl, Alt or Meta the result is
    // empty and the key falls through to QLineEdit.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    const QString text = event.text();
    // The text of keys such as Enter or Tab is not printable and gives an empty result.
    return !text.isEmpty() && text.at(0).isPrint() ? text : QString();
}

// -1 for a blank name or no match; the first match wins when names repeat.
int columnIndex(const QStringList& columns, const QString& name) {
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) return -1;
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(wanted, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool isEnter(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

}  // namespace

TInputEditBDE::TInputEditBDE(QWidget* parent) : QLineEdit(parent) {
    // The form holding this edit gives it the session's search settings when it is prepared.
    AddFormPreparationStep(&ApplySearchSettings);
}

TInputEditBDE::~TInputEditBDE() = default;

QString TInputEditBDE::ChosenValue(const QString& column) const {
    const int index = columnIndex(chosenColumns_, column);
    return index >= 0 ? chosenValues_.value(index) : QString();
}

void TInputEditBDE::ClearChosenRow() {
    chosenColumns_.clear();
    chosenValues_.clear();
}

void TInputEditBDE::OpenSearch(const QString& initialText) {
    // The pop-up is built once and reused; it is constructed with this edit as its parent.
    if (popup_ == nullptr) popup_ = new TfrmdisplayinputBDE(*this);
    popup_->Open(initialText);
}

SearchResult TInputEditBDE::Search(const QString& text) const {
    const SearchStatement statement = BuildSearchStatement(QueryOption, request(), text);
    return RunSearch(database_ != nullptr ? *database_ : DLLDM().DBHis(), statement);
}

void TInputEditBDE::Choose(const QStringList& columns, const QStringList& row) {
    chosenColumns_ = columns;
    chosenValues_ = row;
    const int name = columnIndex(columns, QueryOption.InputFieldMC);
    // A missing or unmatched name column shows the row's first value, and an empty row shows an
    // empty text.
    setText(row.value(name >= 0 ? name : 0));
    emit rowChosen();
}

SearchRequest TInputEditBDE::request() const {
    // Aggregate initialisation: this order must follow the order of SearchRequest's fields.
    return {DataBaseType, PPFX, InputFieldIndex, OrderField, IsSRMPYMContainBM};
}

QString TInputEditBDE::textWith(const QString& typed) const {
    QString result = text();
    // Example: text "AB" with the cursor at 1 and typed "X" gives "AXB"; with "B" selected it
    // gives "AX".
    int position = cursorPosition();
    if (hasSelectedText()) {
        position = selectionStart();
        result.remove(position, selectedText().size());
    }
    return result.insert(position, typed);
}

void TInputEditBDE::keyPressEvent(QKeyEvent* event) {
    if (ActAsEdit) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = typedText(*event);
    // This check comes before Enter and typing, and it clears the whole field and the kept row,
    // not one character.
    if (event->key() == Qt::Key_Backspace || typed == QStringLiteral(".")) {
        clear();
        ClearChosenRow();
        event->accept();
        return;
    }
    // Enter on a blank text, or without EnterBh, goes on to the next checks; its text is not
    // printable, so the line edit handles it.
    if (isEnter(*event) && EnterBh && !text().trimmed().isEmpty()) {
        RunGuarded([&] { searchOnEnter(event); });
        return;
    }
    // Navigation and command keys keep the line edit's behaviour.
    if (typed.isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The event is accepted before the filter, so a refused character is dropped rather than
    // inserted.
    event->accept();
    if (isAccepted(typed)) RunGuarded([&] { OpenSearch(textWith(typed)); });
}

void TInputEditBDE::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    // Events without committed text, such as those only updating the composition, go to the line
    // edit so the composition still shows.
    if (ActAsEdit || committed.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    event->accept();
    if (isAccepted(committed)) RunGuarded([&] { OpenSearch(textWith(committed)); });
}

void TInputEditBDE::searchOnEnter(QKeyEvent* event) {
    event->accept();
    const SearchResult result = Search(text());
    // Zero or several matches open the pop-up with the text, which searches it again.
    if (result.rows.size() != 1) {
        OpenSearch(text());
        return;
    }
    Choose(result.columns, result.rows.front());
    // The line edit's own Enter handling passes the key on to the form.
    QLineEdit::keyPressEvent(event);
}
