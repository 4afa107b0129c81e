/*
 * Tests the writing side of surgery scheduling: CheckSchedule validates a SurgerySchedule,
 * ScheduleSurgery writes it, ReturnRefusal and ReturnSurgery send an applied surgery back, and
 * ProposedDateTime picks the date to offer. The fixture seeds two applied surgeries with their
 * items, plus two orders in different states linked to surgery 1. The tests read back the
 * SS_YW0000 columns and the ward row in bq_ssmzxx, which only inpatients get. They check the
 * refusal when the stored state differs from the listed one and the rollback after a statement
 * fails part way. They also check the refusals before a return and the order in which the date
 * rules apply.
 */
#include "../SchemaModuleFixture.h"

#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/surgery/Ssap/ProposedDate.h"
#include "module/surgery/Ssap/SchedulingWriting.h"

namespace {

// Surgery 1 of inpatient 5001 (stay 8001) and surgery 2 of an outpatient,
// both applied (state "0"), each with a main and a secondary item; surgery 1
// has an order in state "1".
class SchedulingWriting : public SchemaModuleFixture {
protected:
    SchedulingWriting() {
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        // Surgery 1 starts with MZBH00 'M0', so the test without anaesthesia scheduling can show
        // that this column is left alone.
        exec("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYHGHH, ZYGHID, BRID00, XM0000, SSZT00, SQRQ00, MZBH00)"
             " values (1, '1', 'Z001', 8001, 5001, '王小明', '0', '20261212', 'M0')");
        exec("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYHGHH, ZYGHID, BRID00, XM0000, SSZT00, SQRQ00)"
             " values (2, '0', 'G002', 9002, 5002, '李四', '0', '20261212')");
        for (const char* item :
             {"(11, 1, 1, 9002, '肠粘连松解术')", "(12, 1, 0, 9001, '阑尾切除术')", "(21, 2, 0, 9003, '清创术')"})
            exec(std::string("insert into SS_YWMX00 (ID0000, SSDH00, SFZSS0, SSBH00, SSXMJC) values ") + item);
        exec("insert into YJ_YW0000 (YJDJH0, XMZT00, YJLRBZ, ZJE000) values (701, '1', 'S', 30)");
        exec("insert into YJ_YW0000 (YJDJH0, XMZT00, YJLRBZ, ZJE000) values (702, '2', 'S', 40)");
        exec("insert into SS_SSYJD0 (SSDH00, YJDJH0) values (1, 701)");
        exec("insert into SS_SSYJD0 (SSDH00, YJDJH0) values (1, 702)");
        db->commit();
    }
    ~SchedulingWriting() override { Module().dataModule.reset(); }

    // Builds a schedule that passes CheckSchedule. Surgery 1 gets category '1' with stay 8001 and
    // surgery 2 gets '0' with 9002, matching the fixture. listedState '0' is the state the caller
    // saw when the surgery was listed.
    static SurgerySchedule schedule(qint64 surgery = 1) {
        SurgerySchedule s;
        s.surgeryNumber = surgery;
        s.listedState = QStringLiteral("0");
        s.category = surgery == 1 ? QStringLiteral("1") : QStringLiteral("0");
        s.patientId = surgery == 1 ? 5001 : 5002;
        s.admissionId = surgery == 1 ? 8001 : 9002;
        // The edit text splits into SSQSRQ as yyyyMMdd and SSQSSJ with seconds added, so "08:30"
        // is stored as "08:30:00".
        s.dateTime = QStringLiteral("2026-12-14 08:30");
        s.theatre = QStringLiteral("3号间");
        s.tableNumber = QStringLiteral("301");
        s.tableOrder = QStringLiteral("2");
        s.duration = QStringLiteral("90");
        s.grade = QStringLiteral("中");
        s.surgeryDepartment = 301;
        s.isolation = QStringLiteral("普通");
        // Codes and names go in as semicolon-joined columns and are written back joined the same
        // way, e.g. "2003;2004" with "赵一;钱二".
        s.surgeons = CodeNameList::FromColumns(QStringLiteral("2002"), QStringLiteral("李医生"));
        s.assistants = CodeNameList::FromColumns(QStringLiteral("2003;2004"), QStringLiteral("赵一;钱二"));
        s.scrubNurses = CodeNameList::FromColumns(QStringLiteral("3001"), QStringLiteral("孙护士"));
        s.anaesthetists = CodeNameList::FromColumns(QStringLiteral("4001"), QStringLiteral("周麻醉"));
        s.anaesthesiaMethods = CodeNameList::FromColumns(QStringLiteral("M1"), QStringLiteral("全麻"));
        s.anaesthesiaDepartment = 302;
        s.timeSlot = QStringLiteral("上午");
        s.team = QStringLiteral("一组");
        s.remark = QStringLiteral("备'血'");
        return s;
    }

