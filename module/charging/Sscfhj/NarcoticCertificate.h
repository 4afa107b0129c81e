#pragma once

#include "module/framework/Writing/Outcome.h"

#include <QString>
#include <QStringList>

// The patient's certificate asked for when a prescription with narcotic
// drugs is saved ("毒麻药品确认"), and its write-back to the patient record.

// The certificate kinds offered, the first the default.
QStringList NarcoticCertificateKinds();

// The dialog's OK: a "身份证" number (trimmed) has 15 or 18 characters, any
// other kind's is not empty; else kind + "号格式有误".
writing::Check CheckNarcoticCertificate(const QString& kind, const QString& number);

// Writes the kind and the trimmed number to the patient (BM_BRXXB0) as
// SS_DMJCFSFGXBRZJBH says: "0" writes nothing; "2" only a number that
// passes the identity number check (its message shown when showMessages;
// the refusal carries no text of its own); anything else writes. Runs
// inside the caller's transaction, the prescription save's, so a save that
// fails later takes the write-back with it. Database errors pass to the
// caller.
writing::Check WriteNarcoticCertificate(qint64 patientId, const QString& kind, const QString& number,
                                        bool showMessages);
