#pragma once

#include "module/framework/SessionValues.h"
#include "module/framework/Writing/Outcome.h"
#include "module/surgery/SurgeryItems/SurgeryItems.h"
#include "module/surgery/SurgeryRecord/SurgeryRecord.h"

#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

// The database steps of the surgery application form, without widgets: the
// form gathers the values into one SurgeryApplication, checks it, calls
// these and shows what they answer with writing::Show.

// One row of the item grid.
using ApplicationItem = SurgeryItem;

// System parameters the steps depend on; the form reads them.
struct ApplicationSettings {
    bool showSurgeonFields = false;  // SS_SSSQSFXSCW == "Y"
    bool dateOnly = false;           // SS_SSSQSFBBTSJ == "Y"
    bool auditStep = false;          // SS_SFYFSZT == "Y"
    bool reapplyEnabled = false;     // SS_BQSSSQSFMSXSS == "Y"
    QString sameDayCutoff = QStringLiteral("23:59:59");  // ZS_KDTSSSJFGD
    QString departmentCategory;      // SF_SS_GETKSSSMZLB of the login department
};

// The values of one application: what the form loaded from the record (or
// starts a new one with), changed by what the user edited. A save writes
// them all, so a value whose field is hidden keeps what was loaded.
struct SurgeryApplication {
    enum Mode { Apply = 1, Modify = 2 };
    Mode mode = Apply;
    qint64 surgeryNumber = 0;  // Modify: the record changed
    QString category;          // MZZYBZ: "0" outpatient, "1" inpatient
    QString typedNumber;       // ZYHGHH as typed
    qint64 admissionId = 0;    // ZYGHID
    qint64 patientId = 0;      // BRID00
    QString patientName, sex, bed;
    std::optional<qint64> applyingDepartment;  // SQKS00
    std::optional<qint64> ward;                // SQBQ00
    qint64 applyingDoctor = 0;                 // SQYS00
    QString applyingDoctorName;                // shown only; the record keeps SQYS00
    QString diagnosisCode, diagnosisText, condition, remark, bodyPart, bloodType, infection;
    QString requestedDateTime;  // as typed: "yyyy-mm-dd hh:mm" or "yyyy-mm-dd"; blank = none
    bool emergency = false;
    std::optional<qint64> surgeon;  // SSYS00
    QString surgeonName;            // SSYSXM
    CodeNameList assistants;        // SSZS00/SSZSXM
    CodeNameList anaesthesia;       // MZBH00/MZMC00
    QString blood;                  // BX0000 in ml as typed; blank = 0
    qint64 reappliedNumber = 0;     // YSSDH0; 0 = a plain application
    qint64 orderAdmissionId = 0;    // PZYGHID of the order calls
    QString orderCategory;          // PMZZYBZ of the order calls
    std::vector<ApplicationItem> items;
};

using ApplicationCheck = writing::Check;

// Every row that names a surgery needs "主" or "副": a row with a name and an
// empty main/secondary cell is refused with a message naming its row (the
// save would otherwise drop it without a word). Rows without a name are left
// to CheckApplication.
ApplicationCheck CheckItemFlags(const SurgeryApplication& app);

// The checks of a save in their order, with their messages. Drops the item
// rows the rules drop (rows without a main/secondary flag; without a name
// when the surgeon fields are shown). serverNow is the database clock,
// workstationTime the workstation's (for the same-day cut-off).
ApplicationCheck CheckApplication(SurgeryApplication& app, const ApplicationSettings& settings,
                                  const QDateTime& serverNow, const QTime& workstationTime);

// A writing step's outcome; surgeryNumber is the surgery saved.
struct WriteOutcome : writing::Outcome {
    qint64 surgeryNumber = 0;

    WriteOutcome() = default;
    WriteOutcome(writing::Outcome outcome, qint64 surgery = 0)
        : writing::Outcome(std::move(outcome)), surgeryNumber(surgery) {}
};

// A checked application written in one transaction, ended by Commit, or by
// Rollback with nothing written. Success message "项目保存成功！".
WriteOutcome SaveApplication(const SurgeryApplication& app, const ApplicationSettings& settings,
                             const SessionValues& who);

// Deletes a state-0 application with its orders, items and links.
// applicant is SQR000 of the record. Success message "删除成功!".
WriteOutcome DeleteApplication(qint64 surgeryNumber, qint64 applicant, const SessionValues& who);

// The guards of deleting one item, before the form asks for confirmation.
// itemsInGrid counts the rows of the item grid.
ApplicationCheck CheckItemDeletion(qint64 surgeryNumber, const ApplicationItem& item, int itemsInGrid);

// "非本科室新增业务不能删除": an item whose order another department made is
// not deleted here. The order names two departments: KDKSBH, the ordering
// department (the applying one), and YJKSBH, the department the entering
// operator was logged into (the order calls pass the current department
// there, also when they modify). A department that is neither may not
// delete; an item without an order, or whose order is gone, passes.
ApplicationCheck CheckItemOrderDepartment(const ApplicationItem& item, const SessionValues& who);

// Deletes the item row and its link row; its order stays.
WriteOutcome DeleteItem(qint64 itemId);

// Empty when the surgery may be applied for again, else the error to show.
QString ReapplyRefusal(qint64 oldNumber);
