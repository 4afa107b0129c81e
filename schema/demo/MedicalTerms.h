#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace schema::demo {

// The clinical vocabulary of the demo hospital: common surgeries with their
// usual department, grade, price and the patients they are done on, and
// surgical diagnoses with ICD-10 codes. Larger demo databases add composed
// entries (a body site with a disease, and the operation that treats it) so
// the dictionaries grow without repeating names.

enum class Sex { Any, Male, Female };

// Whom an operation (or a ward) is for: one sex or both, and an age range in
// whole years, both ends included.
struct PatientGroup {
    Sex sex = Sex::Any;
    int minAge = 0;
    int maxAge = 120;

    bool includes(bool male, int age) const;
};

// Whole years from a birth date to a day; negative before the birth.
int ageOn(const QDate& birthDate, const QDate& day);

struct SurgeryTerm {
    QString name;
    int departmentId;   // the (main-campus) department that operates
    int grade;          // BM_SSDJ00 code: 1 小, 2 中, 3 大, 4 特大
    double price;       // yuan, at the hospital's charge level
    QString diagnosisCode;  // the indication it is applied for
    PatientGroup patients;
    QString companion;  // the operation often done with it in the same sitting (empty: none)
};

struct DiagnosisTerm {
    QString code;
    QString name;
};

const std::vector<SurgeryTerm>& commonSurgeries();
const std::vector<DiagnosisTerm>& commonDiagnoses();

// The n-th composed entry (n from 0); distinct for every n and from the
// common ones. The n-th composed surgery treats the n-th composed diagnosis,
// at the same body site, in the department of that site.
SurgeryTerm composedSurgery(int n);
DiagnosisTerm composedDiagnosis(int n);

// Names of the surgery grades by code (1..4).
QString gradeName(int grade);

}  // namespace schema::demo
