#pragma once

#include <QString>
#include <QtGlobal>

// What the prescription form looks up: the header's presets and the count a
// line returned before. Database errors pass to the caller as
// platform::db::DatabaseError.

// The surgery's diagnosis as applied for (SQZDMC, else SQZD00); empty
// without a surgery.
QString SurgeryDiagnosis(qint64 surgeryNumber);

// The diagnosis an outpatient prescription was saved with (YF_MZCF00);
// inpatient requests keep none: empty.
QString PrescriptionDiagnosis(bool outpatient, const QString& number);

// An employee as the doctor box shows staff: "name/login code"; empty for
// an unknown employee.
QString DoctorEntry(qint64 employee);

// What was returned of a line before: the reversing lines of its order line
// (inpatients) or of its drug on the prescription's reversals (outpatients).
double ReturnedCount(bool outpatient, qint64 line);
