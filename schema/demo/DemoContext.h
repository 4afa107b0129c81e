#pragma once

#include "schema/demo/DemoData.h"
#include "schema/demo/DemoRandom.h"
#include "schema/demo/MedicalTerms.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace platform::db { class Database; }

namespace schema::demo {

// Surgeries are planned up to this many days after the database's date.
inline constexpr int kSurgeryDaysAhead = 7;

// What one area of the demo hospital leaves for the areas written after it:
// the keys and names later rows refer to. Surgeries, the bulk of the data,
// are streamed and never held here.

enum class DepartmentRole { Surgery, Anaesthesia, Ward, Clinic, MedicalTechnology, Pharmacy, SupplyRoom, Support };

struct Department {
    int id = 0;
    QString name;
    QString hospitalId;
    DepartmentRole role = DepartmentRole::Clinic;
    int parentId = 0;   // a ward's department
    int wardId = 0;     // a surgery department's ward
    int bedCount = 0;   // wards only
    int specialtyId = 0;  // surgery departments: the main-campus department whose dictionary surgeries it performs
    PatientGroup patients;  // other departments: whom they see (a surgery department sees whom its surgeries suit)
};

struct Theatre {
    QString roomCode;   // BM_TYZD00 '手术间' code
    QString roomName;   // the text stored in SS_YW0000.SSJH00
    QString tableNo;    // SS_YW0000.SSTBH0
    int departmentId = 0;  // the operating department that runs it
    QString hospitalId;
};

enum class StaffRole { Doctor, Nurse, Anaesthetist, Administrator };

struct StaffMember {
    int id = 0;
    QString badge;
    QString name;
    int departmentId = 0;
    StaffRole role = StaffRole::Doctor;
};

struct Patient {
    int id = 0;
    QString name;
    QString sex;        // 男 or 女
    QDate birthDate;

    bool isMale() const { return sex == QStringLiteral("男"); }
};

struct Stay {
    int id = 0;
    int patientIndex = 0;
    QString number;     // ZYH000
    int departmentId = 0;
    int wardId = 0;
    QString bed;
    bool inHospital = true;
};

struct Registration {
    int id = 0;
    int patientIndex = 0;
    QString number;     // GHH000
    int departmentId = 0;
};

struct CodeName {
    QString code;
    QString name;
};

struct SurgeryDictionaryItem {
    int id = 0;         // BM_ZLZD00.ZLXMID, the surgery code of SS_YWMX00.SSBH00
    QString name;
    QString grade;      // BM_SSDJ00 name
    int departmentId = 0;  // the (main-campus) department that performs it
    QString diagnosisCode;  // the indication it is applied for (XT_ICD900)
    int chargeItemId = 0;   // BM_YYSFXM item it is billed by
    double price = 0;
    PatientGroup patients;  // whom it is done on
    int companionId = 0;    // the item often done with it in the same sitting (0: none)
};

struct DemoContext {
    DemoContext(platform::db::Database& database, const DemoOptions& demoOptions);

    platform::db::Database& db;
    DemoOptions options;
    QDateTime now;       // the database's clock when generation started
    QDate today;

    // A generator per area, so that each area's rows depend only on the seed.
    DemoRandom randomFor(int area) const { return DemoRandom(options.seed).fork(static_cast<std::uint64_t>(area)); }

    std::vector<CodeName> hospitals;
    std::vector<Department> departments;
    std::vector<Theatre> theatres;
    std::vector<StaffMember> staff;
    std::vector<Patient> patients;
    std::vector<Stay> stays;
    std::vector<Registration> registrations;
    std::vector<SurgeryDictionaryItem> surgeryItems;
    std::vector<CodeName> anaesthesiaMethods;
    std::vector<CodeName> diagnoses;
    std::vector<int> materialChargeItems;  // BM_YYSFXM ids of consumables
    SurgeryDictionaryItem pathologyItem;    // the specimen examination ordered after surgeries

    const Department& department(int id) const;
    std::vector<const Department*> departmentsWith(DepartmentRole role) const;
    std::vector<const StaffMember*> staffOf(StaffRole role, int departmentId) const;
};

// The areas, in the order generate() writes them.
void writeOrganisation(DemoContext& context);   // hospitals, departments, wards and beds, theatres
void writeStaff(DemoContext& context);
void writeDictionaries(DemoContext& context);   // general dictionary, grades, methods, diagnoses
void writeChargeItems(DemoContext& context);    // treatment items incl. the surgery dictionary, charge items,
                                                // registration fees
void writeDrugs(DemoContext& context);          // drugs, consumables and kits, stock, supply-room articles
void writeTheatreSupplies(DemoContext& context);  // instruments, instrument templates, nursing checklist
void writePatients(DemoContext& context);       // patients, IC cards, stays, registrations, accounts
void writeSystemSettings(DemoContext& context); // system parameters and function rights
void writePrintTemplates(DemoContext& context); // the schedule sheet and the daily surgery list
void writeSurgeries(DemoContext& context);
void writeWardDiagnoses(DemoContext& context);  // the stays' ward diagnoses, from their surgeries

}  // namespace schema::demo
