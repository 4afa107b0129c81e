/*
 * Tests the workbench's writing entry points against a seeded schema: scheduling and registering,
 * anaesthesia arrangement, cancelling, progress state, table-order proposals, control rights and
 * surgery-code mapping. The fixture installs a data module and seeds staff with badges,
 * anaesthesia methods M1 to M3 and three surgeries in different states. Results are read back
 * through single concatenated column expressions. Each refusal is checked twice: the error text
 * must match, and a dump of every row in three surgery tables must be the same before and after.
 */
#include "../SchemaModuleFixture.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/surgery/Ssxxwh/SurgeryCodeMapping.h"
#include "module/surgery/Ssxxwh/WorkbenchWriting.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

// Surgery 1 applied ("0") with a main item, 2 scheduled ("2") in room R1 on
// 2026-12-14 as table 3, 3 registered ("4"); staff with badges, anaesthesia
// methods M1 (anaesthetist required) and M2 (not required).
class WorkbenchWriting : public SchemaModuleFixture {
protected:
    // The data module is installed first so the entry points under test can reach the database.
    // The destructor resets it.
    WorkbenchWriting() {
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        for (const char* staff : {"(101, '王刀', 'A01')", "(102, '李助', 'A02')", "(401, '周麻醉', 'M01')",
                                  "(402, '吴麻醉', 'M02')", "(501, '郑护', 'N01')"})
            exec(std::string("insert into BM_YGBM00 (YGBH00, ZWXM00, XKH000) values ") + staff);
        // The third value is YSSFBT. It is '1' for M1 and M3, so an arrangement naming either of
        // them needs an anaesthetist, and '0' for M2.
        for (const char* method : {"('M1', '全麻', '1')", "('M2', '局麻', '0')", "('M3', '神经阻滞', '1')"})
            exec(std::string("insert into BM_MZZD00 (MZBH00, MZMC00, YSSFBT) values ") + method);
        for (const char* surgery : {"(1, '0', '张三', null, null, null)", "(2, '2', '李四', 'R1', '20261214', 3)",
                                    "(3, '4', '王五', 'R1', '20261214', 1)"})
            exec(std::string("insert into SS_YW0000 (SSDH00, SSZT00, XM0000, SSJH00, SSQSRQ, SSTC00) values ")
                 + surgery);
        // No WHERE clause, so all three surgeries become inpatients Z1 applied on the 13th.
        exec("update SS_YW0000 set MZZYBZ='1', ZYHGHH='Z1', SQRQ00='20261213'");
        // Surgery 1's only item, 300, has SFZSS0 0. Saving a schedule keeps it first and adds the
        // secondary 301 after it.
        exec("insert into SS_YWMX00 (ID0000, SSDH00, SFZSS0, SSBH00, SSXMJC) values (11, 1, 0, 300, '阑尾切除术')");
        db->commit();
    }
    ~WorkbenchWriting() override { Module().dataModule.reset(); }

    // tableOrder " 1 " is stored as 1, and the surgeon "王刀/A01" as staff 101. Only assistants[1]
    // is set, and it reads back as SSZSXM 李助. anaesthesiaDepartment "-1" leaves MZKS00 null. The
    // remark, with its quotes and SQL text, is stored exactly as given.
    static WorkbenchSchedule schedule(qint64 surgery = 1) {
        WorkbenchSchedule s;
        s.surgeryNumber = surgery;
        s.plannedDate = QStringLiteral("20261214");
        s.plannedTime = QStringLiteral("08:00:00");
        s.startDate = QStringLiteral("20261214");
        s.startTime = QStringLiteral("08:30:00");
        s.endTime = QStringLiteral("10:00:00");  // without an end date it is not sent
        s.room = QStringLiteral("R2");
        s.tableOrder = QStringLiteral(" 1 ");
        s.anaesthesiaDepartment = QStringLiteral("-1");
        s.type = QStringLiteral("日间");
        s.surgeon = QStringLiteral("王刀/A01");
        s.assistants[1] = QStringLiteral("李助/A02");
        s.secondaries[2] = {301, QStringLiteral("肠粘连松解术")};
        s.grade = QStringLiteral("三级");
        s.incision = QStringLiteral("II");
        s.remark = QStringLiteral("备'血'; drop table SS_YW0000 --");
        return s;
    }

