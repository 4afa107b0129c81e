// The list of surgeries to audit and the loading of one of them into the
// form, with its patient.

#include "module/surgery/Sssh/UnitSS_Sssh.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleState.h"
#include "platform/db/CachedDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

using platform::db::Params;
using platform::db::Value;

namespace {
// Produces an eight-digit day, the form in which AuditListSql receives both ends of the range.
QString ymd(const QDate& date) { return date.toString(QStringLiteral("yyyyMMdd")); }
}  // namespace

void TfrmSS_Sssh::refreshList(std::optional<qint64> locate) {
    if (dtpTo->date() < dtpFrom->date()) ShowInfo(QStringLiteral("查询申请的开始日期大于结束日期！"));
    Params params;
    // AuditListSql builds the statement from settings_, the two dates and the operator, and fills
    // params to go with it.
    const QString sql = AuditListSql(settings_, ymd(dtpFrom->date()), ymd(dtpTo->date()), Session().OperatorId, params);
    list_->open(sql, params);
    // Given a surgery number, the list returns to that row after reopening; without one, it stays
    // on whatever row open left current.
    if (locate) list_->locate(*locate);
    // Set directly so that grdListRowChange, which ignores rows outside Browse, loads rows again.
    // setEditMode comes after loadSelected because enableBrowseActions reads the newly loaded
    // values_.
    editMode_ = Browse;
    loadSelected();
    setEditMode(Browse);
}

QString TfrmSS_Sssh::listedState() const {
    // Returns an empty state when the list is not yet built or has no current row.
    if (!list_ || list_->currentRow() < 0) return {};
    return list_->current("SSZT00").asQString();
}

void TfrmSS_Sssh::grdListRowChange() {
    // While modifying, row changes are ignored so the edits in the fields are not overwritten.
    if (editMode_ != Browse) return;
    loadSelected();
    setEditMode(Browse);
}

void TfrmSS_Sssh::clearFields() {
    for (QLineEdit* edit : {edtZYHGHH, edtBRID00, edtXM0000, edtXB0000, edtNL0000, edtKSMC00, edtCWH000, edtYYSSRQ,
                            edtBZ0000, edtSSJH00, edtSSJCSJ, edtSSTC00})
        edit->clear();
    for (TInputEditBDE* lookup : {edtSQYS00, edtSQZD00, edtSSYS00}) lookup->clear();
    memSQBQSM->clear();
    assistantsField_->clear();
    anaesthesiaField_->clear();
    cmbGLDJMC->setCurrentIndex(0);
    cmbGRQK00->setCurrentIndex(0);
    // Isolation and infection return to their first item, and emergency returns to elective (index
    // 1).
    cmbJZBZ00->setCurrentIndex(1);
    // Resetting values_ makes the surgery number 0, which disables Modify, Delete and Approve
    // until a surgery loads.
    values_ = {};
}

void TfrmSS_Sssh::loadSelected() {
    clearFields();
    // With no current row or an empty number, the item grid is reopened for number 0, loadedItems_
    // is refilled from it, and nothing else loads.
    if (list_->currentRow() < 0 || list_->current("ZYHGHH").asQString().isEmpty()) {
        openItems(0);
        return;
    }
    const QString number = list_->current("ZYHGHH").asQString();
    values_.surgeryNumber = list_->current("SSDH00").asInt();
    values_.listedState = listedState();
    // A number of "0" skips the patient, but the surgery still loads; an MZZYBZ of "1" marks an
    // inpatient.
    if (number != QLatin1String("0")) showPatient(number, list_->current("MZZYBZ").asQString());
    loadSurgery(values_.surgeryNumber);
}

// Inpatients from their stay, outpatients from the surgery's own record.
void TfrmSS_Sssh::showPatient(const QString& number, const QString& category) {
    const bool inpatient = category == QLatin1String("1");
    auto patient = inpatient ? OpenNewQuery(QStringLiteral("select * from vw_ss_zybrxx where ZYH000=:ZYH000"),
                                            {{"ZYH000", Value(number)}})
                             : OpenNewQuery(QStringLiteral("select * from VW_SS_YW0000 where ZYHGHH=:ZYHGHH"),
                                            {{"ZYHGHH", Value(number)}});
    // With no match, the patient fields stay cleared, and loadSelected still loads the surgery.
    if (patient->eof()) {
        ShowWarning(inpatient ? QStringLiteral("该住院号病人不存在！") : QStringLiteral("该挂号号病人不存在！"));
        return;
    }
    edtZYHGHH->setText(number);
    edtBRID00->setText(patient->asString("BRID00"));
    edtXM0000->setText(patient->asString("XM0000"));
    edtXB0000->setText(patient->asString("XB0000"));
    edtNL0000->setText(patient->asString("NL0000"));
    // The department comes from a different column for each category, and only inpatients get a
    // bed number.
    edtKSMC00->setText(patient->asString(inpatient ? "RZKSMC" : "SQKSMC"));
    if (inpatient) edtCWH000->setText(patient->asString("RYCWH0"));
}

