#pragma once

#include "module/common/CodeNameList.h"
#include "module/framework/SessionValues.h"
#include "module/framework/Writing/Outcome.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// The database steps of the anaesthesia scheduling form, without widgets:
// the list's statement, the checks of a save, arranging the anaesthesia of a
// listed surgery, a new anaesthesia-only record, and deleting an emergency
// analgesia row.

struct AnaesthesiaListFilter {
    bool arranged = false;  // "已安排(&Y)": MZAPBZ "Y" rather than "N"
    QDate from, to;         // surgery date SSQSRQ, in either order
};

struct AnaesthesiaListSettings {
    bool onlyWithoutSurgeryFees = true;  // SS_KSSFXT "Y": SSFYBZ "0" only
    bool onlyOwnDepartment = false;      // SS_SSAPCXMZAPXSBKS "Y": SSKS00 the login department
    qint64 currentDepartment = 0;
};

// Surgeries in states "0", "2" and "4" without anaesthesia charges
// (MZFYBZ "0") of the login branch, split by MZAPBZ, from the earlier to the
// later date, in surgery-number order; every column of VW_SS_YW0000. A
// record without a state (an anaesthesia-only record) is never listed.
QString AnaesthesiaListStatement(const AnaesthesiaListFilter& filter, const AnaesthesiaListSettings& settings,
                                 platform::db::Params& params);

// One emergency analgesia row of ss_jjzt00 as the grid holds it.
struct AnalgesiaRow {
    qint64 id = 0;  // ID0000; 0 for a row not yet written
    std::optional<qint64> doctor;  // YS0000
    QString doctorName;            // shown only
    QString method;                // ZTBH00
    QString methodName;            // ZTMC00, what the grid's pick list shows
    std::optional<qint64> department;  // KSBH00
};

// What a save writes: the two lists, the department and the analgesia rows.
struct AnaesthesiaValues {
    qint64 surgeryNumber = 0;     // the listed surgery arranged; unused for a new record
    CodeNameList anaesthetists;   // MZYS00/MZYSXM
    CodeNameList methods;         // MZBH00/MZMC00
    std::optional<qint64> department;  // MZKS00
    std::vector<AnalgesiaRow> analgesia;
    std::vector<qint64> removedAnalgesia;  // ID0000 of loaded rows no longer in the grid
};

// The patient panel of a new anaesthesia-only record.
struct AnaesthesiaPatient {
    QString category;     // MZZYBZ: "0" outpatient, "1" inpatient
    QString typedNumber;  // ZYHGHH as typed
    QString name;         // what the look-up found; empty when it found nobody
    QDate date;           // SSQSRQ
};

// The analgesia rows a save keeps: those with a doctor's name and a method.
std::vector<AnalgesiaRow> KeptAnalgesiaRows(const std::vector<AnalgesiaRow>& rows);

// The required values of a save, in their order, as warnings:
// "麻醉医生不能为空!", "麻醉方法不能为空!", "麻醉科室不能为空!".
writing::Check CheckAnaesthesia(const AnaesthesiaValues& values);

// A new record needs a patient the look-up found: an anaesthesia record for
// nobody could never be found again.
writing::Check CheckAnaesthesiaPatient(const AnaesthesiaPatient& patient);

// Writes the lists, the department and MZAPBZ "Y" and applies the analgesia
// rows (kept ones inserted or updated, removed ones deleted) in one
// transaction, while the surgery is still as the list showed it (state "0",
// "2" or "4", no anaesthesia charges); one that another workstation
// cancelled or charged meanwhile is refused with the reason, nothing
// written. Success "麻醉安排成功！".
writing::Outcome ArrangeAnaesthesia(const AnaesthesiaValues& values);

// A new anaesthesia-only record with the next surgery number: category,
// typed number, the login department as applying department, the system code
// in SRKSLB, the date, the anaesthesia and its analgesia rows, in one
// transaction. It carries no state, so no list of surgeries shows it.
// Success "麻醉新增成功！".
writing::Outcome AddAnaesthesiaRecord(const AnaesthesiaValues& values, const AnaesthesiaPatient& patient,
                                      const SessionValues& who);

// Deletes the analgesia row.
writing::Outcome DeleteAnalgesiaRow(qint64 id);
