// The application form's start, its edit modes and the handlers that only
// move between them.

#include "module/surgery/Sssq_Edit/UnitSS_Sssq_Edit.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "module/common/Lookups/GridCellSearch.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/GuardedConnect.h"
#include "module/framework/HostParameters.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleSettings/ModuleSettings.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalSeam.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>

namespace {
const QString kYes = QStringLiteral("Y");
}

TfrmSS_Sssq_Edit::~TfrmSS_Sssq_Edit() = default;

// Must run before InitializeForm and the first show, because FormShow reads modal_ and modalParam_
// only once. The parameter is trimmed, so " 0 " still means a new application.
void TfrmSS_Sssq_Edit::PrepareModal(const QString& param) {
    modal_ = true;
    modalParam_ = param.trimmed();
}

// Copies the module flags into settings_. A flag is on only when its setting is exactly kYes, so a
// lowercase "y" or an empty value leaves it off. The same-day cutoff asks for ZS_KDTSSSJFGD with
// 23:59:59 given as the default.
void TfrmSS_Sssq_Edit::readSettings() {
    const TModuleSettings& module = ModuleSettings();
    settings_.showSurgeonFields = module.SS_SSSQSFXSCW == kYes;
    settings_.dateOnly = module.SS_SSSQSFBBTSJ == kYes;
    settings_.auditStep = module.SS_SFYFSZT == kYes;
    settings_.reapplyEnabled = module.SS_BQSSSQSFMSXSS == kYes;
    settings_.sameDayCutoff = GetSystemParameter(QStringLiteral("ZS_KDTSSSJFGD"), QStringLiteral("23:59:59"));
    settings_.departmentCategory = module.SSMZBZ;
    diagnosisAlias_ = module.SS_SQZDSFZDY == kYes;
    // The item search's opening behaviour comes from SS_SSMCZDYSR, passed through
    // GridCellSearch::OpeningFor, with "N" given as the default.
    itemSearch->setOpening(
        GridCellSearch::OpeningFor(GetSystemParameter(QStringLiteral("SS_SSMCZDYSR"), QStringLiteral("N"))));
}

void TfrmSS_Sssq_Edit::showEvent(QShowEvent* event) {
    TBaseDLLForm::showEvent(event);
    // FormShow runs on the first show only. Later shows, such as after the form has been hidden,
    // keep the lists and fields as they were.
    if (shown_) return;
    shown_ = true;
    RunGuarded([this] { FormShow(); });
}

void TfrmSS_Sssq_Edit::FormShow() {
    // The lists are built here rather than in the constructor. refreshList, loadSelected and
    // openItems dereference them, so they must exist before any of those run. The main list is
    // keyed by SSDH00, which its locate calls use.
    list_ = std::make_unique<BoundList>(*this, *grdList, QStringLiteral("SSDH00"));
    registrations_ = std::make_unique<BoundList>(*this, *grdRegistrations);
    items_ = std::make_unique<BoundList>(*this, *grdItems);
    // Starting as outpatient ("0") sets the combo, the number caption and the bed read-only state
    // consistently before anything loads. The combo's signal is blocked, so cmbMZZYBZChange does
    // not fire here.
    setCategory(QStringLiteral("0"));
    readSettings();
    TBtnReapply->setVisible(settings_.reapplyEnabled);
    pnlBedBlood->setVisible(settings_.showSurgeonFields);
    pnlSurgeon->setVisible(settings_.showSurgeonFields);
    lblBWMC00->setVisible(diagnosisAlias_);
    cmbBWMC00->setVisible(diagnosisAlias_);
    configureLookups();
    fillChoiceLists();
    // The input mask must match the text that startApplication and loadSurgery write. With
    // dateOnly, "2024-03-05"-style text fits "0000-00-00", and '_' marks an unfilled digit.
    // Otherwise " hh:mm" follows the date.
    edtYYSSRQ->setInputMask(settings_.dateOnly ? QStringLiteral("0000-00-00;_") : QStringLiteral("0000-00-00 00:00;_"));

    // The default range covers three calendar days ending with the server's date, not the
    // workstation's.
    const QDate today = ServerNow().date();
    dtpFrom->setDate(today.addDays(-2));
    dtpTo->setDate(today);

    // When embedded, the form just browses the pending applications of the date range.
    if (!modal_) {
        refreshList();
        return;
    }
    setWindowTitle(modalParam_ == QLatin1String("0") ? QStringLiteral("手术申请") : QStringLiteral("手术修改"));
    // For a new application the list is never opened. The form goes straight into Apply mode as an
    // outpatient with one blank item row.
    if (modalParam_ == QLatin1String("0")) {
        TBtnApplyClick();
        return;
    }
    // When modifying one surgery, the actions that would leave that surgery are hidden. Modify,
    // Save, Cancel and Exit remain. refreshList opens only that surgery and loads it.
    // setEditMode(Modify) must come after it, because refreshList resets the mode to Browse.
    for (QAction* hidden : {TBtnReadCard, TBtnApply, TBtnReapply, TBtnDelete, TBtnDeleteItem, TBtnRefresh})
        hidden->setVisible(false);
    btnReadCard->setVisible(false);
    pnlDate->setVisible(false);
    refreshList();
    setEditMode(Modify);
}

