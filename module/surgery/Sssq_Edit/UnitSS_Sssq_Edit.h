#pragma once

#include "module/framework/UnitBaseDLLForm.h"
#include "module/surgery/Sssq_Edit/SurgeryApplicationWriting.h"
#include "module/surgery/SurgeryPatient/SurgeryPatient.h"
#include "module/surgery/SurgeryRecord/SurgeryRecord.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QToolBar;
class BoundList;
class CodeNameListField;
class GridCellSearch;
class TInputEditBDE;
namespace platform::ui {
class DataGrid;
}

// The surgery application form: where a ward or clinic applies for a
// surgery, and modifies or deletes its pending applications. Embedded it
// browses the pending applications of a date range; shown modally by the
// workbench it starts a new application ("0") or modifies one surgery.
class TfrmSS_Sssq_Edit : public TBaseDLLForm {
    Q_OBJECT
public:
    enum EditMode { Browse = 0, Apply = 1, Modify = 2 };

    TfrmSS_Sssq_Edit();
    ~TfrmSS_Sssq_Edit() override;

    // Makes the form a modal one for param: "0" a new application, a
    // surgery number modifies that surgery. Before InitializeForm.
    void PrepareModal(const QString& param);
    bool IsModal() const { return modal_; }
    EditMode Mode() const { return editMode_; }

    // Tool bar.
    QToolBar* ToolBar1;
    QAction* TBtnReadCard;
    QAction* TBtnApply;
    QAction* TBtnReapply;
    QAction* TBtnModify;
    QAction* TBtnDelete;
    QAction* TBtnDeleteItem;
    QAction* TBtnRefresh;
    QAction* TBtnSave;
    QAction* TBtnCancel;
    QAction* TBtnExit;

    // Left panel: date range, patient buttons, the list or the registrations.
    QWidget* pnlLeft;
    QWidget* pnlDate;
    QDateEdit* dtpFrom;
    QDateEdit* dtpTo;
    QPushButton* btnZY;
    QPushButton* btnReadCard;
    QStackedWidget* pgcList;
    platform::ui::DataGrid* grdList;
    platform::ui::DataGrid* grdRegistrations;

    // Patient panel.
    QWidget* pnlPatient;
    QComboBox* cmbMZZYBZ;
    QLabel* lblZYHGHH;
    QLineEdit* edtZYHGHH;
    QLineEdit* edtBRID00;
    QLineEdit* edtXM0000;
    QLineEdit* edtXB0000;
    QLineEdit* edtNL0000;
    QLineEdit* edtKSMC00;
    QLineEdit* edtBQMC00;
    QWidget* pnlBedBlood;
    QLineEdit* edtCWH000;
    QLineEdit* edtXX0000;

    // Application panel.
    QWidget* pnlApplication;
    TInputEditBDE* edtSQYS00;
    QCheckBox* chkJZBZ00;
    QLineEdit* edtBZ0000;
    QLineEdit* edtSQBQSM;
    TInputEditBDE* edtSQZD00;
    QLabel* lblBWMC00;
    QComboBox* cmbBWMC00;
    QLineEdit* edtYYSSRQ;
    QWidget* pnlSurgeon;  // surgeon, assistants, anaesthesia, blood, infection
    TInputEditBDE* edtSSYS00;
    QLineEdit* edtSSZSXM;
    TInputEditBDE* edtSSZSSearch;
    QLineEdit* edtMZMC00;
    TInputEditBDE* edtMZSearch;
    QLineEdit* edtBX0000;
    TInputEditBDE* edtYYX000;

    // Items.
    platform::ui::DataGrid* grdItems;
    TInputEditBDE* edtSSMCSearch;  // the in-cell surgery search
    GridCellSearch* itemSearch;

    QStatusBar* StatusBar1;
    QMenu* pmMain;
    QAction* N_SXSQ;

    // Handlers, named after their controls.
    void FormShow();
    void TBtnReadCardClick();
    void TBtnApplyClick();
    void TBtnReapplyClick();
    void TBtnModifyClick();
    void TBtnDeleteClick();
    void TBtnDeleteItemClick();
    void TBtnRefreshClick();
    void TBtnSaveClick();
    void TBtnCancelClick();
    void TBtnExitClick();
    void btnZYClick();
    void cmbMZZYBZChange();
    void edtZYHGHHKeyEnter();
    void grdListRowChange();
    void grdRegistrationsRowChange();
    void N_SXSQClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout (UnitSS_Sssq_Edit_Layout.cpp).
    void buildToolBar();
    QWidget* buildLeftPanel();
    QWidget* buildPatientPanel();
    QWidget* buildApplicationPanel();
    void buildItemGrid();
    void connectHandlers();

    // Look-ups and the item search (UnitSS_Sssq_Edit_Lookups.cpp).
    void configureLookups();
    void connectLookups();
    void fillChoiceLists();
    void fillItemRow(int row, const TInputEditBDE& search);

    // Modes and fields (UnitSS_Sssq_Edit.cpp).
    void readSettings();
    void setEditMode(EditMode mode);
    void clearFields();
    void startApplication(const QString& category);
    void setCategory(const QString& category);
    void showInfectionColour();

    // List and loading (UnitSS_Sssq_Edit_List.cpp).
    void openList(const QString& condition, platform::db::Params params);
    void refreshList(std::optional<qint64> locate = std::nullopt);
    void listPatientApplications(qint64 admissionId);
    void loadSelected();
    void openItems(qint64 surgeryNumber, const QString& remark = {});
    void startItems();
    void loadSurgery(qint64 surgeryNumber);
    void showValues();

    // Patient look-ups (UnitSS_Sssq_Edit_Patient.cpp).
    void showPatient(const FoundPatient& patient);
    void lookUpByNumber(const QString& number, const QString& category);
    void fillWard(qint64 admissionId);
    void listRegistrationsOfCard(qint64 patientId);

    // Save and the other writing steps (UnitSS_Sssq_Edit_Save.cpp).
    SurgeryApplication gatherApplication() const;
    qint64 selectedSurgeryNumber() const;

    ApplicationSettings settings_;
    bool diagnosisAlias_ = false;  // SS_SQZDSFZDY: VW_SS_SQZD00 and the body-part box

    bool modal_ = false;
    QString modalParam_;
    bool shown_ = false;
    EditMode editMode_ = Browse;

    // The current application: loaded from its record, or a new one. The
    // fields show it; a save takes what the visible fields hold over it.
    SurgeryApplication values_;
    bool descriptiveItems_ = false;  // the items show kDescriptiveItemMark

    CodeNameListField* assistantsField_ = nullptr;
    CodeNameListField* anaesthesiaField_ = nullptr;
    std::unique_ptr<BoundList> list_;
    std::unique_ptr<BoundList> registrations_;
    std::unique_ptr<BoundList> items_;
};

// Shows the application form modally for the workbench; true when the user
// saved.
bool ShowSssqEditModal(const QString& param);
