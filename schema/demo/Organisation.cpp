/*
 * Writes the demo hospital's organisation in a fixed order: the two hospitals, then the
 * departments with their wards, then the operating tables. Each step both inserts rows through a
 * RowWriter and records the same items in DemoContext, where later steps and other writers look
 * them up. A surgery or clinic entry with a ward id is followed immediately by a ward department
 * whose parent is that entry. The theatres point at the operating departments 132 and 172 written
 * in the department step.
 */
#include "schema/demo/CharacterCodes.h"
#include "schema/demo/DemoContext.h"
#include "schema/demo/RowWriter.h"

#include <QStringList>

// One hospital on two campuses: each campus has its own surgical departments,
// wards, anaesthesia department and operating theatres, so rules that limit
// lists to the operator's campus have something to tell apart.

namespace schema::demo {

namespace {

using platform::db::Value;

const QString kMainCampus = QStringLiteral("1001");
const QString kEastCampus = QStringLiteral("1002");

// campus points at one of the two campus codes and is dereferenced when the department is built.
// bedCount and wardId only have an effect when wardId is non-zero.
struct DepartmentEntry {
    int id;
    const char16_t* name;
    const QString* campus;
    DepartmentRole role;
    int wardId;      // surgery and clinic departments: their ward
    int bedCount;    // of that ward
    int specialtyId;        // surgery departments: whose dictionary surgeries they perform
    PatientGroup patients;  // other departments: whom they see
};

// Children are seen by paediatrics up to their fourteenth birthday.
const PatientGroup kChildren{Sex::Any, 0, 13};
// Adults start at 14, directly after kChildren ends at 13, so every age from 0 to 120 falls in
// exactly one of the two groups.
const PatientGroup kAdults{Sex::Any, 14, 120};
const PatientGroup kEveryone{};

// Kind codes (BMXZ00): clinical, medical technology, pharmacy,
// administration, supply room, operating theatre/anaesthesia, ward.
QString kindCode(DepartmentRole role) {
    // Surgery and clinic departments share kind "0". A value outside the listed enumerators falls
    // through to the return after the switch and also gets "0".
    switch (role) {
    case DepartmentRole::Surgery:
    case DepartmentRole::Clinic: return QStringLiteral("0");
    case DepartmentRole::MedicalTechnology: return QStringLiteral("1");
    case DepartmentRole::Pharmacy: return QStringLiteral("2");
    case DepartmentRole::Support: return QStringLiteral("3");
    case DepartmentRole::SupplyRoom: return QStringLiteral("4");
    case DepartmentRole::Anaesthesia: return QStringLiteral("5");
    case DepartmentRole::Ward: return QStringLiteral("9");
    }
    return QStringLiteral("0");
}

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// Returns a new vector on each call. Ward ids follow the department ids: 101 gives 201, and 151
// gives 251. Emergency and every non-clinical entry have ward 0 and so get no ward.
std::vector<DepartmentEntry> departmentEntries() {
    using R = DepartmentRole;
    return {
        {101, u"普外科", &kMainCampus, R::Surgery, 201, 48, 101, kEveryone},
        {102, u"骨科", &kMainCampus, R::Surgery, 202, 42, 102, kEveryone},
        {103, u"神经外科", &kMainCampus, R::Surgery, 203, 36, 103, kEveryone},
        {104, u"泌尿外科", &kMainCampus, R::Surgery, 204, 32, 104, kEveryone},
        {105, u"心胸外科", &kMainCampus, R::Surgery, 205, 30, 105, kEveryone},
        {106, u"妇产科", &kMainCampus, R::Surgery, 206, 40, 106, kEveryone},
        {107, u"眼科", &kMainCampus, R::Surgery, 207, 24, 107, kEveryone},
        {108, u"耳鼻咽喉科", &kMainCampus, R::Surgery, 208, 24, 108, kEveryone},
        {121, u"心血管内科", &kMainCampus, R::Clinic, 221, 40, 0, kAdults},
        {122, u"儿科", &kMainCampus, R::Clinic, 222, 30, 0, kChildren},
        {123, u"急诊科", &kMainCampus, R::Clinic, 0, 0, 0, kEveryone},
        {131, u"麻醉科", &kMainCampus, R::Anaesthesia, 0, 0, 0, kEveryone},
        {132, u"手术室", &kMainCampus, R::Anaesthesia, 0, 0, 0, kEveryone},
        // East-campus departments perform the surgeries of their main-campus namesakes.
        {151, u"东区普外科", &kEastCampus, R::Surgery, 251, 36, 101, kEveryone},
        {152, u"东区骨科", &kEastCampus, R::Surgery, 252, 30, 102, kEveryone},
        {153, u"东区妇产科", &kEastCampus, R::Surgery, 253, 30, 106, kEveryone},
        {171, u"东区麻醉科", &kEastCampus, R::Anaesthesia, 0, 0, 0, kEveryone},
        {172, u"东区手术室", &kEastCampus, R::Anaesthesia, 0, 0, 0, kEveryone},
        {301, u"住院药房", &kMainCampus, R::Pharmacy, 0, 0, 0, kEveryone},
        {302, u"门诊药房", &kMainCampus, R::Pharmacy, 0, 0, 0, kEveryone},
        {303, u"药库", &kMainCampus, R::Pharmacy, 0, 0, 0, kEveryone},
        {351, u"东区药房", &kEastCampus, R::Pharmacy, 0, 0, 0, kEveryone},
        {311, u"检验科", &kMainCampus, R::MedicalTechnology, 0, 0, 0, kEveryone},
        {312, u"放射科", &kMainCampus, R::MedicalTechnology, 0, 0, 0, kEveryone},
        {313, u"病理科", &kMainCampus, R::MedicalTechnology, 0, 0, 0, kEveryone},
        {314, u"输血科", &kMainCampus, R::MedicalTechnology, 0, 0, 0, kEveryone},
        {321, u"消毒供应中心", &kMainCampus, R::SupplyRoom, 0, 0, 0, kEveryone},
        {322, u"信息科", &kMainCampus, R::Support, 0, 0, 0, kEveryone},
    };
}

void writeHospitals(DemoContext& context) {
    RowWriter hospitals(context.db, "XT_YYXX00", {"YYID00", "YYMC00", "SFBZDJ", "SSHTBZ", "YJHTBZ"});
    // Both campuses share one charge level and one surgery interchange group.
    context.hospitals = {{kMainCampus, QStringLiteral("闽江市第一人民医院")},
                         {kEastCampus, QStringLiteral("闽江市第一人民医院东区分院")}};
    // context.hospitals is filled before the loop, and the IC hospital list written for patients
    // later reads the same entries.
    for (const auto& h : context.hospitals)
        hospitals.write({h.code, h.name, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
}

void writeDepartments(DemoContext& context) {
    RowWriter rows(context.db, "BM_BMBM00",
                   {"BMBH00", "BMMC00", "BMXZ00", "PRBMBH", "BH0000", "PYSM00", "WBSM00", "YYID00", "SSKSBZ",
                    "MZKSBZ", "FLAG00", "CZBZ00"});
    auto add = [&](const Department& d) {
        // A parent id of 0 is written as a null parent. The number column repeats the id as text.
        // Surgery departments set SSKSBZ and anaesthesia departments set MZKSBZ.
        rows.write({d.id, d.name, kindCode(d.role), d.parentId == 0 ? Value() : Value(d.parentId),
                    QString::number(d.id), pinyinInitials(d.name), wubiInitials(d.name), d.hospitalId,
                    flag(d.role == DepartmentRole::Surgery), flag(d.role == DepartmentRole::Anaesthesia),
                    QStringLiteral("1"), QStringLiteral("0")});
        // The department is recorded after its row is written, so context.departments keeps the
        // same order as the table, with each ward directly after its owner.
        context.departments.push_back(d);
    };
    for (const auto& entry : departmentEntries()) {
        Department d;
        d.id = entry.id;
        d.name = QString::fromUtf16(entry.name);
        d.hospitalId = *entry.campus;
        d.role = entry.role;
        d.wardId = entry.wardId;
        d.specialtyId = entry.specialtyId;
        d.patients = entry.patients;
        add(d);
        // Entries without a ward stop here; for the others, the ward row follows its department
        // immediately.
        if (entry.wardId == 0) continue;
        Department ward;
        ward.id = entry.wardId;
        ward.name = d.name + QStringLiteral("病区");
        ward.hospitalId = d.hospitalId;
        ward.role = DepartmentRole::Ward;
        ward.parentId = d.id;
        ward.bedCount = entry.bedCount;
        add(ward);
    }
}

// Rooms are dictionary entries ('手术间'); each has one or two tables, and the
// theatre master lists every table with the operating department running it.
void writeTheatres(DemoContext& context) {
    struct Site {
        const QString* campus;
        int operatingDepartment;
        QString prefix;
        int rooms;
    };
    const Site sites[] = {{&kMainCampus, 132, QStringLiteral("手术间"), 12},
                          {&kEastCampus, 172, QStringLiteral("东区"), 5}};
    RowWriter master(context.db, "SS_SST000", {"FJH000", "SSTBH0", "KSBH00", "ZT0000"});
    // roomNo runs on across both sites, so the main campus has codes 01 to 12 and the east campus
    // 13 to 17. The room names restart per site, e.g. "东区01".
    int roomNo = 0;
    for (const auto& site : sites) {
        for (int r = 1; r <= site.rooms; ++r) {
            ++roomNo;
            const QString code = QStringLiteral("%1").arg(roomNo, 2, 10, QChar(u'0'));
            const QString room = site.prefix + QStringLiteral("%1").arg(r, 2, 10, QChar(u'0'));
            // Rooms 1, 5, 9 and so on get two tables, so the main campus has 12 rooms with 15
            // tables and the east campus 5 rooms with 7 tables.
            const int tables = (r % 4 == 1) ? 2 : 1;
            for (int t = 1; t <= tables; ++t) {
                // The table number is the room code plus the table, e.g. "13-2" for the second
                // table in the first east-campus room.
                Theatre theatre{code, room, QStringLiteral("%1-%2").arg(code).arg(t), site.operatingDepartment,
                                *site.campus};
                master.write({theatre.roomName, theatre.tableNo, theatre.departmentId, QStringLiteral("0")});
                context.theatres.push_back(theatre);
            }
        }
    }
}

}  // namespace

void writeOrganisation(DemoContext& context) {
    // The order matters: departments take their hospital id from the campus codes, and theatres
    // refer to departments 132 and 172.
    writeHospitals(context);
    writeDepartments(context);
    writeTheatres(context);
}

}  // namespace schema::demo
