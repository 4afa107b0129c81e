/*
 * Fills the demo's patient data. writePatients takes one DemoRandom and passes it through each
 * step, so all draws come from that single sequence. Card kinds come first, then people. A
 * SurgeryCatalogue built from the context then decides which departments may take a patient of a
 * given sex and age. Stays and outpatient registrations both read context.patients and so need
 * writePeople to have run before them. Every count is multiplied by options.scale, and each
 * written row is also recorded in the context for later writers.
 */
#include "schema/demo/CharacterCodes.h"
#include "schema/demo/ChineseNames.h"
#include "schema/demo/DemoContext.h"
#include "schema/demo/IdentityNumber.h"
#include "schema/demo/RowWriter.h"
#include "schema/demo/SurgeryCatalogue.h"

#include <algorithm>
#include <array>
#include <map>

// Patients with identity numbers, addresses and contacts; their IC cards,
// outpatient accounts and blood-bank data; inpatient stays in the wards
// (current ones in a free bed, earlier ones discharged) and outpatient
// registrations of the last two weeks.

namespace schema::demo {

namespace {

using platform::db::Value;

// The area number passed to context.randomFor to obtain this file's random sequence.
constexpr int kAreaPatients = 6;
// Per scale unit, so that each patient keeps a dozen surgeries however many
// there are (a per-patient running number is kept on every surgery).
constexpr int kPatientCount = 800;
// Stay i uses patient i, so this count must not exceed kPatientCount.
constexpr int kStayCount = 560;
// Registrations pick their patients at random from the whole patient list.
constexpr int kRegistrationCount = 420;
// Stays were admitted at most this many days ago.
constexpr int kEarliestAdmission = 120;

struct Region {
    const char* code;
    const char16_t* district;
};

// The region code becomes both the first six digits of the identity number and the XZQH00 column.
constexpr std::array<Region, 6> kRegions = {{{"350102", u"鼓楼区"},
                                              {"350103", u"台江区"},
                                              {"350104", u"仓山区"},
                                              {"350105", u"马尾区"},
                                              {"350111", u"晋安区"},
                                              {"350121", u"闽侯县"}}};

const std::array<QString, 10> kStreets = {
    QStringLiteral("五一路"), QStringLiteral("八一七路"), QStringLiteral("工业路"), QStringLiteral("湖东路"),
    QStringLiteral("江滨大道"), QStringLiteral("福新路"), QStringLiteral("六一路"), QStringLiteral("华林路"),
    QStringLiteral("温泉路"), QStringLiteral("杨桥路")};
const std::array<QString, 6> kWorkingOccupations = {QStringLiteral("工人"), QStringLiteral("农民"),
                                                    QStringLiteral("职员"), QStringLiteral("教师"),
                                                    QStringLiteral("个体"), QStringLiteral("无业")};
const std::array<QString, 4> kBloodTypes = {QStringLiteral("A型"), QStringLiteral("B型"), QStringLiteral("O型"),
                                            QStringLiteral("AB型")};

QString ymd(const QDate& date) { return date.toString(QStringLiteral("yyyyMMdd")); }

QString mobileNumber(DemoRandom& random) {
    // A "1", then two digits from 33 to 89, then eight zero-padded digits, always 11 characters,
    // e.g. "1" + "38" + "00001234".
    return QStringLiteral("1%1%2").arg(random.between(33, 89)).arg(random.between(0, 99999999), 8, 10, QChar(u'0'));
}

// With a scale of 2, the 800 patients become 1600.
int scaled(const DemoContext& context, int count) { return count * context.options.scale; }

// What the registry records a patient of this age as doing.
QString occupationFor(DemoRandom& random, int age) {
    // Under 7 and from 7 to 18 the answer is fixed. From 60 upward, seven in ten are retired.
    // Everyone else gets a random working occupation.
    if (age < 7) return QStringLiteral("学龄前儿童");
    if (age < 19) return QStringLiteral("学生");
    if (age >= 60 && random.chance(0.7)) return QStringLiteral("退休");
    return random.pick(std::span<const QString>(kWorkingOccupations));
}

// Whom to call: a child's parents, a married patient's spouse (or, later in
// life, a grown child).
QString contactRelationFor(DemoRandom& random, int age, bool married) {
    // A married patient of 50 or more names a grown child half the time and the spouse otherwise.
    // An unmarried patient under 50 names the parents.
    if (married) return age >= 50 && random.chance(0.5) ? QStringLiteral("子女") : QStringLiteral("配偶");
    return age >= 50 ? QStringLiteral("子女") : QStringLiteral("父母");
}

void writePeople(DemoContext& context, DemoRandom& random) {
    RowWriter patients(context.db, "BM_BRXXB0",
                       {"BRID00", "MRN000", "BRBLH0", "BRXM00", "BRXB00", "BRXX00", "BRCSRQ", "BRHYZK", "BRZY00",
                        "BRZJLX", "BRZJBH", "FBBH00", "BRDH00", "BRJTDZ", "BRLXGX", "BRLXXM", "BRLXDH", "PYSM00",
                        "WBSM00", "CZY000", "CZRQ00", "XZQH00", "RH0000"});
    RowWriter cards(context.db, "IC_YHXX00", {"ICKH00", "ICKNBH", "KLDH00", "BRID00", "ZT0000"});
    RowWriter accounts(context.db, "SF_BRZHXX", {"BRID00", "YBSBK0", "ZHYE00", "DJJE00"});
    RowWriter bloodBank(context.db, "BM_XKBRXX", {"BRID00", "ZDXX00", "RH0000", "JCRQ00"});

    for (int i = 0; i < scaled(context, kPatientCount); ++i) {
        Patient p;
        // Ids start at 100001, and the MRN and case number repeat the id.
        p.id = 100001 + i;
        const bool male = random.chance(0.5);
        p.name = chineseName(random, male);
        p.sex = male ? QStringLiteral("男") : QStringLiteral("女");
        // Births lie from 200 days to 90 * 365 days back, which is a little under 90 years, so
        // ages run from 0 to 89.
        p.birthDate = context.today.addDays(-random.between(200, 90 * 365));
        const Region& region = kRegions[static_cast<std::size_t>(random.between(0, kRegions.size() - 1))];
        // An even number from 0 to 998, plus 1 for men, so men get odd sequences and women even
        // ones, all within the three digits kept by makeIdentityNumber.
        const int sequence = random.between(0, 499) * 2 + (male ? 1 : 0);
        const QString identity = makeIdentityNumber(QString::fromLatin1(region.code), p.birthDate, sequence);
        const QString address = QStringLiteral("福建省闽江市") + QString::fromUtf16(region.district)
                                + random.pick(std::span<const QString>(kStreets))
                                + QStringLiteral("%1号").arg(random.between(1, 300));
        const QString bloodType = random.pick(std::span<const QString>(kBloodTypes));
        // Registered with the hospital in the last three years, never before birth.
        const QDate registered = std::max(p.birthDate, context.today.addDays(-random.between(0, 3 * 365)));
        const int age = ageOn(p.birthDate, context.today);
        // Only patients older than 22 can be married.
        const bool married = age > 22 && random.chance(0.8);
        const QString occupation = occupationFor(random, age);
        patients.write({p.id, QStringLiteral("%1").arg(p.id), QStringLiteral("BL%1").arg(p.id), p.name, p.sex,
                        bloodType, ymd(p.birthDate), married ? QStringLiteral("已婚") : QStringLiteral("未婚"),
                        occupation, QStringLiteral("身份证"), identity, random.between(1, 4), mobileNumber(random),
                        address, contactRelationFor(random, age, married), chineseName(random, random.chance(0.5)),
                        mobileNumber(random), pinyinInitials(p.name), wubiInitials(p.name), 1, ymd(registered),
                        QString::fromLatin1(region.code), QStringLiteral("Rh+")});
        // 85% of patients get a card. The number is "3501" followed by the id padded to ten
        // digits, which matches the prefix given for card kind YYK in writeCardKinds. Most cards
        // have status "1" and a few "3".
        if (random.chance(0.85)) {
            const QString card = QStringLiteral("3501%1").arg(p.id, 10, 10, QChar(u'0'));
            cards.write({card, QStringLiteral("N") + card, QStringLiteral("YYK"), p.id,
                         random.chance(0.97) ? QStringLiteral("1") : QStringLiteral("3")});
        }
        accounts.write({p.id, random.chance(0.2) ? QStringLiteral("1") : QStringLiteral("0"),
                        random.between(0, 2000), 0});
        // The blood-bank row repeats the blood type already written on the patient row.
        if (random.chance(0.6)) bloodBank.write({p.id, bloodType, QStringLiteral("Rh+"), ymd(registered)});
        context.patients.push_back(std::move(p));
    }
}

void writeStays(DemoContext& context, DemoRandom& random, SurgeryCatalogue& catalogue) {
    RowWriter stays(context.db, "ZY_BRXXB0",
                    {"ZYID00", "BRID00", "XM0000", "PYSM00", "ZYH000", "BRRYCS", "RZKS00", "RYBQ00", "DQKS00",
                     "DQBQ00", "RYCWH0", "BRZT00", "SXYS00", "FBBH00", "RYRQ00", "RYSJ00", "CYRQ00", "CYSJ00",
                     "YJJZE0", "FYZE00"});
    // Every surgery department may take inpatients, and so may any clinic with a ward; emergency
    // has ward 0 and is left out.
    std::vector<const Department*> inpatientDepartments = context.departmentsWith(DepartmentRole::Surgery);
    for (const auto* d : context.departmentsWith(DepartmentRole::Clinic))
        if (d->wardId != 0) inpatientDepartments.push_back(d);
    // bedsTaken counts the current stays in each ward, and admissions counts the stays of each
    // patient.
    std::map<int, int> bedsTaken;
    std::map<int, int> admissions;
    // A patient lies only in a department that takes them from the earliest
    // admission to the last planned operation, whatever the day of each.
    const QDate earliest = context.today.addDays(-kEarliestAdmission);
    const QDate latest = context.today.addDays(kSurgeryDaysAhead);

    for (int i = 0; i < scaled(context, kStayCount); ++i) {
        const int patientIndex = i;
        const Patient& patient = context.patients[static_cast<std::size_t>(patientIndex)];
        std::vector<const Department*> departments;
        // Age is checked at both ends, so an age-limited department is chosen only if the patient
        // fits it on the earliest admission day and on the last planned operation day.
        for (const auto* d : inpatientDepartments)
            if (catalogue.admits(*d, patient.isMale(), ageOn(patient.birthDate, earliest))
                && catalogue.admits(*d, patient.isMale(), ageOn(patient.birthDate, latest)))
                departments.push_back(d);
        // A patient that no department takes gets no stay. Their stay id and stay number are then
        // never used, so both sequences can have gaps.
        if (departments.empty()) continue;
        const Department& d = *random.pick(std::span<const Department* const>(departments));
        const Department& ward = context.department(d.wardId);
        Stay stay;
        stay.id = 200001 + i;
        stay.patientIndex = patientIndex;
        stay.number = QStringLiteral("%1").arg(860000 + i, 8, 10, QChar(u'0'));
        stay.departmentId = d.id;
        stay.wardId = ward.id;
        // Three stays in four are current while the ward has a free bed.
        int& taken = bedsTaken[ward.id];
        // taken only grows for current stays, so a ward has no more current stays than beds. Once
        // it is full, further stays are discharged ones.
        stay.inHospital = random.chance(0.75) && taken < ward.bedCount;
        const QDate admitted =
            context.today.addDays(-random.between(stay.inHospital ? 0 : 20, stay.inHospital ? 25 : kEarliestAdmission));
        QString discharged;
        if (stay.inHospital) {
            // Current patients fill the beds in order from 01. A discharged stay gets any bed
            // number, which may repeat that of a current stay.
            stay.bed = QStringLiteral("%1").arg(++taken, 2, 10, QChar(u'0'));
        } else {
            stay.bed = QStringLiteral("%1").arg(random.between(1, ward.bedCount), 2, 10, QChar(u'0'));
            discharged = ymd(admitted.addDays(random.between(3, 18)));
        }
        const auto doctors = context.staffOf(StaffRole::Doctor, d.id);
        // A department without doctors gets 0 as the responsible doctor.
        const int doctor = doctors.empty() ? 0 : random.pick(std::span<const StaffMember* const>(doctors))->id;
        stays.write({stay.id, patient.id, patient.name, pinyinInitials(patient.name), stay.number,
                     ++admissions[patient.id], d.id, ward.id, d.id, ward.id, stay.bed,
                     stay.inHospital ? QStringLiteral("21") : QStringLiteral("4"), doctor, random.between(1, 4),
                     ymd(admitted), QStringLiteral("%1:%2:00").arg(random.between(8, 20), 2, 10, QChar(u'0')).arg(random.between(0, 59), 2, 10, QChar(u'0')),
                     discharged.isEmpty() ? Value() : Value(discharged),
                     discharged.isEmpty() ? Value() : Value(QStringLiteral("10:00:00")),
                     random.between(5, 30) * 1000, random.between(1000, 40000)});
        context.stays.push_back(std::move(stay));
    }
}

void writeRegistrations(DemoContext& context, DemoRandom& random, SurgeryCatalogue& catalogue) {
    RowWriter rows(context.db, "SF_BRXXB0",
                   {"GHID00", "GHH000", "BRID00", "XM0000", "GHRQ00", "GHSJ00", "GHKS00", "GHLB00", "GHY000",
                    "JZYS00", "JZRQ00", "SFCZ00", "THBZ00", "FBBH00"});
    std::vector<const Department*> clinics = context.departmentsWith(DepartmentRole::Surgery);
    for (const auto* d : context.departmentsWith(DepartmentRole::Clinic)) clinics.push_back(d);
    for (int i = 0; i < scaled(context, kRegistrationCount); ++i) {
        // Unlike stays, a registration draws a random patient, so one patient can have several
        // registrations.
        const int patientIndex = random.between(0, scaled(context, kPatientCount) - 1);
        const Patient& patient = context.patients[static_cast<std::size_t>(patientIndex)];
        // Registrations fall on today or one of the previous 13 days, and the department is
        // checked against the patient's age on that day.
        const QDate day = context.today.addDays(-random.between(0, 13));
        std::vector<const Department*> departments;
        for (const auto* d : clinics)
            if (catalogue.admits(*d, patient.isMale(), ageOn(patient.birthDate, day))) departments.push_back(d);
        if (departments.empty()) continue;
        const Department& d = *random.pick(std::span<const Department* const>(departments));
        // The number is the day as yyMMdd plus the running index i + 1 in six digits, e.g.
        // "…000001" for the first. Because i runs over all days, no two numbers repeat.
        Registration r{300001 + i, patientIndex,
                       day.toString(QStringLiteral("yyMMdd")) + QStringLiteral("%1").arg(i + 1, 6, 10, QChar(u'0')), d.id};
        const auto doctors = context.staffOf(StaffRole::Doctor, d.id);
        const int doctor = doctors.empty() ? 0 : random.pick(std::span<const StaffMember* const>(doctors))->id;
        rows.write({r.id, r.number, patient.id, patient.name, ymd(day),
                    QStringLiteral("%1:%2:00").arg(random.between(8, 16), 2, 10, QChar(u'0')).arg(random.between(0, 59), 2, 10, QChar(u'0')),
                    d.id, random.between(1, 3), 1, doctor, ymd(day), QStringLiteral("0"),
                    // A few registrations were returned and are no longer valid.
                    random.chance(0.95) ? QStringLiteral("1") : QStringLiteral("0"), random.between(1, 4)});
        context.registrations.push_back(std::move(r));
    }
}

void writeCardKinds(DemoContext& context) {
    RowWriter kinds(context.db, "IC_KLDM00", {"KLDH00", "KLMC00", "KLLB00", "KHQZBH", "SYBZ00"});
    // The "3501" prefix given here is the same one that writePeople puts in front of the YYK card
    // numbers.
    kinds.write({QStringLiteral("YYK"), QStringLiteral("院内就诊卡"), QStringLiteral("0"), QStringLiteral("3501"),
                 QStringLiteral("1")});
    kinds.write({QStringLiteral("CK"), QStringLiteral("磁卡"), QStringLiteral("1"), Value(), QStringLiteral("1")});
    kinds.write({QStringLiteral("JMCK"), QStringLiteral("居民健康磁卡"), QStringLiteral("1"), Value(),
                 QStringLiteral("1")});
    RowWriter hospitals(context.db, "IC_YYID00", {"YYID00", "YYMC00"});
    // This reads context.hospitals, so writeOrganisation must already have run.
    for (const auto& h : context.hospitals) hospitals.write({h.code, h.name});
}

}  // namespace

void writePatients(DemoContext& context) {
    DemoRandom random = context.randomFor(kAreaPatients);
    writeCardKinds(context);
    writePeople(context, random);
    // The catalogue is built after writePeople and before stays and registrations, which both use
    // it to filter departments by patient.
    SurgeryCatalogue catalogue(context);
    writeStays(context, random, catalogue);
    writeRegistrations(context, random, catalogue);
}

}  // namespace schema::demo
