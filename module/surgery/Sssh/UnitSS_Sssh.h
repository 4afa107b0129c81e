#pragma once

#include "module/framework/UnitBaseDLLForm.h"
#include "module/surgery/Sssh/SurgeryAuditWriting.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QStatusBar;
class QToolBar;
class BoundList;
class CodeNameListField;
class GridCellSearch;
class TInputEditBDE;
namespace platform::ui {
class DataGrid;
}

// The surgery audit form: the operating department reviews the surgeries
// applied for in a date range, corrects, deletes and approves them.
// Approval moves a surgery awaiting audit ("6") or returned ("1") to "0",
// where scheduling takes it.
class TfrmSS_Sssh : public TBaseDLLForm {
    Q_OBJECT
public:
    enum EditMode { Browse = 0, Modify = 2 };

    TfrmSS_Sssh();
    ~TfrmSS_Sssh() override;

    EditMode Mode() const { return editMode_; }

    // Tool bar.
    QToolBar* ToolBar1;
    QAction* nvFirst;
    QAction* nvPrior;
    QAction* nvNext;
    QAction* nvLast;
    QAction* TBtnModify;
    QAction* TBtnDelete;
    QAction* TBtnFilter;
    QAction* TBtnRefresh;
    QAction* TBtnSave;
    QAction* TBtnCancel;
    QAction* TBtnApprove;
    QAction* TBtnExit;
    QDateEdit* dtpFrom;
    QDateEdit* dtpTo;

    // Patient panel.
    QLineEdit* edtZYHGHH;
    QLineEdit* edtBRID00;
    QLineEdit* edtXM0000;
    QLineEdit* edtXB0000;
    QLineEdit* edtNL0000;
    QLineEdit* edtKSMC00;
    QLineEdit* edtCWH000;

    // Items and the condition.
    platform::ui::DataGrid* grdItems;
    TInputEditBDE* edtSSMCSearch;  // the in-cell surgery search
    GridCellSearch* itemSearch;
    QPlainTextEdit* memSQBQSM;

    // Application panel.
    QWidget* pnlApplication;
    TInputEditBDE* edtSQYS00;
    QLineEdit* edtYYSSRQ;
    TInputEditBDE* edtSQZD00;  // free text; Space searches the ICD dictionary
    QLineEdit* edtBZ0000;
    TInputEditBDE* edtSSYS00;
    QLineEdit* edtSSZSXM;
    TInputEditBDE* edtSSZSSearch;
    QComboBox* cmbGLDJMC;
    QLineEdit* edtMZMC00;
    TInputEditBDE* edtMZSearch;
    QWidget* pnlTheatre;
    QLineEdit* edtSSJH00;
    QComboBox* cmbJZBZ00;
    QWidget* pnlInfection;  // infection, duration, table order
    QComboBox* cmbGRQK00;
    QLineEdit* edtSSJCSJ;
    QLineEdit* edtSSTC00;

    // The list of surgeries.
    platform::ui::DataGrid* grdList;
    QStatusBar* StatusBar1;

    // Handlers, named after their controls.
    void FormShow();
    void TBtnModifyClick();
    void TBtnDeleteClick();
    void TBtnFilterClick();
    void TBtnRefreshClick();
    void TBtnSaveClick();
    void TBtnCancelClick();
    void TBtnApproveClick();
    void TBtnExitClick();
    void grdListRowChange();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout (UnitSS_Sssh_Layout.cpp).
    void buildToolBar();
    QWidget* buildPatientPanel();
    QWidget* buildApplicationPanel();
    void buildItemGrid();
    void buildList();
    void connectHandlers();
    void connectLookups();

    // Start and modes (UnitSS_Sssh.cpp).
    void readSettings();
    void applyPersonalSearchSettings();
    void setEditMode(EditMode mode);
    void enableBrowseActions();

    // List, loading and the patient (UnitSS_Sssh_List.cpp).
    void refreshList(std::optional<qint64> locate = std::nullopt);
    void clearFields();
    void loadSelected();
    void showPatient(const QString& number, const QString& category);
    void loadSurgery(qint64 surgeryNumber);
    void showValues();
    void openItems(qint64 surgeryNumber);
    QString listedState() const;

    // Save, delete, approve (UnitSS_Sssh_Save.cpp).
    AuditedSurgery gatherSurgery() const;
    void deleteItem();
    void deleteSurgery();

    AuditSettings settings_;
    bool shown_ = false;
    EditMode editMode_ = Browse;
    bool itemsFocusedLast_ = false;  // Delete takes the item when the grid had the focus last

    // The surgery shown: loaded from its record; a save takes what the
    // visible fields hold over it.
    AuditedSurgery values_;
    std::vector<qint64> loadedItems_;  // ID0000 of the items as opened

    CodeNameListField* assistantsField_ = nullptr;
    CodeNameListField* anaesthesiaField_ = nullptr;
    std::unique_ptr<BoundList> list_;
    std::unique_ptr<BoundList> items_;
};
