#include "schema/demo/CharacterCodes.h"
#include "schema/demo/ChineseNames.h"
#include "schema/demo/DemoContext.h"
#include "schema/demo/DemoData.h"
#include "schema/demo/RowWriter.h"
#include "schema/demo/StaffPassword.h"

// Doctors, nurses and anaesthetists with badge numbers. Operators sign in
// with their badge to their department or its ward; those whose badge ends
// in 0 have the demo password, the others set their own at the first
// sign-in, so both kinds of login can be tried.

namespace schema::demo {

namespace {

constexpr int kAreaStaff = 2;

// Staff kind (RYLB00): anaesthetists are the doctors of anaesthesia departments.
QString kindCode(StaffRole role) {
    switch (role) {
    case StaffRole::Doctor:
    case StaffRole::Anaesthetist: return QStringLiteral("1");
    case StaffRole::Nurse: return QStringLiteral("2");
    case StaffRole::Administrator: return QStringLiteral("3");
    }
    return QStringLiteral("3");
}

struct Headcount {
    int doctors;
    int nurses;
    int anaesthetists;
    int others;
};

Headcount headcountOf(const Department& d) {
    switch (d.role) {
    case DepartmentRole::Surgery: return {7, 4, 0, 0};
    case DepartmentRole::Clinic: return {4, 3, 0, 0};
    case DepartmentRole::Anaesthesia:
        // The anaesthesia department has the anaesthetists, the theatre the nurses.
        return d.name.endsWith(QStringLiteral("麻醉科")) ? Headcount{0, 3, 10, 0} : Headcount{0, 14, 0, 0};
    case DepartmentRole::Ward: return {0, 0, 0, 0};
    default: return {0, 0, 0, 2};
    }
}

}  // namespace

void writeStaff(DemoContext& context) {
    DemoRandom random = context.randomFor(kAreaStaff);
    RowWriter rows(context.db, "BM_YGBM00",
                   {"YGBH00", "XKH000", "ZWXM00", "BMBH00", "RYLB00", "SSDJ00", "PYSM00", "WBSM00",
                    "SFYX00", "MM0000"});
    // One hash for every operator with the demo password: each costs about
    // 0.1 s by design, too slow to make per operator in a demo build. So these
    // operators share one salt; a password they set themselves gets its own.
    const QString demoPasswordHash = hashStaffPassword(QLatin1String(kDemoStaffPassword));
    auto add = [&](StaffMember member, int gradeLevel) {
        const QString password = member.badge.endsWith(QLatin1Char('0')) ? demoPasswordHash : QString();
        rows.write({member.id, member.badge, member.name, member.departmentId, kindCode(member.role), gradeLevel,
                    pinyinInitials(member.name), wubiInitials(member.name), QStringLiteral("1"), password});
        context.staff.push_back(std::move(member));
    };

    add({1, QStringLiteral("SUPER"), QStringLiteral("系统管理员"), 322, StaffRole::Administrator}, 1);
    // The administrator may sign in to every department, to look at any form.
    RowWriter grants(context.db, "XT_DLKS00", {"YGBH00", "BMBH00"});
    for (const auto& d : context.departments) grants.write({1, d.id});
    int nextId = 1001;
    for (const auto& d : context.departments) {
        const Headcount count = headcountOf(d);
        const std::pair<StaffRole, int> groups[] = {{StaffRole::Doctor, count.doctors},
                                                    {StaffRole::Nurse, count.nurses},
                                                    {StaffRole::Anaesthetist, count.anaesthetists},
                                                    {StaffRole::Administrator, count.others}};
        for (const auto& [role, n] : groups) {
            for (int i = 0; i < n; ++i) {
                const bool male = role == StaffRole::Nurse ? random.chance(0.1) : random.chance(0.6);
                const int id = nextId++;
                // Senior doctors (the first of each department) may do every grade.
                const int gradeLevel = role == StaffRole::Doctor ? (i == 0 ? 1 : random.between(1, 4)) : 1;
                add({id, QString::number(id), chineseName(random, male), d.id, role}, gradeLevel);
            }
        }
    }
}

}  // namespace schema::demo
