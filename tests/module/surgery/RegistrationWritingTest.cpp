/*
 * Exercises surgery registration against a seeded schema: RegisterSurgery validates a
 * SurgeryRegistration against the settings, the session and the server clock, then writes the
 * surgery row and its item rows, or returns an Outcome with nothing written. Tests read back
 * single columns and a joined item listing, and compare a snapshot of the touched columns to show
 * that refused or failed saves leave the database unchanged. ProposedEnd,
 * CheckRegistrationDeletion with DeleteSurgery, and RegistrationListStatement get their own cases.
 * The list statement has a separate fixture holding one surgery in each state.
 */
#include "../SchemaModuleFixture.h"

#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/surgery/Shdj/RegistrationList.h"
#include "module/surgery/Shdj/RegistrationWriting.h"
#include "module/surgery/SurgeryItems/SurgeryDeletion.h"

#include <functional>

namespace {

// Surgery 1 of inpatient 5001 (stay 8001, admitted 2026-12-10 09:00),
// scheduled (state "2") with a main item and a secondary one; the server's
// clock stands at 2026-12-14 12:00.
class RegistrationWriting : public SchemaModuleFixture {
protected:
    RegistrationWriting() {
        // Gives the module state a data module on the fixture's own database connection; the
        // destructor drops it again.
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        // The patient's birth date here is what a new registration copies into CSRQ00, since
        // registration() sets no birth date.
        exec("insert into BM_BRXXB0 (BRID00, BRXM00, BRXB00, BRCSRQ) values (5001, '王小明', '男', '19800115')");
        // The admission time is what the admission-date rule compares against: a start equal to it
        // is refused, one minute later is accepted.
        exec("insert into ZY_BRXXB0 (ZYID00, BRID00, XM0000, ZYH000, RZKS00, BRZT00, RYRQ00, RYSJ00)"
             " values (8001, 5001, '王小明', 'Z001', 301, '21', '20261210', '09:00:00')");
        // State '2' is what registration() lists, so the default registration passes the state
        // check and moves the row to '4'.
        exec("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYHGHH, ZYGHID, BRID00, XM0000, SSZT00, SQRQ00, SQR000, SQZD00,"
             " SQZDMC) values (1, '1', 'Z001', 8001, 5001, '王小明', '2', '20261212', 1001, 'K35', '急性阑尾炎')");
        // Item rows are stored without incision or healing grades; after a new registration these
        // rows must still show them empty.
        exec("insert into SS_YWMX00 (ID0000, SSDH00, SFZSS0, SSBH00, SSXMJC, SSDJMC) values (11, 1, 0, 9001, "
             "'阑尾切除术', '中')");
        exec("insert into SS_YWMX00 (ID0000, SSDH00, SFZSS0, SSBH00, SSXMJC, SSDJMC) values (12, 1, 1, 9002, "
             "'肠粘连松解术', '小')");
        db->commit();
    }
    // Module() outlives the fixture, so the data module built on this fixture's database is
    // cleared before the next test.
    ~RegistrationWriting() override { Module().dataModule.reset(); }

    // Builds an item from UTF-8 literals so the Chinese names compare equal to what the database
    // returns.
    static SurgeryItem item(qint64 id, const char* flag, qint64 code, const char* name, const char* grade,
                            const char* incision, const char* healing) {
        SurgeryItem i;
        i.itemId = id;
        i.mainFlag = QString::fromUtf8(flag);
        i.surgeryCode = code;
        i.name = QString::fromUtf8(name);
        i.grade = QString::fromUtf8(grade);
        i.incisionClass = QString::fromUtf8(incision);
        i.healingGrade = QString::fromUtf8(healing);
        return i;
    }

