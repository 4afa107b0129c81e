#pragma once

#include "module/framework/UnitBaseDLLForm.h"
#include "module/interfaces/WebServices/SurgeryEventNotification.h"
#include "module/surgery/Ssxxwh/WorkbenchButtons.h"
#include "module/surgery/Ssxxwh/WorkbenchList.h"
#include "module/surgery/Ssxxwh/WorkbenchSettings.h"
#include "module/surgery/Ssxxwh/WorkbenchWriting.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class QStatusBar;
class QTimer;
class QToolBar;
class BoundList;
class TInputEditBDE;
struct SheetRow;
namespace platform::ui {
class DataGrid;
}

// The theatre's all-day screen: the surgeries of a period in a list, the
// current one in a detail panel, and every step of its day from here:
// scheduling (room, table number, times, team), adjusting, registering after
// the operation, arranging anaesthesia, cancelling or withdrawing the
// schedule, the progress state, the notification and transfer sheets, and
// the outside viewers.
class TFrmSS_SSXXWH : public TBaseDLLForm {
    Q_OBJECT
public:
    TFrmSS_SSXXWH();
    ~TFrmSS_SSXXWH() override;

    // Tool bar.
    QToolBar* ToolBar1;
    QAction* btnRefresh;             // "刷新"
    QAction* btnApply;               // "手术申请"
    QAction* btnModifyApplication;   // "手术修改"
    QAction* btnSchedule;            // "手术安排"
    QAction* btnAdjust;              // "安排调整"
    QAction* btnScheduleBoth;        // "手麻安排"
    QAction* btnAdjustBoth;          // "手麻调整"
    QAction* btnRegister;            // "术后登记"
    QAction* btnArrangeAnaesthesia;  // "麻醉安排"
    QAction* btnAdjustAnaesthesia;   // "麻醉调整"
    QAction* btnCancel;              // "手术撤销"
    QAction* btnWithdraw;            // "取消排台"
    QAction* btnPrintNotification;   // "打印通知单", with the print menu
    QMenu* pmPrint;
    QAction* mniPrintCurrent;             // "打印当前通知单"
    QAction* mniPrintScheduled;           // "打印全部通知单(已安排)"
    QAction* mniPrintTicked;              // "打印勾选通知单"
    QAction* mniPrintCurrentTransfer;     // "打印当前接送单(已安排)"
    QAction* mniPrintScheduledTransfers;  // "打印全部接送单(已安排)"
    QAction* mniPrintTickedTransfers;     // "打印勾选接送单(已安排)"
    QAction* mniSelectAll;                // "全选"
    QAction* mniSelectNone;               // "全弃"
    QAction* btnShowApplication;          // "显示申请单"
    QAction* btnResend;                   // "补发送申请单"
    QAction* btnSpecimen;                 // "标本登记"
    QAction* btnRecordViewer;             // "海泰电子病历"
    QAction* btnColumns;                  // "列设置"
    QAction* btnExport;                   // "导出"
    QAction* btnExit;                     // "退出"

    // Search bar.
    QDateEdit* dtpFrom;
    QTimeEdit* tmeFrom;
    QDateEdit* dtpTo;
    QTimeEdit* tmeTo;
    QComboBox* cmbTimeType;
    QComboBox* cmbPatientKind;
    QComboBox* cmbDepartmentKind;  // "病区", "科室"
    QComboBox* cmbDepartment;
    QComboBox* cmbRoomFilter;
    QRadioButton* rbUnscheduled;
    QRadioButton* rbScheduled;
    QRadioButton* rbCancelled;
    QCheckBox* chkSelectAll;  // "全选"
    QLabel* lblSelectHint;    // "(按空格键勾选、弃选)"
    QLineEdit* edtInterval;   // the refresh minutes, read-only

    platform::ui::DataGrid* grdList;
    QMenu* pmList;
    QAction* mniMedicalInfo;  // "病例" or "患者360"