    // Assembles the SQL by concatenation; tests pass only fixed column names and surgery numbers.
    std::string column(const char* name, int surgery = 1) {
        return text(std::string("select ") + name + " from SS_YW0000 where SSDH00=" + std::to_string(surgery));
    }
    int wardRows() { return int(scalar("select count(*) from bq_ssmzxx").asInt()); }

    // Default-constructed for each test; tests change fields before the first call that reads
    // them.
    ScheduleSettings settings;
};

TEST_F(SchedulingWriting, SchedulingAnInpatientWritesTheRecordItsAnaesthesiaAndOneWardRow) {
    const writing::Outcome outcome = ScheduleSurgery(schedule(), settings);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString() << outcome.detail.toStdString();
    EXPECT_EQ(outcome.message, QStringLiteral("手术安排成功！"));
    const std::vector<std::pair<const char*, std::string>> expected = {
        {"SSZT00", "2"},         {"SSQSRQ", "20261214"},  {"SSQSSJ", "08:30:00"}, {"SSJH00", "3号间"},
        {"SSTBH0", "301"},       {"SSTC00", "2"},         {"SSJCSJ", "90"},       {"SSDJMC", "中"},
        {"SSKS00", "301"},       {"GLDJMC", "普通"},      {"SSYS00", "2002"},     {"SSYSXM", "李医生"},
        {"SSZS00", "2003;2004"}, {"SSZSXM", "赵一;钱二"}, {"XSHS00", "3001"},     {"XSHSXM", "孙护士"},
        {"SSSD00", "上午"},      {"SSZB00", "一组"},      {"BZ0000", "备'血'"},   {"MZAPBZ", "Y"},
        {"MZBH00", "M1"},        {"MZMC00", "全麻"},      {"MZYS00", "4001"},     {"MZYSXM", "周麻醉"},
        {"MZKS00", "302"}};
    for (const auto& [name, value] : expected) EXPECT_EQ(column(name), value) << name;
    EXPECT_EQ(text("select BRID00||'/'||ZYID00||'/'||SSBH00||'/'||SSMC00||'/'||MZBH00||'/'||MZMC00||'/'||SSRQ00"
                   "||'/'||YGBH00 from bq_ssmzxx where SSDH00=1"),
              "5001/8001/9001/阑尾切除术/M1/全麻/20261214/2002");

    // Scheduling again must pass the state now stored, '2', as listedState. The new date and
    // surgeon replace the existing ward row instead of adding one, so the count stays 1.
    SurgerySchedule again = schedule();
    again.listedState = QStringLiteral("2");
    again.dateTime = QStringLiteral("2026-12-15 13:00");
    again.surgeons = CodeNameList::FromColumns(QStringLiteral("2005"), QStringLiteral("吴医生"));
    ASSERT_TRUE(ScheduleSurgery(again, settings).ok);
    EXPECT_EQ(wardRows(), 1);
    EXPECT_EQ(text("select SSRQ00||'/'||YGBH00 from bq_ssmzxx"), "20261215/2005");
}

TEST_F(SchedulingWriting, AnOutpatientGetsNoWardRow) {
    ASSERT_TRUE(ScheduleSurgery(schedule(2), settings).ok);
    EXPECT_EQ(column("SSZT00", 2), "2");
    EXPECT_EQ(wardRows(), 0);
}

TEST_F(SchedulingWriting, WithoutAnaesthesiaSchedulingItsFieldsMayStayEmptyAndAreLeftAlone) {
    // With anaesthesia scheduling off, CheckSchedule accepts empty anaesthesia fields and the save
    // writes MZAPBZ 'N' without touching MZBH00.
    settings.anaesthesiaScheduled = false;
    SurgerySchedule s = schedule();
    s.anaesthesiaMethods = {};
    s.anaesthetists = {};
    s.anaesthesiaDepartment.reset();
    ASSERT_TRUE(CheckSchedule(s, settings).ok());
    ASSERT_TRUE(ScheduleSurgery(s, settings).ok);
    EXPECT_EQ(column("MZAPBZ"), "N");
    EXPECT_EQ(column("MZBH00"), "M0");
}

TEST_F(SchedulingWriting, HospitalWithoutGradesSchedulesWithoutOne) {
    // Under hospital code 700002 an empty grade passes the check and SSDJMC reads back empty.
    settings.hospitalCode = QStringLiteral("700002");
    SurgerySchedule s = schedule();
    s.grade.clear();
    ASSERT_TRUE(CheckSchedule(s, settings).ok());
    ASSERT_TRUE(ScheduleSurgery(s, settings).ok);
    EXPECT_EQ(column("SSDJMC"), "");
}

TEST_F(SchedulingWriting, EachMissingOrUnreadableValueStopsTheSaveWithItsMessage) {
    struct Case {
        const char* name;
        std::function<void(SurgerySchedule&)> change;
        const char* message;
    };
    // Each case breaks one field of the valid schedule. A bare date mask counts as no date at all,
    // and a theatre of one space counts as none. An incomplete or impossible date or time gets the
    // separate "日期不完整或有误" message, and non-integer table order or duration text is refused.
    const Case cases[] = {
        {"empty date", [](SurgerySchedule& s) { s.dateTime = QStringLiteral("    -  -     :  "); },
         "未指定手术时间，不能保存"},
        {"no theatre", [](SurgerySchedule& s) { s.theatre = QStringLiteral(" "); }, "未指定手术间，不能保存"},
        {"no table order", [](SurgerySchedule& s) { s.tableOrder.clear(); }, "未指定手术台次，不能保存"},
        {"no surgeon", [](SurgerySchedule& s) { s.surgeons = {}; }, "未指定手术医生，不能保存"},
        {"no grade", [](SurgerySchedule& s) { s.grade.clear(); }, "未指定等级，不能保存"},
        {"no department", [](SurgerySchedule& s) { s.surgeryDepartment.reset(); }, "未指定手术科室，不能保存"},
        {"no method", [](SurgerySchedule& s) { s.anaesthesiaMethods = {}; }, "未指定麻醉方法，不能保存"},
        {"no anaesthetist", [](SurgerySchedule& s) { s.anaesthetists = {}; }, "未指定麻醉医生，不能保存"},
        {"no anaesthesia department", [](SurgerySchedule& s) { s.anaesthesiaDepartment.reset(); },
         "未指定麻醉科室，不能保存"},
        {"half a date", [](SurgerySchedule& s) { s.dateTime = QStringLiteral("2026-12-1  08:30"); },
         "日期不完整或有误"},
        {"no such day", [](SurgerySchedule& s) { s.dateTime = QStringLiteral("2026-02-30 08:30"); },
         "日期不完整或有误"},
        {"no such hour", [](SurgerySchedule& s) { s.dateTime = QStringLiteral("2026-12-14 25:00"); },
         "日期不完整或有误"},
        {"table order in words", [](SurgerySchedule& s) { s.tableOrder = QStringLiteral("二"); },
         "台次必须是整数，不能保存"},
        {"duration in hours", [](SurgerySchedule& s) { s.duration = QStringLiteral("1.5h"); },
         "手术时长必须是整数（分钟），不能保存"},
    };
    for (const Case& c : cases) {
        SurgerySchedule s = schedule();
        c.change(s);
        const writing::Check check = CheckSchedule(s, settings);
        EXPECT_EQ(check.kind, writing::Check::Error) << c.name;
        EXPECT_EQ(check.message, QString::fromUtf8(c.message)) << c.name;
    }
    // The unchanged schedule passes, so each failure above comes from its own change alone.
    EXPECT_TRUE(CheckSchedule(schedule(), settings).ok());
}

TEST_F(SchedulingWriting, ASurgeryMovedOnSinceItWasListedIsNeitherScheduledNorReturned) {
    struct Case {
        const char* name;
        const char* stateNow;
        const char* listed;
        const char* message;
    };
    // stateNow is what the database holds, and listed is what the caller saw. A mismatch refuses
    // both actions and names the stored state. The last case shows that a match still refuses when
    // the state is '1'. %1 is filled with the action word.
    const Case cases[] = {
        {"returned meanwhile", "1", "0", "该手术当前状态为“已退回”，不能%1！"},
        {"scheduled meanwhile", "2", "0", "该手术当前状态为“已安排”，不能%1！"},
        {"cancelled meanwhile", "3", "2", "该手术当前状态为“已撤销”，不能%1！"},
        {"listed in a state it may not leave", "1", "1", "该手术当前状态为“已退回”，不能%1！"},
    };
    for (const Case& c : cases) {
        exec(std::string("update SS_YW0000 set SSZT00='") + c.stateNow + "', SSJH00=null where SSDH00=1");
        db->commit();
        SurgerySchedule s = schedule();
        s.listedState = QString::fromUtf8(c.listed);
        const writing::Outcome scheduled = ScheduleSurgery(s, settings);
        EXPECT_FALSE(scheduled.ok) << c.name;
        EXPECT_EQ(scheduled.error, QString::fromUtf8(c.message).arg(QStringLiteral("安排"))) << c.name;
        const writing::Outcome returned = ReturnSurgery(1, s.listedState, QStringLiteral("病人拒绝"));
        EXPECT_EQ(returned.error, QString::fromUtf8(c.message).arg(QStringLiteral("退回"))) << c.name;
        EXPECT_EQ(column("SSZT00"), c.stateNow) << c.name;
        EXPECT_EQ(column("SSJH00"), "") << c.name;
        EXPECT_EQ(wardRows(), 0) << c.name;
        // Order 701 staying in '1' shows the refused return moved no orders either.
        EXPECT_EQ(text("select XMZT00 from YJ_YW0000 where YJDJH0=701"), "1") << c.name;
    }
    // A surgery that no longer exists gets its own message instead of a state message.
    exec("delete from SS_YW0000 where SSDH00=1");
    db->commit();
    EXPECT_EQ(ScheduleSurgery(schedule(), settings).error, QStringLiteral("该手术已被删除，不能安排！"));
}

TEST_F(SchedulingWriting, AFailurePartWayLeavesNothingWritten) {
    // Makes a statement fail part way through the save with this text. The stored state,
    // anaesthesia flag and theatre still read "0/N/" and no ward row exists, so the earlier writes
    // were undone.
    db->failStatementAfter(2, "ORA-01652: unable to extend temp segment");
    const writing::Outcome outcome = ScheduleSurgery(schedule(), settings);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, QStringLiteral("ORA-01652: unable to extend temp segment"));
    EXPECT_EQ(column("SSZT00") + "/" + column("MZAPBZ") + "/" + column("SSJH00"), "0/N/");
    EXPECT_EQ(wardRows(), 0);
}

