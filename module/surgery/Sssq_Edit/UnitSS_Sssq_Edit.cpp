// The application form's start, its edit modes and the handlers that only
// move between them.

#include "module/surgery/Sssq_Edit/UnitSS_Sssq_Edit.h"

#include "module/common/DatabaseShortcuts.h"
#include "module/common/HostParameters.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/MessageDialogs.h"
#include "module/common/ModuleSettings/ModuleSettings.h"
#include "module/framework/ModuleGuard.h"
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

void TfrmSS_Sssq_Edit::PrepareModal(const QString& param) {
    modal_ = true;
    modalParam_ = param.trimmed();
}

void TfrmSS_Sssq_Edit::readSettings() {
    const TModuleSettings& module = ModuleSettings();
    settings_.showSurgeonFields = module.SS_SSSQSFXSCW == kYes;
    settings_.dateOnly = module.SS_SSSQSFBBTSJ == kYes;
    settings_.auditStep = module.SS_SFYFSZT == kYes;
    settings_.reapplyEnabled = module.SS_BQSSSQSFMSXSS == kYes;
    settings_.sameDayCutoff = GetSystemParameter(QStringLiteral("ZS_KDTSSSJFGD"), QStringLiteral("23:59:59"));
    settings_.departmentCategory = module.SSMZBZ;
    diagnosisAlias_ = module.SS_SQZDSFZDY == kYes;
    surgeryNameOpens_ = GetSystemParameter(QStringLiteral("SS_SSMCZDYSR"), QStringLiteral("N"));
}

void TfrmSS_Sssq_Edit::showEvent(QShowEvent* event) {
    TBaseDLLForm::showEvent(event);
    if (shown_) return;
    shown_ = true;
    RunGuarded([this] { FormShow(); });
}

void TfrmSS_Sssq_Edit::FormShow() {
    readSettings();
    TBtnReapply->setVisible(settings_.reapplyEnabled);
    pnlBedBlood->setVisible(settings_.showSurgeonFields);
    pnlSurgeon->setVisible(settings_.showSurgeonFields);
    lblBWMC00->setVisible(diagnosisAlias_);
    cmbBWMC00->setVisible(diagnosisAlias_);
    configureLookups();
    fillChoiceLists();
    edtYYSSRQ->setInputMask(settings_.dateOnly ? QStringLiteral("0000-00-00;_") : QStringLiteral("0000-00-00 00:00;_"));

    const QDate today = ServerNow().date();
    dtpFrom->setDate(today.addDays(-2));
    dtpTo->setDate(today);

    if (!modal_) {
        refreshList();
        return;
    }
    setWindowTitle(modalParam_ == QLatin1String("0") ? QStringLiteral("手术申请") : QStringLiteral("手术修改"));
    if (modalParam_ == QLatin1String("0")) {
        TBtnApplyClick();
        return;
    }
    for (QAction* hidden : {TBtnReadCard, TBtnApply, TBtnReapply, TBtnDelete, TBtnDeleteItem, TBtnRefresh})
        hidden->setVisible(false);
    btnReadCard->setVisible(false);
    pnlDate->setVisible(false);
    refreshList();
    setEditMode(Modify);
}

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
    edtCWH000->setReadOnly(category_ != QLatin1String("1"));
    edtZYHGHH->setEnabled(editing);
    edtZYHGHH->setReadOnly(mode != Apply);
    cmbMZZYBZ->setEnabled(mode == Apply);
    grdItems->setReadOnly(!editing);
    pgcList->setEnabled(!editing || mode == Apply);
    StatusBar1->showMessage(mode == Browse ? QStringLiteral("浏览") : mode == Apply ? QStringLiteral("申请")
                                                                                   : QStringLiteral("修改"));
}

void TfrmSS_Sssq_Edit::clearFields() {
    for (QLineEdit* edit : {edtZYHGHH, edtBRID00, edtXM0000, edtXB0000, edtNL0000, edtKSMC00, edtBQMC00, edtCWH000,
                            edtXX0000, edtBZ0000, edtSQBQSM, edtYYSSRQ, edtSSZSXM, edtMZMC00, edtBX0000})
        edit->clear();
    for (TInputEditBDE* lookup : {edtSQYS00, edtSQZD00, edtSSYS00, edtYYX000}) lookup->clear();
    chkJZBZ00->setChecked(false);
    if (cmbBWMC00->count() > 0) cmbBWMC00->setCurrentIndex(0);
    surgeryNumber_ = 0;
    admissionId_ = 0;
    patientId_ = 0;
    applyingDepartment_.reset();
    ward_.reset();
    applyingDoctor_ = 0;
    surgeon_.reset();
    diagnosisCode_.clear();
    registrationChosen_ = false;
    assistants_ = {};
    anaesthesia_ = {};
    showInfectionColour();
}

void TfrmSS_Sssq_Edit::startApplication(const QString& category) {
    setCategory(category);
    clearFields();
    reappliedNumber_ = 0;
    edtYYSSRQ->setText(ServerNow().toString(settings_.dateOnly ? QStringLiteral("yyyy-MM-dd")
                                                               : QStringLiteral("yyyy-MM-dd hh:mm")));
    setEditMode(Apply);
    openItems(0);
    items_->appendRow();
    grdItems->refresh();
}

