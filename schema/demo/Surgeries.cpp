/*
 * Writes the demo surgeries one day at a time through SurgeryWriter, which is built once so each
 * statement is prepared once. The constructor gathers, per campus, the theatre tables,
 * anaesthetists and nurses, and the stays and registrations of surgery departments. writeDay fills
 * up to a fixed number of slots, each through chooseCase and writeSurgery. writeSurgery writes the
 * surgery row, then per operation its order, order link, fee line and item, then any pathology
 * order, analgesia and performed row. That order is required, because later rows read the
 * surgery's and the order's numbers back through sequence CURRVAL.
 */
#include "schema/demo/DemoContext.h"
#include "schema/demo/RowWriter.h"
#include "schema/demo/SurgeryCatalogue.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <span>

// Surgeries of the recent past, today and the coming week, about a hundred a
// day over both campuses, each applied for by the department the patient lies
// in (or registered with) with an operation that suits the patient's sex and
// age and the diagnosis it treats, in every state of the record: applied, awaiting
// audit, returned, scheduled, cancelled, registered, and a few
// anaesthesia-only cases. Each surgery gets its items, each item the
// medical-technology order that bills it (linked through SS_SSYJD0, with its
// fee line; charged and executed for registered surgeries of earlier days),
// and, once registered, its performed surgeries. Rows are written day by day and never held, so a
// million surgeries need no more memory than a hundred.

