#pragma once

#include <QtGlobal>

class QWidget;
struct NarcoticPrescription;

// What the prescription form calls for narcotic prescriptions. Each shows
// its own refusals, questions and results.

// "麻精打印": checks the prescription (CheckNarcoticSheet), then opens the
// sheet dialog (TfrmSS_MJCFJ), where it is completed, saved and printed.
// Answers false when the check refused or was declined.
bool OpenNarcoticSheet(const NarcoticPrescription& prescription, QWidget* parent);

// The saving step for narcotic drugs: when NarcoticCertificateWanted, asks
// the patient's certificate ("毒麻药品确认") and writes it back
// (WriteBackNarcoticCertificate). Answers false when the user cancelled or
// the write-back was refused or failed: the prescription is then not saved.
bool ConfirmNarcoticCertificate(qint64 patientId, bool narcoticLines, QWidget* parent);
