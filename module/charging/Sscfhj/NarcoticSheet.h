#pragma once

#include "module/framework/Writing/Outcome.h"
#include "module/printing/TemplatePrintRequest.h"

#include <QString>

#include <optional>

// The prescription sheet for narcotic and class-1 psychotropic drugs of an
// inpatient prescription ("麻精打印"): which prescriptions get one, what it
// holds, how it is saved and printed, and the print of the drugs' remainder.
// Without widgets; questions are asked on the way (AskYesNo) and a No is a
// refusal without text. Database errors pass to the caller.

// The prescription the sheet is asked for, as the prescription form holds it.
struct NarcoticPrescription {
    bool inpatient = false;
    qint64 stay = 0;        // ZYID00; 0 when no patient is chosen
    QString prescription;   // CFH000; empty when none is focused
    bool reversed = false;  // CXBZ00 '-'
    QString state;          // 'a' saved, '0' with the pharmacy, ...
};

// Inpatients only; a patient, a prescription, not reversed, state 'a' or '0';
// then SF_SS_JUDGEDMYP: 0 refuses, 1 passes, 2 (class-2 psychotropic) and 3
// (other psychotropic) ask whether to print.
writing::Check CheckNarcoticSheet(const NarcoticPrescription& prescription);

// What the sheet shows and SS_MJCFJ0 keeps per stay and prescription.
struct NarcoticSheet {
    qint64 stay = 0;
    QString prescription;
    QString patientName;        // shown only
    QString admissionNumber;    // shown only
    QString diagnosis;          // ZDMC00
    QString certificateNumber;  // SFZ000, the patient's
    QString bed;                // CH0000
    QString proxyName;          // DBRXM0
    QString proxyIdNumber;      // DBRSFZ
    QString proxyTelephone;     // DBRDH0
    QString proxySex;           // DBRXB0
    QString proxyAddress;       // DBRDZ0
};

// The stored sheet of the stay's prescription; a new sheet takes the
// stay's first diagnosis of kind '8' (BQ_BRZDXX), its bed and the patient's
// certificate number (BM_BRXXB0.BRZJBH).
NarcoticSheet LoadNarcoticSheet(qint64 stay, const QString& prescription);

// The bed, the proxy's identity number or the patient's certificate number,
// and a proxy given completely (name with identity number; identity number,
// name, telephone and sex together), each trimmed.
writing::Check CheckNarcoticSheetComplete(const NarcoticSheet& sheet);

// Checks, then inserts or updates the stay's row for the prescription with
// the operator and the server's date and time, in one transaction. A
// database error answers "保存麻精处方笺失败 异常信息: " with its text.
writing::Outcome SaveNarcoticSheet(const NarcoticSheet& sheet);

// The system parameter naming the sheet's template; the demo's is 6.
inline constexpr const char* kNarcoticSheetTemplateParameter = "SS_MJCFJMBID";
inline constexpr const char* kDefaultNarcoticSheetTemplate = "6";
// The remainder print's template; the demo's is 7.
inline constexpr const char* kNarcoticRemainderTemplateParameter = "SS_MJCYLMBID";
inline constexpr const char* kDefaultNarcoticRemainderTemplate = "7";

// The sheet's print (:住院ID, :处方号) under the workstation's print mode;
// nothing for the mode "D" (which says why).
std::optional<TemplatePrintRequest> NarcoticSheetPrintRequest(qint64 stay, const QString& prescription,
                                                              const QString& printMode);

// What is left of the prescription's drugs after the doses given: the sum of
// quantity x pack content less single dose x period (1 when empty) over its
// lines, from the inpatient or outpatient prescription view.
double NarcoticRemainder(const QString& prescription, bool inpatient);

// "残余量打印": with a remainder above 0 asks "检测到有残余量，是否打印"
// and answers the print (:处方号); nothing without a remainder, on No, or
// for the print mode "D".
std::optional<TemplatePrintRequest> NarcoticRemainderPrintRequest(const QString& prescription, bool inpatient,
                                                                  const QString& printMode);
