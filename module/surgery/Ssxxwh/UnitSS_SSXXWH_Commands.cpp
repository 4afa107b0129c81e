// The workbench's sheets and ticks, the application editor, the
// performed-surgery dialog, the outside viewers, and the list's own keys.

#include "module/surgery/Ssxxwh/UnitSS_SSXXWH.h"

#include "module/common/GridExport/GridExport.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/WebViewer/MedicalRecordViewer.h"
#include "module/framework/GridLayouts/UnitColumnChooser.h"
#include "module/framework/GuardedConnect.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleState.h"
#include "module/framework/OutsideViewers.h"
#include "module/interfaces/WebServices/SurgeryEventNotification.h"
#include "module/surgery/PerformedSurgery/UnitSS_SSSSWH.h"
#include "module/surgery/Sssq_Edit/UnitSS_Sssq_Edit.h"
#include "module/surgery/Ssxxwh/WorkbenchPrinting.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QUrl>
#include <QUrlQuery>

using platform::db::Value;

// Builds one SheetRow per list row, in list order, from the surgery number, the trimmed state and
// the tick column, where any nonzero XZ0000 counts as ticked. The whole vector goes to the
// scheduled and ticked printing calls.
std::vector<SheetRow> TFrmSS_SSXXWH::sheetRows() const {
    std::vector<SheetRow> rows;
    const platform::db::CachedDataSet& data = list_->data();
    for (int row = 0; row < data.rowCount(); ++row)
        rows.push_back({data.value(row, "SSDH00").asInt(), data.value(row, "SSZT00").asQString().trimmed(),
                        data.value(row, "XZ0000").asInt() != 0});
    return rows;
}

// Returns an empty optional when there is no current row, so the "current" menu items do nothing.
// The tick is set false here rather than read from the row.
std::optional<SheetRow> TFrmSS_SSXXWH::currentSheetRow() const {
    if (list_->currentRow() < 0) return std::nullopt;
    return SheetRow{list_->current("SSDH00").asInt(), list_->current("SSZT00").asQString().trimmed(), false};
}

void TFrmSS_SSXXWH::connectPrintMenu() {
    // A SheetPrinting is built on each trigger, so Session().PrintMode is read when printing, not
    // when the menu is connected.
    const auto printing = [] { return SheetPrinting{Session().PrintMode}; };
    // A notification sheet marks its surgeries printed: the list shows it.
    const auto afterFlag = [this](bool printed) {
        // reselect reloads the list around the panel's surgery so the printed flag shows up. The
        // transfer handlers below do not go through afterFlag.
        if (printed) reselect(surgeryNumber_);
    };
    ConnectGuarded(mniPrintCurrent, &QAction::triggered, this, [=, this] {
        if (const auto current = currentSheetRow()) afterFlag(printing().PrintCurrentNotification(*current));
    });
    ConnectGuarded(mniPrintScheduled, &QAction::triggered, this,
                   [=, this] { afterFlag(printing().PrintScheduledNotifications(sheetRows())); });
    ConnectGuarded(mniPrintTicked, &QAction::triggered, this,
                   [=, this] { afterFlag(printing().PrintTickedNotifications(sheetRows())); });
    ConnectGuarded(mniPrintCurrentTransfer, &QAction::triggered, this, [=, this] {
        if (const auto current = currentSheetRow()) printing().PrintCurrentTransfer(*current);
    });
    ConnectGuarded(mniPrintScheduledTransfers, &QAction::triggered, this,
                   [=, this] { printing().PrintScheduledTransfers(sheetRows()); });
    ConnectGuarded(mniPrintTickedTransfers, &QAction::triggered, this,
                   [=, this] { printing().PrintTickedTransfers(sheetRows()); });
    ConnectGuarded(mniSelectAll, &QAction::triggered, this, [this] { setAllTicks(true); });
    ConnectGuarded(mniSelectNone, &QAction::triggered, this, [this] { setAllTicks(false); });
}

// Ticks live in the list only: nothing of them is written.
void TFrmSS_SSXXWH::setAllTicks(bool ticked) {
    // Writes into the grid only, and sets chkSelectAll to match so the check box agrees with the
    // rows.
    for (int row = 0; row < list_->rowCount(); ++row)
        grdList->setValue(row, QStringLiteral("XZ0000"), Value(ticked ? 1 : 0));
    chkSelectAll->setChecked(ticked);
}