    // Slots methods[1], anaesthetists[1] and nurses[0] are left empty. The save packs the filled
    // ones, giving M1;M3, 401;402 and 501.
    static AnaesthesiaArrangement arrangement() {
        AnaesthesiaArrangement a;
        a.methods[0] = {QStringLiteral("M1"), QStringLiteral("全麻")};
        a.methods[2] = {QStringLiteral("M3"), QStringLiteral("神经阻滞")};
        a.anaesthetists = {QStringLiteral("周麻醉/M01"), QString(), QStringLiteral("吴麻醉/M02")};
        a.nurses = {QString(), QStringLiteral("郑护/N01")};
        a.painPump = QStringLiteral("1");
        return a;
    }

    // One expression for one surgery, read back as text. The surgery number is passed as a
    // parameter.
    std::string column(const char* expression, qint64 surgery) {
        return text(std::string("select ") + expression + " from SS_YW0000 where SSDH00=:SSDH00",
                    {{"SSDH00", Value(surgery)}});
    }
    std::string anaesthesia(qint64 surgery) {
        return column(
            "MZAPBZ||'|'||MZBH00||'|'||MZMC00||'|'||MZYS00||'|'||MZYSXM||'|'||MZHS00||'|'||MZHSXM||'|'||SYZTB0",
            surgery);
    }

    // Every row of the surgery tables, to show that a refusal wrote nothing.
    std::string everything() {
        std::string rows;
        for (const char* table :
             {"SS_YW0000 order by SSDH00", "SS_YWMX00 order by ID0000", "SS_MZFFCF order by SSDH00, ZMFMBZ"}) {
            platform::db::Query q(*db);
            q.setSql(std::string("select * from ") + table);
            for (q.open(); !q.eof(); q.next()) {
                for (int i = 0; i < q.fieldCount(); ++i) rows += q.field(i).asString() + "|";
                rows += "\n";
            }
        }
        return rows;
    }

    // popflag 1 asks for registration, which needs a scheduled surgery and moves it to state 4.
    // successMessage comes back as the outcome's message.
    static ScheduleSave scheduling(int popflag = 0, const char* message = "手术安排成功！") {
        ScheduleSave save;
        save.popflag = popflag;
        save.successMessage = QString::fromUtf8(message);
        return save;
    }

    // Operator 1001 in department 301 under system E. It shows up as CZY000 1001 when scheduling
    // and as CXY000/CXKS00 1001|301 when cancelling.
    const SessionValues who{1001, 301, QStringLiteral("E")};
};

TEST_F(WorkbenchWriting, SchedulingAdjustingAndRegisteringGoThroughTheProcedure) {
    // Surgery 1 is applied ("0"), so this is a first scheduling.
    const writing::Outcome scheduled = SaveSchedule(schedule(), scheduling(), who);
    ASSERT_TRUE(scheduled.ok) << scheduled.error.toStdString() << scheduled.detail.toStdString();
    EXPECT_EQ(scheduled.message, QStringLiteral("手术安排成功！"));
    EXPECT_EQ(column("SSZT00||'|'||SSJH00||'|'||SSTC00||'|'||SSYS00||'|'||SSZSXM||'|'||CZY000||'|'||BZ0000", 1),
              "2|R2|1|101|李助|1001|备'血'; drop table SS_YW0000 --");
    // The '-' defaults show SSJSRQ, SSJSSJ and MZKS00 all stayed null: no end date was given, and
    // the department was "-1".
    EXPECT_EQ(column("nvl(SSJSRQ,'-')||nvl(SSJSSJ,'-')||nvl(to_char(MZKS00),'-')", 1), "---");
    // The type is read back as it was chosen.
    EXPECT_EQ(text("select JZBZMC from VW_SS_SSXXWH where SSDH00=1"), "日间");
    // Sorted by SFZSS0, the incision grade II lands on main item 300 only, and secondary 301 has
    // none.
    EXPECT_EQ(text("select wm_concat(SSBH00||':'||SSXMJC||':'||nvl(QKDJMC,'-')) from"
                   " (select * from SS_YWMX00 where SSDH00=1 order by SFZSS0, ID0000)"),
              "300:阑尾切除术:II,301:肠粘连松解术:-");

    WorkbenchSchedule adjusted = schedule();
    adjusted.room = QStringLiteral("R3");
    // A second save on an already scheduled surgery adjusts it: state stays 2 and only the room
    // changes.
    ASSERT_TRUE(SaveSchedule(adjusted, scheduling(0, "手术安排调整成功！"), who).ok);
    EXPECT_EQ(column("SSZT00||'|'||SSJH00", 1), "2|R3");

    WorkbenchSchedule registered = adjusted;
    // With an end date, the end time 10:00:00 is now written as well.
    registered.endDate = QStringLiteral("20261214");
    const writing::Outcome outcome = SaveSchedule(registered, scheduling(1, "手术登记成功！"), who);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(outcome.message, QStringLiteral("手术登记成功！"));
    EXPECT_EQ(column("SSZT00||'|'||SSJSRQ||' '||SSJSSJ", 1), "4|20261214 10:00:00");
}

