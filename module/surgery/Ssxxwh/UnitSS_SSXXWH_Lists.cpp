// The workbench's drop-down lists and pickers, filled once when it opens.

#include "module/surgery/Ssxxwh/UnitSS_SSXXWH.h"

#include "module/common/BranchRestriction.h"
#include "module/common/CodeCombo.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lookups/LookupPresets.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/ModuleState.h"
#include "platform/db/Query.h"

#include <QComboBox>

using platform::db::Params;
using platform::db::Value;

namespace {

// The room codes a department's workbench lists, when the dictionary
// limits them ("0" or nothing: every room). The codes are bound one by one.
QString roomCondition(Params& params) {
    // Reads one dictionary value for the session's department. It is trimmed, so "0" with stray
    // spaces around it still means no limit.
    const QString configured =
        QueryFirstValue(QStringLiteral("select MC0000 from BM_TYZD00 where ZDMC00='手术信息维护-手术间显示维护'"
                                       " and YXBZ00='1' and BH0000=:BH0000"),
                        {{"BH0000", Value(QString::number(Session().DepartmentId))}})
            .trimmed();
    // Returns an empty condition and binds nothing, so the caller's room query lists every room.
    if (configured.isEmpty() || configured == QLatin1String("0")) return {};
    QStringList names;
    // n gives each code its own bind name: "'01', 02" binds ROOM0 to 01 and ROOM1 to 02, and
    // returns " and BH0000 in (:ROOM0,:ROOM1)".
    int n = 0;
    for (const QString& code : configured.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = QStringLiteral("ROOM%1").arg(n++);
        QString trimmed = code.trimmed();
        // One pair of surrounding single quotes is removed, so codes may be written quoted or
        // bare. The size check keeps a lone "'", which both starts and ends with a quote, as it
        // is.
        if (trimmed.startsWith(QLatin1Char('\'')) && trimmed.endsWith(QLatin1Char('\'')) && trimmed.size() >= 2)
            trimmed = trimmed.mid(1, trimmed.size() - 2);
        params.emplace_back(name.toStdString(), Value(trimmed));
        names << QLatin1Char(':') + name;
    }
    return QStringLiteral(" and BH0000 in (%1)").arg(names.join(QLatin1Char(',')));
}

}  // namespace

// The room condition and its bound parameters are built once and given to both room lists, so the
// search bar's room filter and the detail's room field always offer the same rooms.
void TFrmSS_SSXXWH::fillLists() {
    Params roomParams;
    const QString rooms = QStringLiteral("ZDMC00='手术间' and YXBZ00='1'") + roomCondition(roomParams)
                          + QStringLiteral(" order by XSXH00");
    for (QComboBox* box : {cmbRoomFilter, cmbSSJH00})
        FillCodeCombo(*box, QStringLiteral("BM_TYZD00"), rooms, true, -1, QStringLiteral("BH0000"),
                      QStringLiteral("MC0000"), roomParams);

    FillDictionaryCombo(*cmbSSLXMC, QStringLiteral("手术分类"));
    FillDictionaryCombo(*cmbSSTCZF, QStringLiteral("手术台次"));
    FillDictionaryCombo(*cmbSSJXMC, QStringLiteral("手术进行状态"));
    FillDictionaryCombo(*cmbQKDJ00, QStringLiteral("切口等级"));
    FillCodeCombo(*cmbSSDJMC, QStringLiteral("bm_ssdj00"), QStringLiteral("SFYX00='1'"), true, -1,
                  QStringLiteral("SSDJBH"), QStringLiteral("SSDJMC"));

    // "无" (-1) first: a surgery without an anaesthesia department.
    Params departmentParams;
    // HospitalBranchCondition adds its own branch limit and binds its values into
    // departmentParams, the same way roomCondition does for rooms.
    const QString departments = QStringLiteral("CZBZ00<>'2' and FLAG00='1'")
                                + HospitalBranchCondition(QStringLiteral("vw_bm_mzbm00.BMBH00"), departmentParams);
    FillCodeCombo(*cmbMZKS00, QStringLiteral("vw_bm_mzbm00"), departments, false, -1, QStringLiteral("BMBH00"),
                  QStringLiteral("BMMC00"), departmentParams);
    // The "无" entry goes in after the list is filled, so it sits at index 0 with data "-1".
    // clearDetail and loadDetail both use index 0 as the empty choice.
    cmbMZKS00->insertItem(0, QStringLiteral("无"), QStringLiteral("-1"));

    // Each of the five anaesthesia-method lists gets the full dictionary, with no condition.
    for (QComboBox* method : cmbMZFF)
        FillCodeCombo(*method, QStringLiteral("VW_BM_MZZD00"), {}, true, -1, QStringLiteral("MZBH00"),
                      QStringLiteral("MZMC00"));
    // Filled last because the list depends on the current index of cmbDepartmentKind.
    fillDepartmentList();
}

// Wards or departments, as the switch says, with a blank entry for all.
void TFrmSS_SSXXWH::fillDepartmentList() {
    // Index 0 means wards. currentFilter uses the same test for byWard, so the list and the query
    // filter agree.
    const bool wards = cmbDepartmentKind->currentIndex() == 0;
    FillCodeCombo(*cmbDepartment, wards ? QStringLiteral("vw_bm_bq0000") : QStringLiteral("vw_bm_ks0000"),
                  QStringLiteral("1=1 order by bmbh00"), true, -1, QStringLiteral("bmbh00"), QStringLiteral("bmmc00"));
}

// Staff pickers hold "name/card"; surgery pickers the surgery's name, its
// code kept with the chosen row.
void TFrmSS_SSXXWH::configurePickers() {
    const auto staff = [](TInputEditBDE* edit, StaffSource source) { UseStaffPicker(*edit, source); };
    staff(edtSSYSX1, StaffSource::Doctors);
    staff(edtSXYSX1, StaffSource::Doctors);
    for (TInputEditBDE* edit : edtSSZSX) staff(edit, StaffSource::Doctors);
    for (const auto* nurses : {&edtXHHSX, &edtTSHSX, &edtXSHSX})
        for (TInputEditBDE* edit : *nurses) staff(edit, StaffSource::Nurses);
    for (TInputEditBDE* edit : edtMZYSX) staff(edit, StaffSource::Anaesthetists);
    for (TInputEditBDE* edit : edtMZHSX) staff(edit, StaffSource::Nurses);
    // i is captured by value, so each of the four pickers writes only its own slot of
    // secondaryCodes_.
    for (int i = 0; i < 4; ++i) {
        TInputEditBDE* edit = edtFSSMC[i];
        connect(edit, &TInputEditBDE::rowChosen, this, [this, edit, i] {
            // The code is stored before setText. setText fires textChanged, and that handler
            // clears the code only on empty text, so a chosen surgery keeps its code.
            secondaryCodes_[i] = edit->ChosenValue(QStringLiteral("ssbh00")).toLongLong();
            edit->setText(edit->ChosenValue(QStringLiteral("ssmc00")));
        });
        // Typing opens the search, so the text is always a chosen surgery or empty.
        connect(edit, &QLineEdit::textChanged, this, [this, i](const QString& text) {
            // Clearing a picker resets its code to 0, so a code never stays behind without a name.
            if (text.isEmpty()) secondaryCodes_[i] = 0;
        });
    }
}
