#pragma once

#include "module/framework/UnitBaseDLLForm.h"

#include <memory>

class QAction;
class QDateEdit;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;
class BoundList;
namespace platform::ui {
class DataGrid;
}

// The surgery cancellation form: lists the applied ("0") and scheduled ("2")
// surgeries of an application period and cancels the selected one with a
// reason (state "3"), after the database's charging checks.
class TfrmSS_Sscx : public TBaseDLLForm {
    Q_OBJECT
public:
    TfrmSS_Sscx();
    ~TfrmSS_Sscx() override;

    // Tool bar.
    QToolBar* ToolBar1;
    QDateEdit* dtpFrom;
    QDateEdit* dtpTo;
    QAction* TBtnCancelSurgery;  // "撤消(&D)"
    QAction* TBtnQuery;
    QAction* TBtnFilter;
    QMenu* pmFilter;
    QAction* mniClearFilter;  // "还原(&Z)"
    QAction* TBtnExit;

    platform::ui::DataGrid* grdList;
    QStatusBar* StatusBar1;
    QLabel* lblRecordCount;  // the status bar's first panel: "记录数:" and the rows shown

    // Handlers, named after their controls.
    void FormShow();
    void TBtnCancelSurgeryClick();
    void TBtnQueryClick();
    void TBtnFilterClick();
    void mniClearFilterClick();
    void TBtnExitClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Layout (UnitSS_Sscx_Layout.cpp).
    void buildToolBar();
    void buildList();
    void connectHandlers();

    // The list (UnitSS_Sscx.cpp).
    void refreshList();
    void showRecordCount();

    bool shown_ = false;
    std::unique_ptr<BoundList> list_;
};
