// The workbench's list: the query from the search bar, the current row's
// detail panel, the buttons it allows and the row colours.

#include "module/surgery/Ssxxwh/UnitSS_SSXXWH.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/LookupPresets.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/surgery/Ssxxwh/WorkbenchRowDetail.h"
#include "platform/db/CachedDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>

using platform::db::Value;

namespace {

// Shows text in the list; a value the list does not offer (a room of
// another department, an old dictionary entry) is added, so that a save
// keeps it rather than clearing it.
void showListValue(QComboBox& box, const QString& text) {
    // The added item has empty data, so code that reads currentData() finds no code for it. A
    // later row with the same text finds that item instead of adding another. An empty text on a
    // list without a blank entry adds one.
    int index = box.findText(text);
    if (index < 0) {
        box.addItem(text, QString());
        index = box.count() - 1;
    }
    box.setCurrentIndex(index);
}

// Only 8-digit yyyyMMdd strings give a valid date. Anything else returns an invalid QDate, which
// loadDetail checks.
QDate dateOf(const QString& yyyymmdd) { return QDate::fromString(yyyymmdd.trimmed(), QStringLiteral("yyyyMMdd")); }

QTime timeOf(const QString& text) {
    const QString t = text.trimmed();
    // "08:30:15" and "08:30" both parse. Empty or other text returns an invalid QTime.
    QTime time = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    if (!time.isValid()) time = QTime::fromString(t, QStringLiteral("HH:mm"));
    return time;
}

}  // namespace

WorkbenchList TFrmSS_SSXXWH::checkedList() const {
    if (rbScheduled->isChecked()) return WorkbenchList::Scheduled;
    if (rbCancelled->isChecked()) return WorkbenchList::Cancelled;
    // Unscheduled is also the result when neither of the other two buttons is checked.
    return WorkbenchList::Unscheduled;
}

WorkbenchListFilter TFrmSS_SSXXWH::currentFilter() const {
    WorkbenchListFilter filter;
    filter.from = dtpFrom->date();
    filter.to = dtpTo->date();
    filter.fromTime = tmeFrom->time().toString(QStringLiteral("HH:mm:ss"));
    filter.toTime = tmeTo->time().toString(QStringLiteral("HH:mm:ss"));
    // The time-type list must keep its items in the same order as WorkbenchTimeType.
    filter.timeType = static_cast<WorkbenchTimeType>(cmbTimeType->currentIndex());
    const int kind = cmbPatientKind->currentIndex();
    // Index 1 sends "0" and index 2 sends "1". Index 0 or any other index sends an empty category,
    // which sets no limit.
    filter.category = kind == 1 ? QStringLiteral("0") : kind == 2 ? QStringLiteral("1") : QString();
    filter.byWard = cmbDepartmentKind->currentIndex() == 0;
    const QString department = cmbDepartment->currentData().toString();
    // A blank entry has empty data, so no department is set and every department is listed.
    if (!department.isEmpty()) filter.department = department.toLongLong();
    filter.list = checkedList();
    // Modes "1" and "2" never ask for the anaesthesia page's list, whichever tab is open.
    filter.anaesthesiaPage = settings_.mode != QLatin1String("1") && settings_.mode != QLatin1String("2")
                             && pgcDetail->currentWidget() == tsAnaesthesia;
    // Index 0 means any room. The room is matched by its shown text, not its code.
    if (cmbRoomFilter->currentIndex() > 0) filter.room = cmbRoomFilter->currentText();
    return filter;
}

// The row-change handler waits while the list is replaced, then loads the
// row the list settled on once.
void TFrmSS_SSXXWH::runQuery() {
    platform::db::Params params;
    const QString sql = WorkbenchListStatement(currentFilter(), settings_, context_, params);
    querying_ = true;
    try {
        list_->open(sql, params);
    } catch (...) {
        // The flag is reset before rethrowing, so a failed open does not leave the row-change
        // handler waiting for good.
        querying_ = false;
        throw;
    }
    querying_ = false;
    // The colouring is installed again on each query, so it uses the current settings.
    colourRows();
    const bool printShown = NotificationPrintShown(checkedList(), settings_.printFromUnscheduled);
    btnPrintNotification->setVisible(printShown);
    lblSelectHint->setVisible(printShown);
    chkSelectAll->setVisible(printShown);
    // Select-all is unchecked each time, since the rows it covered have been replaced.
    chkSelectAll->setChecked(false);
    grdList->setColumnVisible(grdList->columnOfField(QStringLiteral("XZ0000")), printShown);
    mniPrintScheduled->setVisible(checkedList() == WorkbenchList::Scheduled);
    grdList->setColumnVisible(grdList->columnOfField(QStringLiteral("SSTCZF")), settings_.textTableOrder);
    grdList->setColumnVisible(grdList->columnOfField(QStringLiteral("SSTC00")), !settings_.textTableOrder);
    // Loads or clears the row the list settled on, once, after the flag is reset.
    rowChanged();
}

