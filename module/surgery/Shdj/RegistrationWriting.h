#pragma once

#include "module/common/CodeNameList.h"
#include "module/framework/SessionValues.h"
#include "module/framework/Writing/Outcome.h"
#include "module/surgery/SurgeryItems/SurgeryItems.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// The database steps of the post-operative registration form, without
// widgets: the form gathers one SurgeryRegistration, checks it, and calls
// RegisterSurgery; deleting goes through the Check/Delete pairs below.

// System parameters the steps depend on; the form reads them.
struct RegistrationSettings {
    bool gradeRequired = false;        // SS_SHDJSSDJSFBT "Y": every item needs its grade
    bool admissionDateRule = false;    // SS_SHDJSFXZSSRQDYRYRQ "Y": an inpatient's start after admission
    bool endWithinServerClock = true;  // SS_SHDJSFXZJSSJXYDQ not "N": end at most 30 minutes ahead
    bool itemGradesRequired = false;   // SS_SSQKYHDJSFWK "Y": grade, incision class and healing grade
    bool deleteRegistered = false;     // SS_WFSFYSSDJSFKSC "Y": an uncharged registered surgery may go
    QString systemCode;                // the host's, for SF_SS_YW0000_SRKSLB
};

// The values of one registration: what the form loaded from the record (or
// the patient found for a new one), changed by what the user edited.
struct SurgeryRegistration {
    qint64 surgeryNumber = 0;  // 0: a new registration, a surgery never applied for
    QString listedState;       // SSZT00 as the list showed it: "0", "2" or "4"

    // The patient: of the record, or as found by number for a new one.
    QString category;                          // MZZYBZ: "0" outpatient, "1" inpatient
    QString number;                            // ZYHGHH
    qint64 patientId = 0;                      // BRID00
    std::optional<qint64> stayId;              // ZYGHID: admission or registration
    std::optional<qint64> applyingDepartment;  // SQKS00 of a new registration
    QString name, sex;                         // XM0000, XB0000 of a new registration

    QString preDiagnosisCode, preDiagnosis, preCondition;  // SQZD00, SQZDMC, SQBQSM
    QString postDiagnosis, postCondition, remark;          // SHZD00, SHBQSM, BZ0000
    bool nurseShiftChange = false;                         // HSHBBZ

    QString start, end;                                       // as the masked fields hold them: "yyyy-MM-dd hh:mm"
    QString theatre, tableNumber;                             // SSJH00, SSTBH0
    QString tableOrder;                                       // SSTC00 as typed
    std::optional<qint64> surgeryDepartment;                  // SSKS00
    QString isolation, type, grade;                           // GLDJMC, SSLXMC, SSDJMC
    CodeNameList surgeons, assistants, transfusionDoctors;    // SSYS00, SSZS00, SXYS00
    CodeNameList scrubNurses, circulatingNurses;              // TSHS00 (台上), GYHS00 (供应)
    CodeNameList anaesthetists, anaesthesiaMethods;           // MZYS00, MZBH00
    std::optional<qint64> anaesthesiaDepartment;              // MZKS00
    QString transfusion, bloodLoss, totalInput, totalOutput;  // SXL000, CXL000, ZRL000, ZCL000 in ml as typed
    QString satisfaction, smoothness;                         // MZMYMC, SSSLMC

    std::vector<SurgeryItem> items;    // the grid's rows, each with its incision class and healing grade
    std::vector<qint64> removedItems;  // ID0000 of stored rows the check dropped (no main/secondary flag)
};

// When the inpatient was admitted (RYRQ00 + RYSJ00) for the stay, or, with
// none known, for their latest stay; nullopt when unknown. Throws
// DatabaseError.
std::optional<QDateTime> AdmissionOf(qint64 patientId, std::optional<qint64> stayId);

// The checks of a save in their order, with their messages; drops the item
// rows without a main/secondary flag (a stored one into removedItems). serverNow is the database clock,
// admission the inpatient's (AdmissionOf).
writing::Check CheckRegistration(SurgeryRegistration& registration, const RegistrationSettings& settings,
                                 const QDateTime& serverNow, const std::optional<QDateTime>& admission);

// Refused with CheckRegistration's message when that check fails; otherwise
// writes in one transaction: a new record in state "4" with a new number
// (surgeryNumber 0), or the registration of a surgery still in the state the
// list showed (one that another workstation cancelled or returned meanwhile
// is refused with its state, nothing written); then theatre, anaesthesia
// and the items. Success "手术登记成功！"; the registered number is put into
// registration.surgeryNumber.
writing::Outcome RegisterSurgery(SurgeryRegistration& registration, const RegistrationSettings& settings,
                                 const SessionValues& who, const QDateTime& serverNow);

// The guards of deleting the whole surgery, before the form asks for
// confirmation: a registered one, and another operator's, as the setting
// says. The deletion itself is DeleteSurgery's, as in the audit.
writing::Check CheckRegistrationDeletion(qint64 surgeryNumber, const RegistrationSettings& settings,
                                         const SessionValues& who);

// The end a start proposes under SS_SHDJMRSSSC ("Y" + separator + minutes):
// start plus those minutes as "yyyy-MM-dd hh:mm"; empty when the setting
// proposes nothing or start is no complete date and time.
QString ProposedEnd(const QString& start, const QString& setting);