void TfrmSS_Sssh::loadSurgery(qint64 surgeryNumber) {
    auto surgery = OpenNewQuery(QStringLiteral("select * from vw_ss_yw0000 where ssdh00=:SSDH00"),
                                {{"SSDH00", Value(surgeryNumber)}});
    // With no row, values_ stays as clearFields left it, yet showValues and openItems still run.
    if (!surgery->eof()) {
        const auto text = [&](const char* name) { return surgery->asString(name); };
        AuditedSurgery& v = values_;
        v.admissionId = surgery->asInt("ZYGHID");
        v.infection = text("GRQK00");
        v.duration = text("SSJCSJ");
        v.theatre = text("SSJH00");
        v.tableOrder = text("SSTC00");
        // A null surgeon leaves the field at its reset value.
        if (!surgery->isNull("SSYS00")) v.surgeon = surgery->asInt("SSYS00");
        v.surgeonName = text("SSYSXM");
        v.assistants = CodeNameList::FromColumns(text("SSZS00"), text("SSZSXM"));
        v.anaesthesia = CodeNameList::FromColumns(text("MZBH00"), text("MZMC00"));
        v.isolation = text("GLDJMC");
        v.applyingDoctor = surgery->asInt("SQYS00");
        v.applyingDoctorName = text("SQYSXM");
        v.remark = text("BZ0000");
        v.condition = text("SQBQSM");
        // The diagnosis text and name both start from SQZDMC; only the code comes from SQZD00.
        v.diagnosisText = v.diagnosisName = text("SQZDMC");
        v.diagnosisCode = text("SQZD00");
        // The planned time is filled only when YYBZ00 is "Y". YYSSRQ in yyyyMMdd becomes
        // yyyy-MM-dd, and the first five characters of YYSSSJ are added, e.g. 08:30:00 gives
        // 08:30, which is the form edtYYSSRQ's mask takes.
        if (text("YYBZ00") == QLatin1String("Y"))
            v.requestedDateTime =
                QDate::fromString(text("YYSSRQ"), QStringLiteral("yyyyMMdd")).toString(QStringLiteral("yyyy-MM-dd"))
                + QLatin1Char(' ') + text("YYSSSJ").left(5);
        v.emergency = text("JZBZ00") == QLatin1String("Y");
    }
    showValues();
    openItems(surgeryNumber);
}

// The fields show the current values (after clearFields: a look-up whose
// text is cleared forgets its code, so the codes are set again after).
void TfrmSS_Sssh::showValues() {
    // The copy keeps the loaded codes while the texts below are set, and the last line writes it
    // back.
    const AuditedSurgery loaded = values_;
    edtSQYS00->setText(loaded.applyingDoctorName);
    edtSSYS00->setText(loaded.surgeonName);
    edtSQZD00->setText(loaded.diagnosisText);
    edtBZ0000->setText(loaded.remark);
    memSQBQSM->setPlainText(loaded.condition);
    edtYYSSRQ->setText(loaded.requestedDateTime);
    edtSSJH00->setText(loaded.theatre);
    edtSSJCSJ->setText(loaded.duration);
    edtSSTC00->setText(loaded.tableOrder);
    assistantsField_->setList(loaded.assistants);
    anaesthesiaField_->setList(loaded.anaesthesia);
    // An isolation that is not among the items shows as the first item.
    cmbGLDJMC->setCurrentIndex(std::max(0, cmbGLDJMC->findText(loaded.isolation)));
    const int infection = cmbGRQK00->findText(loaded.infection);
    // A stored infection that no item matches is appended, so the second findText finds it; the
    // added item stays in the combo for later surgeries.
    if (infection < 0 && !loaded.infection.isEmpty()) cmbGRQK00->addItem(loaded.infection);
    cmbGRQK00->setCurrentIndex(std::max(0, cmbGRQK00->findText(loaded.infection)));
    cmbJZBZ00->setCurrentIndex(loaded.emergency ? 0 : 1);
    values_ = loaded;
}

// Each item once: read from the item rows alone.
void TfrmSS_Sssh::openItems(qint64 surgeryNumber) {
    // SSXMJC is renamed ssmc00 to feed the grid's SSMC00 column. SFZSS0 values 0 and 1 become 主
    // and 副 for the pick list, and any other value becomes null.
    items_->open(QStringLiteral("select a.*,a.SSXMJC ssmc00,decode(a.SFZSS0,0,'主',1,'副') SFZSMC from ss_ywmx00 a"
                                " where a.ssdh00=:ssdh00 order by a.ID0000"),
                 {{"ssdh00", Value(surgeryNumber)}});
    // loadedItems_ keeps the opened items' ID0000 values in row order, which the order by clause
    // makes ascending.
    loadedItems_.clear();
    const platform::db::CachedDataSet& items = items_->data();
    for (int row = 0; row < items.rowCount(); ++row) loadedItems_.push_back(items.value(row, "ID0000").asInt());
}
