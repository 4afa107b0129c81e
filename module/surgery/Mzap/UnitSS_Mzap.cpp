// The anaesthesia scheduling form's start, its modes and the handlers that
// only move between them.

#include "module/surgery/Mzap/UnitSS_Mzap.h"

#include "module/common/CodeCombo.h"
#include "module/common/GridFilter/GridFilter.h"
#include "module/common/IniFiles.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "module/common/Lookups/GridCellSearch.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/GuardedConnect.h"
#include "module/framework/HostParameters.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleSettings/ModuleSettings.h"
#include "module/framework/ModuleState.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>

#include <algorithm>

namespace {
// Settings and ini values count as on only when they equal exactly "Y".
const QString kYes = QStringLiteral("Y");
}

TfrmSS_Mzap::~TfrmSS_Mzap() = default;

// Called from FormShow on first show. The settings are read once, so a change to them takes effect
// when the form is opened again.
void TfrmSS_Mzap::readSettings() {
    const TModuleSettings& module = ModuleSettings();
    listSettings_.onlyWithoutSurgeryFees = module.SS_KSSFXT == kYes;
    listSettings_.onlyOwnDepartment = module.SS_SSAPCXMZAPXSBKS == kYes;
    listSettings_.currentDepartment = Session().DepartmentId;
    // A missing key reads as "Y", so jumping to the arranged list is on by default.
    jumpToArranged_ =
        ReadIniBesideExe(QStringLiteral("Login.ini"), QStringLiteral("OTHER"), QStringLiteral("麻醉安排按纽是否自动跳转"),
                         kYes) == kYes;
    // The new-record action is hidden unless SS_MZKSDL is "Y".
    TBtnNew->setVisible(module.SS_MZKSDL == kYes);
    // Both grid-cell searches read the same system parameter, "N" when unset.
    doctorSearch->setOpening(
        GridCellSearch::OpeningFor(GetSystemParameter(QStringLiteral("SS_SSMCZDYSR"), QStringLiteral("N"))));
    departmentSearch->setOpening(
        GridCellSearch::OpeningFor(GetSystemParameter(QStringLiteral("SS_SSMCZDYSR"), QStringLiteral("N"))));
}

void TfrmSS_Mzap::showEvent(QShowEvent* event) {
    TBaseDLLForm::showEvent(event);
    // FormShow builds the BoundLists and fills the pick lists, so it must run only once, on the
    // first show.
    if (shown_) return;
    shown_ = true;
    RunGuarded([this] { FormShow(); });
}

void TfrmSS_Mzap::FormShow() {
    // The BoundLists are made before anything that can call refreshList, which is the last step
    // here.
    list_ = std::make_unique<BoundList>(*this, *grdList, QStringLiteral("SSDH00"));
    analgesia_ = std::make_unique<BoundList>(*this, *grdAnalgesia);
    readSettings();
    configureLookups();
    FillCodeCombo(*cmbMZKS00, QStringLiteral("vw_bm_mzbm00"), {}, false, -1, QStringLiteral("bmbh00"),
                  QStringLiteral("bmmc00"));
    fillMethodPickList();
    // The default dates come from the server's clock, not the workstation's.
    const QDate today = QDate::fromString(ServerDateTime(QStringLiteral("yyyymmdd")), QStringLiteral("yyyyMMdd"));
    {
        // Without blocking, each setDate would fire dateChanged, and dtpDateChange would reload
        // the list twice before the refreshList below. The period opens as the last seven days up
        // to today.
        const QSignalBlocker quietFrom(dtpFrom);
        const QSignalBlocker quietTo(dtpTo);
        dtpFrom->setDate(today.addDays(-7));
        dtpTo->setDate(today);
    }
    dtpSSRQ00->setDate(today);
    refreshList();
}

void TfrmSS_Mzap::setEditMode(EditMode mode) {
    editMode_ = mode;
    const bool editing = mode != Browse;
    // While editing, every browsing action is disabled, so the selected surgery cannot change
    // under the edit.
    for (QAction* browsing : {TBtnNew, TBtnArrange, TBtnArranged, TBtnRefresh, TBtnFilter, TBtnDelete, TBtnPrint,
                              TBtnExit, nvFirst, nvPrior, nvNext, nvLast})
        browsing->setEnabled(!editing);
    TBtnSave->setEnabled(editing);
    TBtnCancel->setEnabled(editing);
    // Reading a card is only for the patient of a new record; the patient panel is shown only
    // then.
    TBtnReadCard->setEnabled(mode == NewRecord);
    pnlPatient->setVisible(mode == NewRecord);
    // The analgesia grid stays enabled: in browse its row is chosen for deletion.
    for (QWidget* field : std::initializer_list<QWidget*>{edtMZYSXM, edtMZMC00, cmbMZKS00}) field->setEnabled(editing);
    grdAnalgesia->setReadOnly(!editing);
    // The list and the dates are locked during an edit for the same reason.
    grdList->setEnabled(!editing);
    dtpFrom->setEnabled(!editing);
    dtpTo->setEnabled(!editing);
}

