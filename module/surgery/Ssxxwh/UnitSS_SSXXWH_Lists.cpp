// The workbench's drop-down lists and pickers, filled once when it opens.

#include "module/surgery/Ssxxwh/UnitSS_SSXXWH.h"

#include "module/common/BranchRestriction.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lookups/LookupPresets.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/ModuleState.h"
#include "platform/db/Query.h"

#include <QComboBox>

using platform::db::Params;
using platform::db::Value;

namespace {

// The rows of sql as items: the text of textField, the item data of
// codeField (when given); a blank first entry when blankFirst.
void fillFromQuery(TBaseDLLForm& form, QComboBox& box, const QString& sql, const Params& params, const char* textField,
                   const char* codeField, bool blankFirst) {
    box.clear();
    if (blankFirst) box.addItem(QString(), QString());
    auto query = form.OpenNewQuery(sql, params);
    for (; !query->eof(); query->next())
        box.addItem(query->asString(textField), codeField ? query->asString(codeField) : QString());
}

// The room codes a department's workbench lists, when the dictionary
// limits them ("0" or nothing: every room). The codes are bound one by one.
QString roomCondition(Params& params) {
    const QString configured =
        QueryFirstValue(QStringLiteral("select MC0000 from BM_TYZD00 where ZDMC00='手术信息维护-手术间显示维护'"
                                       " and YXBZ00='1' and BH0000=:BH0000"),
                        {{"BH0000", Value(QString::number(Session().DepartmentId))}})
            .trimmed();
    if (configured.isEmpty() || configured == QLatin1String("0")) return {};
    QStringList names;
    int n = 0;
    for (const QString& code : configured.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = QStringLiteral("ROOM%1").arg(n++);
        QString trimmed = code.trimmed();
        if (trimmed.startsWith(QLatin1Char('\'')) && trimmed.endsWith(QLatin1Char('\'')) && trimmed.size() >= 2)
            trimmed = trimmed.mid(1, trimmed.size() - 2);
        params.emplace_back(name.toStdString(), Value(trimmed));
        names << QLatin1Char(':') + name;
    }
    return QStringLiteral(" and BH0000 in (%1)").arg(names.join(QLatin1Char(',')));
}

}  // namespace

void TFrmSS_SSXXWH::fillLists() {
    Params roomParams;
    const QString rooms = QStringLiteral("select BH0000,MC0000 from BM_TYZD00 where ZDMC00='手术间' and YXBZ00='1'")
                          + roomCondition(roomParams) + QStringLiteral(" order by XSXH00");
    fillFromQuery(*this, *cmbRoomFilter, rooms, roomParams, "MC0000", "BH0000", true);
    fillFromQuery(*this, *cmbSSJH00, rooms, roomParams, "MC0000", "BH0000", true);

    const auto dictionary = [this](QComboBox& box, const char* name) {
        fillFromQuery(*this, box,
                      QStringLiteral("select BH0000,MC0000 from BM_TYZD00 where ZDMC00=:ZDMC00 and YXBZ00='1'"
                                     " order by XSXH00"),
                      {{"ZDMC00", Value(QString::fromUtf8(name))}}, "MC0000", "BH0000", true);
    };
    dictionary(*cmbSSLXMC, "手术分类");
    dictionary(*cmbSSTCZF, "手术台次");
    dictionary(*cmbSSJXMC, "手术进行状态");
    dictionary(*cmbQKDJ00, "切口等级");
    fillFromQuery(*this, *cmbSSDJMC, QStringLiteral("select SSDJBH,SSDJMC from bm_ssdj00 where SFYX00='1'"), {},
                  "SSDJMC", "SSDJBH", true);

    // "无" (-1) first: a surgery without an anaesthesia department.
    Params departmentParams;
    const QString departments =
        QStringLiteral("select BMBH00,BMMC00 from vw_bm_mzbm00 a where CZBZ00<>'2' and FLAG00='1'")
        + HospitalBranchCondition(QStringLiteral("a.BMBH00"), departmentParams);
    fillFromQuery(*this, *cmbMZKS00, departments, departmentParams, "BMMC00", "BMBH00", false);
    cmbMZKS00->insertItem(0, QStringLiteral("无"), QStringLiteral("-1"));

    for (QComboBox* method : cmbMZFF)
        fillFromQuery(*this, *method, QStringLiteral("select MZBH00,MZMC00 from VW_BM_MZZD00"), {}, "MZMC00", "MZBH00",
                      true);
    fillDepartmentList();
}

// Wards or departments, as the switch says, with a blank entry for all.
void TFrmSS_SSXXWH::fillDepartmentList() {
    const bool wards = cmbDepartmentKind->currentIndex() == 0;
    fillFromQuery(*this, *cmbDepartment,
                  wards ? QStringLiteral("select bmbh00,bmmc00 from vw_bm_bq0000 order by bmbh00")
                        : QStringLiteral("select bmbh00,bmmc00 from vw_bm_ks0000 order by bmbh00"),
                  {}, "bmmc00", "bmbh00", true);
}

// Staff pickers hold "name/card"; surgery pickers the surgery's name, its
// code kept with the chosen row.
void TFrmSS_SSXXWH::configurePickers() {
    const auto staff = [this](TInputEditBDE* edit, StaffSource source) {
        UseStaffSearch(*edit, source);
        connect(edit, &TInputEditBDE::rowChosen, this, [edit] {
            edit->setText(edit->ChosenValue(QStringLiteral("zwxm00")) + QLatin1Char('/')
                          + edit->ChosenValue(QStringLiteral("xkh000")));
        });
    };
    staff(edtSSYSX1, StaffSource::Doctors);
    staff(edtSXYSX1, StaffSource::Doctors);
    for (TInputEditBDE* edit : edtSSZSX) staff(edit, StaffSource::Doctors);
    for (const auto* nurses : {&edtXHHSX, &edtTSHSX, &edtXSHSX})
        for (TInputEditBDE* edit : *nurses) staff(edit, StaffSource::Nurses);
    for (TInputEditBDE* edit : edtMZYSX) staff(edit, StaffSource::Anaesthetists);
    for (TInputEditBDE* edit : edtMZHSX) staff(edit, StaffSource::Nurses);
    for (int i = 0; i < 4; ++i) {
        TInputEditBDE* edit = edtFSSMC[i];
        connect(edit, &TInputEditBDE::rowChosen, this, [this, edit, i] {
            secondaryCodes_[i] = edit->ChosenValue(QStringLiteral("ssbh00")).toLongLong();
            edit->setText(edit->ChosenValue(QStringLiteral("ssmc00")));
        });
        // Typing opens the search, so the text is always a chosen surgery or empty.
        connect(edit, &QLineEdit::textChanged, this, [this, i](const QString& text) {
            if (text.isEmpty()) secondaryCodes_[i] = 0;
        });
    }
}
