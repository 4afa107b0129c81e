// The workbench's start: rights, settings, the layout of its mode, the
// required marks and the refresh timer.

#include "module/surgery/Ssxxwh/UnitSS_SSXXWH.h"

#include "module/common/Lists/BoundList.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleGuard.h"
#include "module/framework/ModuleSettings/ModuleSettings.h"
#include "module/framework/ModuleState.h"
#include "module/interfaces/WebServices/SurgeryEventNotification.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>

TFrmSS_SSXXWH::~TFrmSS_SSXXWH() = default;

void TFrmSS_SSXXWH::showEvent(QShowEvent* event) {
    TBaseDLLForm::showEvent(event);
    if (shown_) return;
    RunGuarded([this] { FormShow(); });
    shown_ = true;
}

void TFrmSS_SSXXWH::FormShow() {
    list_ = std::make_unique<BoundList>(*this, *grdList, QStringLiteral("SSDH00"));
    settings_ = WorkbenchSettings::Read();
    context_.department = Session().DepartmentId;
    context_.theatreCategory = ModuleSettings().SSMZBZ;
    readRights();
    applyMode();
    markRequired();

    tmeFrom->setTime(QTime(0, 0));
    tmeTo->setTime(QTime(23, 59, 59));
    cmbPatientKind->setCurrentIndex(0);
    cmbDepartmentKind->setCurrentIndex(1);  // "科室"
    cmbTimeType->setCurrentIndex(static_cast<int>(PresetTimeType(settings_.timeType)));
    fillLists();
    configurePickers();
    runQuery();
    edtSSTC00->setVisible(!settings_.textTableOrder);
    cmbSSTCZF->setVisible(settings_.textTableOrder);

    edtInterval->setText(QString::number(settings_.refreshMinutes));
    tmrRefresh->start(settings_.refreshMinutes * 60 * 1000);
}

// "安排调整" is shown by the operator's right; when the right cannot be read
// the button stays, with the reason shown.
void TFrmSS_SSXXWH::readRights() {
    QString error;
    adjustRight_ = ControlRightVisible(SessionValues::Current(), FormClassName(), QStringLiteral("btnAdjust"), &error);
    if (!error.isEmpty()) ShowWarning(error);
}

bool TFrmSS_SSXXWH::anaesthesiaPageOnly() const {
    return settings_.mode != QLatin1String("1") && settings_.mode != QLatin1String("2")
           && context_.theatreCategory != QLatin1String("0");
}

// Mode "1" both pages; mode "2" the anaesthesia fields in the group on the
// first page with the combined buttons; otherwise the one page the login
// department works on.
void TFrmSS_SSXXWH::applyMode() {
    const bool combined = settings_.mode == QLatin1String("2");
    const bool both = settings_.mode == QLatin1String("1");
    const int schedulePage = pgcDetail->indexOf(tsSchedule);
    const int anaesthesiaPage = pgcDetail->indexOf(tsAnaesthesia);
    if (combined) {
        gbAnaesthesia->layout()->addWidget(pnlAnaesthesiaFields);
        pnlAnaesthesiaFields->show();  // a moved widget stays hidden until shown
    }
    gbAnaesthesia->setVisible(combined);
    pgcDetail->setTabVisible(anaesthesiaPage, both || (!combined && anaesthesiaPageOnly()));
    pgcDetail->setTabVisible(schedulePage, both || combined || !anaesthesiaPageOnly());
    pgcDetail->setCurrentIndex(anaesthesiaPageOnly() ? anaesthesiaPage : schedulePage);

    for (QAction* action : {btnSchedule, btnArrangeAnaesthesia}) action->setVisible(!combined);
    btnAdjust->setVisible(!combined && adjustRight_);
    btnAdjustAnaesthesia->setVisible(!combined && settings_.adjustRegistered);
    btnScheduleBoth->setVisible(combined);
    btnAdjustBoth->setVisible(combined);

    const QDate today = ServerNow().date();
    const bool todayOnly = !both && !combined && anaesthesiaPageOnly();
    dtpFrom->setDate(todayOnly ? today : today.addDays(-1));
    dtpTo->setDate(todayOnly ? today : today.addDays(1));

    btnSpecimen->setVisible(!settings_.specimenTarget.isEmpty() && settings_.specimenTarget != QLatin1String("0"));
    btnShowApplication->setVisible(!settings_.applicationUrl.isEmpty()
                                   && settings_.applicationUrl != QLatin1String("N"));
    btnResend->setVisible(SendsSurgeryEvents(settings_.busAndDepartments, context_.department));
    btnRecordViewer->setVisible(!settings_.recordViewerUrl.isEmpty());
    pnlAllergy->setVisible(!settings_.hideAllergy);
    const QStringList medicalInfo = settings_.medicalInfo.split(QLatin1Char('|'));
    mniMedicalInfo->setVisible(settings_.medicalInfo != QLatin1String("N"));
    const QString variant = medicalInfo.value(1).trimmed();
    if (variant == QLatin1String("1") || variant == QLatin1String("2") || variant == QLatin1String("3"))
        mniMedicalInfo->setText(QStringLiteral("患者360"));
}

void TFrmSS_SSXXWH::markRequired() {
    const RequiredMarks marks = RequiredFieldMarks(settings_.requiredFields);
    const bool shown[6] = {marks.room, marks.tableOrder, marks.type, marks.grade, marks.incision, marks.surgeon};
    for (int i = 0; i < 6; ++i) lblRequired[i]->setVisible(shown[i]);
}

// A timer refresh never replaces what the user is typing: while the detail
// panel holds unsaved changes the tick is skipped, and the next one tries
// again.
void TFrmSS_SSXXWH::tmrRefreshTimer() {
    if (detailEdited_) return;
    runQuery();
}

void TFrmSS_SSXXWH::btnRefreshClick() { runQuery(); }
