// The registration form's start, its modes and the handlers that only move
// between them.

#include "module/surgery/Shdj/UnitSs_Shdj_Edit.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "module/common/Lookups/GridCellSearch.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/GuardedConnect.h"
#include "module/framework/HostParameters.h"
#include "module/framework/ModuleSettings/ModuleSettings.h"
#include "module/framework/ModuleState.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QToolBar>

namespace {

const QString kYes = QStringLiteral("Y");

// A parameter that is missing counts as its fallback, and the result is an exact comparison with
// the given value.
bool parameterIs(const char* name, const char* fallback, const QString& value) {
    return GetSystemParameter(QString::fromLatin1(name), QString::fromLatin1(fallback)) == value;
}

}  // namespace

TfrmSs_Shdj_Edit::~TfrmSs_Shdj_Edit() = default;

void TfrmSs_Shdj_Edit::readSettings() {
    settings_.gradeRequired = parameterIs("SS_SHDJSSDJSFBT", "N", kYes);
    settings_.admissionDateRule = parameterIs("SS_SHDJSFXZSSRQDYRYRQ", "N", kYes);
    // Only an explicit "N" turns this rule off; with the fallback "Y", a missing parameter leaves
    // endWithinServerClock true.
    settings_.endWithinServerClock = !parameterIs("SS_SHDJSFXZJSSJXYDQ", "Y", QStringLiteral("N"));
    // One parameter feeds both the form's own flag, which seeds new item rows' grades, and the
    // save checks' itemGradesRequired.
    defaultGrades_ = parameterIs("SS_SSQKYHDJSFWK", "N", kYes);
    settings_.itemGradesRequired = defaultGrades_;
    settings_.deleteRegistered = parameterIs("SS_WFSFYSSDJSFKSC", "N", kYes);
    settings_.systemCode = Session().SystemCode;
    // Kept as read, since ProposedEnd parses it as "Y", a separator and minutes.
    endProposal_ = GetSystemParameter(QStringLiteral("SS_SHDJMRSSSC"), QStringLiteral("N"));
    listSettings_.onlyScheduled = parameterIs("SS_SSDJSFBXSWAPSQD", "N", kYes);
    // Any module value other than "N" keeps anaesthesia applications in the list.
    listSettings_.withAnaesthesiaApplications = ModuleSettings().SS_KSSFXT != QLatin1String("N");
    // How the item-name search opens comes from SS_SSMCZDYSR, with "N" as its fallback.
    itemSearch->setOpening(
        GridCellSearch::OpeningFor(GetSystemParameter(QStringLiteral("SS_SSMCZDYSR"), QStringLiteral("N"))));
}

void TfrmSs_Shdj_Edit::showEvent(QShowEvent* event) {
    TBaseDLLForm::showEvent(event);
    // The base class handles every show, but the form's setup runs only on the first; later shows
    // after a hide skip it.
    if (shown_) return;
    shown_ = true;
    RunGuarded([this] { FormShow(); });
}

void TfrmSs_Shdj_Edit::FormShow() {
    // The list grid's rows are keyed by SSDH00, while the item grid's BoundList gets no key
    // column.
    list_ = std::make_unique<BoundList>(*this, *grdList, QStringLiteral("SSDH00"));
    items_ = std::make_unique<BoundList>(*this, *grdItems);
    // The settings are read before the first refreshList below.
    readSettings();
    configureLookups();
    fillChoiceLists();
    resetDefaultGrades();
    // The default range is the seven days up to the database server's date, not the workstation's.
    const QDate today = ServerNow().date();
    {
        // With both date edits blocked, setting the two dates fires no dateChanged refreshes; the
        // single refreshList after the block does the work.
        const QSignalBlocker quietFrom(dtpFrom);
        const QSignalBlocker quietTo(dtpTo);
        dtpFrom->setDate(today.addDays(-7));
        dtpTo->setDate(today);
    }
    refreshList();
    setEditMode(Browse);
}