namespace schema::demo {

namespace {

using platform::db::Value;

constexpr int kAreaSurgeries = 8;
// With scale s, writeSurgeries covers 100·s days of up to 100 surgeries each, so at most 10,000
// surgeries per unit of scale.
constexpr int kSurgeriesPerDay = 100;
constexpr int kDaysPerScale = 100;
// Patients passed over before a surgery slot of the day is left empty.
constexpr int kAttemptsPerSurgery = 50;

QString ymd(const QDate& date) { return date.toString(QStringLiteral("yyyyMMdd")); }
// Takes minutes since midnight, and hours wrap at 24: 570 gives "09:30:00" and 1470 gives
// "00:30:00", which late slots on a busy table can reach.
QString hms(int minutes) {
    return QStringLiteral("%1:%2:00").arg(minutes / 60 % 24, 2, 10, QChar(u'0')).arg(minutes % 60, 2, 10, QChar(u'0'));
}

// The state a surgery has reached, by when it is planned relative to today.
QString stateFor(DemoRandom& random, const QDate& day, const QDate& today) {
    // The roll runs from 1 to 100, so each threshold is a cumulative percentage. A future day
    // gives 55% "0", 25% "2", 8% "6", 6% "1" and 6% "3". Today gives 15, 45, 30, 5 and 5 over "0",
    // "2", "4", "1" and "3". A past day gives 84% "4", then 9, 3, 2 and 2 over "3", "1", "2" and
    // "0".
    const int roll = random.between(1, 100);
    if (day > today) {
        if (roll <= 55) return QStringLiteral("0");
        if (roll <= 80) return QStringLiteral("2");
        if (roll <= 88) return QStringLiteral("6");
        if (roll <= 94) return QStringLiteral("1");
        return QStringLiteral("3");
    }
    if (day == today) {
        if (roll <= 15) return QStringLiteral("0");
        if (roll <= 60) return QStringLiteral("2");
        if (roll <= 90) return QStringLiteral("4");
        if (roll <= 95) return QStringLiteral("1");
        return QStringLiteral("3");
    }
    if (roll <= 84) return QStringLiteral("4");
    if (roll <= 93) return QStringLiteral("3");
    if (roll <= 96) return QStringLiteral("1");
    if (roll <= 98) return QStringLiteral("2");
    return QStringLiteral("0");
}

const std::array<QString, 5> kConditions = {QStringLiteral("一般情况可"), QStringLiteral("生命体征平稳"),
                                            QStringLiteral("神志清，精神可"), QStringLiteral("术前检查已完善"),
                                            QStringLiteral("合并高血压，血压控制可")};
const std::array<QString, 4> kReturnReasons = {QStringLiteral("术前检查未完善"), QStringLiteral("患者病情变化"),
                                               QStringLiteral("手术间已满，请改期"),
                                               QStringLiteral("申请信息不全")};
const std::array<QString, 3> kCancelReasons = {QStringLiteral("患者拒绝手术"), QStringLiteral("患者病情变化"),
                                               QStringLiteral("改行保守治疗")};
const std::array<QString, 4> kRemarks = {QString(), QStringLiteral("备血400ml"), QStringLiteral("需C臂机"),
                                         QStringLiteral("需术中冰冻病理")};
const std::array<QString, 10> kBodyParts = {
    QStringLiteral("头部"), QStringLiteral("颈部"), QStringLiteral("胸部"), QStringLiteral("腹部"),
    QStringLiteral("盆腔"), QStringLiteral("脊柱"), QStringLiteral("上肢"), QStringLiteral("下肢"),
    QStringLiteral("眼部"), QStringLiteral("耳鼻咽喉")};

// A `;`-joined pair of code and name lists, as the record keeps staff.
struct StaffList {
    // The codes and names lists stay parallel, because add appends to both or to neither.
    QStringList codes;
    QStringList names;
    void add(const StaffMember* s) {
        // Null staff are skipped, and so is a repeated id, so two picks of the same nurse leave
        // one entry.
        if (!s || codes.contains(QString::number(s->id))) return;
        codes << QString::number(s->id);
        names << s->name;
    }
    // An empty list writes NULL rather than an empty string. nameText tests codes because both
    // lists always have the same length.
    Value codeText() const { return codes.isEmpty() ? Value() : Value(codes.join(u';')); }
    Value nameText() const { return codes.isEmpty() ? Value() : Value(names.join(u';')); }
};

// Holds one RowWriter per statement for the whole run, and the campus and patient pools built once
// in the constructor.
class SurgeryWriter {
public:
    explicit SurgeryWriter(DemoContext& context);
    void writeDay(const QDate& day);

private:
    // Who is operated on and who applies: an inpatient by the department
    // whose ward they lie in, an outpatient by the department they registered with.
    struct Case {
        const Patient* patient = nullptr;
        const Department* department = nullptr;
        bool inpatient = true;
        // number and id come from the stay or the registration. ward and bed are set only for
        // inpatients and stay NULL for outpatients.
        Value number, id, ward, bed;  // of the stay or the registration
        // Never empty in a Case that chooseCase returns.
        const std::vector<const SurgeryDictionaryItem*>* surgeries = nullptr;  // those that suit the patient that day
    };
    struct Campus {
        // Stays 0 until an anaesthetist of an anaesthesia department on this campus is found.
        int anaesthesiaDepartment = 0;
        std::vector<const Theatre*> tables;
        std::vector<const StaffMember*> anaesthetists;
        std::vector<const StaffMember*> anaesthesiaNurses;
        std::vector<const StaffMember*> theatreNurses;
    };

    std::optional<Case> chooseCase(const QDate& day);
    void writeSurgery(const QDate& day, const Case& chosen, const Theatre& table, int order);
    void writeItem(const SurgeryDictionaryItem& item, bool secondary, bool registered, bool charged,
                   const std::vector<Value>& orderHeader);
    // Gives null for an empty list, which StaffList::add ignores, so a campus without such staff
    // leaves those columns NULL.
    const StaffMember* pickStaff(const std::vector<const StaffMember*>& list) {
        return list.empty() ? nullptr : pick(list);
    }
    template <typename T>
    const T& pick(const std::vector<T>& list) {
        return random_.pick(std::span<const T>(list));
    }

