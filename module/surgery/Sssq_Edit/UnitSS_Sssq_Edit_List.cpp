// The list of pending applications and the loading of one application into
// the form.

#include "module/surgery/Sssq_Edit/UnitSS_Sssq_Edit.h"

#include "module/common/BranchRestriction.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "module/common/PatientRecord/BloodType.h"
#include "module/surgery/SurgeryRecord/SurgeryValues.h"
#include "platform/db/CachedDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QStackedWidget>

using platform::db::Params;
using platform::db::Value;

namespace {

// The query ends in "where ", so every caller appends a condition. BRXZ00 prefixes the patient
// number with 门 and the department, or 住 and the ward, depending on mzzybz.
const char* const kListSelect =
    "select ssdh00,decode(mzzybz,0,'门('||SQKSMC||')','住('||SQBQMC||')')||zyhghh brxz00,"
    " mzzybz,xm0000,xb0000,zyhghh,brid00,nl0000,sqksmc,sqbqmc,zyghid,rycwh0,sqys00,sqysxm,sqks00,sqr000,SQCWH0"
    " from vw_ss_yw0000 a where ";

// Dates compare against SQRQ00 as yyyyMMdd text, so the range bounds are formatted the same way.
QString ymd(const QDate& date) { return date.toString(QStringLiteral("yyyyMMdd")); }

}  // namespace

void TfrmSS_Sssq_Edit::openList(const QString& condition, Params params) {
    // A modal form opened for one surgery ignores the given condition, parameters and date range,
    // and lists only that surgery.
    const bool oneSurgery = modal_ && modalParam_ != QLatin1String("0");
    QString sql = QString::fromUtf8(kListSelect);
    if (oneSurgery) {
        sql += QStringLiteral("ssdh00 = :SSDH00");
        params = {{"SSDH00", Value(modalParam_)}};
    } else {
        // Only pending applications (sszt00 '0') are listed. condition must begin with " and".
        // BETWEEN includes both end days, and the branch restriction is appended after the range.
        sql += QStringLiteral("sszt00='0' ") + condition + QStringLiteral(" and SQRQ00 between :DATEFROM and :DATETO");
        platform::db::setParam(params, "DATEFROM", Value(ymd(dtpFrom->date())));
        platform::db::setParam(params, "DATETO", Value(ymd(dtpTo->date())));
        sql += HospitalBranchCondition(QStringLiteral("a.SSKS00"), params);
    }
    sql += QStringLiteral(" order by ssdh00");
    list_->open(sql, params);
    pgcList->setCurrentWidget(grdList);
}

void TfrmSS_Sssq_Edit::refreshList(std::optional<qint64> locate) {
    // The list is reopened with no extra condition, and the mode returns to Browse. When locate is
    // given and found, that surgery becomes current; otherwise the current row after opening
    // decides what loads.
    openList({}, {});
    setEditMode(Browse);
    if (locate) list_->locate(*locate);
    loadSelected();
}

void TfrmSS_Sssq_Edit::listPatientApplications(qint64 admissionId) {
    openList(QStringLiteral(" and mzzybz='1' and ZYGHID=:ZYGHID"), {{"ZYGHID", Value(admissionId)}});
}

qint64 TfrmSS_Sssq_Edit::selectedSurgeryNumber() const {
    // Returns 0 before FormShow has built the list, and while the registrations page is showing.
    if (!list_ || pgcList->currentWidget() != grdList) return 0;
    return list_->current("SSDH00").asInt();
}

void TfrmSS_Sssq_Edit::grdListRowChange() {
    // Row changes reload the fields only in Browse. In Apply the list stays enabled, and moving
    // through it must not overwrite what has been typed.
    if (editMode_ == Browse) loadSelected();
}

void TfrmSS_Sssq_Edit::loadSelected() {
    // The fields are cleared first, so a missing row leaves an empty form with an empty item grid.
    clearFields();
    if (pgcList->currentWidget() != grdList || list_->currentRow() < 0) {
        openItems(0);
        return;
    }
    const auto field = [&](const char* name) { return list_->current(name); };
    setCategory(field("MZZYBZ").asQString());
    values_.surgeryNumber = field("SSDH00").asInt();
    values_.admissionId = field("ZYGHID").asInt();
    values_.typedNumber = field("ZYHGHH").asQString();
    // For "0", the patient's identity, bed and department fields stay empty and the category is
    // forced to outpatient.
    if (values_.typedNumber == QLatin1String("0")) {
        // A surgery without a patient number: nothing to show of a patient.
        setCategory(QStringLiteral("0"));
    } else {
        values_.patientId = field("BRID00").asInt();
        values_.patientName = field("XM0000").asQString();
        values_.sex = field("XB0000").asQString();
        const QString bed = field("SQCWH0").asQString();
        // The bed stored on the application wins; the admission bed RYCWH0 is used only when
        // SQCWH0 is empty.
        values_.bed = bed.isEmpty() ? field("RYCWH0").asQString() : bed;
        // Age, department and ward go straight into the fields and are not kept in values_, so
        // showValues does not restore them.
        edtNL0000->setText(field("NL0000").asQString());
        edtKSMC00->setText(field("SQKSMC").asQString());
        edtBQMC00->setText(field("SQBQMC").asQString());
    }
    if (!field("SQKS00").isNull()) values_.applyingDepartment = field("SQKS00").asInt();
    loadSurgery(values_.surgeryNumber);
}