// This method is the one place that enables controls by mode. In Browse, the navigating actions
// work and Save/Cancel do not; Apply and Modify reverse that. Card reading, the 在院 button, the
// category combo and typing the number are allowed only in Apply. The list stack stays enabled in
// Apply so a registration can be picked, but it is disabled in Modify so a row change cannot
// replace the application being edited.
void TfrmSS_Sssq_Edit::setEditMode(EditMode mode) {
    editMode_ = mode;
    const bool editing = mode != Browse;
    for (QAction* browsing : {TBtnApply, TBtnReapply, TBtnModify, TBtnDelete, TBtnDeleteItem, TBtnRefresh, TBtnExit})
        browsing->setEnabled(!editing);
    TBtnSave->setEnabled(editing);
    TBtnCancel->setEnabled(editing);
    TBtnReadCard->setEnabled(mode == Apply);
    btnReadCard->setEnabled(mode == Apply);
    btnZY->setVisible(mode == Apply);
    chkJZBZ00->setEnabled(editing);
    pnlApplication->setEnabled(editing);
    for (QLineEdit* field : {edtCWH000, edtXX0000}) field->setEnabled(editing);
    // The bed field is writable only for inpatients ("1"), matching what setCategory sets.
    edtCWH000->setReadOnly(values_.category != QLatin1String("1"));
    edtZYHGHH->setEnabled(editing);
    edtZYHGHH->setReadOnly(mode != Apply);
    cmbMZZYBZ->setEnabled(mode == Apply);
    grdItems->setReadOnly(!editing);
    pgcList->setEnabled(!editing || mode == Apply);
    StatusBar1->showMessage(mode == Browse ? QStringLiteral("浏览") : mode == Apply ? QStringLiteral("申请")
                                                                                   : QStringLiteral("修改"));
}

// Clears every visible field and resets values_ to a fresh SurgeryApplication, keeping only the
// category. This stops the next application from inheriting the previous surgery number or
// patient. The body part falls back to the combo's first entry, and the infection colour returns
// to black once its text is empty.
void TfrmSS_Sssq_Edit::clearFields() {
    for (QLineEdit* edit : {edtZYHGHH, edtBRID00, edtXM0000, edtXB0000, edtNL0000, edtKSMC00, edtBQMC00, edtCWH000,
                            edtXX0000, edtBZ0000, edtSQBQSM, edtYYSSRQ, edtBX0000})
        edit->clear();
    for (TInputEditBDE* lookup : {edtSQYS00, edtSQZD00, edtSSYS00, edtYYX000}) lookup->clear();
    assistantsField_->clear();
    anaesthesiaField_->clear();
    chkJZBZ00->setChecked(false);
    if (cmbBWMC00->count() > 0) cmbBWMC00->setCurrentIndex(0);
    SurgeryApplication cleared;
    cleared.category = values_.category;
    values_ = cleared;
    showInfectionColour();
}

