#pragma once

#include "module/framework/Writing/Outcome.h"

#include <QtGlobal>

class QWidget;
struct NarcoticPrescription;

// What the prescription form calls for narcotic prescriptions.

// "麻精打印": checks the prescription (CheckNarcoticSheet), then opens the
// sheet dialog (TfrmSS_MJCFJ), where it is completed, saved and printed.
// Shows its own refusals; answers false when the check refused or was
// declined.
bool OpenNarcoticSheet(const NarcoticPrescription& prescription, QWidget* parent);

// The certificate step of saving a prescription with narcotic drugs, for
// the save's certificate hook when SS_DMCFYZZJBH is "Y": asks the patient's
// certificate ("毒麻药品确认") and writes it back inside the save's
// transaction (WriteNarcoticCertificate). Cancel answers a refusal without
// text; either refusal stops the save.
writing::Check AskNarcoticCertificate(qint64 patientId, QWidget* parent);
