#pragma once

#include "module/framework/UnitBaseDLLForm.h"
#include "module/surgery/Ssap/ProposedDate.h"
#include "module/surgery/Ssap/ScheduleList.h"
#include "module/surgery/Ssap/SchedulingWriting.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStatusBar;
class QTimer;
class QToolBar;
class BoundList;
class CodeNameListField;
class TInputEditBDE;
namespace platform::ui {
class DataGrid;
}

// The operating department's planning desk: lists the applied (state "0")
// or scheduled ("2") surgeries of a period, schedules the selected one
// (date, theatre, table order, staff, anaesthesia) after warning of clashes,
// returns an application to the ward with a reason, refreshes itself on a
// timer and prints the schedule sheet.
class TfrmSS_Ssap : public TBaseDLLForm {
    Q_OBJECT
public:
    enum EditMode { Browse = 0, Scheduling = 2 };

    TfrmSS_Ssap();
    ~TfrmSS_Ssap() override;

    EditMode Mode() const { return editMode_; }

    // Opens the scheduling of an applied surgery with theatre, its table and
    // the start already filled in (a surgery dropped on the day board):
    // lists the unscheduled surgeries applied for since applied, selects it
    // and enters Scheduling; the scheduler completes and saves as usual.
    // False, having said why, when the form is busy scheduling another or
    // the surgery is not among the unscheduled.
    bool ScheduleAt(qint64 surgeryNumber, const QDate& applied, const QString& theatre, const QString& table,
                    const QDateTime& start);

    // Tool bar.
    QToolBar* ToolBar1;
    QAction* TBtnSchedule;
    QAction* TBtnReturn;
    QAction* TBtnRefresh;
    QAction* TBtnPrint;
    QAction* TBtnCancel;
    QAction* TBtnSave;
    QAction* TBtnExit;

    // Filter strip.
    QSpinBox* spnInterval;
    QPushButton* btnInterval;
    QCheckBox* chkAutoRefresh;
    QDateEdit* dtpFrom;
    QDateEdit* dtpTo;
    QComboBox* cmbWard;
    QComboBox* cmbGradeFilter;
    QRadioButton* rbUnscheduled;
    QRadioButton* rbScheduled;

    // Patient browser and the list.
    QWidget* pnlBrowser;
    QListWidget* lvPatients;
    platform::ui::DataGrid* grdList;

    // Patient panel and items.
    QLabel* lblNumber;
    QLineEdit* edtNumber;
    QLineEdit* edtXM0000;
    QLineEdit* edtXB0000;
    QLineEdit* edtNL0000;
    QLineEdit* edtKSMC00;
    QLineEdit* edtCWH000;
    QLineEdit* edtBRID00;
    QLineEdit* edtXX0000;
    QLineEdit* edtBX0000;
    QLineEdit* edtYYX000;
    QLineEdit* edtSQZDMC;
    QLineEdit* edtSQBQSM;
    QWidget* pnlBlood;  // blood type, blood and infection: SS_SSSQSFXSCW
    platform::ui::DataGrid* grdItems;

    // Scheduling panel.
    QWidget* pnlSchedule;
    QLineEdit* edtSSRQ00;
    TInputEditBDE* edtSSJH00;
    QLineEdit* edtSSTC00;
    QComboBox* cmbSSKS00;
    QComboBox* cmbSSDJMC;
    QComboBox* cmbGLDJMC;
    QLineEdit* edtSSYSXM;
    QLineEdit* edtSSZSXM;
    QLineEdit* edtSXYSXM;
    QLineEdit* edtTSHSXM;
    QLineEdit* edtGYHSXM;
    QLineEdit* edtXSHSXM;
    QComboBox* cmbMZKS00;
    QLineEdit* edtMZMC00;
    QLineEdit* edtMZYSXM;
    QLineEdit* edtSSJCSJ;
    TInputEditBDE* edtGRQK00;
    QComboBox* cmbSSSD00;
    QComboBox* cmbSSZB00;
    QLineEdit* edtBZ0000;
    QCheckBox* chkJZBZ00;
    TInputEditBDE* edtStaffSearch;   // one search box over every staff field
    TInputEditBDE* edtMethodSearch;  // over the anaesthesia methods

    QStatusBar* StatusBar1;
    QTimer* tmrRefresh;

    // Handlers, named after their controls.
    void FormShow();
    void TBtnScheduleClick();
    void TBtnReturnClick();
    void TBtnRefreshClick();
    void TBtnPrintClick();
    void TBtnCancelClick();
    void TBtnSaveClick();
    void TBtnExitClick();
    void btnIntervalClick();
    void rbStateClick();
    void lvPatientsClick();
    void grdListRowChange();
    void tmrRefreshTimer();
    void edtSSRQ00Exit();
    void chkJZBZ00Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout (UnitSS_Ssap_Layout.cpp).
    void buildToolBar();
    QWidget* buildFilterStrip();
    QWidget* buildPatientPanel();
    QWidget* buildSchedulePanel();
    void buildGrids();
    void connectHandlers();

    // Look-ups, drop-downs and keys (UnitSS_Ssap_Lookups.cpp).
    void configureLookups();
    void fillChoiceLists();
    void showInfectionColour();
    bool moveFocus(QWidget* from, bool forward);

    // Modes and settings (UnitSS_Ssap.cpp).
    void readSettings();
    void setEditMode(EditMode mode);
    void clearFields();

    // List and loading (UnitSS_Ssap_List.cpp).
    ScheduleListFilter listFilter() const;
    void refreshList();
    void fillPatientBrowser();
    void markClashes();
    void loadSelected();
    void showPatient();
    void showSchedule();

    // Save, return and print (UnitSS_Ssap_Save.cpp).
    SurgerySchedule gatherSchedule() const;
    bool confirmClashes(const SurgerySchedule& schedule);
    void reselect(qint64 surgeryNumber);

    ScheduleSettings settings_;
    ScheduleListSettings listSettings_;
    ProposalSettings proposal_;
    bool browserHidden_ = false;  // SS_SSAP_BRLLXSBG: the grid selects the surgery
    bool bloodFields_ = false;    // SS_SSSQSFXSCW
    bool buttonsBarred_ = false;  // SS_APYHPBKS names the login department
    bool shown_ = false;
    EditMode editMode_ = Browse;

    qint64 surgeryNumber_ = 0;
    QString listedState_;
    QString category_;
    qint64 patientId_ = 0;
    qint64 admissionId_ = 0;
    bool emergency_ = false;
    std::vector<qint64> clashing_;  // listed surgeries that clash with another

    std::vector<CodeNameListField*> staffFields_;  // surgeon .. scrub nurse, anaesthetist
    CodeNameListField* surgeons_ = nullptr;
    CodeNameListField* assistants_ = nullptr;
    CodeNameListField* transfusionDoctors_ = nullptr;
    CodeNameListField* instrumentNurses_ = nullptr;
    CodeNameListField* circulatingNurses_ = nullptr;
    CodeNameListField* scrubNurses_ = nullptr;
    CodeNameListField* anaesthetists_ = nullptr;
    CodeNameListField* methods_ = nullptr;
    QString theatreNumber_;  // SSTBH0 of the chosen theatre

    std::unique_ptr<BoundList> list_;
    std::unique_ptr<BoundList> items_;
};