void TFrmSS_SSXXWH::ShowSurgery(qint64 surgeryNumber, const QDate& day) {
    {
        // Blocked so checking it emits no toggled signal; the one query comes from reselect.
        const QSignalBlocker quiet(rbScheduled);
        rbScheduled->setChecked(true);
    }
    cmbTimeType->setCurrentIndex(static_cast<int>(WorkbenchTimeType::Start));
    // The date range only widens. With a range of the 1st to the 7th and a day of the 10th, only
    // the end moves, to the 10th.
    if (day < dtpFrom->date()) dtpFrom->setDate(day);
    if (day > dtpTo->date()) dtpTo->setDate(day);
    reselect(surgeryNumber);
}

// The list keeps its current surgery through a refresh; one that the
// refresh moved off it is found again when it is still listed.
void TFrmSS_SSXXWH::reselect(qint64 surgeryNumber) {
    runQuery();
    // runQuery has already loaded the settled row. The row is loaded again only when that row is
    // not the wanted surgery and locate finds it. If the surgery is no longer listed, the settled
    // row stays.
    if (surgeryNumber_ != surgeryNumber && list_->locate(Value(surgeryNumber))) rowChanged();
}

void TFrmSS_SSXXWH::rowChanged() {
    if (list_->currentRow() < 0) {
        clearDetail();
    } else {
        loadDetail();
    }
    enableButtons();
}

void TFrmSS_SSXXWH::clearDetail() {
    // While loading_ is set, proposeTableOrder and scheduledDateChanged return at once, so filling
    // the fields starts no proposal and moves no start time.
    const LoadingGuard loading(loading_);
    for (QWidget* panel : {pnlPatient, tsSchedule, pnlAnaesthesiaFields})
        for (QLineEdit* edit : panel->findChildren<QLineEdit*>())
            if (!qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) edit->clear();  // not a date's own edit
    for (QComboBox* box : {cmbSSJH00, cmbSSTCZF, cmbMZKS00, cmbJZBZMC, cmbSSLXMC, cmbSSDJMC, cmbGLDJMC, cmbQKDJ00,
                           cmbNNIS00, cmbSSSLMC, cmbSSJXMC, cmbSYZTB0})
        box->setCurrentIndex(box == cmbMZKS00 ? 0 : -1);
    for (QComboBox* method : cmbMZFF) method->setCurrentIndex(-1);
    memBZ0000->clear();
    secondaryCodes_ = {};
    surgeryNumber_ = 0;
    surgeryState_.clear();
    loadedAnaesthesia_.reset();
    detailEdited_ = false;
}