TEST_F(SchedulingWriting, AReturnIsRefusedForChargesAnAmountOnItsOrdersOrAnOpenPrescription) {
    struct Case {
        const char* name;
        const char* setup;
        const char* message;
    };
    // Fees flagged '2' on either SSFYBZ or MZFYBZ, a charge document number on order 702, and a
    // prescription link to CF1 (whose CFZT00 is '0') each give their own warning.
    const Case cases[] = {
        {"surgery fees charged", "update SS_YW0000 set SSFYBZ='2' where SSDH00=1",
         "已产生手术或麻醉费用，不允许退回！"},
        {"anaesthesia fees charged alone", "update SS_YW0000 set MZFYBZ='2' where SSDH00=1",
         "已产生手术或麻醉费用，不允许退回！"},
        {"an order with an amount on a charge document", "update YJ_YW0000 set SFDJH0=88 where YJDJH0=702",
         "该手术有未收费项目需删除，请先处理完再进行退回操作!"},
        {"an open prescription", "insert into SS_SSCF00 (SSDH00, CFLSH0) values (1, 'CF1')",
         "该手术有开药品处方需先删除后再进行退回操作!"},
    };
    for (const Case& c : cases) {
        // Resets every refusal condition so that each case sets only its own one.
        exec("update SS_YW0000 set SSFYBZ='0', MZFYBZ='0'");
        exec("update YJ_YW0000 set SFDJH0=null");
        exec("delete from SS_SSCF00");
        exec("delete from YJ_CFXX00");
        exec("insert into YJ_CFXX00 (CFLSH0, CFZT00) values ('CF1', '0')");
        exec(c.setup);
        db->commit();
        // ReturnRefusal only checks and returns a Warning, while ReturnSurgery repeats the check
        // itself, so both must give the same message.
        const writing::Check refused = ReturnRefusal(1);
        EXPECT_EQ(refused.kind, writing::Check::Warning) << c.name;
        EXPECT_EQ(refused.message, QString::fromUtf8(c.message)) << c.name;
        // Refused again inside the return itself, for a charge made meanwhile.
        EXPECT_EQ(ReturnSurgery(1, QStringLiteral("0"), QStringLiteral("病人拒绝")).error, QString::fromUtf8(c.message))
            << c.name;
        EXPECT_EQ(column("SSZT00"), "0") << c.name;
    }
}