    // A complete registration of the fixture's surgery that passes every check at the fixture's
    // server time; each failing case changes one field of it.
    static SurgeryRegistration registration() {
        SurgeryRegistration r;
        r.surgeryNumber = 1;
        r.listedState = QStringLiteral("2");
        r.category = QStringLiteral("1");
        r.number = QStringLiteral("Z001");
        r.patientId = 5001;
        r.stayId = 8001;
        r.preDiagnosis = QStringLiteral("急性阑尾炎");
        r.preCondition = QStringLiteral("腹痛");
        r.postDiagnosis = QStringLiteral("化脓性阑尾炎");
        r.postCondition = QStringLiteral("平稳");
        // The apostrophes must come back unchanged in BZ0000, so a value containing SQL quote
        // characters is written exactly as typed.
        r.remark = QStringLiteral("引流'管'");
        // Written as 'Y' in HSHBBZ.
        r.nurseShiftChange = true;
        // Text in the form's date-time layout; it is split into an eight-digit SSQSRQ and an
        // SSQSSJ with seconds appended, as the first test expects.
        r.start = QStringLiteral("2026-12-14 09:30");
        r.end = QStringLiteral("2026-12-14 10:45");
        r.theatre = QStringLiteral("手术间01");
        r.tableNumber = QStringLiteral("01-1");
        // Must parse as an integer; it is written to SSTC00.
        r.tableOrder = QStringLiteral("2");
        r.surgeryDepartment = 101;
        r.isolation = QStringLiteral("普通");
        r.type = QStringLiteral("择期");
        r.grade = QStringLiteral("中");
        r.surgeons = CodeNameList::FromColumns(QStringLiteral("2002"), QStringLiteral("李医生"));
        // Semicolon-separated codes and names are stored back in the same joined form in SSZS00
        // and SSZSXM.
        r.assistants = CodeNameList::FromColumns(QStringLiteral("2003;2004"), QStringLiteral("赵一;钱二"));
        r.scrubNurses = CodeNameList::FromColumns(QStringLiteral("3001"), QStringLiteral("孙护士"));
        r.circulatingNurses = CodeNameList::FromColumns(QStringLiteral("3002"), QStringLiteral("吴护士"));
        r.anaesthetists = CodeNameList::FromColumns(QStringLiteral("4001"), QStringLiteral("周麻醉"));
        r.anaesthesiaMethods = CodeNameList::FromColumns(QStringLiteral("M1"), QStringLiteral("全麻"));
        r.anaesthesiaDepartment = 131;
        // Transfusion 200 is under total input 1500 and blood loss 50 under total output 300,
        // which the volume checks require.
        r.transfusion = QStringLiteral("200");
        r.bloodLoss = QStringLiteral("50");
        r.totalInput = QStringLiteral("1500");
        r.totalOutput = QStringLiteral("300");
        r.satisfaction = QStringLiteral("满意");
        r.smoothness = QStringLiteral("顺利");
        r.items = {item(11, "0", 9001, "阑尾切除术", "中", "Ⅱ", "甲"),
                   item(12, "1", 9002, "肠粘连松解术", "小", "Ⅱ", "乙")};
        return r;
    }

    // Reads one column or SQL expression of a surgery row as text; the name is pasted into the
    // statement, so callers can pass concatenations such as the snapshot's.
    std::string column(const char* name, qint64 surgery = 1) {
        return text(std::string("select ") + name + " from SS_YW0000 where SSDH00=" + std::to_string(surgery));
    }
    // Lists a surgery's items as flag:code:name:grade:incision:healing, joined by commas and
    // ordered by main flag then code so the string is stable; a null grade leaves an empty field
    // between colons.
    std::string items(qint64 surgery) {
        return text("select WM_CONCAT(SFZSS0||':'||SSBH00||':'||SSXMJC||':'||SSDJMC||':'||QKDJMC||':'||YHDJMC)"
                    " from (select * from SS_YWMX00 where SSDH00="
                    + std::to_string(surgery) + " order by SFZSS0, SSBH00)");
    }
    // Everything a registration could have changed, to show that nothing was.
    std::string snapshot() {
        // The row count also catches an insert that a refused new registration might leave behind.
        return column("SSZT00||'/'||SSJH00||'/'||MZBH00||'/'||SSQSRQ||'/'||SHZD00") + "|" + items(1) + "|"
               + text("select count(*) from SS_YW0000");
    }