void TfrmSS_Sssq_Edit::loadSurgery(qint64 surgeryNumber) {
    auto surgery = OpenNewQuery(QStringLiteral("select * from vw_ss_yw0000 where ssdh00=:SSDH00"),
                                {{"SSDH00", Value(surgeryNumber)}});
    // When the record is missing, only what loadSelected gathered is shown, and the item grid is
    // emptied.
    if (surgery->eof()) {
        showValues();
        openItems(0);
        return;
    }
    const auto text = [&](const char* name) { return surgery->asString(name); };
    SurgeryApplication& v = values_;
    v.applyingDoctor = surgery->asInt("SQYS00");
    v.applyingDoctorName = text("SQYSXM");
    v.remark = text("BZ0000");
    v.condition = text("SQBQSM");
    v.diagnosisCode = text("SQZD00");
    v.diagnosisText = text("SQZDMC");
    v.assistants = CodeNameList::FromColumns(text("SSZS00"), text("SSZSXM"));
    v.anaesthesia = CodeNameList::FromColumns(text("MZBH00"), text("MZMC00"));
    v.blood = text("BX0000");
    v.infection = text("YYX000");
    if (!surgery->isNull("SSYS00")) v.surgeon = surgery->asInt("SSYS00");
    v.surgeonName = text("SSYSXM");
    // The requested date is shown only when YYBZ00 is "Y". The stored yyyyMMdd date becomes
    // yyyy-MM-dd, and unless dateOnly is set the first five characters of YYSSSJ are added, so
    // 08:30:00 gives " 08:30".
    if (text("YYBZ00") == QLatin1String("Y")) {
        const QDate date = QDate::fromString(text("YYSSRQ"), QStringLiteral("yyyyMMdd"));
        v.requestedDateTime = date.toString(QStringLiteral("yyyy-MM-dd"));
        if (!settings_.dateOnly) v.requestedDateTime += QLatin1Char(' ') + text("YYSSSJ").left(5);
    }
    v.emergency = text("JZBZ00") == QLatin1String("Y");
    v.bodyPart = text("BWMC00");
    v.bloodType = text("XX0000");
    // An application without a blood type falls back to the blood type recorded for the patient.
    if (v.bloodType.isEmpty()) v.bloodType = RecordedBloodType(v.patientId);
    showValues();
    openItems(surgeryNumber, v.remark);
}

// The fields show the current values (after clearFields: a look-up whose
// text is cleared forgets its code).
void TfrmSS_Sssq_Edit::showValues() {
    const SurgeryApplication& v = values_;
    edtZYHGHH->setText(v.typedNumber);
    const bool noPatient = v.typedNumber == QLatin1String("0");
    // The patient ID is blank only for a real number whose ID is 0. For typed number "0" it shows
    // "0".
    edtBRID00->setText(noPatient || v.patientId != 0 ? QString::number(v.patientId) : QString());
    edtXM0000->setText(v.patientName);
    edtXB0000->setText(v.sex);
    edtCWH000->setText(v.bed);
    edtXX0000->setText(v.bloodType);
    edtSQYS00->setText(v.applyingDoctorName);
    edtSSYS00->setText(v.surgeonName);
    edtSQZD00->setText(v.diagnosisText);
    edtBZ0000->setText(v.remark);
    edtSQBQSM->setText(v.condition);
    assistantsField_->setList(v.assistants);
    anaesthesiaField_->setList(v.anaesthesia);
    edtBX0000->setText(v.blood);
    edtYYX000->setText(v.infection);
    edtYYSSRQ->setText(v.requestedDateTime);
    chkJZBZ00->setChecked(v.emergency);
    // An unknown body part leaves the combo on the first entry that clearFields chose.
    const int bodyPart = cmbBWMC00->findText(v.bodyPart);
    if (bodyPart >= 0) cmbBWMC00->setCurrentIndex(bodyPart);
}

void TfrmSS_Sssq_Edit::openItems(qint64 surgeryNumber, const QString& remark) {
    // A remark containing kWardRemarkMark marks the items as descriptive. Their names then carry
    // the kDescriptiveItemMark prefix through :PREFIX. The outer join on YJ_YW0000 keeps items
    // that have no row there.
    descriptiveItems_ = remark.contains(kWardRemarkMark);
    items_->open(QStringLiteral("select a.*,:PREFIX||a.SSXMJC SSMC00,decode(a.SFZSS0,0,'主',1,'副') SFZSMC,"
                                "e.SSZT00,b.SL0000,b.KDKSBH from ss_ywmx00 a, YJ_YW0000 b,ss_yw0000 e"
                                " where a.ssdh00=:SSDH00 and a.yjdjh0 = b.yjdjh0(+) and a.ssdh00=e.ssdh00"
                                " order by a.ID0000"),
                 {{"PREFIX", Value(descriptiveItems_ ? kDescriptiveItemMark : QString())},
                  {"SSDH00", Value(surgeryNumber)}});
}

// A new application's items: an empty grid with one row to fill.
void TfrmSS_Sssq_Edit::startItems() {
    openItems(0);
    // The blank row is added to the data, and the grid is refreshed so the row appears.
    items_->data().appendRow();
    grdItems->refresh();
}