TEST_F(SchedulingWriting, AReturnMovesTheOpenOrdersAndDropsTheWardRow) {
    ASSERT_TRUE(ScheduleSurgery(schedule(), settings).ok);
    ASSERT_EQ(wardRows(), 1);
    EXPECT_TRUE(ReturnRefusal(1).ok());

    // A reason that is blank after trimming is refused. 31 Chinese characters count as 62 units,
    // over the limit of 60, so that reason is refused too, and the state stays '2'.
    EXPECT_EQ(ReturnSurgery(1, QStringLiteral("2"), QStringLiteral("  ")).error,
              QStringLiteral("退回原因为空,取消退回！"));
    EXPECT_EQ(ReturnSurgery(1, QStringLiteral("2"), QString(31, QChar(0x75C5))).error,
              QStringLiteral("退回原因太长：最多60个字符（一个汉字算两个），请删去一些！"));
    EXPECT_EQ(column("SSZT00"), "2");

    // The reason is stored trimmed with its quotes kept, the state becomes '1', only order 701
    // (state '1') moves to '6', and the ward row is deleted.
    const writing::Outcome returned = ReturnSurgery(1, QStringLiteral("2"), QStringLiteral(" 病人'发热' "));
    ASSERT_TRUE(returned.ok) << returned.error.toStdString() << returned.detail.toStdString();
    EXPECT_EQ(returned.message, QStringLiteral("退回成功！"));
    EXPECT_EQ(column("SSZT00") + "/" + column("QXSM00"), "1/病人'发热'");
    EXPECT_EQ(text("select XMZT00 from YJ_YW0000 where YJDJH0=701"), "6");
    EXPECT_EQ(text("select XMZT00 from YJ_YW0000 where YJDJH0=702"), "2");
    EXPECT_EQ(wardRows(), 0);
}

