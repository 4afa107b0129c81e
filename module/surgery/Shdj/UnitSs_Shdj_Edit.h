#pragma once

#include "module/framework/UnitBaseDLLForm.h"
#include "module/surgery/Shdj/RegistrationList.h"
#include "module/surgery/Shdj/RegistrationWriting.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QStatusBar;
class QToolBar;
class BoundList;
class CodeNameListField;
class GridCellSearch;
class TInputEditBDE;
namespace platform::ui {
class DataGrid;
}

// What happened in the theatre after the operation: the start and end, the
// theatre, the team, the anaesthesia, the fluids, the diagnoses and the
// operations performed with their wound classes. Registers a listed surgery
// (state "0" or "2", or again a registered one) or a patient whose surgery
// was never applied for, and deletes an item or an unregistered surgery.
class TfrmSs_Shdj_Edit : public TBaseDLLForm {
    Q_OBJECT
public:
    enum EditMode { Browse = 0, New = 1, Register = 2 };

    TfrmSs_Shdj_Edit();
    ~TfrmSs_Shdj_Edit() override;

    EditMode Mode() const { return editMode_; }

    // Tool bar.
    QToolBar* ToolBar1;
    QAction* TBtnNew;
    QAction* TBtnRegister;
    QAction* TBtnDelete;
    QAction* TBtnRefresh;
    QAction* TBtnSave;
    QAction* TBtnRegistered;  // the toggle: the registered surgeries are listed
    QAction* TBtnPrint;
    QAction* TBtnCancel;
    QAction* TBtnExit;

    // Left: the date filter, the patient browser and the list behind it.
    QDateEdit* dtpFrom;
    QDateEdit* dtpTo;
    QListWidget* lvPatients;
    platform::ui::DataGrid* grdList;  // not shown: the rows "特殊打印(&P)" prints

    // Patient panel.
    QComboBox* cmbMZZYBZ;
    QLabel* lblNumber;
    QLineEdit* edtNumber;
    QLineEdit* edtBRID00;
    QLineEdit* edtXM0000;
    QLineEdit* edtBQMC00;
    QLineEdit* edtKSMC00;
    QLineEdit* edtXB0000;
    QLineEdit* edtNL0000;

    // Diagnosis panel.
    QWidget* pnlDiagnosis;
    TInputEditBDE* edtSQZDMC;
    QLineEdit* edtSQBQSM;
    TInputEditBDE* edtSHZD00;
    QLineEdit* edtSHBQSM;
    QLineEdit* edtBZ0000;
    QCheckBox* chkHSHBBZ;
    QCheckBox* chkJZBZ00;

    platform::ui::DataGrid* grdItems;
    GridCellSearch* itemSearch;

    // Registration panel.
    QWidget* pnlRegistration;
    QLineEdit* edtStart;
    QLineEdit* edtEnd;
    TInputEditBDE* edtSSJH00;
    QLineEdit* edtSSTC00;
    QComboBox* cmbSSKS00;
    QComboBox* cmbGLDJMC;
    QComboBox* cmbSSLXMC;
    QComboBox* cmbSSDJMC;
    QLineEdit* edtSSYSXM;
    QLineEdit* edtSSZSXM;
    QLineEdit* edtSXYSXM;
    QLineEdit* edtTSHSXM;
    QLineEdit* edtGYHSXM;
    QLineEdit* edtMZYSXM;
    QLineEdit* edtMZMC00;
    QComboBox* cmbMZKS00;
    QComboBox* cmbMZMYMC;
    QComboBox* cmbSSSLMC;
    QLineEdit* edtCXL000;
    QLineEdit* edtSXL000;
    QLineEdit* edtZRL000;
    QLineEdit* edtZCL000;
    TInputEditBDE* edtStaffSearch;   // one search box over every staff field
    TInputEditBDE* edtMethodSearch;  // over the anaesthesia methods

    QStatusBar* StatusBar1;

    // Handlers, named after their controls.
    void FormShow();
    void TBtnNewClick();
    void TBtnRegisterClick();
    void TBtnDeleteClick();
    void TBtnRefreshClick();
    void TBtnSaveClick();
    void TBtnRegisteredClick();
    void TBtnPrintClick();
    void TBtnCancelClick();
    void TBtnExitClick();
    void lvPatientsClick();
    void edtNumberEnter();
    void cmbMZZYBZExit();
    void edtStartChange();
    void timeFieldExit(QLineEdit* field);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout (UnitSs_Shdj_Edit_Layout.cpp).
    void buildToolBar();
    QWidget* buildBrowser();
    QWidget* buildPatientPanel();
    QWidget* buildDiagnosisPanel();
    QWidget* buildRegistrationPanel();
    void buildGrids();
    void connectHandlers();

    // Look-ups, drop-downs and keys (UnitSs_Shdj_Edit_Lookups.cpp).
    void configureLookups();
    void fillChoiceLists();
    bool itemGridKey(const QKeyEvent& key);

    // Modes and settings (UnitSs_Shdj_Edit.cpp).
    void readSettings();
    void setEditMode(EditMode mode);
    void clearFields();
    void resetDefaultGrades();

    // List and loading (UnitSs_Shdj_Edit_List.cpp).
    void refreshList();
    void fillPatientBrowser();
    void loadSelected();
    void showPatient();
    void showRegistration();
    void openItems(qint64 surgeryNumber);
    void startNewItems();
    bool findNewPatient(const QString& number);
    void proposeEnd();

    // Save, delete and print (UnitSs_Shdj_Edit_Save.cpp).
    SurgeryRegistration gatherRegistration() const;
    void deleteItem();
    void deleteSurgery();
    void reselect(qint64 surgeryNumber);

    RegistrationSettings settings_;
    RegistrationListSettings listSettings_;
    QString endProposal_;      // SS_SHDJMRSSSC
    bool defaultGrades_ = false;  // SS_SSQKYHDJSFWK "Y"
    bool shown_ = false;
    EditMode editMode_ = Browse;
    bool itemsFocusedLast_ = false;

    // The surgery or new patient the panels show.
    qint64 surgeryNumber_ = 0;
    QString listedState_;
    QString category_ = QStringLiteral("1");
    qint64 patientId_ = 0;
    std::optional<qint64> stayId_;
    std::optional<qint64> applyingDepartment_;
    QString theatreNumber_;  // SSTBH0 of the chosen theatre
    QString preDiagnosisCode_;
    std::vector<qint64> loadedItems_;

    // The grades new item rows start with (SS_SSQKYHDJSFWK "Y").
    QString defaultGrade_, defaultIncision_, defaultHealing_;

    std::vector<CodeNameListField*> listFields_;  // the staff lists and the methods
    CodeNameListField* surgeons_ = nullptr;
    CodeNameListField* assistants_ = nullptr;
    CodeNameListField* transfusionDoctors_ = nullptr;
    CodeNameListField* scrubNurses_ = nullptr;
    CodeNameListField* circulatingNurses_ = nullptr;
    CodeNameListField* anaesthetists_ = nullptr;
    CodeNameListField* methods_ = nullptr;

    std::unique_ptr<BoundList> list_;
    std::unique_ptr<BoundList> items_;
};