// Each case changes one field of an otherwise valid schedule and expects an error starting with
// the given text.
TEST_F(WorkbenchWriting, ARefusedScheduleWritesNothing) {
    const struct {
        const char* name;
        std::function<void(WorkbenchSchedule&, ScheduleSave&)> change;
        const char* error;  // starts with
    } cases[] = {
        {"unknown badge", [](WorkbenchSchedule& s, ScheduleSave&) { s.surgeon = QStringLiteral("某人/X9"); },
         "手术医生[某人/X9]：未找到该人员"},
        {"registering an unscheduled surgery", [](WorkbenchSchedule&, ScheduleSave& v) { v.popflag = 1; },
         "只有已安排的手术才能登记"},
        {"a secondary name that would split the list",
         [](WorkbenchSchedule& s, ScheduleSave&) {
             // '|' and '^' in a secondary name are refused before anything is written.
             s.secondaries[0] = {0, QStringLiteral("甲|0^乙")};
         },
         "副手术名称[甲|0^乙]不能含有“|”或“^”"},
        {"a database error", [](WorkbenchSchedule& s, ScheduleSave&) { s.room = QStringLiteral("第十二号手术间"); },
         "提示："},
    };
    for (const auto& c : cases) {
        const std::string before = everything();
        WorkbenchSchedule s = schedule();
        ScheduleSave save = scheduling();
        // The change goes to copies, so schedule() and scheduling() stay valid for the next case.
        c.change(s, save);
        const writing::Outcome outcome = SaveSchedule(s, save, who);
        EXPECT_FALSE(outcome.ok) << c.name;
        EXPECT_TRUE(outcome.error.startsWith(QString::fromUtf8(c.error)))
            << c.name << ": " << outcome.error.toStdString();
        EXPECT_EQ(everything(), before) << c.name;
    }
    // A registered surgery is not scheduled again.
    EXPECT_EQ(SaveSchedule(schedule(3), scheduling(), who).error, QStringLiteral("只有未安排或已安排的手术才能安排"));
}

