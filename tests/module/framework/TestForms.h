#pragma once

#include "module/framework/UnitAction_SS_TALO.h"
#include "module/framework/UnitBaseDLLForm.h"

class QAction;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// A trivial page for opening actions in tests: an edit, a button, an action,
// a tab widget with two pages and two grids, named like a form's components.
class TfrmTestPage : public TBaseDLLForm, public BusinessKindReceiver {
    Q_OBJECT
public:
    TfrmTestPage();
    void SetBusinessKind(const QString& kind) override { businessKind = kind; }

    QLineEdit* edtName;
    QPushButton* btnSave;
    QAction* actDelete;
    QTabWidget* pgcMain;
    QWidget* tabFirst;
    QWidget* tabSecond;
    QTableView* grdMain;   // columns colCode, colName
    QTableView* grdOther;  // column colName
    QString businessKind;
};

// Opens the actions of catalogueClass with TfrmTestPage while alive.
class TestPageRegistration {
public:
    explicit TestPageRegistration(const QString& catalogueClass);
    ~TestPageRegistration();

private:
    QString catalogueClass_;
};