    // The current patient.
    QWidget* pnlPatient;
    QLineEdit* edtXM0000;
    QLineEdit* edtXB0000;
    QLineEdit* edtNL0000;
    QLineEdit* edtFBMC00;
    QLineEdit* edtKYYE00;
    QLabel* lblZYHGHH;
    QLineEdit* edtZYHGHH;
    QLineEdit* edtZDMC00;
    QWidget* pnlAllergy;
    QLineEdit* edtGMS000;
    QPushButton* btnAllergy;

    // The detail pages.
    QTabWidget* pgcDetail;
    QWidget* tsSchedule;       // "手术排台"
    QWidget* tsAnaesthesia;    // "麻醉安排"
    QGroupBox* gbSurgery;      // "手术信息"
    QGroupBox* gbAnaesthesia;  // "麻醉信息" (mode "2")

    QDateEdit* dtpYYSSRQ;
    QTimeEdit* tmeYYSSSJ;
    QDateEdit* dtpSSQSRQ;
    QTimeEdit* tmeSSQSSJ;
    QLineEdit* edtSSJSRQ;  // "yyyy-MM-dd" or empty: the end may be unknown
    QTimeEdit* tmeSSJSSJ;
    QComboBox* cmbSSJH00;
    QLineEdit* edtSSTC00;
    QComboBox* cmbSSTCZF;
    QComboBox* cmbMZKS00;
    QComboBox* cmbJZBZMC;
    QComboBox* cmbSSLXMC;
    QLineEdit* edtSQBQSM;
    QLineEdit* edtSQZDMC;
    QLineEdit* edtSHZD00;
    TInputEditBDE* edtSSYSX1;
    TInputEditBDE* edtSXYSX1;
    std::array<TInputEditBDE*, 4> edtSSZSX;  // edtSSZSX1..4
    std::array<TInputEditBDE*, 2> edtXHHSX;  // circulating nurses
    std::array<TInputEditBDE*, 2> edtTSHSX;  // on-table nurses
    std::array<TInputEditBDE*, 2> edtXSHSX;  // scrub nurses
    std::array<TInputEditBDE*, 4> edtFSSMC;  // secondary surgeries
    QLineEdit* edtSSSSMC;
    QPushButton* btnPerformed;  // "修改"
    QComboBox* cmbSSDJMC;
    QComboBox* cmbGLDJMC;
    QComboBox* cmbQKDJ00;
    QComboBox* cmbNNIS00;
    QComboBox* cmbSSSLMC;
    QLineEdit* edtZCL000;
    QLineEdit* edtZRL000;
    QLineEdit* edtCXL000;
    QLineEdit* edtSXL000;
    QComboBox* cmbSSJXMC;
    QPushButton* btnSaveProgress;  // "->状态直接保存"
    QPlainTextEdit* memBZ0000;
    std::array<QLabel*, 6> lblRequired;  // room, table, type, grade, incision grade, surgeon

    QWidget* pnlAnaesthesiaFields;      // on page "麻醉安排" or in group "麻醉信息"
    std::array<QComboBox*, 5> cmbMZFF;  // "麻醉方法", "附加麻醉方法1".."4"
    std::array<TInputEditBDE*, 3> edtMZYSX;
    std::array<TInputEditBDE*, 2> edtMZHSX;
    QComboBox* cmbSYZTB0;

    QTimer* tmrRefresh;
    QStatusBar* StatusBar1;
    QLabel* lblNotice;  // what became of the last event notification

    // What the list and the detail panel show now (for tests and the tour).
    qint64 CurrentSurgery() const { return surgeryNumber_; }
    WorkbenchButtons EnabledNow() const { return buttons_; }
    BoundList& List() const { return *list_; }

    // Lists the scheduled and registered surgeries by their start around
    // day and makes surgeryNumber the current row (the day board's
    // double-click); the list stays as it was read when it is not among them.
    void ShowSurgery(qint64 surgeryNumber, const QDate& day);

