#pragma once

#include "module/framework/UnitBaseDLLForm.h"

class QCheckBox;
class QListWidget;
class QPushButton;
namespace platform::ui {
class DataGrid;
}

// The dialog "选择列": which columns of a grid are shown. With a form, the
// choice can also be stored as the grid's layout, or the stored layout
// removed.
class TfrmColumnChooser : public TBaseDLLForm {
    Q_OBJECT
public:
    // form may be null: nothing can then be stored or reset.
    TfrmColumnChooser(platform::ui::DataGrid& grid, QWidget* form);

    // Shows the dialog; on OK applies the choice (and stores it when asked).
    static void Execute(platform::ui::DataGrid& grid, QWidget* form);

    QListWidget* lstColumns;
    QCheckBox* chkAll;
    QCheckBox* chkSave;
    QPushButton* btnReset;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void fillColumns();
    void chkAllClick(bool checked);
    void btnResetClick();
    void btnOKClick();
    void applyChoice();

    platform::ui::DataGrid& grid_;
    QWidget* form_;
};

// The column chooser of a grid; form as for TfrmColumnChooser.
void ShowColumnChooser(platform::ui::DataGrid& grid, QWidget* form);