void TfrmSS_Sssq_Edit::startApplication(const QString& category) {
    // The category is set before clearFields so that clearFields carries the new category into the
    // fresh values_. The requested time defaults to the server's current time in the mask's
    // format.
    setCategory(category);
    clearFields();
    edtYYSSRQ->setText(ServerNow().toString(settings_.dateOnly ? QStringLiteral("yyyy-MM-dd")
                                                               : QStringLiteral("yyyy-MM-dd hh:mm")));
    setEditMode(Apply);
    startItems();
}

void TfrmSS_Sssq_Edit::setCategory(const QString& category) {
    // Anything other than "1", including an empty or unknown value, becomes outpatient "0".
    // findData therefore always finds one of the combo's two items.
    values_.category = category == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    const bool inpatient = values_.category == QLatin1String("1");
    // Blocking the combo's signal keeps this programmatic change from reaching cmbMZZYBZChange. In
    // Apply mode that handler would restart the application and wipe the fields.
    const QSignalBlocker quiet(cmbMZZYBZ);
    cmbMZZYBZ->setCurrentIndex(cmbMZZYBZ->findData(values_.category));
    lblZYHGHH->setText(inpatient ? QStringLiteral("住院号") : QStringLiteral("挂号号"));
    edtCWH000->setReadOnly(!inpatient);
}

void TfrmSS_Sssq_Edit::showInfectionColour() {
    QPalette palette = edtYYX000->palette();
    // The text turns red whenever the infection text contains 阳性, and black otherwise.
    // connectHandlers reruns this on every text change.
    palette.setColor(QPalette::Text, edtYYX000->text().contains(QStringLiteral("阳性")) ? Qt::red : Qt::black);
    edtYYX000->setPalette(palette);
}

void TfrmSS_Sssq_Edit::TBtnApplyClick() {
    // The list page is shown again, in case the registrations were showing, before the fields are
    // cleared for an outpatient application.
    pgcList->setCurrentWidget(grdList);
    startApplication(QStringLiteral("0"));
    FocusControl(*this, edtZYHGHH);
}

void TfrmSS_Sssq_Edit::cmbMZZYBZChange() {
    // Outside Apply mode the change is ignored. Within Apply, switching category restarts the
    // application and discards anything already typed.
    if (editMode_ != Apply) return;
    startApplication(cmbMZZYBZ->currentData().toString());
    FocusControl(*this, edtZYHGHH);
}

void TfrmSS_Sssq_Edit::TBtnModifyClick() {
    // Nothing happens unless a surgery row is selected on the list page. The registrations page
    // yields 0.
    if (selectedSurgeryNumber() == 0) return;
    // Edit what is stored now: the theatre may have completed the application
    // since it was loaded, and a save writes back every value it did not show.
    loadSelected();
    setEditMode(Modify);
    FocusControl(*this, edtSQYS00);
}

void TfrmSS_Sssq_Edit::TBtnCancelClick() {
    // The number is read before the mode changes. Afterwards the same surgery is reselected, or
    // the last row if it was a new application (0) or has left the list. Reloading from the
    // database then discards the edits.
    const qint64 current = values_.surgeryNumber;
    pgcList->setCurrentWidget(grdList);
    setEditMode(Browse);
    if (current == 0 || !list_->locate(current)) list_->locateLast();
    loadSelected();
}

void TfrmSS_Sssq_Edit::TBtnRefreshClick() { refreshList(); }