    RegistrationSettings settings;
    // Operator 1001 appears as SQR000 and CZY000, and 'E' as SRKSLB, in the written rows.
    SessionValues who{1001, 132, QStringLiteral("E")};
    // The clock the time checks compare with: starts after 12:00 are refused, and ends may run
    // somewhat past it.
    const QDateTime serverNow{QDate(2026, 12, 14), QTime(12, 0)};
};

TEST_F(RegistrationWriting, RegisteringAScheduledSurgeryWritesEveryColumnTheTheatreTheAnaesthesiaAndTheItems) {
    SurgeryRegistration r = registration();
    // The listed state '2' matches the row's state, so the state check passes.
    const writing::Outcome outcome = RegisterSurgery(r, settings, who, serverNow);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString() << outcome.detail.toStdString();
    EXPECT_EQ(outcome.message, QStringLiteral("手术登记成功！"));
    const std::vector<std::pair<const char*, std::string>> expected = {{"SSZT00", "4"},
                                                                       {"SQZD00", "K35"},
                                                                       {"SQZDMC", "急性阑尾炎"},
                                                                       {"SQBQSM", "腹痛"},
                                                                       {"SHZD00", "化脓性阑尾炎"},
                                                                       {"SHBQSM", "平稳"},
                                                                       {"BZ0000", "引流'管'"},
                                                                       {"CZY000", "1001"},
                                                                       {"SSQSRQ", "20261214"},
                                                                       {"SSQSSJ", "09:30:00"},
                                                                       {"SSJSRQ", "20261214"},
                                                                       {"SSJSSJ", "10:45:00"},
                                                                       {"SSTC00", "2"},
                                                                       {"SSDJMC", "中"},
                                                                       {"SSKS00", "101"},
                                                                       {"GLDJMC", "普通"},
                                                                       {"SSLXMC", "择期"},
                                                                       {"SSYS00", "2002"},
                                                                       {"SSYSXM", "李医生"},
                                                                       {"SSZS00", "2003;2004"},
                                                                       {"SSZSXM", "赵一;钱二"},
                                                                       {"TSHS00", "3001"},
                                                                       {"TSHSXM", "孙护士"},
                                                                       {"GYHS00", "3002"},
                                                                       {"GYHSXM", "吴护士"},
                                                                       {"SXL000", "200"},
                                                                       {"CXL000", "50"},
                                                                       {"ZRL000", "1500"},
                                                                       {"ZCL000", "300"},
                                                                       {"MZMYMC", "满意"},
                                                                       {"SSSLMC", "顺利"},
                                                                       {"HSHBBZ", "Y"},
                                                                       {"SSJH00", "手术间01"},
                                                                       {"SSTBH0", "01-1"},
                                                                       {"MZBH00", "M1"},
                                                                       {"MZMC00", "全麻"},
                                                                       {"MZKS00", "131"},
                                                                       {"MZYS00", "4001"},
                                                                       {"MZYSXM", "周麻醉"},
                                                                       {"SQR000", "1001"}};
    for (const auto& [name, value] : expected) EXPECT_EQ(column(name), value) << name;
    // Both item rows gain the incision and healing grades the fixture left empty.
    EXPECT_EQ(items(1), "0:9001:阑尾切除术:中:Ⅱ:甲,1:9002:肠粘连松解术:小:Ⅱ:乙");

    // Registered again: the values are overwritten; a form that does not
    // show the wound grades (the audit) leaves them as registered.
    SurgeryRegistration again = registration();
    // The form now lists the surgery as registered, matching the row's new state, so registering
    // it again is accepted.
    again.listedState = QStringLiteral("4");
    again.end = QStringLiteral("2026-12-14 11:00");
    again.transfusion.clear();
    ASSERT_TRUE(RegisterSurgery(again, settings, who, serverNow).ok);
    // A cleared transfusion writes NULL rather than keeping 200; NVL turns the null into -1.
    EXPECT_EQ(column("SSJSSJ||'/'||NVL(SXL000,-1)"), "11:00:00/-1");
    SurgeryItem audited = again.items[0];
    // Reset optionals mean the form did not show these grades, so WriteItemRow keeps the stored
    // ones while overwriting the grade.
    audited.incisionClass.reset();
    audited.healingGrade.reset();
    audited.grade = QStringLiteral("大");
    WriteItemRow(audited, 1);
    db->commit();
    EXPECT_EQ(items(1), "0:9001:阑尾切除术:大:Ⅱ:甲,1:9002:肠粘连松解术:小:Ⅱ:乙");
}

TEST_F(RegistrationWriting, ANewRegistrationCreatesARegisteredSurgeryWithItsItems) {
    SurgeryRegistration r = registration();
    // A zero surgery number takes the insert path; the new number is written back into r.
    r.surgeryNumber = 0;
    r.listedState.clear();
    r.applyingDepartment = 301;
    r.name = QStringLiteral("王小明");
    r.sex = QStringLiteral("男");
    r.preDiagnosisCode = QStringLiteral("K35.9");
    // Item ids of 0 insert new rows under the new surgery instead of updating rows 11 and 12,
    // which the last assertion confirms.
    for (SurgeryItem& i : r.items) i.itemId = 0;
    // Drawing one value first means the number the registration draws exceeds 1, which the
    // ASSERT_GT relies on.
    scalar("select SQ_SS_YW0000_SSDH00.NextVal from DUAL");  // number 1 is the fixture's surgery
    const writing::Outcome outcome = RegisterSurgery(r, settings, who, serverNow);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString() << outcome.detail.toStdString();
    ASSERT_GT(r.surgeryNumber, 1);
    const std::vector<std::pair<const char*, std::string>> expected = {
        {"SSZT00", "4"},        {"MZZYBZ", "1"},
        {"ZYHGHH", "Z001"},     {"ZYGHID", "8001"},
        {"BRID00", "5001"},     {"XM0000", "王小明"},
        {"XB0000", "男"},       {"CSRQ00", "19800115"},
        {"SQKS00", "301"},      {"SQR000", "1001"},
        {"CZY000", "1001"},     {"SRKSLB", "E"},
        {"SQZD00", "K35.9"},    {"SHZD00", "化脓性阑尾炎"},
        {"SSQSSJ", "09:30:00"}, {"SSJH00", "手术间01"},
        {"MZYSXM", "周麻醉"},   {"HSHBBZ", "Y"}};
    for (const auto& [name, value] : expected) EXPECT_EQ(column(name, r.surgeryNumber), value) << name;
    // Only the lengths are checked because both are stamped from the current time: eight
    // characters for the request date, sixteen for the operation date-time.
    EXPECT_EQ(column("length(SQRQ00)||'/'||length(CZRQ00)", r.surgeryNumber), "8/16");
    EXPECT_EQ(items(r.surgeryNumber), "0:9001:阑尾切除术:中:Ⅱ:甲,1:9002:肠粘连松解术:小:Ⅱ:乙");
    EXPECT_EQ(items(1), "0:9001:阑尾切除术:中::,1:9002:肠粘连松解术:小::");
}

TEST_F(RegistrationWriting, EachCheckStopsTheSaveInItsOrderWithNothingWritten) {
    struct Case {
        const char* name;
        std::function<void(SurgeryRegistration&, RegistrationSettings&)> change;
        writing::Check::Kind kind;
        const char* message;
    };
    using K = writing::Check::Kind;
    // Each case alters one thing in a valid registration. A blank-masked or half-typed time, a
    // whitespace-only theatre and a non-integer table order are all refused. An empty total input
    // counts as exceeded by any transfusion. An end equal to the start is refused, and an end 40
    // minutes past the server clock is refused while 20 minutes is accepted in the next test.
    const Case cases[] = {
        {"no items", [](auto& r, auto&) { r.items.clear(); }, K::Warning, "手术明细为空无法保存"},
        {"an item without grade when grades are required",
         [](auto& r, auto& s) {
             // gradeRequired applies to the items, so clearing the secondary item's grade is
             // enough.
             s.gradeRequired = true;
             r.items[1].grade.clear();
         },
         K::Info, "手术等级不能为空"},
        {"no start", [](auto& r, auto&) { r.start = QStringLiteral("    -  -     :  "); }, K::Error,
         "开始日期时间不完整或有误"},
        {"half a start", [](auto& r, auto&) { r.start = QStringLiteral("2026-12-14 09:  "); }, K::Error,
         "开始日期时间不完整或有误"},
        {"no end", [](auto& r, auto&) { r.end = QStringLiteral("    -  -     :  "); }, K::Error,
         "结束日期时间不完整或有误"},
        {"start after the server's clock", [](auto& r, auto&) { r.start = QStringLiteral("2026-12-14 12:01"); },
         K::Error, "开始时间大于系统时间，不能保存"},
        {"start before admission under the rule",
         [](auto& r, auto& s) {
             // A start exactly at the admission time is refused, while one minute later is
             // accepted in the boundary test, so the start must be strictly after admission.
             s.admissionDateRule = true;
             r.start = QStringLiteral("2026-12-10 09:00");
         },
         K::Error, "手术日期小于入院日期，不能保存"},
        {"no theatre", [](auto& r, auto&) { r.theatre = QStringLiteral(" "); }, K::Error, "未指定手术间，不能保存"},
        {"no table order", [](auto& r, auto&) { r.tableOrder.clear(); }, K::Error, "未指定手术台次，不能保存"},
        {"no department", [](auto& r, auto&) { r.surgeryDepartment.reset(); }, K::Error, "未指定手术科室，不能保存"},
        {"no type", [](auto& r, auto&) { r.type.clear(); }, K::Error, "未指定手术类型，不能保存"},
        {"no grade", [](auto& r, auto&) { r.grade.clear(); }, K::Error, "未指定手术等级，不能保存"},
        {"an unnamed item", [](auto& r, auto&) { r.items[1].name.clear(); }, K::Error, "手术名称未指定，不能保存！"},
        {"only rows without a main/secondary flag",
         [](auto& r, auto&) {
             // Rows without a flag are not counted as items, giving the same warning as an empty
             // list.
             for (auto& i : r.items) i.mainFlag.clear();
         },
         K::Warning, "手术明细为空无法保存"},
        {"transfusion without total input", [](auto& r, auto&) { r.totalInput.clear(); }, K::Error,
         "输血量不得大于总入量！"},
        {"transfusion over total input", [](auto& r, auto&) { r.transfusion = QStringLiteral("1501"); }, K::Error,
         "输血量不得大于总入量！"},
        {"blood loss over total output", [](auto& r, auto&) { r.bloodLoss = QStringLiteral("301"); }, K::Error,
         "失血量不得大于总出量！"},
        {"end before start", [](auto& r, auto&) { r.end = QStringLiteral("2026-12-14 09:30"); }, K::Error,
         "结束时间小于开始时间，不能保存"},
        {"end 40 minutes ahead of the clock", [](auto& r, auto&) { r.end = QStringLiteral("2026-12-14 12:40"); },
         K::Error, "结束时间大于系统时间，不能保存"},
        {"an item without its wound grades when they are required",
         [](auto& r, auto& s) {
             // itemGradesRequired needs the wound grades on every item, so dropping one from the
             // main item is enough.
             s.itemGradesRequired = true;
             r.items[0].healingGrade.reset();
         },
         K::Info, "手术明细中的手术等级、切口等级和愈合等级不能为空！"},
        {"a new registration without a patient",
         [](auto& r, auto&) {
             // A zero number marks a new registration, which needs a patient number.
             r.surgeryNumber = 0;
             r.number.clear();
         },
         K::Error, "未指定病人，不能保存"},
        {"table order in words", [](auto& r, auto&) { r.tableOrder = QStringLiteral("二"); }, K::Error,
         "台次必须是整数，不能保存！"},
    };
    // Taken once: every refused case must leave the same state, item rows and surgery count.
    const std::string before = snapshot();
    for (const Case& c : cases) {
        SurgeryRegistration r = registration();
        RegistrationSettings s = settings;
        // Cases change a copy of the settings so one case's rule cannot leak into the next.
        c.change(r, s);
        const writing::Outcome outcome = RegisterSurgery(r, s, who, serverNow);
        EXPECT_FALSE(outcome.ok) << c.name;
        EXPECT_EQ(outcome.kind, c.kind) << c.name;
        EXPECT_EQ(outcome.error, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
    }
}

TEST_F(RegistrationWriting, BoundaryValuesThatAreAccepted) {
    struct Case {
        const char* name;
        std::function<void(SurgeryRegistration&, RegistrationSettings&)> change;
    };
    const Case cases[] = {
        {"end 20 minutes ahead of the clock", [](auto& r, auto&) { r.end = QStringLiteral("2026-12-14 12:20"); }},
        {"end far ahead when the clock rule is off",
         [](auto& r, auto& s) {
             // With the clock rule off, the end may lie any distance past the server time.
             s.endWithinServerClock = false;
             r.end = QStringLiteral("2026-12-14 18:00");
         }},
        {"no transfusion whatever the input",
         [](auto& r, auto&) {
             // With no transfusion, the total input is not compared at all.
             r.transfusion.clear();
             r.totalInput.clear();
         }},
        {"transfusion equal to the input", [](auto& r, auto&) { r.transfusion = r.totalInput; }},
        {"start after admission under the rule",
         [](auto& r, auto& s) {
             s.admissionDateRule = true;
             r.start = QStringLiteral("2026-12-10 09:01");
         }},
        {"start before admission without the rule",
         [](auto& r, auto&) { r.start = QStringLiteral("2026-12-01 09:00"); }},
    };
    for (const Case& c : cases) {
        // Each success moves the surgery to '4', and a registration listing it as '2' would then
        // be refused as already registered, so the state is reset before each case.
        exec("update SS_YW0000 set SSZT00='2' where SSDH00=1");
        db->commit();
        SurgeryRegistration r = registration();
        RegistrationSettings s = settings;
        c.change(r, s);
        const writing::Outcome outcome = RegisterSurgery(r, s, who, serverNow);
        EXPECT_TRUE(outcome.ok) << c.name << ": " << outcome.error.toStdString();
    }
}

TEST_F(RegistrationWriting, ASurgeryCancelledOrReturnedMeanwhileIsNotRegistered) {
    struct Case {
        const char* stateNow;
        const char* message;
    };
    // The form still lists the surgery as '2' but the stored state has moved on; the stored state
    // decides, and each state has its own message.
    const Case cases[] = {{"3", "该手术当前状态为“已撤销”，不能登记！"},
                          {"1", "该手术当前状态为“已退回”，不能登记！"},
                          {"4", "该手术当前状态为“已登记”，不能登记！"}};
    for (const Case& c : cases) {
        exec(std::string("update SS_YW0000 set SSZT00='") + c.stateNow + "' where SSDH00=1");
        db->commit();
        // Taken after the state change, so the comparison shows that the refused registration
        // wrote nothing.
        const std::string before = snapshot();
        SurgeryRegistration r = registration();
        const writing::Outcome outcome = RegisterSurgery(r, settings, who, serverNow);
        EXPECT_EQ(outcome.error, QString::fromUtf8(c.message)) << c.stateNow;
        EXPECT_EQ(snapshot(), before) << c.stateNow;
    }
}

TEST_F(RegistrationWriting, AFailurePartWayLeavesNothingWritten) {
    const std::string before = snapshot();
    // Lets the first statements of the save through and then fails one with this database error,
    // part way through the writes.
    db->failStatementAfter(3, "ORA-01652: unable to extend temp segment");
    SurgeryRegistration r = registration();
    const writing::Outcome outcome = RegisterSurgery(r, settings, who, serverNow);
    EXPECT_FALSE(outcome.ok);
    // The database message is passed on verbatim as the outcome's error.
    EXPECT_EQ(outcome.error, QStringLiteral("ORA-01652: unable to extend temp segment"));
    // Statements that ran before the failure are rolled back as well.
    EXPECT_EQ(snapshot(), before);
}

TEST(RegistrationEndProposal, TheSettingsMinutesAfterACompleteStart) {
    struct Case {
        const char* start;
        const char* setting;
        const char* end;
    };
    // The setting is a Y/N switch and a minute count separated by a comma or semicolon. 23:30 plus
    // 90 minutes rolls over to 01:00 on the next day. 'N', a missing or non-numeric count, or an
    // incomplete start give an empty proposal.
    const Case cases[] = {{"2026-12-14 09:30", "Y,60", "2026-12-14 10:30"},
                          {"2026-12-14 23:30", "Y;90", "2026-12-15 01:00"},
                          {"2026-12-14 09:30", "N,60", ""},
                          {"2026-12-14 09:30", "Y", ""},
                          {"2026-12-14 09:30", "Y,", ""},
                          {"2026-12-14 09:30", "Y,一小时", ""},
                          {"2026-12-14 09:  ", "Y,60", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(ProposedEnd(QString::fromUtf8(c.start), QString::fromUtf8(c.setting)), QString::fromUtf8(c.end))
            << c.start << " " << c.setting;
}

TEST_F(RegistrationWriting, DeletingASurgeryFollowsTheRegistrationRules) {
    struct Case {
        const char* name;
        const char* state;
        const char* feeFlags;  // SSFYBZ, MZFYBZ
        qint64 applicant;
        bool deleteRegistered;
        const char* refusal;  // empty: allowed
    };
    // Scheduled surgeries may be deleted only by their applicant. Registered ones are refused
    // unless deleteRegistered is set, which also drops the applicant rule. Even then, a charged
    // surgery or anaesthesia fee ('2' in its flag) refuses.
    const Case cases[] = {
        {"own scheduled surgery", "2", "00", 1001, false, ""},
        {"another operator's", "2", "00", 1002, false, "非该手术申请人，不能删除！"},
        {"registered", "4", "00", 1001, false, "该手术已登记，不能删除！"},
        {"registered, uncharged, by anyone under the setting", "4", "00", 1002, true, ""},
        {"registered with a charged surgery fee", "4", "20", 1001, true, "该手术已登记，不能删除！"},
        {"registered with a charged anaesthesia fee", "4", "02", 1001, true, "该手术已登记，不能删除！"},
    };
    for (const Case& c : cases) {
        // Rewrites the state, both fee flags and the applicant for each case; the two characters
        // of feeFlags go to SSFYBZ and MZFYBZ in that order.
        exec(std::string("update SS_YW0000 set SSZT00='") + c.state + "', SSFYBZ='" + c.feeFlags[0] + "', MZFYBZ='"
             + c.feeFlags[1] + "', SQR000=" + std::to_string(c.applicant) + " where SSDH00=1");
        db->commit();
        RegistrationSettings s = settings;
        s.deleteRegistered = c.deleteRegistered;
        const writing::Check check = CheckRegistrationDeletion(1, s, who);
        EXPECT_EQ(check.message, QString::fromUtf8(c.refusal)) << c.name;
        // An empty refusal means deletion is allowed; every refusal here is a warning.
        if (*c.refusal) EXPECT_EQ(check.kind, writing::Check::Warning) << c.name;
    }
    // The last case left the surgery registered, so the listed state '4' matches; both the surgery
    // row and its items are removed.
    ASSERT_TRUE(DeleteSurgery(1, QStringLiteral("4"), who).ok);
    EXPECT_EQ(text("select count(*) from SS_YW0000") + "/" + text("select count(*) from SS_YWMX00"), "0/0");
    // Checking a number that no longer exists gives its own refusal rather than an empty message.
    EXPECT_EQ(CheckRegistrationDeletion(1, settings, who).message, QStringLiteral("该手术已被删除，不能删除！"));
}

}  // namespace

namespace {

// Starting on 2026-12-14 unless said: 1 applied, 2 scheduled, 3 registered,
// 4 cancelled, 5 scheduled for the anaesthesia department 901, 6 scheduled
// to start on 2026-12-01.
class RegistrationList : public SchemaModuleFixture {
protected:
    RegistrationList() {
        // Marks department 901 as an anaesthesia department, which is what
        // withAnaesthesiaApplications filters on.
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, MZKSBZ) values (901, '麻醉科', '1')");
        // Each row is number, state, applying department and start date; only these columns are
        // filled.
        const char* rows[] = {"(1, '0', 301, '20261214')", "(2, '2', 301, '20261214')", "(3, '4', 301, '20261214')",
                              "(4, '3', 301, '20261214')", "(5, '2', 901, '20261214')", "(6, '2', 301, '20261201')"};
        for (const char* row : rows)
            exec(std::string("insert into SS_YW0000 (SSDH00, SSZT00, SQKS00, SSQSRQ) values ") + row);
        db->commit();
    }

    // Runs the built statement with its named parameters and returns the listed numbers in the
    // statement's order.
    std::vector<qint64> listed(bool registered, const QDate& one, const QDate& other,
                               const RegistrationListSettings& settings) {
        platform::db::Params params;
        platform::db::Query q(*db);
        // The statement builder fills params as it goes, and they must be bound by name before the
        // query opens.
        q.setSql(RegistrationListStatement(registered, one, other, settings, params));
        for (const auto& [name, value] : params) q.setParam(name, value);
        std::vector<qint64> numbers;
        for (q.open(); !q.eof(); q.next()) numbers.push_back(q.asInt("SSDH00"));
        return numbers;
    }
};

TEST_F(RegistrationList, TheToggleTheSettingsAndTheDatesInEitherOrder) {
    using Numbers = std::vector<qint64>;
    const QDate day(2026, 12, 14), weekBefore(2026, 12, 7), longBefore(2026, 11, 30);
    RegistrationListSettings defaults, scheduledOnly, withoutAnaesthesia;
    scheduledOnly.onlyScheduled = true;
    withoutAnaesthesia.withAnaesthesiaApplications = false;
    // The unregistered list shows states '0' and '2' within the range; cancelled surgery 4 never
    // appears, and surgery 6 starts before the week.
    EXPECT_EQ(listed(false, weekBefore, day, defaults), (Numbers{1, 2, 5}));
    // Swapped dates give the same range.
    EXPECT_EQ(listed(false, day, weekBefore, defaults), (Numbers{1, 2, 5}));
    // The toggle lists registered surgeries only.
    EXPECT_EQ(listed(true, weekBefore, day, defaults), (Numbers{3}));
    EXPECT_EQ(listed(false, weekBefore, day, scheduledOnly), (Numbers{2, 5}));
    // Drops surgery 5, which the anaesthesia department applied for.
    EXPECT_EQ(listed(false, weekBefore, day, withoutAnaesthesia), (Numbers{1, 2}));
    // A range reaching further back brings in surgery 6.
    EXPECT_EQ(listed(false, day, longBefore, defaults), (Numbers{1, 2, 5, 6}));
}

}  // namespace