void TfrmSS_Mzap::clearAnaesthesia() {
    anaesthetists_->clear();
    methods_->clear();
    cmbMZKS00->setCurrentIndex(-1);
}

// The login department when it is an anaesthesia department, otherwise the
// entry at fallbackIndex.
void TfrmSS_Mzap::selectDefaultDepartment(int fallbackIndex) {
    // The combo's item data are matched against the login department id written as text.
    const int own = cmbMZKS00->findData(QString::number(Session().DepartmentId));
    // Example: no match, fallback 1 and a single entry give min(1, 0) = 0. An empty combo gives
    // -1, and the selection is left unchanged.
    const int index = own >= 0 ? own : std::min(fallbackIndex, cmbMZKS00->count() - 1);
    if (index >= 0) cmbMZKS00->setCurrentIndex(index);
}

// An empty analgesia grid gets a first row to type in; left empty, a save
// drops it.
void TfrmSS_Mzap::startAnalgesiaRow() {
    // A grid that already has rows, such as the loaded rows of an arranged surgery, gets no extra
    // row.
    if (analgesia_->rowCount() > 0) return;
    analgesia_->data().appendRow();
    grdAnalgesia->refresh();
}

void TfrmSS_Mzap::TBtnArrangeClick() {
    // surgeryNumber_ of 0 means no surgery is shown, so there is nothing to arrange.
    if (editMode_ != Browse || surgeryNumber_ == 0) return;
    setEditMode(Arrange);
    startAnalgesiaRow();
    // An arranged surgery keeps its department; the default is for one without.
    if (cmbMZKS00->currentIndex() < 0) selectDefaultDepartment(0);
    FocusControl(*this, edtMZYSXM);
}

void TfrmSS_Mzap::TBtnNewClick() {
    if (editMode_ != Browse) return;
    if (!AskYesNo(QStringLiteral("确定该病人没有做手术吗,确定才可新增,\n否则将会影响今后一系列的操作，您能再次确定吗？")))
        return;
    // Zeroing the shown surgery keeps Arrange and the loaded data from acting on the listed
    // surgery during a new record.
    surgeryNumber_ = 0;
    edtZYHGHH->clear();
    rbInpatient->setChecked(true);
    // rbCategoryClick forgets any looked-up patient and sets the number label for inpatients.
    rbCategoryClick();
    clearAnaesthesia();
    // Reopening the analgesia for 0 replaces the listed surgery's rows before startAnalgesiaRow
    // checks whether the grid is empty.
    openAnalgesia(0);
    setEditMode(NewRecord);
    startAnalgesiaRow();
    // For a new record the fallback is the second entry; Arrange falls back to the first.
    selectDefaultDepartment(1);
    FocusControl(*this, edtZYHGHH);
}

void TfrmSS_Mzap::TBtnCancelClick() {
    // The analgesia edits are discarded before loadSelected reloads the selected surgery's values.
    analgesia_->data().cancelUpdates();
    rbInpatient->setChecked(true);
    rbCategoryClick();
    dtpSSRQ00->setDate(QDate::fromString(ServerDateTime(QStringLiteral("yyyymmdd")), QStringLiteral("yyyyMMdd")));
    setEditMode(Browse);
    loadSelected();
}

void TfrmSS_Mzap::TBtnRefreshClick() { refreshList(); }

void TfrmSS_Mzap::TBtnFilterClick() { ShowGridFilter(*this, *grdList); }

void TfrmSS_Mzap::TBtnArrangedClick() {
    // The arrange action's caption follows the toggle; refreshList is then called to apply the
    // changed filter.
    TBtnArrange->setText(TBtnArranged->isChecked() ? QStringLiteral("修改(&E)") : QStringLiteral("安排(&E)"));
    refreshList();
}

void TfrmSS_Mzap::dtpDateChange() {
    // The dates are disabled while editing; this check also covers changes made in code then.
    if (editMode_ == Browse) refreshList();
}

void TfrmSS_Mzap::rbCategoryClick() {
    forgetPatient();
    lblNumber->setText(rbOutpatient->isChecked() ? QStringLiteral("挂号号") : QStringLiteral("住院号"));
}