// Schedule and anaesthesia go in one save. Then four refusals each leave every table as it was.
TEST_F(WorkbenchWriting, TheCombinedSaveWritesScheduleAndAnaesthesiaOrNothing) {
    ScheduleSave combined = scheduling(0, "手术、麻醉安排成功！");
    combined.anaesthesia = arrangement();
    const writing::Outcome outcome = SaveSchedule(schedule(), combined, who);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString() << outcome.detail.toStdString();
    EXPECT_EQ(outcome.message, QStringLiteral("手术、麻醉安排成功！"));
    EXPECT_EQ(column("SSZT00", 1), "2");
    EXPECT_EQ(anaesthesia(1), "Y|M1;M3|全麻;神经阻滞|401;402|周麻醉;吴麻醉|501|郑护|1");
    // Read back, the fields hold what was saved, packed in field order.
    AnaesthesiaArrangement expected = arrangement();
    // Packing moves M3 from slot 2 into slot 1 and fills the staff slots from the front.
    expected.methods[1] = expected.methods[2];
    expected.methods[2] = {};
    expected.anaesthetists = {QStringLiteral("周麻醉/M01"), QStringLiteral("吴麻醉/M02"), QString()};
    expected.nurses = {QStringLiteral("郑护/N01"), QString()};
    EXPECT_TRUE(LoadAnaesthesia(1) == expected);

    // Returns surgery 1 to applied, with no anaesthesia, so each refusal below starts from a
    // surgery that could be scheduled.
    exec("update SS_YW0000 set SSZT00='0', MZAPBZ='N', MZBH00=null, MZMC00=null where SSDH00=1");
    db->commit();
    const struct {
        const char* name;
        std::function<void(ScheduleSave&)> change;
        const char* error;
    } refusals[] = {
        {"no method", [](ScheduleSave& v) { v.anaesthesia->methods[0] = {}; }, "未指定麻醉方法，不能保存"},
        {"no anaesthetist", [](ScheduleSave& v) { v.anaesthesia->anaesthetists[0].clear(); },
         "未指定麻醉医生，不能保存"},
        {"no pain pump", [](ScheduleSave& v) { v.anaesthesia->painPump.clear(), v.painPumpRequired = true; },
         "未指定是否使用止痛泵，不能保存"},
        // Found only after the procedure has run: its work is undone too.
        {"unknown nurse", [](ScheduleSave& v) { v.anaesthesia->nurses[0] = QStringLiteral("冯护/N99"); },
         "麻醉护士[冯护/N99]：未找到该人员"},
    };
    for (const auto& c : refusals) {
        const std::string before = everything();
        // Each refusal starts from the valid combined save, so the single change is the only cause
        // of the error.
        ScheduleSave save = combined;
        c.change(save);
        const writing::Outcome refused = SaveSchedule(schedule(), save, who);
        EXPECT_EQ(refused.error, QString::fromUtf8(c.error)) << c.name;
        EXPECT_EQ(everything(), before) << c.name;
    }
}

// With no previous arrangement, std::nullopt, the save counts as arranging. Passing the loaded
// arrangement as the previous one makes it an adjustment, and an identical one is refused. The
// fourth argument is the pain-pump requirement.
TEST_F(WorkbenchWriting, ArrangingAndAdjustingTheAnaesthesia) {
    const writing::Outcome arranged = SaveAnaesthesia(2, arrangement(), std::nullopt);
    ASSERT_TRUE(arranged.ok) << arranged.error.toStdString();
    EXPECT_EQ(arranged.message, QStringLiteral("麻醉安排成功！"));
    EXPECT_EQ(anaesthesia(2), "Y|M1;M3|全麻;神经阻滞|401;402|周麻醉;吴麻醉|501|郑护|1");

    const AnaesthesiaArrangement loaded = LoadAnaesthesia(2);
    const writing::Outcome unchanged = SaveAnaesthesia(2, loaded, loaded);
    EXPECT_EQ(unchanged.error, QStringLiteral("麻醉安排的信息未有实际变动"));

    AnaesthesiaArrangement changed = loaded;
    changed.methods[0] = {QStringLiteral("M2"), QStringLiteral("局麻")};
    // M2 has YSSFBT '0', so an empty anaesthetist list is accepted.
    changed.anaesthetists = {};  // M2 needs no anaesthetist
    changed.painPump = QStringLiteral("0");
    const writing::Outcome adjusted = SaveAnaesthesia(2, changed, loaded, true);
    ASSERT_TRUE(adjusted.ok) << adjusted.error.toStdString();
    EXPECT_EQ(adjusted.message, QStringLiteral("麻醉调整成功！"));
    // The emptied anaesthetists clear both MZYS00 and MZYSXM, and the pain pump now reads 0.
    EXPECT_EQ(anaesthesia(2), "Y|M2;M3|局麻;神经阻滞|||501|郑护|0");
    // SS_MZFFCF holds one row per method: ZMFMBZ 0 for the first and 1 for the second.
    EXPECT_EQ(text("select wm_concat(ZMFMBZ||':'||MZMC00) from (select * from SS_MZFFCF where SSDH00=2"
                   " order by ZMFMBZ)"),
              "0:局麻,1:神经阻滞");
}