    // Handlers, named after their controls.
    void FormShow();
    void btnRefreshClick();
    void btnApplyClick();
    void btnModifyApplicationClick();
    void btnScheduleClick();
    void btnAdjustClick();
    void btnScheduleBothClick();
    void btnAdjustBothClick();
    void btnRegisterClick();
    void btnArrangeAnaesthesiaClick();
    void btnAdjustAnaesthesiaClick();
    void btnCancelClick();
    void btnWithdrawClick();
    void btnSaveProgressClick();
    void btnPerformedClick();
    void btnAllergyClick();
    void btnShowApplicationClick();
    void btnResendClick();
    void btnSpecimenClick();
    void btnRecordViewerClick();
    void mniMedicalInfoClick();
    void btnColumnsClick();
    void btnExportClick();
    void tmrRefreshTimer();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout (UnitSS_SSXXWH_Layout.cpp, _Panels.cpp).
    void buildToolBar();
    QWidget* buildSearchBar();
    QWidget* buildPatientHeader();
    QWidget* buildSchedulePage();
    QWidget* buildAnaesthesiaFields();
    void buildList();
    void connectHandlers();
    void connectPrintMenu();
    void connectDetailEdits();

    // Modes, rights and lists (UnitSS_SSXXWH.cpp, _Lists.cpp).
    void readRights();
    void applyMode();
    void markRequired();
    void fillLists();
    void fillDepartmentList();
    void configurePickers();

    // Query and the current row (UnitSS_SSXXWH_Query.cpp).
    WorkbenchListFilter currentFilter() const;
    WorkbenchList checkedList() const;
    bool anaesthesiaPageOnly() const;
    void runQuery();
    void rowChanged();
    void clearDetail();
    void loadDetail();
    void showAnaesthesia(const AnaesthesiaArrangement& loaded);
    void enableButtons();
    void proposeTableOrder();
    void scheduledDateChanged();
    void reselect(qint64 surgeryNumber);

    // Saving (UnitSS_SSXXWH_Save.cpp).
    WorkbenchSchedule gatherSchedule() const;
    AnaesthesiaArrangement gatherAnaesthesia() const;
    std::optional<qint64> currentRowSurgery() const;
    bool currentRowIsShown();
    void focusField(WorkbenchField field);
    bool passes(const FieldCheck& check);
    bool painPumpRequired() const;
    bool passesCodeMapping();
    bool confirmClashes(const WorkbenchSchedule& schedule);
    SurgeryEventResult notify(qint64 surgery, const QString& kind);
    void showNotice(qint64 surgery, const SurgeryEventResult& result);
    void saveSchedule(ScheduleSave save, const char* notification);
    void saveAnaesthesiaOnly(bool adjust);
    void cancelOrWithdraw(CancelKind kind);

    // Sheets, ticks and outside viewers (UnitSS_SSXXWH_Commands.cpp).
    std::vector<SheetRow> sheetRows() const;
    std::optional<SheetRow> currentSheetRow() const;
    void setAllTicks(bool ticked);
    void toggleTick();
    void gridDoubleClick();
    void colourRows();

    WorkbenchSettings settings_;
    WorkbenchListContext context_;
    bool adjustRight_ = true;  // "安排调整" by SF_XT_GETYHKJQX
    bool shown_ = false;
    bool querying_ = false;      // the row-change handler waits while the query runs
    bool detailEdited_ = false;  // the user changed the detail panel since it was loaded
    bool loading_ = false;       // the panel is being filled: no edit, no proposal
    // Sets the flag for a scope, also when loading fails half-way.
    struct LoadingGuard {
        explicit LoadingGuard(bool& flag) : flag_(flag) { flag_ = true; }
        ~LoadingGuard() { flag_ = false; }
        bool& flag_;
    };

    std::unique_ptr<BoundList> list_;
    qint64 surgeryNumber_ = 0;  // the surgery the detail panel was loaded from
    QString surgeryState_;
    std::array<qint64, 4> secondaryCodes_{};  // SSBH00 of the secondary surgery pickers
    bool startWasEmpty_ = false;              // the record had no start: editing the schedule copies into it
    std::optional<AnaesthesiaArrangement> loadedAnaesthesia_;
    WorkbenchButtons buttons_;
};