// The two print entries have nothing to print yet: the user is told so.
void TfrmSS_Mzap::miPrintClick() { ShowInfo(QStringLiteral("此功能尚在建设中，暂不可用")); }

void TfrmSS_Mzap::TBtnExitClick() { close(); }

void TfrmSS_Mzap::connectHandlers() {
    using Form = TfrmSS_Mzap;
    // Every handler is connected through ConnectGuarded. Activating a row starts arranging it, as
    // the toolbar button does.
    ConnectGuarded(TBtnReadCard, &QAction::triggered, this, &Form::TBtnReadCardClick);
    ConnectGuarded(TBtnNew, &QAction::triggered, this, &Form::TBtnNewClick);
    ConnectGuarded(TBtnArrange, &QAction::triggered, this, &Form::TBtnArrangeClick);
    ConnectGuarded(TBtnRefresh, &QAction::triggered, this, &Form::TBtnRefreshClick);
    ConnectGuarded(TBtnFilter, &QAction::triggered, this, &Form::TBtnFilterClick);
    ConnectGuarded(TBtnSave, &QAction::triggered, this, &Form::TBtnSaveClick);
    ConnectGuarded(TBtnDelete, &QAction::triggered, this, &Form::TBtnDeleteClick);
    ConnectGuarded(TBtnCancel, &QAction::triggered, this, &Form::TBtnCancelClick);
    ConnectGuarded(TBtnArranged, &QAction::triggered, this, &Form::TBtnArrangedClick);
    ConnectGuarded(miNotice, &QAction::triggered, this, &Form::miPrintClick);
    ConnectGuarded(miConsent, &QAction::triggered, this, &Form::miPrintClick);
    ConnectGuarded(TBtnExit, &QAction::triggered, this, &Form::TBtnExitClick);
    ConnectGuarded(dtpFrom, &QDateEdit::dateChanged, this, &Form::dtpDateChange);
    ConnectGuarded(dtpTo, &QDateEdit::dateChanged, this, &Form::dtpDateChange);
    ConnectGuarded(rbOutpatient, &QRadioButton::clicked, this, &Form::rbCategoryClick);
    ConnectGuarded(rbInpatient, &QRadioButton::clicked, this, &Form::rbCategoryClick);
    ConnectGuarded(grdList, &platform::ui::DataGrid::currentRowChanged, this, &Form::grdListRowChange);
    ConnectGuarded(grdList, &platform::ui::DataGrid::rowActivated, this, &Form::TBtnArrangeClick);
    // The navigator moves through the rows in the order shown.
    const auto moveTo = [this](int (*to)(int place, int count)) {
        const int count = grdList->shownRowCount();
        int place = 0;
        while (place < count && grdList->shownRow(place) != grdList->currentRow()) ++place;
        if (count > 0) grdList->setCurrentRow(grdList->shownRow(std::clamp(to(place, count), 0, count - 1)));
    };
    // The navigator lambdas are connected directly, without the guard.
    connect(nvFirst, &QAction::triggered, this, [=] { moveTo([](int, int) { return 0; }); });
    connect(nvPrior, &QAction::triggered, this, [=] { moveTo([](int row, int) { return row - 1; }); });
    connect(nvNext, &QAction::triggered, this, [=] { moveTo([](int row, int) { return row + 1; }); });
    connect(nvLast, &QAction::triggered, this, [=] { moveTo([](int, int count) { return count - 1; }); });
    // These fields' keys pass through eventFilter below.
    for (QWidget* field : std::initializer_list<QWidget*>{edtZYHGHH, edtMZYSXM, edtMZMC00, cmbMZKS00, dtpSSRQ00})
        field->installEventFilter(this);
}

// Enter moves on (on the number it looks the patient up first); Space opens
// a closed drop-down.
bool TfrmSS_Mzap::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are looked at; all other events go to the base form.
    if (event->type() != QEvent::KeyPress) return TBaseDLLForm::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    bool handled = false;
    RunGuarded([&] {
        // In browse mode no key is taken over, so the fields behave normally.
        if (editMode_ == Browse) return;
        if (watched == cmbMZKS00 && key.key() == Qt::Key_Space) {
            cmbMZKS00->showPopup();
            handled = true;
        } else if (enter) {
            // On the number field the patient is looked up before focus moves on, so the panel is
            // filled when the next field gets focus.
            if (watched == edtZYHGHH) edtZYHGHHKeyEnter();
            focusNextChild();
            handled = true;
        }
    });
    // Keys that are not taken over still reach the base form's filter.
    return handled || TBaseDLLForm::eventFilter(watched, event);
}