// A name of a single space counts as no method. A name without a "/badge" part is not found, just
// like an unknown badge. Surgery 1 is only applied, and surgery 9 was never seeded.
TEST_F(WorkbenchWriting, ARefusedAnaesthesiaSaveWritesNothing) {
    const struct {
        const char* name;
        qint64 surgery;
        std::function<void(AnaesthesiaArrangement&)> change;
        bool painPumpRequired;
        const char* error;
    } cases[] = {
        {"no method", 2, [](AnaesthesiaArrangement& a) { a.methods[0].name = QStringLiteral(" "); }, false,
         "未指定麻醉方法，不能保存"},
        {"no anaesthetist for M1", 2, [](AnaesthesiaArrangement& a) { a.anaesthetists[0].clear(); }, false,
         "未指定麻醉医生，不能保存"},
        {"no pain pump", 2, [](AnaesthesiaArrangement& a) { a.painPump.clear(); }, true,
         "未指定是否使用止痛泵，不能保存"},
        {"unknown card", 2, [](AnaesthesiaArrangement& a) { a.anaesthetists[2] = QStringLiteral("吴麻醉/X9"); }, false,
         "麻醉医生[吴麻醉/X9]：未找到该人员"},
        {"no card", 2, [](AnaesthesiaArrangement& a) { a.anaesthetists[2] = QStringLiteral("吴麻醉"); }, false,
         "麻醉医生[吴麻醉]：未找到该人员"},
        {"not scheduled", 1, [](AnaesthesiaArrangement&) {}, false, "该手术当前状态为“已申请”，不能安排麻醉！"},
        {"deleted", 9, [](AnaesthesiaArrangement&) {}, false, "该手术已被删除，不能安排麻醉！"},
    };
    for (const auto& c : cases) {
        const std::string before = everything();
        AnaesthesiaArrangement a = arrangement();
        c.change(a);
        const writing::Outcome outcome = SaveAnaesthesia(c.surgery, a, std::nullopt, c.painPumpRequired);
        EXPECT_EQ(outcome.error, QString::fromUtf8(c.error)) << c.name;
        EXPECT_EQ(everything(), before) << c.name;
    }
}

// Cancelling scheduled surgery 2 sets state 3 and records who cancelled and from which department.
// Withdrawing the schedule of registered surgery 3 returns it to 0 with no message. Applied
// surgery 1 is refused and nothing is written.
TEST_F(WorkbenchWriting, CancellingAndWithdrawing) {
    const writing::Outcome cancelled = CancelOrWithdraw(2, CancelKind::Cancel, who);
    ASSERT_TRUE(cancelled.ok) << cancelled.error.toStdString();
    EXPECT_EQ(cancelled.message, QStringLiteral("手术撤销成功！"));
    EXPECT_EQ(column("SSZT00||'|'||CXY000||'|'||CXKS00", 2), "3|1001|301");

    const writing::Outcome withdrawn = CancelOrWithdraw(3, CancelKind::WithdrawSchedule, who);
    ASSERT_TRUE(withdrawn.ok) << withdrawn.error.toStdString();
    EXPECT_TRUE(withdrawn.message.isEmpty());
    EXPECT_EQ(column("SSZT00", 3), "0");

    const std::string before = everything();
    const writing::Outcome refused = CancelOrWithdraw(1, CancelKind::WithdrawSchedule, who);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, QStringLiteral("只有已安排或已登记的手术才能取消排台"));
    EXPECT_EQ(everything(), before);
}