void TfrmSS_Sssq_Edit::setCategory(const QString& category) {
    category_ = category == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    const QSignalBlocker quiet(cmbMZZYBZ);
    cmbMZZYBZ->setCurrentIndex(cmbMZZYBZ->findData(category_));
    lblZYHGHH->setText(category_ == QLatin1String("1") ? QStringLiteral("住院号") : QStringLiteral("挂号号"));
    edtCWH000->setReadOnly(category_ != QLatin1String("1"));
}

QDateTime TfrmSS_Sssq_Edit::ServerNow() const {
    return QDateTime::fromString(ServerDateTime(QStringLiteral("yyyy-mm-dd hh24:mi:ss")),
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void TfrmSS_Sssq_Edit::showInfectionColour() {
    QPalette palette = edtYYX000->palette();
    palette.setColor(QPalette::Text, edtYYX000->text().contains(QStringLiteral("阳性")) ? Qt::red : Qt::black);
    edtYYX000->setPalette(palette);
}

void TfrmSS_Sssq_Edit::TBtnApplyClick() {
    pgcList->setCurrentWidget(grdList);
    startApplication(QStringLiteral("0"));
    FocusControl(*this, edtZYHGHH);
}

void TfrmSS_Sssq_Edit::cmbMZZYBZChange() {
    if (editMode_ != Apply) return;
    startApplication(cmbMZZYBZ->currentData().toString());
    FocusControl(*this, edtZYHGHH);
}

void TfrmSS_Sssq_Edit::TBtnModifyClick() {
    if (selectedSurgeryNumber() == 0) return;
    setEditMode(Modify);
    FocusControl(*this, edtSQYS00);
}

void TfrmSS_Sssq_Edit::TBtnCancelClick() {
    const qint64 current = surgeryNumber_;
    reappliedNumber_ = 0;
    pgcList->setCurrentWidget(grdList);
    setEditMode(Browse);
    if (!locateSurgery(current) && list_ && list_->rowCount() > 0) {
        const QSignalBlocker quiet(grdList);
        grdList->setCurrentRow(list_->rowCount() - 1);
    }
    loadSelected();
}

void TfrmSS_Sssq_Edit::TBtnRefreshClick() { refreshList(); }

void TfrmSS_Sssq_Edit::TBtnExitClick() {
    if (modal_)
        reject();
    else
        close();
}

void TfrmSS_Sssq_Edit::N_SXSQClick() {
    ShowInfo(QStringLiteral("输血申请单尚未提供，请在输血系统中申请。"));
}

void TfrmSS_Sssq_Edit::connectHandlers() {
    const auto on = [this](QAction* action, void (TfrmSS_Sssq_Edit::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
    };
    on(TBtnReadCard, &TfrmSS_Sssq_Edit::TBtnReadCardClick);
    on(TBtnApply, &TfrmSS_Sssq_Edit::TBtnApplyClick);
    on(TBtnReapply, &TfrmSS_Sssq_Edit::TBtnReapplyClick);
    on(TBtnModify, &TfrmSS_Sssq_Edit::TBtnModifyClick);
    on(TBtnDelete, &TfrmSS_Sssq_Edit::TBtnDeleteClick);
    on(TBtnDeleteItem, &TfrmSS_Sssq_Edit::TBtnDeleteItemClick);
    on(TBtnRefresh, &TfrmSS_Sssq_Edit::TBtnRefreshClick);
    on(TBtnSave, &TfrmSS_Sssq_Edit::TBtnSaveClick);
    on(TBtnCancel, &TfrmSS_Sssq_Edit::TBtnCancelClick);
    on(TBtnExit, &TfrmSS_Sssq_Edit::TBtnExitClick);
    on(N_SXSQ, &TfrmSS_Sssq_Edit::N_SXSQClick);
    connect(btnZY, &QPushButton::clicked, this, Guarded([this] { btnZYClick(); }));
    connect(btnReadCard, &QPushButton::clicked, this, Guarded([this] { TBtnReadCardClick(); }));
    connect(cmbMZZYBZ, &QComboBox::currentIndexChanged, this, Guarded([this] { cmbMZZYBZChange(); }));
    connect(grdList, &platform::ui::DataGrid::currentRowChanged, this, Guarded([this] { grdListRowChange(); }));
    connect(grdList, &platform::ui::DataGrid::rowActivated, this, Guarded([this] {
                if (editMode_ == Browse) TBtnModifyClick();
            }));
    connect(grdRegistrations, &platform::ui::DataGrid::currentRowChanged, this,
            Guarded([this] { grdRegistrationsRowChange(); }));
    connect(pnlBaseFormContainer, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmMain->popup(pnlBaseFormContainer->mapToGlobal(at)); });
    connect(edtYYX000, &QLineEdit::textChanged, this, [this] { showInfectionColour(); });

    connectLookups();
    edtZYHGHH->installEventFilter(this);
    edtSSZSXM->installEventFilter(this);
    edtMZMC00->installEventFilter(this);
    grdItems->installEventFilter(this);
    for (QWidget* field : std::initializer_list<QWidget*>{edtSQYS00, chkJZBZ00, edtBZ0000, edtSQBQSM, edtSQZD00,
                                                          cmbBWMC00, edtYYSSRQ, edtSSYS00, edtBX0000, edtYYX000,
                                                          edtCWH000, edtXX0000})
        field->installEventFilter(this);
}

bool ShowSssqEditModal(const QString& param) {
    TfrmSS_Sssq_Edit form;
    form.PrepareModal(param);
    form.InitializeForm();
    return platform::ui::execModal(form) == QDialog::Accepted;
}
