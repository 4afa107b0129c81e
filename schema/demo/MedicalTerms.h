#pragma once

#include <QString>

#include <vector>

namespace schema::demo {

// The clinical vocabulary of the demo hospital: common surgeries with their
// usual department, grade and price, and surgical diagnoses with ICD-10
// codes. Larger demo databases add composed entries (a body site and a
// procedure or a disease) so the dictionaries grow without repeating codes.

struct SurgeryTerm {
    QString name;
    int departmentId;   // the department that usually operates (0: any)
    int grade;          // BM_SSDJ00 code: 1 小, 2 中, 3 大, 4 特大
    double price;       // yuan, at the hospital's charge level
    QString diagnosisCode;  // the usual indication
};

struct DiagnosisTerm {
    QString code;
    QString name;
};

const std::vector<SurgeryTerm>& commonSurgeries();
const std::vector<DiagnosisTerm>& commonDiagnoses();

// The n-th composed entry (n from 0); distinct for every n. The n-th composed
// surgery treats the n-th composed diagnosis.
SurgeryTerm composedSurgery(int n);
DiagnosisTerm composedDiagnosis(int n);

// Names of the surgery grades by code (1..4).
QString gradeName(int grade);

}  // namespace schema::demo