// An empty state stores null. A missing surgery is refused. An eleven-character state fails with a
// detail text and leaves the column as it was.
TEST_F(WorkbenchWriting, ProgressState) {
    const writing::Outcome saved = SaveProgressState(2, QStringLiteral("03"));
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(saved.message, QStringLiteral("手术进行状态修改成功"));
    EXPECT_EQ(column("SSJXZT", 2), "03");
    ASSERT_TRUE(SaveProgressState(2, QString()).ok);
    EXPECT_TRUE(scalar("select SSJXZT from SS_YW0000 where SSDH00=2").isNull());

    EXPECT_EQ(SaveProgressState(9, QStringLiteral("03")).error,
              QStringLiteral("该手术已被删除，不能修改手术进行状态！"));
    const writing::Outcome failed = SaveProgressState(2, QStringLiteral("12345678901"));  // wider than SSJXZT
    EXPECT_EQ(failed.error, QStringLiteral("手术进行状态修改保存失败"));
    EXPECT_FALSE(failed.detail.isEmpty());
    // Still null from the clearing save above, so the failed save wrote nothing.
    EXPECT_TRUE(scalar("select SSJXZT from SS_YW0000 where SSDH00=2").isNull());
}

TEST_F(WorkbenchWriting, TableOrderProposal) {
    // In R1 on the 14th, surgeries 2 and 3 hold tables 3 and 1, and 4 is proposed. On the 15th the
    // room is empty and 1 is proposed. A blank room or an invalid date gives no proposal.
    EXPECT_EQ(ProposedTableOrder(QStringLiteral("R1"), QDate(2026, 12, 14)), 4);
    EXPECT_EQ(ProposedTableOrder(QStringLiteral("R1"), QDate(2026, 12, 15)), 1);
    EXPECT_EQ(ProposedTableOrder(QStringLiteral(" "), QDate(2026, 12, 14)), std::nullopt);
    EXPECT_EQ(ProposedTableOrder(QStringLiteral("R1"), QDate()), std::nullopt);
}

// Row 1 differs from the form and control names only in letter case, yet it hides TBtnAdjust. For
// TBtnSave the row with no system says 'N' and the later row for E says 'Y', and the control stays
// visible. Row 4 belongs to system B and has no effect under E. Another operator, 1002, sees
// everything.
TEST_F(WorkbenchWriting, ControlRightsHideOnlyTheOperatorsHiddenControl) {
    const QString form = QStringLiteral("TFrmSS_SSXXWH");
    QString error;
    EXPECT_TRUE(ControlRightVisible(who, form, QStringLiteral("TBtnAdjust"), &error));
    exec("insert into XT_GNMKKJ (ID0000, YGBH00, XTDM00, CTNAME, KJNAME, SFXS00) values"
         " (1, 1001, 'E', 'TFRMSS_SSXXWH', 'tbtnadjust', 'N')");
    exec("insert into XT_GNMKKJ (ID0000, YGBH00, XTDM00, CTNAME, KJNAME, SFXS00) values"
         " (2, 1001, null, 'TFrmSS_SSXXWH', 'TBtnSave', 'N')");
    exec("insert into XT_GNMKKJ (ID0000, YGBH00, XTDM00, CTNAME, KJNAME, SFXS00) values"
         " (3, 1001, 'E', 'TFrmSS_SSXXWH', 'TBtnSave', 'Y')");  // the later row wins
    exec("insert into XT_GNMKKJ (ID0000, YGBH00, XTDM00, CTNAME, KJNAME, SFXS00) values"
         " (4, 1001, 'B', 'TFrmSS_SSXXWH', 'TBtnPrint', 'N')");  // another system's
    db->commit();
    EXPECT_FALSE(ControlRightVisible(who, form, QStringLiteral("TBtnAdjust"), &error));
    EXPECT_TRUE(ControlRightVisible(who, form, QStringLiteral("TBtnSave"), &error));
    EXPECT_TRUE(ControlRightVisible(who, form, QStringLiteral("TBtnPrint"), &error));
    EXPECT_TRUE(ControlRightVisible({1002, 301, QStringLiteral("E")}, form, QStringLiteral("TBtnAdjust"), &error));
    EXPECT_TRUE(error.isEmpty());

    // When the rights query fails, the control stays visible and the error carries the database
    // text.
    db->failStatementAfter(1, "ORA-00904: invalid identifier");
    EXPECT_TRUE(ControlRightVisible(who, form, QStringLiteral("TBtnAdjust"), &error));
    EXPECT_EQ(error, QStringLiteral("查询模块功能权限时出错，错误信息：ORA-00904: invalid identifier"));
}