    DemoContext& context_;
    DemoRandom random_;
    RowWriter surgeries_;
    RowWriter items_;
    RowWriter performed_;
    // The two order writers share a table and columns. Only the charged one also sets SFDJH0 from
    // the number it has just drawn.
    RowWriter openOrders_;
    RowWriter chargedOrders_;
    RowWriter orderLinks_;
    RowWriter feeLines_;
    RowWriter analgesia_;
    SurgeryCatalogue catalogue_;
    std::map<QString, Campus> campuses_;
    // Of the operating departments only.
    std::vector<const Stay*> currentStays_;
    // Holds every stay of a surgery department, discharged ones included; past days draw from it.
    std::vector<const Stay*> allStays_;
    std::vector<const Registration*> registrations_;
    QHash<QString, QString> diagnosisNames_;
};

// Each surgery row draws a new SSDH00. Every later row of that surgery reads it back with CURRVAL,
// so those rows must be written after it and before the next surgery.
const RowWriter::Generated kNewSurgery = {{"SSDH00", "SQ_SS_YW0000_SSDH00.NEXTVAL"}};
// An item takes the SSDH00 and YJDJH0 last drawn, so writeItem writes the item's order before the
// item itself.
const RowWriter::Generated kSurgeryItem = {{"ID0000", "SQ_SS_SSYWMX_ID0000.NEXTVAL"},
                                           {"SSDH00", "SQ_SS_YW0000_SSDH00.CURRVAL"},
                                           {"YJDJH0", "SQ_YJ_YW0000_YJDJH0.CURRVAL"}};
const RowWriter::Generated kOpenOrder = {{"YJDJH0", "SQ_YJ_YW0000_YJDJH0.NEXTVAL"}};
// A charged order's charge document takes the number of the order.
const RowWriter::Generated kChargedOrder = {{"YJDJH0", "SQ_YJ_YW0000_YJDJH0.NEXTVAL"},
                                            {"SFDJH0", "SQ_YJ_YW0000_YJDJH0.CURRVAL"}};
const RowWriter::Generated kOrderLink = {{"SSDH00", "SQ_SS_YW0000_SSDH00.CURRVAL"},
                                         {"YJDJH0", "SQ_YJ_YW0000_YJDJH0.CURRVAL"}};
const RowWriter::Generated kFeeLine = {{"ID0000", "SQ_YJ_YWJJ00_ID0000.NEXTVAL"},
                                       {"YJDJH0", "SQ_YJ_YW0000_YJDJH0.CURRVAL"}};
const RowWriter::Generated kAnalgesia = {{"ID0000", "SQ_SS_JJZT00_ID0000.NEXTVAL"},
                                         {"SSDH00", "SQ_SS_YW0000_SSDH00.CURRVAL"}};
// The first ten columns come from orderHeader. Each order appends the last four: item, quantity,
// item state and amount.
const std::vector<std::string> kOrderColumns = {"BRID00", "ZYGHID", "MZZYBZ", "KDKSBH", "KDYS00", "KDRQ00",
                                                "KDSJ00", "YJKSBH", "LRRY00", "YJLRBZ", "ZLXMID", "ZXSL00",
                                                "XMZT00", "ZJE000"};
const RowWriter::Generated kPerformedItem = {{"ID0000", "SQ_SS_SSSSMX_ID0000.NEXTVAL"},
                                             {"SSDH00", "SQ_SS_YW0000_SSDH00.CURRVAL"}};

// The values writeSurgery passes must match this column list one for one; a different count makes
// write throw std::logic_error.
SurgeryWriter::SurgeryWriter(DemoContext& context)
    : context_(context),
      random_(context.randomFor(kAreaSurgeries)),
      surgeries_(context.db, "SS_YW0000",
                 {"MZZYBZ", "ZYHGHH", "ZYGHID", "BRID00", "XM0000", "XB0000", "CSRQ00", "SSZT00", "SQYS00",
                  "SQKS00", "SQBQ00", "SQR000", "CZY000", "SRKSLB", "SQRQ00", "SQSJ00", "CZRQ00", "SQZD00",
                  "SQZDMC", "SQBQSM", "SHZD00", "SHBQSM", "BZ0000", "SQCWH0", "JZBZ00", "YYBZ00", "YYSSRQ",
                  "YYSSSJ", "BX0000", "XX0000", "YYX000", "GRQK00", "BWMC00", "SHRY00", "QXSM00", "SSKS00",
                  "SSQSRQ", "SSQSSJ", "SSJSRQ", "SSJSSJ", "SSJCSJ", "SSJH00", "SSTBH0", "SSTC00", "SSSD00",
                  "SSZB00", "SSDJMC", "GLDJMC", "SSLXMC", "SSYS00", "SSYSXM", "SSZS00", "SSZSXM", "TSHS00",
                  "TSHSXM", "GYHS00", "GYHSXM", "XSHS00", "XSHSXM", "MZBH00", "MZMC00", "MZYS00", "MZYSXM",
                  "MZKS00", "MZHS00", "MZHSXM", "SYZTB0", "MZAPBZ", "SXL000", "CXL000", "ZRL000", "ZCL000",
                  "MZMYMC", "SSSLMC", "HSHBBZ", "SSFYBZ", "MZFYBZ", "SSJXZT", "TZDDY0", "CXY000", "CXKS00",
                  "CXRQ00", "CXSJ00"},
                 kNewSurgery),
      items_(context.db, "SS_YWMX00", {"SFZSS0", "SSBH00", "SSXMJC", "SSDJMC", "QKDJMC", "YHDJMC"}, kSurgeryItem),
      performed_(context.db, "SS_SSSSMX",
                 {"SFZSS0", "SSSSBH", "SSSSMC", "SSDJMC", "QKDJMC", "BWMC00", "FWMC00"}, kPerformedItem),
      openOrders_(context.db, "YJ_YW0000", kOrderColumns, kOpenOrder),
      chargedOrders_(context.db, "YJ_YW0000", kOrderColumns, kChargedOrder),
      orderLinks_(context.db, "SS_SSYJD0", {"SSMZBZ"}, kOrderLink),
      feeLines_(context.db, "YJ_YWJJ00", {"SFXMID", "JJJE00", "SFCS00", "SFXS00", "ZJE000", "ZFJE00"}, kFeeLine),
      analgesia_(context.db, "SS_JJZT00", {"YS0000", "ZTBH00", "KSBH00"}, kAnalgesia),
      catalogue_(context) {
    // Pointers into context's containers are kept, so those must stay unchanged while the writer
    // is in use.
    for (const auto& t : context.theatres) {
        Campus& campus = campuses_[t.hospitalId];
        campus.tables.push_back(&t);
    }
    // Nurses of a department whose name ends in 麻醉科 serve anaesthesia, and those of other
    // anaesthesia departments serve the theatre. If a campus has two departments with
    // anaesthetists, the last one becomes anaesthesiaDepartment.
    for (const auto* d : context.departmentsWith(DepartmentRole::Anaesthesia)) {
        Campus& campus = campuses_[d->hospitalId];
        for (const auto& s : context.staff) {
            if (s.departmentId != d->id) continue;
            if (s.role == StaffRole::Anaesthetist) {
                campus.anaesthetists.push_back(&s);
                campus.anaesthesiaDepartment = d->id;
            } else if (s.role == StaffRole::Nurse) {
                (d->name.endsWith(QStringLiteral("麻醉科")) ? campus.anaesthesiaNurses : campus.theatreNurses)
                    .push_back(&s);
            }
        }
    }
    // Only Surgery departments apply for surgeries here; stays and registrations elsewhere are
    // never chosen.
    auto operates = [&](int departmentId) { return context.department(departmentId).role == DepartmentRole::Surgery; };
    for (const auto& stay : context.stays) {
        if (!operates(stay.departmentId)) continue;
        allStays_.push_back(&stay);
        if (stay.inHospital) currentStays_.push_back(&stay);
    }
    for (const auto& registration : context.registrations)
        if (operates(registration.departmentId)) registrations_.push_back(&registration);
    // QHash::insert replaces an existing key, so a repeated diagnosis code keeps the last name.
    for (const auto& d : context.diagnoses) diagnosisNames_.insert(d.code, d.name);
}

void SurgeryWriter::writeDay(const QDate& day) {
    // Counts the surgeries per table this day, so a table's first case gets order 1 and starts at
    // 08:00 plus up to 45 minutes.
    std::map<const Theatre*, int> ordersOf;
    for (int i = 0; i < kSurgeriesPerDay; ++i) {
        const auto chosen = chooseCase(day);
        // A slot with no suitable patient stays empty, so a day may have fewer than
        // kSurgeriesPerDay surgeries.
        if (!chosen) continue;
        // The theatre is picked from the campus of the applying department.
        const Theatre& table = *pick(campuses_[chosen->department->hospitalId].tables);
        writeSurgery(day, *chosen, table, ++ordersOf[&table]);
    }
}

// Surgeries from today on are for patients in hospital now. A patient whom
// none of the department's operations suit that day is passed over for another.
std::optional<SurgeryWriter::Case> SurgeryWriter::chooseCase(const QDate& day) {
    // The kind is drawn once per slot, so all attempts for a slot stay inpatient or stay
    // outpatient.
    const bool inpatient = random_.chance(0.85);
    const auto& stays = day >= context_.today ? currentStays_ : allStays_;
    // Returns early rather than picking from an empty pool.
    if (inpatient ? stays.empty() : registrations_.empty()) return std::nullopt;
    for (int attempt = 0; attempt < kAttemptsPerSurgery; ++attempt) {
        Case c;
        c.inpatient = inpatient;
        if (inpatient) {
            const Stay& stay = *pick(stays);
            c.patient = &context_.patients[static_cast<std::size_t>(stay.patientIndex)];
            c.department = &context_.department(stay.departmentId);
            c.number = stay.number;
            c.id = stay.id;
            c.ward = stay.wardId;
            c.bed = stay.bed;
        } else {
            const Registration& r = *pick(registrations_);
            c.patient = &context_.patients[static_cast<std::size_t>(r.patientIndex)];
            c.department = &context_.department(r.departmentId);
            c.number = r.number;
            c.id = r.id;
        }
        // The age is taken on the surgery day, so a patient can match an operation on one day and
        // not on another.
        c.surgeries = &catalogue_.suitable(c.department->id, c.patient->isMale(), ageOn(c.patient->birthDate, day));
        if (!c.surgeries->empty()) return c;
    }
    return std::nullopt;
}

void SurgeryWriter::writeSurgery(const QDate& day, const Case& chosen, const Theatre& table, int order) {
    const QDate& today = context_.today;
    const Department& department = *chosen.department;
    const Patient* patient = chosen.patient;
    const bool inpatient = chosen.inpatient;
    const QString state = stateFor(random_, day, today);
    // "2" and "4" are always scheduled, and a cancelled "3" is scheduled half the time, so it
    // keeps its theatre fields.
    const bool scheduled = state == QStringLiteral("2") || state == QStringLiteral("4")
                           || (state == QStringLiteral("3") && random_.chance(0.5));
    const bool registered = state == QStringLiteral("4");
    // A few anaesthesia-only cases: the anaesthesia form writes no state.
    const bool anaesthesiaOnly = state == QStringLiteral("2") && random_.chance(0.02);
    Campus& campus = campuses_[department.hospitalId];

    const SurgeryDictionaryItem& main = *pick(*chosen.surgeries);
    const bool emergency = random_.chance(0.1);
    const auto doctors = context_.staffOf(StaffRole::Doctor, department.id);
    // Cases come only from Surgery departments, which writeStaff gives seven doctors each. So
    // doctors is not empty, applicant is not null, and doctors.front() is the department's first,
    // grade-1 doctor.
    const StaffMember* applicant = pickStaff(doctors);
    StaffList surgeons, assistants, tableNurses, circulatingNurses, scrubNurses, anaesthetists, anaesthesiaNurses;
    surgeons.add(doctors.front());
    // Draws one or two assistants; equal picks collapse in StaffList, so two draws may leave one
    // name.
    for (int a = random_.between(1, 2); a > 0; --a) assistants.add(pickStaff(doctors));

    // Slots are two hours apart per table. For example, order 2 with a draw of 2 gives 480 + 120 +
    // 30 = 630, that is "10:30:00".
    const int startMinutes = 8 * 60 + (order - 1) * 120 + random_.between(0, 3) * 15;
    // Lasts 60 to 210 minutes in steps of 30.
    const int duration = 30 + 30 * random_.between(1, 6);
    // Applications come 1 to 5 days before the surgery; an emergency may also apply on the day
    // itself.
    const QDate applied = day.addDays(-random_.between(emergency ? 0 : 1, 5));
    const int appliedMinutes = random_.between(8 * 60, 17 * 60);
    // 60% take the first method, and the rest are spread over all of them. With five methods the
    // first is chosen 0.6 + 0.4/5 = 68% of the time.
    const auto& method = context_.anaesthesiaMethods[static_cast<std::size_t>(
        random_.chance(0.6) ? 0 : random_.between(0, static_cast<int>(context_.anaesthesiaMethods.size()) - 1))];
    // Registered surgeries always have anaesthesia arranged; other scheduled ones have it 80% of
    // the time.
    const bool anaesthesiaArranged = scheduled && (registered || random_.chance(0.8));
    if (scheduled) {
        tableNurses.add(pickStaff(campus.theatreNurses));
        circulatingNurses.add(pickStaff(campus.theatreNurses));
        if (random_.chance(0.3)) scrubNurses.add(pickStaff(campus.theatreNurses));
    }
    if (anaesthesiaArranged) {
        anaesthetists.add(pickStaff(campus.anaesthetists));
        if (random_.chance(0.3)) anaesthetists.add(pickStaff(campus.anaesthetists));
        anaesthesiaNurses.add(pickStaff(campus.anaesthesiaNurses));
    }
    // Only registered surgeries more than two days back are charged, and 80% of those.
    const bool charged = registered && day < today.addDays(-2) && random_.chance(0.8);
    const bool cancelled = state == QStringLiteral("3");
    // Gives an empty string when the code is not in context.diagnoses.
    const QString diagnosis = diagnosisNames_.value(main.diagnosisCode);
    const auto& bodyPart = kBodyParts[static_cast<std::size_t>(random_.between(0, kBodyParts.size() - 1))];
    // 小, 中 and 大 map to 一, 二 and 三; any other grade, such as 特大, maps to 四. For example, 中 gives
    // "二级手术".
    const QString gradeLevel = QStringLiteral("%1级手术").arg(QStringLiteral("一二三四").at(
        main.grade == QStringLiteral("小") ? 0 : main.grade == QStringLiteral("中") ? 1 : main.grade == QStringLiteral("大") ? 2 : 3));
    // Writes NULL when the condition is off, so unreached stages leave their columns empty.
    auto when = [](bool on, Value v) { return on ? v : Value(); };
    const Value plannedDate = ymd(day);
    const Value plannedTime = hms(startMinutes);

    // The values follow the constructor's column list in order. Each comma-separated entry is one
    // column, so adding a column means adding it in both places at the same position.
    surgeries_.write({
        inpatient ? QStringLiteral("1") : QStringLiteral("0"), chosen.number, chosen.id, patient->id, patient->name,
        patient->sex, ymd(patient->birthDate), anaesthesiaOnly ? Value() : Value(state), applicant->id,
        department.id, chosen.ward, applicant->id, applicant->id, anaesthesiaOnly ? QStringLiteral("E") : QStringLiteral("1"),
        ymd(applied), hms(appliedMinutes), ymd(applied) + hms(appliedMinutes), main.diagnosisCode, diagnosis,
        kConditions[static_cast<std::size_t>(random_.between(0, kConditions.size() - 1))],
        when(registered, diagnosis), when(registered, QStringLiteral("术后生命体征平稳")),
        kRemarks[static_cast<std::size_t>(random_.between(0, kRemarks.size() - 1))], chosen.bed,
        emergency ? QStringLiteral("Y") : QStringLiteral("N"), QStringLiteral("Y"), plannedDate, plannedTime,
        main.grade == QStringLiteral("特大") ? Value(400) : Value(), when(main.grade == QStringLiteral("特大"), QStringLiteral("O型")),
        QStringLiteral("阴性"), QStringLiteral("阴性"), bodyPart,
        when(state != QStringLiteral("6") && state != QStringLiteral("0"), doctors.front()->id),
        state == QStringLiteral("1") ? Value(kReturnReasons[static_cast<std::size_t>(random_.between(0, kReturnReasons.size() - 1))])
        : cancelled ? Value(kCancelReasons[static_cast<std::size_t>(random_.between(0, kCancelReasons.size() - 1))])
                    : Value(),
        department.id, plannedDate, plannedTime, when(registered, plannedDate),
        when(registered, hms(startMinutes + duration)), when(scheduled, QString::number(duration)),
        when(scheduled, table.roomName), when(scheduled, table.tableNo), when(scheduled, order),
        when(scheduled, startMinutes < 12 * 60 ? QStringLiteral("上午") : startMinutes < 18 * 60 ? QStringLiteral("下午") : QStringLiteral("晚上")),
        when(scheduled, QStringLiteral("%1组").arg(QStringLiteral("一二三四五六").at(random_.between(0, 5)))),
        main.grade, QStringLiteral("正常"), gradeLevel, surgeons.codeText(), surgeons.nameText(),
        assistants.codeText(), assistants.nameText(), tableNurses.codeText(), tableNurses.nameText(),
        circulatingNurses.codeText(), circulatingNurses.nameText(), scrubNurses.codeText(), scrubNurses.nameText(),
        method.code, method.name, anaesthetists.codeText(), anaesthetists.nameText(),
        when(anaesthesiaArranged, campus.anaesthesiaDepartment), anaesthesiaNurses.codeText(),
        anaesthesiaNurses.nameText(), when(registered, random_.chance(0.4) ? QStringLiteral("1") : QStringLiteral("0")),
        anaesthesiaArranged || anaesthesiaOnly ? QStringLiteral("Y") : QStringLiteral("N"),
        when(registered, 0), when(registered, 10 * random_.between(1, 40)), when(registered, 100 * random_.between(5, 30)),
        when(registered, 100 * random_.between(3, 20)), when(registered, QStringLiteral("满意")),
        when(registered, QStringLiteral("顺利")), when(registered, QStringLiteral("N")),
        charged ? QStringLiteral("2") : QStringLiteral("0"), charged ? QStringLiteral("2") : QStringLiteral("0"),
        registered ? Value(QStringLiteral("7"))
                   : (state == QStringLiteral("2") && day == today ? Value(QString::number(random_.between(1, 5))) : Value()),
        when(scheduled && random_.chance(0.5), QStringLiteral("1")),
        when(cancelled, applicant->id), when(cancelled, department.id), when(cancelled, ymd(applied.addDays(1))),
        when(cancelled, hms(appliedMinutes)),
    });

    // Orders are made by the applying department and carried out by the theatre.
    const std::vector<Value> orderHeader = {patient->id, chosen.id, inpatient ? QStringLiteral("1") : QStringLiteral("0"),
                                            department.id, applicant->id, ymd(applied), hms(appliedMinutes),
                                            table.departmentId, applicant->id, QStringLiteral("S")};
    // The main operation is written first, then any companion, each with its own order, link, fee
    // line and item.
    writeItem(main, false, registered, charged, orderHeader);
    // The usual companion operation, in the same sitting, when it suits the patient too.
    if (main.companionId != 0 && random_.chance(0.5)) {
        // The companion is written only if it is among the operations that suit this patient.
        // Otherwise none is written, even though the draw succeeded.
        for (const auto* companion : *chosen.surgeries)
            if (companion->id == main.companionId) writeItem(*companion, true, registered, charged, orderHeader);
    }
    // About 15% of registered surgeries. This order gets a link and a fee line but no SS_YWMX00
    // item.
    if (registered && random_.chance(0.15)) {
        // The specimen goes to pathology on an order of its own.
        std::vector<Value> order = orderHeader;
        // Appends the pathology item with quantity 0, state "1" and its price, the same values an
        // uncharged item gets.
        order.insert(order.end(), {context_.pathologyItem.id, 0, QStringLiteral("1"), context_.pathologyItem.price});
        openOrders_.write(order);
        orderLinks_.write({QStringLiteral("0")});
        // The fee line repeats the price as the amount and the total, and puts 10% of it in
        // ZFJE00. For example, a price of 200 gives 20.
        feeLines_.write({context_.pathologyItem.chargeItemId, context_.pathologyItem.price, 1, 1,
                         context_.pathologyItem.price, context_.pathologyItem.price * 0.1});
    }
    // About 10% of registered surgeries that have an anaesthetist. The first anaesthetist's id is
    // turned back from its text code into a number.
    if (registered && !anaesthetists.codes.isEmpty() && random_.chance(0.1))
        analgesia_.write({anaesthetists.codes.front().toInt(), QString::number(random_.between(1, 3)),
                          campus.anaesthesiaDepartment});
    // One performed row per registered surgery, for the main operation only, coded "CM" plus its
    // id: id 57 gives "CM57".
    if (registered)
        performed_.write({QStringLiteral("0"), QStringLiteral("CM%1").arg(main.id), main.name, main.grade,
                          QStringLiteral("Ⅰ"), bodyPart, QStringLiteral("正中")});
}

void SurgeryWriter::writeItem(const SurgeryDictionaryItem& item, bool secondary, bool registered, bool charged,
                              const std::vector<Value>& orderHeader) {
    std::vector<Value> order = orderHeader;
    // A charged order has quantity 1, state "3" and the charged writer; otherwise it has quantity
    // 0, state "1" and the open writer.
    order.insert(order.end(), {item.id, charged ? 1 : 0, charged ? QStringLiteral("3") : QStringLiteral("1"), item.price});
    (charged ? chargedOrders_ : openOrders_).write(order);
    // Written right after the order, so its YJDJH0 CURRVAL is this order's number.
    orderLinks_.write({QStringLiteral("0")});
    feeLines_.write({item.chargeItemId, item.price, 1, 1, item.price, item.price * 0.1});
    auto whenRegistered = [registered](const QString& text) { return registered ? Value(text) : Value(); };
    // Written last so that its YJDJH0 CURRVAL still names this item's order. SFZSS0 is 1 for a
    // companion and 0 for the main operation.
    items_.write({secondary ? 1 : 0, item.id, item.name, item.grade, whenRegistered(QStringLiteral("Ⅰ")),
                  whenRegistered(QStringLiteral("甲"))});
}

}  // namespace

void writeSurgeries(DemoContext& context) {
    SurgeryWriter writer(context);
    const int days = kDaysPerScale * context.options.scale;
    // The last day written is first + days − 1, that is today + kSurgeryDaysAhead, so the span
    // ends that many days ahead. A scale of 0 writes no days.
    const QDate first = context.today.addDays(kSurgeryDaysAhead - days + 1);
    for (int d = 0; d < days; ++d) writer.writeDay(first.addDays(d));
}

}  // namespace schema::demo
