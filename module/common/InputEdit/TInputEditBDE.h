#pragma once

#include "module/common/InputEdit/SearchResultModel.h"
#include "module/common/InputEdit/SearchStatement.h"
#include "module/common/InputEdit/TQueryOption.h"

#include <QLineEdit>
#include <QStringList>

namespace platform::db {
class Database;
}
class TfrmdisplayinputBDE;

// The code-search edit: what is typed is looked up in QueryOption's table
// and the matches are offered in the pop-up "辅助输入法提示"; the row the
// operator chooses is kept with the field.
//
// Typing (unless ActAsEdit): letters, digits and "%" open the pop-up with
// the field's text plus the character, and the pop-up searches as its own
// edit line changes; "." and Backspace clear the field and the kept row;
// other characters are dropped. With EnterBh, Enter on a non-blank text
// searches at once: one match is taken and the Enter goes on to the form,
// otherwise the pop-up opens with the text.
//
// Also serves as an item-delegate editor over a grid cell: the pop-up is
// the edit's own child window, so the view keeps the editor open while it
// shows.
class TInputEditBDE : public QLineEdit {
    Q_OBJECT
public:
    explicit TInputEditBDE(QWidget* parent = nullptr);
    ~TInputEditBDE() override;

    QString DataBaseName = QStringLiteral("His_DB");  // every search runs on the session's database
    TDataBaseType DataBaseType = dvOracle;
    TDataSetType DataSetType = dstBDE;
    TPPFX PPFX = pvQHPP;
    TInputFieldIndex InputFieldIndex = svPYM;
    TQueryOption QueryOption;
    bool EnterBh = false;
    bool ActAsEdit = false;               // a plain edit: no pop-up, no typing rules
    int DispWinWidth = 0;                 // pop-up width; 0: as wide as the field, at least 400
    bool DispWinAutoFitColWidth = false;  // pop-up columns fit their contents after each search
    QString OrderField;                   // sorted by first
    bool NeedOffSetShow = false;          // the pop-up opens at the field's right end instead of its left
    bool KeySpaceMakeChoice = false;      // Space in the pop-up chooses the current row
    bool IsSRMPYMContainBM = false;       // a pinyin search also searches the code column

    // The database searched; none (the default): the session's DBHis.
    void setDatabase(platform::db::Database* database) { database_ = database; }

    // The chosen row: every selected column's value, in column order
    // (FieldList first); empty when no row is kept.
    const QStringList& ChosenValues() const { return chosenValues_; }
    // The chosen row's value of a column (case ignored); empty when absent.
    QString ChosenValue(const QString& column) const;
    void ClearChosenRow();

    // Opens the pop-up with this text in its edit line and searches it; for
    // forms that start a search from code (a grid key, a button).
    void OpenSearch(const QString& initialText);
    // The pop-up, once opened; for tests and for forms that style it.
    TfrmdisplayinputBDE* Popup() const { return popup_; }

    // Runs the search statement for text on the database. A database error
    // shows the query error dialog and ends the operation silently; bad
    // names in the design throw std::invalid_argument.
    SearchResult Search(const QString& text) const;
    // Keeps row as the chosen one (values in the order of columns), shows
    // its name (or first) value and emits rowChosen.
    void Choose(const QStringList& columns, const QStringList& row);

signals:
    void rowChosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    SearchRequest request() const;
    // The field's text with typed put in place of the selection or at the cursor.
    QString textWith(const QString& typed) const;
    void searchOnEnter(QKeyEvent* event);

    platform::db::Database* database_ = nullptr;
    TfrmdisplayinputBDE* popup_ = nullptr;
    QStringList chosenColumns_;
    QStringList chosenValues_;
};