// In new and register mode the category is open and the browser and the
// buttons that leave the surgery are closed; the number is always open, as
// Enter on it finds the patient's latest surgery in browse mode too.
void TfrmSs_Shdj_Edit::setEditMode(EditMode mode) {
    editMode_ = mode;
    const bool editing = mode != Browse;
    TBtnNew->setEnabled(!editing);
    TBtnRegister->setEnabled(!editing);
    TBtnDelete->setEnabled(!editing);
    TBtnExit->setEnabled(!editing);
    TBtnRefresh->setEnabled(!editing);
    TBtnRegistered->setEnabled(!editing);
    TBtnPrint->setEnabled(!editing);
    TBtnSave->setEnabled(editing);
    TBtnCancel->setEnabled(editing);
    lvPatients->setEnabled(!editing);
    dtpFrom->setEnabled(!editing);
    dtpTo->setEnabled(!editing);
    cmbMZZYBZ->setEnabled(editing);
    pnlDiagnosis->setEnabled(editing);
    pnlRegistration->setEnabled(editing);
    grdItems->setReadOnly(!editing);
    // The names are indexed by the mode's value (Browse 0, New 1, Register 2), so a new EditMode
    // needs a name here at the same index.
    static const char* const kNames[] = {"浏览", "新增", "登记"};
    StatusBar1->showMessage(QString::fromUtf8(kNames[mode]));
}

void TfrmSs_Shdj_Edit::clearFields() {
    for (QLineEdit* edit : {edtNumber, edtBRID00, edtXM0000, edtBQMC00, edtKSMC00, edtXB0000, edtNL0000, edtSQBQSM,
                            edtSHBQSM, edtBZ0000, edtStart, edtEnd, edtSSTC00, edtCXL000, edtSXL000, edtZRL000,
                            edtZCL000})
        edit->clear();
    for (TInputEditBDE* lookup : {edtSQZDMC, edtSHZD00, edtSSJH00}) {
        // The look-up edits are cleared with their signals blocked, so clearing emits none of
        // them.
        const QSignalBlocker quiet(lookup);
        lookup->clear();
    }
    for (CodeNameListField* field : listFields_) field->clear();
    for (QComboBox* box : {cmbSSKS00, cmbGLDJMC, cmbSSLXMC, cmbSSDJMC, cmbMZMYMC, cmbSSSLMC})
        if (box->count() > 0) box->setCurrentIndex(0);
    cmbMZKS00->setCurrentIndex(cmbMZKS00->count() > 1 ? 1 : 0);  // the first department
    chkHSHBBZ->setChecked(false);
    chkJZBZ00->setChecked(false);
    // With surgeryNumber_ back at 0, Register does nothing, and a save counts as a new
    // registration.
    surgeryNumber_ = 0;
    listedState_.clear();
    patientId_ = 0;
    stayId_.reset();
    applyingDepartment_.reset();
    theatreNumber_.clear();
    preDiagnosisCode_.clear();
}

void TfrmSs_Shdj_Edit::resetDefaultGrades() {
    // New item rows start with grade 中, incision class Ⅰ and healing grade 甲; these are restored
    // at show and on cancel.
    defaultGrade_ = QStringLiteral("中");
    defaultIncision_ = QStringLiteral("Ⅰ");
    defaultHealing_ = QStringLiteral("甲");
}

void TfrmSs_Shdj_Edit::TBtnNewClick() {
    clearFields();
    // A new registration starts as an inpatient, with category "1", box index 1 (住院) and the 住院号
    // caption. The box is set with its signals blocked.
    category_ = QStringLiteral("1");
    {
        const QSignalBlocker quiet(cmbMZZYBZ);
        cmbMZZYBZ->setCurrentIndex(1);
    }
    lblNumber->setText(QStringLiteral("住院号"));
    startNewItems();
    setEditMode(New);
    FocusControl(*this, cmbMZZYBZ);
}

void TfrmSs_Shdj_Edit::TBtnRegisterClick() {
    // Register needs a loaded surgery; while surgeryNumber_ is 0 the button does nothing.
    if (surgeryNumber_ == 0) return;
    setEditMode(Register);
    FocusControl(*this, edtStart);
}