void TFrmSS_SSXXWH::toggleTick() {
    const int row = list_->currentRow();
    // Does nothing with no current row or when the tick column is hidden, so Space has no effect
    // on a layout without ticks.
    if (row < 0 || !grdList->isColumnVisible(grdList->columnOfField(QStringLiteral("XZ0000")))) return;
    // Flips the tick: any nonzero value becomes 0, and 0 becomes 1.
    grdList->setValue(row, QStringLiteral("XZ0000"), Value(list_->current("XZ0000").asInt() != 0 ? 0 : 1));
}

// A double-click on the tick toggles it; on the infectious-disease column
// it shows the whole text.
void TFrmSS_SSXXWH::gridDoubleClick() {
    // The action depends on the column of the current cell. Every other column is ignored.
    const int column = grdList->currentIndex().column();
    if (column == grdList->columnOfField(QStringLiteral("XZ0000"))) {
        toggleTick();
    } else if (column == grdList->columnOfField(QStringLiteral("CRBXX1"))) {
        const QString text = list_->current("CRBXX1").asQString();
        // An empty infectious-disease text shows no box.
        if (!text.isEmpty()) ShowInfo(text);
    }
}

bool TFrmSS_SSXXWH::eventFilter(QObject* watched, QEvent* event) {
    // Only Space pressed on the grid is taken. Returning true keeps the grid from handling that
    // key itself, and every other event goes to the base filter.
    if (watched == grdList && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        RunGuarded([this] { toggleTick(); });
        return true;
    }
    return TBaseDLLForm::eventFilter(watched, event);
}

// Any change the user makes in the detail panel holds the timer's refresh
// back until it is saved or another row is loaded.
void TFrmSS_SSXXWH::connectDetailEdits() {
    // loading_ is set while the panel is being filled, so those programmatic changes do not mark
    // the panel edited. Only the user's changes hold back the timer.
    const auto edited = [this] {
        if (!loading_) detailEdited_ = true;
    };
    // findChildren searches recursively, so nested line edits are covered too. This runs in the
    // constructor, before applyMode can move pnlAnaesthesiaFields into the schedule page's group,
    // so each anaesthesia field is connected once.
    for (QLineEdit* edit : tsSchedule->findChildren<QLineEdit*>()) connect(edit, &QLineEdit::textChanged, this, edited);
    for (QLineEdit* edit : pnlAnaesthesiaFields->findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textChanged, this, edited);
    for (QComboBox* box : tsSchedule->findChildren<QComboBox*>())
        connect(box, &QComboBox::currentIndexChanged, this, edited);
    for (QComboBox* box : pnlAnaesthesiaFields->findChildren<QComboBox*>())
        connect(box, &QComboBox::currentIndexChanged, this, edited);
    for (QDateEdit* date : {dtpYYSSRQ, dtpSSQSRQ}) connect(date, &QDateEdit::dateChanged, this, edited);
    for (QTimeEdit* time : {tmeYYSSSJ, tmeSSQSSJ, tmeSSJSSJ}) connect(time, &QTimeEdit::timeChanged, this, edited);
    connect(memBZ0000, &QPlainTextEdit::textChanged, this, edited);

    // The scheduled date and time trigger scheduledDateChanged in addition to the edited flag
    // above.
    ConnectGuarded(dtpYYSSRQ, &QDateEdit::dateChanged, this, [this] { scheduledDateChanged(); });
    ConnectGuarded(tmeYYSSSJ, &QTimeEdit::timeChanged, this, [this] { scheduledDateChanged(); });
    // activated fires only on a user choice, not on setCurrentIndex while loading, so a table
    // number is proposed only for a room picked by hand. The start date proposes one once its
    // editing finishes.
    ConnectGuarded(cmbSSJH00, &QComboBox::activated, this, [this] { proposeTableOrder(); });
    ConnectGuarded(dtpSSQSRQ, &QDateEdit::editingFinished, this, [this] { proposeTableOrder(); });
}

void TFrmSS_SSXXWH::btnApplyClick() {
    // The editor is opened with "0" rather than a surgery number. When it reports success, the
    // whole query runs again.
    if (ShowSssqEditModal(QStringLiteral("0"))) runQuery();
}

void TFrmSS_SSXXWH::btnModifyApplicationClick() {
    // Nothing happens unless currentRowIsShown holds. After a successful edit, the same surgery is
    // reselected so its row and panel show the change.
    if (!currentRowIsShown()) return;
    if (ShowSssqEditModal(QString::number(surgeryNumber_))) reselect(surgeryNumber_);
}

void TFrmSS_SSXXWH::btnPerformedClick() {
    if (!currentRowIsShown()) return;
    QString mainName;
    // mainName receives the main performed surgery's name. It is written to both the panel and the
    // list's SSSSMC cell, so the list matches without a query.
    if (!EditPerformedSurgeries(this, surgeryNumber_, &mainName)) return;
    edtSSSSMC->setText(mainName);
    grdList->setValue(list_->currentRow(), QStringLiteral("SSSSMC"), Value(mainName));
}