// Blank codes, unknown codes and unknown items are each refused, and item 300 stays unmapped after
// every refusal. A successful mapping writes the code into BM_ZLZD00 with no message.
TEST_F(WorkbenchWriting, MappingASurgeryCode) {
    exec("insert into BM_ZLZD00 (ZLXMID, ZLXMJC) values (300, '阑尾切除术')");
    exec("insert into BM_CM3000 (CM3000, SSMC00) values ('47.09', '阑尾切除术')");
    db->commit();
    EXPECT_FALSE(HasSurgeryCode(300));
    const struct {
        qint64 item;
        const char* code;
        const char* error;
    } refusals[] = {{300, " ", "请选择手术码"},
                    {300, "99.99", "手术码[99.99]不存在"},
                    {301, "47.09", "手术项目[301]不存在"}};
    for (const auto& c : refusals) {
        EXPECT_EQ(MapSurgeryCode(c.item, QString::fromLatin1(c.code)).error, QString::fromUtf8(c.error)) << c.code;
        EXPECT_FALSE(HasSurgeryCode(300));
    }
    const writing::Outcome mapped = MapSurgeryCode(300, QStringLiteral("47.09"));
    ASSERT_TRUE(mapped.ok) << mapped.error.toStdString();
    EXPECT_TRUE(mapped.message.isEmpty());
    EXPECT_TRUE(HasSurgeryCode(300));
    EXPECT_EQ(text("select CM3000 from BM_ZLZD00 where ZLXMID=300"), "47.09");
}

TEST_F(WorkbenchWriting, TheMappingDialogMapsTheCodePickedInIt) {
    exec("insert into BM_ZLZD00 (ZLXMID, ZLXMJC) values (300, '阑尾切除术')");
    exec("insert into BM_CM3000 (CM3000, SSMC00, PYSM00) values ('47.09', '阑尾切除术', 'LWQCS')");
    db->commit();

    // OK before a code is picked: told so, the dialog stays; then cancelled.
    dialogs
        .then([](QDialog& dialog) {
            // static_cast relies on the first dialog opened by MapSurgeryCodeDialog being the
            // mapping form.
            auto& mapping = static_cast<TfrmSS_SSDYCM&>(dialog);
            EXPECT_EQ(mapping.windowTitle(), QStringLiteral("对应手术码"));
            EXPECT_EQ(mapping.edtSSMC00->text(), QStringLiteral("阑尾切除术"));
            EXPECT_TRUE(mapping.edtSSMC00->isReadOnly());
            // With no code picked, OK raises the "请选择手术码" message. The message is answered by the
            // queued 确定(&Q) button, and the form stays open so Cancel can close it. Cancel makes
            // the call return false.
            mapping.btnOK->click();
            mapping.btnCancel->click();
        })
        .clickButton(QStringLiteral("确定(&Q)"));
    EXPECT_FALSE(MapSurgeryCodeDialog(nullptr, 300, QStringLiteral("阑尾切除术")));
    // Entry 1 of the shown texts is the message raised after the mapping form itself.
    EXPECT_EQ(dialogs.shownTexts().value(1), QStringLiteral("请选择手术码"));
    EXPECT_FALSE(HasSurgeryCode(300));

    dialogs.clear();
    dialogs.then([](QDialog& dialog) {
        auto& mapping = static_cast<TfrmSS_SSDYCM&>(dialog);
        // "LW" matches the code's PYSM00 LWQCS and finds the one seeded code. Choosing it fills
        // the field before OK.
        const SearchResult found = mapping.edtCM3000->Search(QStringLiteral("LW"));
        ASSERT_EQ(found.rows.size(), 1u);
        mapping.edtCM3000->Choose(found.columns, found.rows[0]);
        mapping.btnOK->click();
    });
    EXPECT_TRUE(MapSurgeryCodeDialog(nullptr, 300, QStringLiteral("阑尾切除术")));
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join('\n').toStdString();
    EXPECT_EQ(text("select CM3000 from BM_ZLZD00 where ZLXMID=300"), "47.09");
}

}  // namespace