void TfrmSS_Sssq_Edit::TBtnExitClick() {
    // In a modal form, reject makes ShowSssqEditModal return false.
    if (modal_)
        reject();
    else
        close();
}

void TfrmSS_Sssq_Edit::N_SXSQClick() {
    ShowInfo(QStringLiteral("输血申请单尚未提供，请在输血系统中申请。"));
}

// Runs at the end of the constructor, once every widget pointer is set. The handlers go through
// ConnectGuarded; the context menu and the colour update use plain connect.
void TfrmSS_Sssq_Edit::connectHandlers() {
    using Form = TfrmSS_Sssq_Edit;
    ConnectGuarded(TBtnReadCard, &QAction::triggered, this, &Form::TBtnReadCardClick);
    ConnectGuarded(TBtnApply, &QAction::triggered, this, &Form::TBtnApplyClick);
    ConnectGuarded(TBtnReapply, &QAction::triggered, this, &Form::TBtnReapplyClick);
    ConnectGuarded(TBtnModify, &QAction::triggered, this, &Form::TBtnModifyClick);
    ConnectGuarded(TBtnDelete, &QAction::triggered, this, &Form::TBtnDeleteClick);
    ConnectGuarded(TBtnDeleteItem, &QAction::triggered, this, &Form::TBtnDeleteItemClick);
    ConnectGuarded(TBtnRefresh, &QAction::triggered, this, &Form::TBtnRefreshClick);
    ConnectGuarded(TBtnSave, &QAction::triggered, this, &Form::TBtnSaveClick);
    ConnectGuarded(TBtnCancel, &QAction::triggered, this, &Form::TBtnCancelClick);
    ConnectGuarded(TBtnExit, &QAction::triggered, this, &Form::TBtnExitClick);
    ConnectGuarded(N_SXSQ, &QAction::triggered, this, &Form::N_SXSQClick);
    ConnectGuarded(btnZY, &QPushButton::clicked, this, &Form::btnZYClick);
    ConnectGuarded(btnReadCard, &QPushButton::clicked, this, &Form::TBtnReadCardClick);
    ConnectGuarded(cmbMZZYBZ, &QComboBox::currentIndexChanged, this, &Form::cmbMZZYBZChange);
    ConnectGuarded(grdList, &platform::ui::DataGrid::currentRowChanged, this, &Form::grdListRowChange);
    // Activating a row opens it for modification, but only while browsing.
    ConnectGuarded(grdList, &platform::ui::DataGrid::rowActivated, this, [this] {
        if (editMode_ == Browse) TBtnModifyClick();
    });
    ConnectGuarded(grdRegistrations, &platform::ui::DataGrid::currentRowChanged, this,
                   &Form::grdRegistrationsRowChange);
    // The main menu pops up at the clicked point, mapped to screen coordinates. This needs the
    // CustomContextMenu policy set in the constructor.
    connect(pnlBaseFormContainer, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmMain->popup(pnlBaseFormContainer->mapToGlobal(at)); });
    connect(edtYYX000, &QLineEdit::textChanged, this, [this] { showInfectionColour(); });

    connectLookups();
    // Enter moves through the fields; in the number field it looks the patient up.
    for (QWidget* field : std::initializer_list<QWidget*>{edtZYHGHH, edtSQYS00, chkJZBZ00, edtBZ0000, edtSQBQSM,
                                                          edtSQZD00, cmbBWMC00, edtYYSSRQ, edtSSYS00, edtBX0000,
                                                          edtYYX000, edtCWH000, edtXX0000})
        field->installEventFilter(this);
}

bool ShowSssqEditModal(const QString& param) {
    // The form lives on the stack and is destroyed on return. PrepareModal must precede
    // InitializeForm, and the result is true only when the dialog ends Accepted.
    TfrmSS_Sssq_Edit form;
    form.PrepareModal(param);
    form.InitializeForm();
    return platform::ui::execModal(form) == QDialog::Accepted;
}
