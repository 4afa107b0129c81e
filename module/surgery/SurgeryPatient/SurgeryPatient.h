#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The patient a new surgery record is made for, as SP_SS_GETBRXX finds it
// by the typed number and category or by the patient id of a card.
struct FoundPatient {
    QString category;  // "0" outpatient, "1" inpatient
    QString number;    // inpatient or registration number
    qint64 admissionId = 0;
    qint64 patientId = 0;
    QString name, sex, age, bed, departmentName;
    std::optional<qint64> department;
};

// Runs SP_SS_GETBRXX by number and category, or by patient id when number is
// empty. A refusal of the procedure is shown as a database error; then
// nothing is answered.
std::optional<FoundPatient> FindSurgeryPatient(const QString& number, const QString& category, qint64 patientId);