void TfrmSs_Shdj_Edit::TBtnCancelClick() {
    // Cancel drops the item grid's unsaved changes and then reloads the selected surgery, so every
    // edited field returns to what was stored.
    items_->data().cancelUpdates();
    resetDefaultGrades();
    setEditMode(Browse);
    loadSelected();
}

void TfrmSs_Shdj_Edit::TBtnRefreshClick() { refreshList(); }

// Toggling 已登记 refreshes the list in the same way Refresh does.
void TfrmSs_Shdj_Edit::TBtnRegisteredClick() { refreshList(); }

void TfrmSs_Shdj_Edit::TBtnExitClick() { close(); }

// Leaving the category box sets the category and the number's caption.
void TfrmSs_Shdj_Edit::cmbMZZYBZExit() {
    // Only a new registration may change category; in Register mode the category stays the
    // record's.
    if (editMode_ != New) return;
    const bool inpatient = cmbMZZYBZ->currentIndex() == 1;
    category_ = inpatient ? QStringLiteral("1") : QStringLiteral("0");
    lblNumber->setText(inpatient ? QStringLiteral("住院号") : QStringLiteral("挂号号"));
}

void TfrmSs_Shdj_Edit::connectHandlers() {
    using Form = TfrmSs_Shdj_Edit;
    ConnectGuarded(TBtnNew, &QAction::triggered, this, &Form::TBtnNewClick);
    ConnectGuarded(TBtnRegister, &QAction::triggered, this, &Form::TBtnRegisterClick);
    ConnectGuarded(TBtnDelete, &QAction::triggered, this, &Form::TBtnDeleteClick);
    ConnectGuarded(TBtnRefresh, &QAction::triggered, this, &Form::TBtnRefreshClick);
    ConnectGuarded(TBtnSave, &QAction::triggered, this, &Form::TBtnSaveClick);
    ConnectGuarded(TBtnRegistered, &QAction::triggered, this, &Form::TBtnRegisteredClick);
    ConnectGuarded(TBtnPrint, &QAction::triggered, this, &Form::TBtnPrintClick);
    ConnectGuarded(TBtnCancel, &QAction::triggered, this, &Form::TBtnCancelClick);
    ConnectGuarded(TBtnExit, &QAction::triggered, this, &Form::TBtnExitClick);
    ConnectGuarded(lvPatients, &QListWidget::currentRowChanged, this, &Form::lvPatientsClick);
    ConnectGuarded(dtpFrom, &QDateEdit::dateChanged, this, &Form::TBtnRefreshClick);
    ConnectGuarded(dtpTo, &QDateEdit::dateChanged, this, &Form::TBtnRefreshClick);
    ConnectGuarded(edtNumber, &QLineEdit::returnPressed, this, &Form::edtNumberEnter);
    // QComboBox::activated is emitted only on a user's choice, so the programmatic setCurrentIndex
    // calls never reach cmbMZZYBZExit.
    ConnectGuarded(cmbMZZYBZ, &QComboBox::activated, this, &Form::cmbMZZYBZExit);
    // textEdited, unlike textChanged, fires only on typing, so loading a start into the field
    // proposes no end.
    ConnectGuarded(edtStart, &QLineEdit::textEdited, this, &Form::edtStartChange);
    // Delete takes the item when the item grid had the focus last, the surgery otherwise.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus that leaves the form or lands on the tool bar is ignored, so clicking 删除 keeps the
        // grid-or-surgery choice made before the click.
        if (!now || !isAncestorOf(now) || ToolBar1->isAncestorOf(now)) return;
        itemsFocusedLast_ = now == grdItems || grdItems->isAncestorOf(now);
    });
    // These widgets' events pass through eventFilter first.
    for (QWidget* field : std::initializer_list<QWidget*>{cmbMZZYBZ, edtStart, edtEnd, cmbSSSLMC, grdItems})
        field->installEventFilter(this);
}