void TFrmSS_SSXXWH::btnAllergyClick() {
    // An empty allergy history shows nothing.
    if (!edtGMS000->text().isEmpty()) ShowInfo(edtGMS000->text(), QStringLiteral("过敏史"));
}

// The ward's application page for an inpatient's surgery.
void TFrmSS_SSXXWH::btnShowApplicationClick() {
    // Returns with no current row, or when MZZYBZ trims to "0".
    if (list_->currentRow() < 0 || list_->current("MZZYBZ").asQString().trimmed() == QLatin1String("0")) return;
    // An address without "http" in any letter case is refused before anything opens. The visit's
    // trimmed ZYGHID is appended directly to the configured text.
    if (!settings_.applicationUrl.contains(QLatin1String("HTTP"), Qt::CaseInsensitive)) {
        ShowWarning(QStringLiteral("系统设置的申请单浏览链接地址有误，请联系管理员重新设置！"));
        return;
    }
    if (!OpenWebPage(settings_.applicationUrl + list_->current("ZYGHID").asQString().trimmed()))
        ShowWarning(QStringLiteral("查看申请单文件有误"));
}

// The surgery's failed event goes again; with none failed, a new
// scheduling event. The user asked, so the answer is shown.
void TFrmSS_SSXXWH::btnResendClick() {
    if (!currentRowIsShown()) return;
    // showNotice records the resend's outcome first. When nothing had failed, a new event of kind
    // "2" is sent instead. The final result then picks an info or warning box repeating
    // lblNotice's text, and any other kind shows no box.
    SurgeryEventResult result = ResendSurgeryEvent(surgeryNumber_);
    showNotice(surgeryNumber_, result);
    if (result.kind == SurgeryEventResult::NothingFailed) result = notify(surgeryNumber_, QStringLiteral("2"));
    if (result.kind == SurgeryEventResult::Accepted) ShowInfo(lblNotice->text());
    if (result.kind == SurgeryEventResult::Failed) ShowWarning(lblNotice->text());
}

void TFrmSS_SSXXWH::btnSpecimenClick() {
    // A false return from OpenConfiguredTarget gives the configuration warning.
    if (!OpenConfiguredTarget(settings_.specimenTarget))
        ShowWarning(QStringLiteral("Pacs链接配置有错, 请与管理员联系!"));
}

void TFrmSS_SSXXWH::btnRecordViewerClick() {
    if (list_->currentRow() < 0) return;
    // pid is added to whatever query the configured address already carries, keeping its other
    // items. applyMode hides this button when the setting is empty.
    QUrl url(settings_.recordViewerUrl);
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("pid"), list_->current("BRID00").asQString());
    url.setQuery(query);
    if (!OpenWebPage(url.toString())) ShowWarning(QStringLiteral("电子病历链接地址有误，请联系管理员重新设置！"));
}

// The patient overview page (YJ_Medicalinfo's address) with the record's
// visit: kind, emergency flag, numbers, applying department and patient,
// shown in the module's own medical-record viewer.
void TFrmSS_SSXXWH::mniMedicalInfoClick() {
    if (list_->currentRow() < 0) return;
    // MedicalInfoAddress reads each field it needs through the lambda, from the current row at the
    // moment of the click.
    const QUrl url = MedicalInfoAddress(settings_.medicalInfo,
                                        [this](const char* field) { return list_->current(field).asQString(); });
    if (!ShowMedicalRecord(url)) ShowWarning(QStringLiteral("患者信息浏览链接地址有误，请联系管理员重新设置！"));
}

void TFrmSS_SSXXWH::btnColumnsClick() { TfrmColumnChooser::Execute(*grdList, this); }

// The title names the list and the period: "已安排手术,预约日期:2026.12.13至2026.12.14".
void TFrmSS_SSXXWH::btnExportClick() {
    // The title word is "已安排" only when rbScheduled is checked, and "未安排" for either other state.
    // The dates are formatted with dots.
    const QString title = (rbScheduled->isChecked() ? QStringLiteral("已安排") : QStringLiteral("未安排"))
                          + QStringLiteral("手术,预约日期:") + dtpFrom->date().toString(QStringLiteral("yyyy.MM.dd"))
                          + QStringLiteral("至") + dtpTo->date().toString(QStringLiteral("yyyy.MM.dd"));
    ExportDataGrid(this, *grdList, title);
}
