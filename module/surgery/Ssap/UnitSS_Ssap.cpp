// The scheduling form's start, its modes and the handlers that only move
// between them.

#include "module/surgery/Ssap/UnitSS_Ssap.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/GuardedConnect.h"
#include "module/framework/HostParameters.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleSettings/ModuleSettings.h"
#include "module/framework/ModuleState.h"
#include "module/surgery/SurgeryRecord/SurgeryValues.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>

namespace {

// The "Y" that switches on each yes/no setting read below.
const QString kYes = QStringLiteral("Y");

// SS_APYHPBKS lists the departments ("301,302,") that may look but not
// schedule or return. Whole entries are compared: department 1 is not
// barred by "21,".
bool listsDepartment(const QString& departments, qint64 department) {
    // SkipEmptyParts drops the empty entry after a trailing comma. An empty setting therefore bars
    // no department.
    const QStringList entries = departments.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Each entry is trimmed and compared as text with the department's decimal form, so "301, 302"
    // bars 302.
    return std::any_of(entries.begin(), entries.end(),
                       [&](const QString& entry) { return entry.trimmed() == QString::number(department); });
}

}  // namespace

TfrmSS_Ssap::~TfrmSS_Ssap() = default;

void TfrmSS_Ssap::readSettings() {
    const TModuleSettings& module = ModuleSettings();
    const SessionContext& session = Session();
    // Read fresh on every call, so changes to the module settings reach a form that is opened
    // again.
    settings_ = ScheduleSettings::Read();
    listSettings_.withAnaesthesiaApplications = module.SS_KSSFXT != QLatin1String("N");
    listSettings_.onlyOwnDepartment = module.SS_SSAPCXMZAPXSBKS == kYes;
    listSettings_.currentDepartment = session.DepartmentId;
    listSettings_.hospitalCode = session.HospitalCode;
    proposal_.hospitalCode = session.HospitalCode;
    // The only value here that goes through GetSystemParameter, with "N" as its default when the
    // parameter is absent.
    proposal_.requestedWhenBooked = GetSystemParameter(QStringLiteral("SS_SSAPMRYYRQ"), QStringLiteral("N")) == kYes;
    proposal_.notOffToday = module.SS_SSAPMRDQRQ == kYes;
    browserHidden_ = module.SS_SSAP_BRLLXSBG == kYes;
    bloodFields_ = module.SS_SSSQSFXSCW == kYes;
    // Barred departments can browse, but setEditMode keeps the schedule and return buttons
    // disabled for them.
    buttonsBarred_ = listsDepartment(module.SS_APYHPBKS, session.DepartmentId);
    // Auto-refresh starts checked unless the setting is exactly "N".
    chkAutoRefresh->setChecked(module.SS_SSAP_SFMRZDSX != QLatin1String("N"));
}

void TfrmSS_Ssap::showEvent(QShowEvent* event) {
    TBaseDLLForm::showEvent(event);
    // Qt sends a show event each time the form is shown again, so setup runs only on the first
    // one.
    if (shown_) return;
    shown_ = true;
    RunGuarded([this] { FormShow(); });
}

void TfrmSS_Ssap::FormShow() {
    // The lists are built before readSettings. The main list is keyed by SSDH00; the item list has
    // no key.
    list_ = std::make_unique<BoundList>(*this, *grdList, QStringLiteral("SSDH00"));
    items_ = std::make_unique<BoundList>(*this, *grdItems);
    readSettings();
    pnlBrowser->setVisible(!browserHidden_);
    pnlBlood->setVisible(bloodFields_);
    // The blood columns follow the same setting as the blood panel.
    for (const char* field : {"XKXX00", "BX0000", "YYX000"})
        grdList->setColumnVisible(grdList->columnOfField(QString::fromLatin1(field)), bloodFields_);
    configureLookups();
    fillChoiceLists();

    const QDate today = ServerNow().date();
    // With the browser hidden the range starts 3 days back, otherwise 7. For example, with server
    // date the 10th, the range runs from the 3rd to the 10th.
    dtpFrom->setDate(today.addDays(browserHidden_ ? -3 : -7));
    dtpTo->setDate(today);
    // spnInterval holds seconds and QTimer takes milliseconds, so 30 becomes 30000.
    tmrRefresh->start(spnInterval->value() * 1000);
    refreshList();
    setEditMode(Browse);
}

void TfrmSS_Ssap::setEditMode(EditMode mode) {
    editMode_ = mode;
    const bool scheduling = mode == Scheduling;
    // Schedule and Return also need the department not to be barred; Save and Cancel are enabled
    // only while scheduling.
    TBtnSchedule->setEnabled(!scheduling && !buttonsBarred_);
    TBtnReturn->setEnabled(!scheduling && !buttonsBarred_);
    TBtnRefresh->setEnabled(!scheduling);
    TBtnPrint->setEnabled(!scheduling);
    TBtnExit->setEnabled(!scheduling);
    TBtnSave->setEnabled(scheduling);
    TBtnCancel->setEnabled(scheduling);
    pnlSchedule->setEnabled(scheduling);
    // The patient list and the grid are disabled while scheduling, so the selection cannot change
    // under an edit.
    lvPatients->setEnabled(!scheduling);
    grdList->setEnabled(!scheduling);
    StatusBar1->showMessage(scheduling ? QStringLiteral("安排") : QStringLiteral("浏览"));
}

