#pragma once

#include "module/charging/PricingCommon/PricingSurgery.h"
#include "module/charging/Ssfyhj/FeeContext.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"

#include <QString>

// What the prescription steps share: the pharmacy's procedures with the
// operator set, the number of a prescription as its table keeps it, and the
// question before a step.

// A procedure with the operator (PCZY000) and login department (PCZYKS0).
platform::db::StoredProc PharmacyProcedure(const char* name, const FeeSession& session);

// Runs proc; an error or PZXCGBZ "0" ends the step with message and the
// procedure's text as detail (without message: the procedure's text).
void ExecOrRefuse(platform::db::StoredProc& proc, const QString& message);

// The prescription number as its table keeps it: CFLSH0 text for
// outpatients, the request number TQDJH0 for inpatients.
platform::db::Value PrescriptionKey(const PricingSurgery& surgery, const QString& number);

// "您确定要对选定处方进行[caption]吗？"
bool ConfirmPrescriptionAction(const QString& caption);

// The next value of sequence (a name written in the code).
platform::db::Value NextValue(const char* sequence);
