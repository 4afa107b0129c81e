// The list of pending applications and the loading of one application into
// the form.

#include "module/surgery/Sssq_Edit/UnitSS_Sssq_Edit.h"

#include "module/common/HostParameters.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/ModuleSettings/ModuleSettings.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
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

const char* const kListSelect =
    "select ssdh00,decode(mzzybz,0,'门('||SQKSMC||')','住('||SQBQMC||')')||zyhghh brxz00,"
    " mzzybz,xm0000,xb0000,zyhghh,brid00,nl0000,sqksmc,sqbqmc,zyghid,rycwh0,sqys00,sqysxm,sqks00,sqr000,SQCWH0"
    " from vw_ss_yw0000 a where ";

// A remark with this mark was written by a ward; its items read as descriptions.
const QString kWardRemarkMark = QStringLiteral("(病区申请)");
const QString kDescriptivePrefix = QStringLiteral("(描述性)");

QString ymd(const QDate& date) { return date.toString(QStringLiteral("yyyyMMdd")); }

}  // namespace

QString TfrmSS_Sssq_Edit::branchRestriction(const QString& departmentColumn, Params& params) const {
    if (GetSystemParameter(QStringLiteral("XT_SFQYBRAFYFKCZMS"), QStringLiteral("0")) != QLatin1String("1"))
        return {};
    const QString flag = ModuleSettings().SSHTBZ;
    if (!flag.isEmpty()) {
        platform::db::setParam(params, "SSHTBZ", Value(flag));
        return QStringLiteral(" and exists (select 1 from BM_BMBM00 b,XT_YYXX00 c where b.YYID00 = c.YYID00"
                              " and b.BMBH00=%1 and c.SSHTBZ=:SSHTBZ)")
            .arg(departmentColumn);
    }
    platform::db::setParam(params, "YYID00", Value(Session().DepartmentHospitalId));
    return QStringLiteral(" and exists (select 1 from BM_BMBM00 where BMBH00=%1 and YYID00=:YYID00)")
        .arg(departmentColumn);
}

void TfrmSS_Sssq_Edit::openList(const QString& condition, Params params) {
    if (!list_) {
        list_ = std::make_unique<platform::db::CachedDataSet>(DLLDM().DBHis());
        grdList->setDataSet(list_.get());
    }
    const bool oneSurgery = modal_ && modalParam_ != QLatin1String("0");
    QString sql = QString::fromUtf8(kListSelect);
    if (oneSurgery) {
        sql += QStringLiteral("ssdh00 = :SSDH00");
        params = {{"SSDH00", Value(modalParam_)}};
    } else {
        sql += QStringLiteral("sszt00='0' ") + condition +
               QStringLiteral(" and SQRQ00 between :DATEFROM and :DATETO");
        platform::db::setParam(params, "DATEFROM", Value(ymd(dtpFrom->date())));
        platform::db::setParam(params, "DATETO", Value(ymd(dtpTo->date())));
        sql += branchRestriction(QStringLiteral("a.SSKS00"), params);
    }
    sql += QStringLiteral(" order by ssdh00");
    OpenDataSet(*list_, sql, params);
    grdList->refresh();
    pgcList->setCurrentWidget(grdList);
}

void TfrmSS_Sssq_Edit::refreshList(std::optional<qint64> locate) {
    openList({}, {});
    setEditMode(Browse);
    if (!(locate && locateSurgery(*locate)) && list_->rowCount() > 0) {
        const QSignalBlocker quiet(grdList);
        grdList->setCurrentRow(0);
    }
    loadSelected();
}

void TfrmSS_Sssq_Edit::listPatientApplications(qint64 admissionId) {
    openList(QStringLiteral(" and mzzybz='1' and ZYGHID=:ZYGHID"), {{"ZYGHID", Value(std::int64_t{admissionId})}});
}

bool TfrmSS_Sssq_Edit::locateSurgery(qint64 surgeryNumber) {
    if (!list_ || surgeryNumber == 0) return false;
    for (int row = 0; row < list_->rowCount(); ++row)
        if (list_->value(row, "SSDH00").asInt() == surgeryNumber) {
            const QSignalBlocker quiet(grdList);
            grdList->setCurrentRow(row);
            return true;
        }
    return false;
}

qint64 TfrmSS_Sssq_Edit::selectedSurgeryNumber() const {
    if (!list_ || pgcList->currentWidget() != grdList) return 0;
    const int row = grdList->currentRow();
    return row < 0 ? 0 : list_->value(row, "SSDH00").asInt();
}

void TfrmSS_Sssq_Edit::grdListRowChange() {
    if (editMode_ == Browse) loadSelected();
}