TEST_F(SchedulingWriting, AFailedReturnIsToldAsSuchAndLeavesNothing) {
    // A statement failing inside a return is reported as a Warning with a generic error and the
    // database text in detail; the state and order 701 keep their values.
    db->failStatementAfter(5, "ORA-01652: unable to extend temp segment");
    const writing::Outcome outcome = ReturnSurgery(1, QStringLiteral("0"), QStringLiteral("病人拒绝"));
    EXPECT_EQ(outcome.kind, writing::Check::Warning);
    EXPECT_EQ(outcome.error, QStringLiteral("退回出错"));
    EXPECT_EQ(outcome.detail, QStringLiteral("ORA-01652: unable to extend temp segment"));
    EXPECT_EQ(column("SSZT00") + "/" + text("select XMZT00 from YJ_YW0000 where YJDJH0=701"), "0/1");
}

// The records hold the scheduled date and time, the requested flag, the requested date and a fixed
// requested time. The settings are given by position: hospital code, then two flags. now is fixed
// at 09:30, so "today" and "tomorrow" are stable.
TEST(ProposedDate, RulesInTheirOrderEachLaterOneOverriding) {
    const QDateTime now(QDate(2026, 12, 13), QTime(9, 30));
    struct Case {
        const char* name;
        ProposalRecord record;
        ProposalSettings settings;
        const char* proposed;
    };
    const QString none;
    // The fifth field is always 14:00:00, which is why every proposal taken from a requested date
    // ends at 14:00.
    const auto record = [](const char* scheduled, const char* time, const char* requested, const char* date) {
        return ProposalRecord{QString::fromUtf8(scheduled), QString::fromUtf8(time), QString::fromUtf8(requested),
                              QString::fromUtf8(date), QStringLiteral("14:00:00")};
    };
    // A scheduled date wins by default. With nothing scheduled, a 'Y' request gives its date, and
    // otherwise the proposal is the next day 08:00. Code 700003 takes the requested date even when
    // the flag is 'N'. The second flag takes it only on 'Y'. The third flag moves the proposal to
    // today, at 08:00 if the date was earlier and at its own time otherwise.
    const Case cases[] = {
        {"scheduled date kept", record("20261220", "10:15:00", "Y", "20261218"), {}, "2026-12-20 10:15"},
        {"nothing scheduled or requested: tomorrow 08:00", record("", "", "N", ""), {}, "2026-12-14 08:00"},
        {"nothing scheduled, requested", record("", "", "Y", "20261218"), {}, "2026-12-18 14:00"},
        {"700003 takes a requested date over the scheduled one",
         record("20261220", "10:15:00", "N", "20261218"),
         {QStringLiteral("700003")},
         "2026-12-18 14:00"},
        {"requested when booked", record("20261220", "10:15:00", "Y", "20261218"), {none, true}, "2026-12-18 14:00"},
        {"requested when booked needs the booking",
         record("20261220", "10:15:00", "N", "20261218"),
         {none, true},
         "2026-12-20 10:15"},
        {"not off today: an earlier date is today 08:00",
         record("20261210", "10:15:00", "N", ""),
         {none, false, true},
         "2026-12-13 08:00"},
        {"not off today: a later date is today at its time",
         record("20261220", "10:15:00", "N", ""),
         {none, false, true},
         "2026-12-13 10:15"},
        {"not off today: today stays",
         record("20261213", "10:15:00", "N", ""),
         {none, false, true},
         "2026-12-13 10:15"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProposedDateTime(c.record, c.settings, now), QString::fromUtf8(c.proposed)) << c.name;
}

}  // namespace
