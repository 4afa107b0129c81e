#pragma once

#include "module/common/CodeNameList.h"

#include <QObject>
#include <QString>

#include <functional>

class QKeyEvent;
class QLineEdit;
class TInputEditBDE;

// A ";" list of codes and names (assistants, anaesthesia methods, nurses)
// edited in place: display shows the names and is read-only; a letter,
// digit or space typed in it (no Alt, Ctrl or Shift) opens the search box
// over it with that key (space: empty); the chosen row's code and name are
// appended unless the name is already listed; Delete or Backspace removes
// the entry whose name lies under the cursor, from both lists. Keys do
// nothing while the display is disabled.
//
// Several fields may share one search box (one staff search over every
// staff field): the choice goes to the field that opened it, after
// beforeSearch has set the box up for that field.
class CodeNameListField : public QObject {
    Q_OBJECT
public:
    CodeNameListField(QLineEdit& display, TInputEditBDE& search, QString codeColumn, QString nameColumn,
                      QObject* parent = nullptr);

    const CodeNameList& list() const { return list_; }
    void setList(const CodeNameList& list);
    void clear() { setList({}); }

    // Runs before the search box opens for this field.
    std::function<void(TInputEditBDE& search)> beforeSearch;

    // Opens the search box over the display with text, for this field.
    void openSearch(const QString& text);

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(const QKeyEvent& key);
    void take();

    QLineEdit& display_;
    TInputEditBDE& search_;
    QString codeColumn_;
    QString nameColumn_;
    CodeNameList list_;
};
