#pragma once

#include "module/common/CodeNameList.h"
#include "module/framework/SessionValues.h"
#include "module/framework/Writing/Outcome.h"
#include "module/surgery/SurgeryItems/SurgeryItems.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// The database steps of the surgery audit form, without widgets: the form
// gathers the values of the surgery it shows, checks them, calls these and
// shows what they answer with writing::Show.

// System parameters (and the host's hospital code) the audit depends on.
struct AuditSettings {
    bool infectionPanel = false;       // SFXSGRQKHSSSC "Y": duration, infection and theatre shown and checked
    bool anaesthesiaRequired = false;  // ZS_MZFFSFBT "Y"
    bool staffRequired = false;        // hospital code "700001": surgeon and assistants required
    bool returnedModifiable = false;   // ZS_SSTHSFXG not "N": a returned surgery may be modified and deleted
    bool deleteAnyState = false;       // ZS_YAPSSSFKYSC "Y": every listed surgery may be deleted
    bool gradeLevelRule = false;       // ZS_SSSFXYADJSHFS "Y": only grades at or above the operator's level
};

// The list of surgeries of an application date range (YYYYMMDD) the audit
// shows: states "0", "1", "2" and "6" of the login hospital's branch, with
// the grade-level rule when it is on, in surgery-number order.
QString AuditListSql(const AuditSettings& settings, const QString& from, const QString& to, qint64 operatorId,
                     platform::db::Params& params);

// What the browse mode offers for the selected surgery in state.
struct AuditActions {
    bool modify = false;
    bool remove = false;
};
AuditActions AllowedActions(const QString& state, const AuditSettings& settings);

// The values of the surgery being audited: loaded from its record, changed
// by what the user edited.
struct AuditedSurgery {
    qint64 surgeryNumber = 0;
    QString listedState;            // SSZT00 as the list showed it
    qint64 admissionId = 0;         // ZYGHID
    qint64 applyingDoctor = 0;      // SQYS00
    QString applyingDoctorName;     // shown only
    QString diagnosisText;          // SQZDMC as the field holds it
    QString diagnosisCode;          // SQZD00 of the chosen diagnosis
    QString diagnosisName;          // the name of the chosen diagnosis
    QString condition, remark;      // SQBQSM, BZ0000
    QString duration;               // SSJCSJ, minutes as typed
    QString infection;              // GRQK00
    QString tableOrder;             // SSTC00 as typed
    QString theatre;                // SSJH00
    QString requestedDateTime;      // "yyyy-mm-dd hh:mm" as typed; blank = none
    bool emergency = false;         // JZBZ00
    std::optional<qint64> surgeon;  // SSYS00
    QString surgeonName;            // SSYSXM
    CodeNameList assistants;        // SSZS00/SSZSXM
    CodeNameList anaesthesia;       // MZBH00/MZMC00
    QString isolation;              // GLDJMC
    std::vector<SurgeryItem> items;
    std::vector<qint64> removedItems;  // ID0000 of loaded rows no longer in the grid
};

// The checks of a save in their order, with their messages; drops the item
// rows without a main/secondary flag. serverNow is the database clock.
writing::Check CheckAudit(AuditedSurgery& surgery, const AuditSettings& settings, const QDateTime& serverNow);

// A checked surgery: the record's columns and the item inserts, changes and
// deletions in one transaction, but only while the record is still in the
// state the list showed. Success message "项目修改成功！".
writing::Outcome SaveAudit(const AuditedSurgery& surgery);

// The approval's guards on the selected list row: SSYS00 and MZBH00.
writing::Check CheckApproval(const platform::db::Value& surgeon, const QString& anaesthesiaCodes,
                             const AuditSettings& settings);

// Moves a surgery awaiting audit ("6") or returned ("1") of the admission
// (0 for a record without one) to "0" and records the operator as its
// auditor. A surgery in another state
// is left as it is and the answer says why. Success message "审核成功！".
writing::Outcome ApproveSurgery(qint64 surgeryNumber, qint64 admissionId, const SessionValues& who);