void TfrmSS_Ssap::clearFields() {
    for (QLineEdit* edit : {edtNumber, edtXM0000, edtXB0000, edtNL0000, edtKSMC00, edtCWH000, edtBRID00, edtXX0000,
                            edtBX0000, edtYYX000, edtSQZDMC, edtSQBQSM, edtSSRQ00, edtSSTC00, edtSSJCSJ, edtBZ0000})
        edit->clear();
    for (TInputEditBDE* lookup : {edtSSJH00, edtGRQK00}) lookup->clear();
    for (CodeNameListField* field : staffFields_) field->clear();
    for (QComboBox* box : {cmbSSKS00, cmbSSDJMC, cmbGLDJMC, cmbMZKS00, cmbSSSD00, cmbSSZB00})
        if (box->count() > 0) box->setCurrentIndex(0);
    chkJZBZ00->setChecked(false);
    // A surgeryNumber_ of 0 means no surgery is loaded, and TBtnScheduleClick tests it.
    surgeryNumber_ = 0;
    listedState_.clear();
    category_.clear();
    patientId_ = admissionId_ = 0;
    emergency_ = false;
    theatreNumber_.clear();
}

void TfrmSS_Ssap::TBtnScheduleClick() {
    // Does nothing when no surgery is loaded.
    if (surgeryNumber_ == 0) return;
    setEditMode(Scheduling);
    FocusControl(*this, edtSSRQ00);
}

void TfrmSS_Ssap::TBtnCancelClick() {
    setEditMode(Browse);
    // Reloads the selected row, replacing whatever was edited with the stored values.
    loadSelected();
}

void TfrmSS_Ssap::TBtnRefreshClick() { refreshList(); }

void TfrmSS_Ssap::TBtnExitClick() { close(); }

// Restarts the timer, so a new interval applies from this click.
void TfrmSS_Ssap::btnIntervalClick() { tmrRefresh->start(spnInterval->value() * 1000); }

void TfrmSS_Ssap::tmrRefreshTimer() {
    // Refreshes only while browsing and only when the box is checked.
    if (chkAutoRefresh->isChecked() && editMode_ == Browse) refreshList();
}

void TfrmSS_Ssap::rbStateClick() {
    // While scheduling, switching the list state is refused with a prompt and the list is not
    // reloaded.
    if (editMode_ == Scheduling) {
        ShowInfo(QStringLiteral("请先保存当前操作"));
        return;
    }
    refreshList();
}

// The box only mirrors the record: a click puts its value back.
void TfrmSS_Ssap::chkJZBZ00Click() {
    // Blocks the box's signals while its state is put back to the record's emergency flag.
    const QSignalBlocker quiet(chkJZBZ00);
    chkJZBZ00->setChecked(emergency_);
}

// A blank date is left to the save, which names the missing field.
void TfrmSS_Ssap::edtSSRQ00Exit() {
    const QString text = edtSSRQ00->text();
    // Complains only while scheduling, and only about a text that is neither blank nor a valid
    // date and time.
    if (editMode_ != Scheduling || IsBlankDateTime(text) || ParseScheduledDateTime(text)) return;
    ShowError(QStringLiteral("日期不完整或有误"));
    edtSSRQ00->setFocus();
}

void TfrmSS_Ssap::connectHandlers() {
    using Form = TfrmSS_Ssap;
    // The guarded connections run each handler through ConnectGuarded; the infection field's
    // connection below is a plain connect.
    ConnectGuarded(TBtnSchedule, &QAction::triggered, this, &Form::TBtnScheduleClick);
    ConnectGuarded(TBtnReturn, &QAction::triggered, this, &Form::TBtnReturnClick);
    ConnectGuarded(TBtnRefresh, &QAction::triggered, this, &Form::TBtnRefreshClick);
    ConnectGuarded(TBtnPrint, &QAction::triggered, this, &Form::TBtnPrintClick);
    ConnectGuarded(TBtnCancel, &QAction::triggered, this, &Form::TBtnCancelClick);
    ConnectGuarded(TBtnSave, &QAction::triggered, this, &Form::TBtnSaveClick);
    ConnectGuarded(TBtnExit, &QAction::triggered, this, &Form::TBtnExitClick);
    ConnectGuarded(btnInterval, &QPushButton::clicked, this, &Form::btnIntervalClick);
    ConnectGuarded(rbUnscheduled, &QRadioButton::clicked, this, &Form::rbStateClick);
    ConnectGuarded(rbScheduled, &QRadioButton::clicked, this, &Form::rbStateClick);
    ConnectGuarded(lvPatients, &QListWidget::currentRowChanged, this, &Form::lvPatientsClick);
    ConnectGuarded(grdList, &platform::ui::DataGrid::currentRowChanged, this, &Form::grdListRowChange);
    ConnectGuarded(tmrRefresh, &QTimer::timeout, this, &Form::tmrRefreshTimer);
    ConnectGuarded(chkJZBZ00, &QCheckBox::clicked, this, &Form::chkJZBZ00Click);
    connect(edtGRQK00, &QLineEdit::textChanged, this, [this] { showInfectionColour(); });
    // The form installs itself as the event filter of each editable scheduling field.
    for (QWidget* field :
         std::initializer_list<QWidget*>{edtSSRQ00, edtSSJH00, edtSSTC00, cmbSSKS00, cmbSSDJMC, cmbGLDJMC, edtSSYSXM,
                                         edtSSZSXM, edtSXYSXM, edtTSHSXM, edtGYHSXM, edtXSHSXM, cmbMZKS00, edtMZMC00,
                                         edtMZYSXM, edtSSJCSJ, edtGRQK00, cmbSSSD00, cmbSSZB00, edtBZ0000})
        field->installEventFilter(this);
}
