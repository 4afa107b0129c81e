#pragma once

#include "module/surgery/SurgeryRecord/SurgeryRecord.h"

#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

// The database steps of the surgery application form, without widgets: the
// form gathers the values, calls these and shows what they answer.

// One row of the item grid.
struct ApplicationItem {
    qint64 itemId = 0;       // SS_YWMX00.ID0000; 0 = a row not saved yet
    qint64 orderNumber = 0;  // YJDJH0 of its order; 0 = none yet
    QString mainFlag;        // "0" main, "1" secondary, "" = empty cell
    qint64 surgeryCode = 0;  // SSBH00; 0 = typed freely
    QString grade;           // SSDJMC
    QString name;            // SSXMJC
    double quantity = 1;     // SL0000 of the order
};

// System parameters the steps depend on; the form reads them.
struct ApplicationSettings {
    bool showSurgeonFields = false;  // SS_SSSQSFXSCW == "Y"
    bool dateOnly = false;           // SS_SSSQSFBBTSJ == "Y"
    bool auditStep = false;          // SS_SFYFSZT == "Y"
    bool reapplyEnabled = false;     // SS_BQSSSQSFMSXSS == "Y"
    QString sameDayCutoff = QStringLiteral("23:59:59");  // ZS_KDTSSSJFGD
    QString departmentCategory;      // SF_SS_GETKSSSMZLB of the login department
};

// Who writes: the session's operator and login department.
struct SessionValues {
    qint64 operatorId = 0;
    qint64 departmentId = 0;  // current (login) department
    QString systemCode;       // the host's system code, for SF_SS_YW0000_SRKSLB

    static SessionValues Current();  // from Module().session
};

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

struct ApplicationCheck {
    enum Kind { Ok, Info, Warning, Error };
    Kind kind = Ok;  // how the form shows message: ShowInfo/ShowWarning/ShowError
    QString message;
    bool ok() const { return kind == Ok; }
};

// The checks of a save in their order, with their messages. Drops the item
// rows the rules drop (rows without a main/secondary flag; without a name
// when the surgeon fields are shown). serverNow is the database clock,
// workstationTime the workstation's (for the same-day cut-off).
ApplicationCheck CheckApplication(SurgeryApplication& app, const ApplicationSettings& settings,
                                  const QDateTime& serverNow, const QTime& workstationTime);

struct WriteOutcome {
    bool ok = false;
    qint64 surgeryNumber = 0;  // the saved surgery
    ApplicationCheck::Kind kind = ApplicationCheck::Error;  // how to show error
    QString error;    // refusal or failure; empty when ok
    QString detail;   // the database's text, for ShowError's detail
    QString message;  // on success: the information to show
    QString notice;   // when set, shown (as an error) before the rest

    static WriteOutcome Success(qint64 surgeryNumber, const QString& message = {}) {
        WriteOutcome outcome;
        outcome.ok = true;
        outcome.surgeryNumber = surgeryNumber;
        outcome.kind = ApplicationCheck::Ok;
        outcome.message = message;
        return outcome;
    }
    static WriteOutcome Failure(const QString& error, const QString& detail = {},
                                ApplicationCheck::Kind kind = ApplicationCheck::Error) {
        WriteOutcome outcome;
        outcome.kind = kind;
        outcome.error = error;
        outcome.detail = detail;
        return outcome;
    }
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

// Deletes the item row and its link row; its order stays.
WriteOutcome DeleteItem(qint64 itemId);

// Empty when the surgery may be applied for again, else the error to show.
QString ReapplyRefusal(qint64 oldNumber);