void TfrmSS_Sssq_Edit::loadSelected() {
    const int row = list_ && pgcList->currentWidget() == grdList ? grdList->currentRow() : -1;
    if (row < 0) {
        clearFields();
        openItems(0);
        return;
    }
    const auto field = [&](const char* name) { return list_->value(row, name); };
    clearFields();
    setCategory(field("MZZYBZ").asQString());
    surgeryNumber_ = field("SSDH00").asInt();
    admissionId_ = field("ZYGHID").asInt();
    const QString number = field("ZYHGHH").asQString();
    edtZYHGHH->setText(number);
    if (number == QLatin1String("0")) {
        // A surgery without a patient number: nothing to show of a patient.
        setCategory(QStringLiteral("0"));
        edtBRID00->setText(QStringLiteral("0"));
    } else {
        patientId_ = field("BRID00").asInt();
        edtBRID00->setText(field("BRID00").asQString());
        edtXM0000->setText(field("XM0000").asQString());
        edtXB0000->setText(field("XB0000").asQString());
        edtNL0000->setText(field("NL0000").asQString());
        edtKSMC00->setText(field("SQKSMC").asQString());
        edtBQMC00->setText(field("SQBQMC").asQString());
        const QString bed = field("SQCWH0").asQString();
        edtCWH000->setText(bed.isEmpty() ? field("RYCWH0").asQString() : bed);
    }
    if (!field("SQKS00").isNull()) applyingDepartment_ = field("SQKS00").asInt();
    loadSurgery(surgeryNumber_);
}

void TfrmSS_Sssq_Edit::loadSurgery(qint64 surgeryNumber) {
    auto surgery = OpenNewQuery(QStringLiteral("select * from vw_ss_yw0000 where ssdh00=:SSDH00"),
                                {{"SSDH00", Value(std::int64_t{surgeryNumber})}});
    if (surgery->eof()) {
        openItems(0);
        return;
    }
    const auto text = [&](const char* name) { return surgery->asString(name); };
    applyingDoctor_ = surgery->asInt("SQYS00");
    edtSQYS00->setText(text("SQYSXM"));
    edtBZ0000->setText(text("BZ0000"));
    edtSQBQSM->setText(text("SQBQSM"));
    diagnosisCode_ = text("SQZD00");
    edtSQZD00->setText(text("SQZDMC"));
    assistants_ = CodeNameList::FromColumns(text("SSZS00"), text("SSZSXM"));
    edtSSZSXM->setText(assistants_.names());
    anaesthesia_ = CodeNameList::FromColumns(text("MZBH00"), text("MZMC00"));
    edtMZMC00->setText(anaesthesia_.names());
    edtBX0000->setText(text("BX0000"));
    edtYYX000->setText(text("YYX000"));
    if (!surgery->isNull("SSYS00")) surgeon_ = surgery->asInt("SSYS00");
    edtSSYS00->setText(text("SSYSXM"));
    if (text("YYBZ00") == QLatin1String("Y")) {
        const QDate date = QDate::fromString(text("YYSSRQ"), QStringLiteral("yyyyMMdd"));
        QString shown = date.toString(QStringLiteral("yyyy-MM-dd"));
        if (!settings_.dateOnly) shown += QLatin1Char(' ') + text("YYSSSJ").left(5);
        edtYYSSRQ->setText(shown);
    }
    chkJZBZ00->setChecked(text("JZBZ00") == QLatin1String("Y"));
    const int bodyPart = cmbBWMC00->findText(text("BWMC00"));
    if (bodyPart >= 0) cmbBWMC00->setCurrentIndex(bodyPart);
    const QString bloodType = text("XX0000");
    edtXX0000->setText(bloodType.isEmpty() ? bloodTypeOf(patientId_) : bloodType);
    openItems(surgeryNumber, text("BZ0000"));
}

QString TfrmSS_Sssq_Edit::bloodTypeOf(qint64 patientId) {
    auto blood = OpenNewQuery(QStringLiteral("select * from VW_BM_XKBRXX where brid00 = :BRID00 and rownum=1"),
                              {{"BRID00", Value(std::int64_t{patientId})}});
    return blood->eof() ? QString() : blood->asString("ZDXX00");
}

void TfrmSS_Sssq_Edit::openItems(qint64 surgeryNumber, const QString& remark) {
    if (!items_) {
        items_ = std::make_unique<platform::db::CachedDataSet>(DLLDM().DBHis());
        grdItems->setDataSet(items_.get());
    }
    const QString prefix = remark.contains(kWardRemarkMark) ? kDescriptivePrefix : QString();
    OpenDataSet(*items_,
                QStringLiteral("select a.*,:PREFIX||a.SSXMJC SSMC00,decode(a.SFZSS0,0,'主',1,'副') SFZSMC,"
                               "e.SSZT00,b.SL0000,b.KDKSBH from ss_ywmx00 a, YJ_YW0000 b,ss_yw0000 e"
                               " where a.ssdh00=:SSDH00 and a.yjdjh0 = b.yjdjh0(+) and a.ssdh00=e.ssdh00"
                               " order by a.ID0000"),
                {{"PREFIX", Value(prefix)}, {"SSDH00", Value(std::int64_t{surgeryNumber})}});
    grdItems->refresh();
}