void TFrmSS_SSXXWH::loadDetail() {
    const LoadingGuard loading(loading_);
    const auto field = [this](const char* name) { return list_->current(name).asQString(); };
    // surgeryNumber_ is set first because ReadWorkbenchRowDetail is called with it below.
    surgeryNumber_ = list_->current("SSDH00").asInt();
    surgeryState_ = field("SSZT00").trimmed();

    edtXM0000->setText(field("XM0000"));
    edtXB0000->setText(field("XB0000"));
    edtNL0000->setText(field("NL0000"));
    edtFBMC00->setText(field("FBMC00"));
    edtKYYE00->setText(field("KYYE00"));
    lblZYHGHH->setText(field("ZYGHBZ"));
    edtZYHGHH->setText(field("ZYHGHH"));
    edtZDMC00->setText(field("SQZDMC"));
    const WorkbenchRowDetail detail =
        ReadWorkbenchRowDetail(surgeryNumber_, list_->current("BRID00").asInt(), !settings_.hideAllergy);
    edtGMS000->setText(detail.allergies);

    // The planned time falls back on the application's; the start on the
    // planned one, which editing the plan then carries along.
    const bool planned = !field("YYSSRQ").trimmed().isEmpty();
    dtpYYSSRQ->setDate(dateOf(field(planned ? "YYSSRQ" : "SQRQ00")));
    // A planned or application time that does not parse is shown as midnight.
    tmeYYSSSJ->setTime(timeOf(field(planned ? "YYSSSJ" : "SQSJ00")).isValid()
                           ? timeOf(field(planned ? "YYSSSJ" : "SQSJ00"))
                           : QTime(0, 0));
    const QDate start = dateOf(field("SSQSRQ"));
    const QTime startTime = timeOf(field("SSQSSJ"));
    // The start counts as empty when either its date or its time is missing, and then both are
    // taken from the plan.
    startWasEmpty_ = !start.isValid() || !startTime.isValid();
    dtpSSQSRQ->setDate(startWasEmpty_ ? dtpYYSSRQ->date() : start);
    tmeSSQSSJ->setTime(startWasEmpty_ ? tmeYYSSSJ->time() : startTime);
    const QDate end = dateOf(field("SSJSRQ"));
    // Shown as yyyy-MM-dd to fit the edit's input mask. An invalid end leaves the field blank.
    edtSSJSRQ->setText(end.isValid() ? end.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    tmeSSJSSJ->setTime(timeOf(field("SSJSSJ")).isValid() ? timeOf(field("SSJSSJ")) : QTime(0, 0));

    showListValue(*cmbSSJH00, field("SSJH00"));
    edtSSTC00->setText(field("SSTC00"));
    showListValue(*cmbSSTCZF, field("SSTCZF"));
    const int anaesthesiaDepartment = cmbMZKS00->findText(field("MZKSMC"));
    // An anaesthesia department that is not listed falls back to "无", unlike the lists that
    // showListValue extends.
    cmbMZKS00->setCurrentIndex(anaesthesiaDepartment < 0 ? 0 : anaesthesiaDepartment);
    showListValue(*cmbJZBZMC, field("JZBZMC"));
    showListValue(*cmbSSLXMC, field("SSLXMC"));
    edtSQBQSM->setText(field("SQBQSM"));
    edtSQZDMC->setText(field("SQZDMC"));
    edtSHZD00->setText(field("SHZD00"));

    edtSSYSX1->setText(field("SSYSX1"));
    edtSXYSX1->setText(field("SXYSX1"));
    for (int i = 0; i < 4; ++i)
        edtSSZSX[i]->setText(field(QStringLiteral("SSZSX%1").arg(i + 1).toLatin1().constData()));
    // Under SS_WAPBRBXGHSXX "1" an unscheduled surgery without nurses keeps
    // the nurses of the row before: a day's list is staffed in one go.
    const bool keepNurses = settings_.keepNurseFields && surgeryState_ == QLatin1String("0");
    const auto nurse = [&](TInputEditBDE* edit, const QString& column) {
        const QString value = list_->current(column.toLatin1().constData()).asQString();
        // With keepNurses, an empty column leaves the picker's previous text as it is. Otherwise
        // the value, empty or not, replaces it.
        if (!value.isEmpty() || !keepNurses) edit->setText(value);
    };
    for (int i = 0; i < 2; ++i) {
        nurse(edtXHHSX[i], QStringLiteral("XHHSX%1").arg(i + 1));
        nurse(edtTSHSX[i], QStringLiteral("TSHSX%1").arg(i + 1));
        nurse(edtXSHSX[i], QStringLiteral("XSHSX%1").arg(i + 1));
    }

    const SurgeryPricing pricing{field("SFBZDJ"), field("FBBH00"), field("YBBRLB"), field("YBZXLB")};
    for (int i = 0; i < 4; ++i) {
        // The surgery search is set up again for each row with that row's pricing fields.
        UseSurgerySearch(*edtFSSMC[i], pricing);
        edtFSSMC[i]->setText(detail.secondaries[i].name);
        secondaryCodes_[i] = detail.secondaries[i].code;
    }
    edtSSSSMC->setText(field("SSSSMC"));
    showListValue(*cmbSSDJMC, field("SSDJMC"));
    showListValue(*cmbGLDJMC, field("GLDJMC"));
    showListValue(*cmbQKDJ00, field("QKDJ00"));
    showListValue(*cmbNNIS00, field("NNIS00"));
    showListValue(*cmbSSSLMC, field("SSSLMC"));
    edtZCL000->setText(field("ZCL000"));
    edtZRL000->setText(field("ZRL000"));
    edtCXL000->setText(field("CXL000"));
    edtSXL000->setText(field("SXL000"));
    showListValue(*cmbSSJXMC, field("SSJXMC"));
    memBZ0000->setPlainText(field("BZ0000"));
    showAnaesthesia(detail.anaesthesia);
    // Reset last, after every field has been written.
    detailEdited_ = false;
}

void TFrmSS_SSXXWH::showAnaesthesia(const AnaesthesiaArrangement& loaded) {
    for (int i = 0; i < 5; ++i) {
        const QString& name = loaded.methods[i].name;
        if (name.isEmpty()) {
            // A method with no name selects the list's first item, not -1 as clearDetail uses.
            cmbMZFF[i]->setCurrentIndex(0);
        } else {
            showListValue(*cmbMZFF[i], name);
        }
    }
    for (int i = 0; i < 3; ++i) edtMZYSX[i]->setText(loaded.anaesthetists[i]);
    for (int i = 0; i < 2; ++i) edtMZHSX[i]->setText(loaded.nurses[i]);
    // "1" selects index 2, "0" selects index 1, and anything else selects the blank entry at 0.
    // This follows the item order set in buildAnaesthesiaFields.
    cmbSYZTB0->setCurrentIndex(loaded.painPump == QLatin1String("1")   ? 2
                               : loaded.painPump == QLatin1String("0") ? 1
                                                                       : 0);
    // The snapshot is taken from the widgets after they are filled, so it holds the values as
    // shown, including any added list items.
    loadedAnaesthesia_ = gatherAnaesthesia();
}

void TFrmSS_SSXXWH::enableButtons() {
    WorkbenchView view;
    view.list = checkedList();
    view.schedulingPageActive = pgcDetail->currentWidget() == tsSchedule;
    // The anaesthesia part counts as shown either as a visible tab or as the group box on the
    // schedule page.
    view.anaesthesiaShown =
        pgcDetail->isTabVisible(pgcDetail->indexOf(tsAnaesthesia)) || gbAnaesthesia->isVisibleTo(this);
    view.adjustRegistered = settings_.adjustRegistered;
    std::optional<WorkbenchRowState> row;
    // The row state is passed only when a row is current. Otherwise EnabledButtons gets an empty
    // optional.
    if (list_->currentRow() >= 0)
        row = WorkbenchRowState{surgeryState_, list_->current("MZAPBZ").asQString().trimmed(),
                                list_->current("MZZYBZ").asQString().trimmed()};
    buttons_ = EnabledButtons(view, row);
    // The three scheduling actions share one flag, as do the two adjust actions below.
    for (QAction* action : {btnSchedule, btnScheduleBoth, btnModifyApplication}) action->setEnabled(buttons_.schedule);
    for (QAction* action : {btnAdjust, btnAdjustBoth}) action->setEnabled(buttons_.adjust);
    btnRegister->setEnabled(buttons_.registerSurgery);
    btnCancel->setEnabled(buttons_.cancel);
    btnWithdraw->setEnabled(buttons_.withdraw);
    btnArrangeAnaesthesia->setEnabled(buttons_.arrangeAnaesthesia);
    btnAdjustAnaesthesia->setEnabled(buttons_.adjustAnaesthesia);
    btnPerformed->setEnabled(buttons_.performedSurgery);
    btnRecordViewer->setEnabled(buttons_.recordViewer);
}

// Under SS_WAPSSTCSFZDSC "1" an unscheduled surgery takes the next free
// table number of its room on its start day.
void TFrmSS_SSXXWH::proposeTableOrder() {
    // Nothing is proposed while loading, when the setting is off, or for any surgery that is not
    // unscheduled.
    if (loading_ || !settings_.proposeTableOrder || surgeryState_ != QLatin1String("0")) return;
    const std::optional<int> order = ProposedTableOrder(cmbSSJH00->currentText(), dtpSSQSRQ->date());
    // When no number is found, the field is emptied.
    edtSSTC00->setText(order ? QString::number(*order) : QString());
}

// A record without a start of its own starts when it is planned.
void TFrmSS_SSXXWH::scheduledDateChanged() {
    if (loading_ || !startWasEmpty_) return;
    dtpSSQSRQ->setDate(dtpYYSSRQ->date());
    tmeSSQSSJ->setTime(tmeYYSSSJ->time());
}

void TFrmSS_SSXXWH::colourRows() {
    const bool fixed = settings_.fixedStateColours;
    // fixed is copied into the lambda, which runs for each row as the grid asks for it. A change
    // of setting therefore takes effect only when colourRows runs again, as it does on each query.
    grdList->setRowColouring([fixed](const platform::db::CachedDataSet& data, int row) {
        platform::ui::DataGridModel::RowColours colours;
        colours.text = WorkbenchRowColour(data.value(row, "SSZT00").asQString().trimmed(),
                                          data.value(row, "CRBXX1").asQString(), fixed);
        return colours;
    });
}
