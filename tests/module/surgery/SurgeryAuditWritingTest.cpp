/*
 * Tests the audit side of surgery writing: checking and saving an audit, approval, the actions
 * each state allows, the audit list query, and deleting items and surgeries. AuditWriting seeds a
 * grade table and surgery 1 with SSZT00 6 and two SS_YWMX00 rows (11 main, 12 secondary), but no
 * orders or link rows. audited() gives the form's view of that surgery, which tests edit.
 * AuditDeletion extends the fixture with an application saved through SaveApplication, so that
 * deletion tests face real orders and links. Results are compared as strings built from joined
 * columns.
 */
#include "../SchemaModuleFixture.h"

#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/surgery/Sssh/SurgeryAuditWriting.h"
#include "module/surgery/Sssq_Edit/SurgeryApplicationWriting.h"
#include "module/surgery/SurgeryItems/SurgeryDeletion.h"

#include <functional>

namespace {

using writing::Check;

// The case "date not after the server clock" uses exactly this moment and is refused, so a request
// equal to it is not accepted.
const QDateTime kServerNow(QDate(2026, 12, 13), QTime(9, 30));

// Surgeries 1 (inpatient stay 8001) with a main and a secondary item, as
// an application leaves them, and the grades 一级 to 三级.
class AuditWriting : public SchemaModuleFixture {
protected:
    AuditWriting() {
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        // The numeric levels 1 to 3 are what the grade rule in the list test compares with the
        // operator's SSDJ00.
        for (const char* grade : {"(1, '一级')", "(2, '二级')", "(3, '三级')"})
            exec(std::string("insert into BM_SSDJ00 (SSDJBH, SSDJMC) values ") + grade);
        addSurgery(1, "6");
        exec("insert into SS_YWMX00 (ID0000, SSDH00, SFZSS0, SSBH00, SSDJMC, SSXMJC) values (11, 1, 0, 9001, '二级', "
             "'阑尾切除术')");
        exec("insert into SS_YWMX00 (ID0000, SSDH00, SFZSS0, SSBH00, SSDJMC, SSXMJC) values (12, 1, 1, 9002, '一级', "
             "'肠粘连松解术')");
        db->commit();
    }
    ~AuditWriting() override { Module().dataModule.reset(); }

    // Every seeded surgery gets the same patient, doctors, remark and dates. Only its number,
    // SSZT00 and grade vary, and the failure test compares the fixed remark with the stored one.
    void addSurgery(int number, const std::string& state, const std::string& grade = "二级") {
        exec("insert into SS_YW0000 (SSDH00, SSZT00, MZZYBZ, ZYHGHH, ZYGHID, BRID00, SQYS00, SSYS00, SSYSXM, SSDJMC,"
             " SQRQ00, SSQSRQ, BZ0000) values (:N, :S, '1', 'Z001', 8001, 5001, 2001, '2002', '李医生', :G,"
             " '20261212', '20261212', '备皮')",
             {{"N", Value(number)}, {"S", Value(state)}, {"G", Value(grade)}});
    }

    // Surgery 1 as the form gathers it: the doctor kept, a diagnosis chosen,
    // the secondary item renamed, a new secondary one and no removals.
    static AuditedSurgery audited() {
        // listedState is the state the list showed. The saves and deletions below are refused once
        // the stored SSZT00 no longer matches it.
        AuditedSurgery s;
        s.surgeryNumber = 1;
        s.listedState = QStringLiteral("6");
        s.admissionId = 8001;
        s.applyingDoctor = 2001;
        // Text and name start equal. The case that changes only the text gets the missing-ICD
        // message, so a mismatch counts as a diagnosis typed over the chosen one.
        s.diagnosisText = s.diagnosisName = QStringLiteral("急性阑尾炎");
        s.diagnosisCode = QStringLiteral("K35.9");
        s.condition = QStringLiteral("右下腹痛");
        s.remark = QStringLiteral("备皮'禁食'");
        s.duration = QStringLiteral("90");
        s.infection = QStringLiteral("阴性");
        s.tableOrder = QStringLiteral("2");
        s.theatre = QStringLiteral("3号间");
        s.requestedDateTime = QStringLiteral("2026-12-14 08:30");
        s.emergency = true;
        s.surgeon = 2002;
        s.surgeonName = QStringLiteral("李医生");
        s.assistants = CodeNameList::FromColumns(QStringLiteral("2003;2004"), QStringLiteral("赵一;钱二"));
        s.anaesthesia = CodeNameList::FromColumns(QStringLiteral("1"), QStringLiteral("全身麻醉"));
        s.isolation = QStringLiteral("接触隔离");
        // SurgeryItem has no quantity field. Rows 11 and 12 update existing items, and the row
        // with id 0 and code 0 is inserted as new.
        s.items = {{11, 0, QStringLiteral("0"), 9001, QStringLiteral("二级"), QStringLiteral("阑尾切除术")},
                   {12, 0, QStringLiteral("1"), 9002, QStringLiteral("三级"), QStringLiteral("肠粘连松解术（改）")},
                   {0, 0, QStringLiteral("1"), 0, QStringLiteral("一级"), QStringLiteral("腹腔冲洗")}};
        return s;
    }

    std::string record(const std::string& columns) {
        return text("select " + columns + " from SS_YW0000 where SSDH00=1");
    }
    // Each item reads as flag:code:grade:name, joined by commas.
    std::string items() {
        return text("select WM_CONCAT(SFZSS0||':'||SSBH00||':'||SSDJMC||':'||SSXMJC) from"
                    " (select * from SS_YWMX00 where SSDH00=1 order by SFZSS0, SSXMJC)");
    }
    // AuditListSql fills params alongside the SQL it returns, so every entry is bound before the
    // query is opened. The result is the listed SSDH00 values, comma-joined in query order.
    std::string listed(const AuditSettings& settings, qint64 operatorId) {
        Params params;
        const QString sql =
            AuditListSql(settings, QStringLiteral("20261204"), QStringLiteral("20261213"), operatorId, params);
        platform::db::Query q(*db);
        q.setSql(sql.toStdString());
        for (const auto& [name, value] : params) q.setParam(name, value);
        std::string numbers;
        for (q.open(); !q.eof(); q.next()) numbers += (numbers.empty() ? "" : ",") + q.asString("SSDH00").toStdString();
        return numbers;
    }

    SessionValues who{1001, 301, QStringLiteral("E")};
};

TEST_F(AuditWriting, SaveWritesTheRecordAndTheItemChangesTogether) {
    AuditedSurgery s = audited();
    s.items.erase(s.items.begin() + 1);  // the secondary row left the grid
    // Item 12 is named for removal as well as left out of items, and the save deletes it.
    s.removedItems = {12};
    ASSERT_TRUE(CheckAudit(s, {}, kServerNow).ok());
    const writing::Outcome outcome = SaveAudit(s);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(outcome.message, QStringLiteral("项目修改成功！"));
    // The duration goes to SSJCSJ, the table order to SSTC00 and the theatre to SSJH00. The
    // emergency flag shows as JZBZ00 Y in the next record.
    EXPECT_EQ(record("SQYS00||'/'||SQZD00||'/'||SQZDMC||'/'||SQBQSM||'/'||BZ0000||'/'||SSJCSJ||'/'||GRQK00||'/'||SSTC00"
                     "||'/'||SSJH00||'/'||YYBZ00||'/'||YYSSRQ"),
              "2001/K35.9/急性阑尾炎/右下腹痛/备皮'禁食'/90/阴性/2/3号间/Y/20261214");
    EXPECT_EQ(record("YYSSSJ||'/'||JZBZ00||'/'||SSYS00||'/'||SSYSXM||'/'||SSZS00||'/'||SSZSXM||'/'||MZBH00||'/'||MZMC00"
                     "||'/'||GLDJMC||'/'||SSZT00"),
              "08:30:00/Y/2002/李医生/2003;2004/赵一;钱二/1/全身麻醉/接触隔离/6");
    // The save keeps SSZT00 at 6 and leaves the main item as it was. The new row is stored with
    // code 0.
    EXPECT_EQ(items(), "0:9001:二级:阑尾切除术,1:0:一级:腹腔冲洗");

    // Without a surgeon the columns are emptied, not kept.
    AuditedSurgery none = audited();
    none.surgeon.reset();
    none.items = {s.items[0]};
    ASSERT_TRUE(SaveAudit(none).ok);
    EXPECT_EQ(record("NVL(SSYS00,'-')||NVL(SSYSXM,'-')"), "--");
}

// The snapshot covers the record and its items, so a rollback of either part would show.
TEST_F(AuditWriting, AFailurePartWayOrASurgeryMovedOnLeavesEverythingAsItWas) {
    const std::string before = record("BZ0000||SSZT00") + items();
    AuditedSurgery s = audited();
    s.removedItems = {12};
    s.items.erase(s.items.begin() + 1);
    db->failStatementAfter(3, "ORA-01653: unable to extend table");  // the update and a deletion went through
    writing::Outcome outcome = SaveAudit(s);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, QStringLiteral("ORA-01653: unable to extend table"));
    // Every change from the failed save is gone, including the deletion of item 12.
    EXPECT_EQ(record("BZ0000||SSZT00") + items(), before);

    // Scheduled by another workstation since the list showed it awaiting audit.
    exec("update SS_YW0000 set SSZT00='2' where SSDH00=1");
    db->commit();
    outcome = SaveAudit(audited());
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, QStringLiteral("该手术当前状态为“已安排”，不能保存修改！"));
    // The refused save changed neither the remark nor the items.
    EXPECT_EQ(record("BZ0000") + items(), "备皮0:9001:二级:阑尾切除术,1:9002:一级:肠粘连松解术");
    outcome = DeleteSurgery(1, QStringLiteral("6"), who);
    EXPECT_EQ(outcome.error, QStringLiteral("该手术当前状态为“已安排”，不能删除！"));
    EXPECT_EQ(DeleteListedItem(1, QStringLiteral("6"), 12).error,
              QStringLiteral("该手术当前状态为“已安排”，不能删除！"));
    EXPECT_EQ(text("select count(*) from SS_YWMX00 where SSDH00=1"), "2");
}

TEST_F(AuditWriting, EachCheckStopsTheSaveWithItsMessage) {
    struct Case {
        const char* name;
        std::function<void(AuditedSurgery&, AuditSettings&)> change;
        Check::Kind kind;
        const char* message;
    };
    // Each infection-panel case turns the panel on with the comma operator before making its own
    // edit.
    const auto infection = [](AuditSettings& settings) { settings.infectionPanel = true; };
    const Case cases[] = {
        {"no applying doctor", [](AuditedSurgery& s, AuditSettings&) { s.applyingDoctor = 0; }, Check::Error,
         "未指定申请医生，不能保存！"},
        {"infection panel: no surgeon", [&](AuditedSurgery& s, AuditSettings& c) { infection(c), s.surgeon.reset(); },
         Check::Error, "未指定手术医生，不能保存！"},
        {"infection panel: no diagnosis chosen",
         [&](AuditedSurgery& s, AuditSettings& c) { infection(c), s.diagnosisCode.clear(); }, Check::Error,
         "术前诊断为空，不能保存！"},
        {"infection panel: diagnosis typed over the chosen one",
         [&](AuditedSurgery& s, AuditSettings& c) { infection(c), s.diagnosisText = QStringLiteral("阑尾炎?"); },
         Check::Error, "术前诊断ICD码为空，不能保存！"},
        {"infection panel: no infection status",
         [&](AuditedSurgery& s, AuditSettings& c) { infection(c), s.infection.clear(); }, Check::Error,
         "感染情况为空，不能保存！"},
        {"infection panel: an item without grade",
         [&](AuditedSurgery& s, AuditSettings& c) { infection(c), s.items[2].grade.clear(); }, Check::Info,
         "手术等级不能为空"},
        {"anaesthesia required and none",
         [](AuditedSurgery& s, AuditSettings& c) { c.anaesthesiaRequired = true, s.anaesthesia = {}; }, Check::Error,
         "麻醉方法为空，不能保存！"},
        {"hospital 700001: no surgeon",
         [](AuditedSurgery& s, AuditSettings& c) { c.staffRequired = true, s.surgeon = 0; }, Check::Error,
         "未指定手术医生，不能保存！"},
        {"hospital 700001: no assistants",
         [](AuditedSurgery& s, AuditSettings& c) { c.staffRequired = true, s.assistants = {}; }, Check::Error,
         "未指定手术助手，不能保存！"},
        {"date not after the server clock",
         [](AuditedSurgery& s, AuditSettings&) { s.requestedDateTime = QStringLiteral("2026-12-13 09:30"); },
         Check::Error, "预约日期不能小于系统日期!"},
        {"date that is none",
         [](AuditedSurgery& s, AuditSettings&) { s.requestedDateTime = QStringLiteral("2026-13-01 08:00"); },
         Check::Error, "手术日期及时间无效，不能保存！"},
        {"a flagged row without a name", [](AuditedSurgery& s, AuditSettings&) { s.items[2].name.clear(); },
         Check::Error, "手术名称未指定，不能保存！"},
        {"only rows without a flag",
         [](AuditedSurgery& s, AuditSettings&) {
             // With no row flagged, nothing counts as named, which gives the same message as a
             // flagged row without a name.
             for (SurgeryItem& item : s.items) item.mainFlag.clear();
         },
         Check::Error, "手术名称未指定，不能保存！"},
        {"no main surgery", [](AuditedSurgery& s, AuditSettings&) { s.items[0].mainFlag = QStringLiteral("1"); },
         Check::Error, "应至少安排一个主手术！"},
        {"duration that is no number", [](AuditedSurgery& s, AuditSettings&) { s.duration = QStringLiteral("1h"); },
         Check::Error, "手术时长必须是整数（分钟），不能保存！"},
        {"table order that is no number",
         [](AuditedSurgery& s, AuditSettings&) { s.tableOrder = QStringLiteral("二"); }, Check::Error,
         "台次必须是整数，不能保存！"},
    };
    for (const Case& c : cases) {
        AuditedSurgery s = audited();
        // Every case starts from default settings, so only the flag the case turns on applies.
        AuditSettings settings;
        c.change(s, settings);
        const Check check = CheckAudit(s, settings, kServerNow);
        EXPECT_EQ(check.kind, c.kind) << c.name;
        EXPECT_EQ(check.message, QString::fromUtf8(c.message)) << c.name;
    }
    // Every setting on, a complete surgery passes, and a row without a flag is dropped.
    AuditedSurgery complete = audited();
    complete.items.push_back({0, 0, {}, 0, {}, QStringLiteral("未标主副")});
    // The first three flags are on and the last three off. The added row without a flag is
    // dropped, taking the item count from 4 back to 3.
    const AuditSettings all{true, true, true, false, false, false};
    EXPECT_TRUE(CheckAudit(complete, all, kServerNow).ok());
    EXPECT_EQ(complete.items.size(), 3u);
}

TEST_F(AuditWriting, ApprovalMovesOnlyAwaitingAndReturnedSurgeriesAndRecordsTheAuditor) {
    struct Case {
        const char* state;
        bool approved;
        const char* answer;
    };
    // Only SSZT00 6 and 1 are approved. Approval moves them to 0 and records the operator in
    // SHRY00, while other states are refused and left as they are.
    const Case cases[] = {{"6", true, "审核成功！"},
                          {"1", true, "审核成功！"},
                          {"0", false, "该手术当前状态为“已申请”，未审核！"},
                          {"2", false, "该手术当前状态为“已安排”，未审核！"}};
    for (const Case& c : cases) {
        // The state is reset and SHRY00 cleared before each case, so an approval left over from a
        // previous case cannot pass for this one.
        exec("update SS_YW0000 set SSZT00=:S, SHRY00=null where SSDH00=1", {{"S", Value(c.state)}});
        db->commit();
        const writing::Outcome outcome = ApproveSurgery(1, 8001, who);
        EXPECT_EQ(outcome.ok, c.approved) << c.state;
        EXPECT_EQ(outcome.ok ? outcome.message : outcome.error, QString::fromUtf8(c.answer)) << c.state;
        EXPECT_EQ(record("SSZT00||'/'||NVL(to_char(SHRY00),'-')"), c.approved ? "0/1001" : std::string(c.state) + "/-")
            << c.state;
    }
    exec("delete from SS_YW0000 where SSDH00=1");
    db->commit();
    // Once the record is gone, the answer reports the deletion instead of a state.
    EXPECT_EQ(ApproveSurgery(1, 8001, who).error, QStringLiteral("该手术已被删除，未审核！"));
    // A record without an admission id (no patient number) is approved as well.
    addSurgery(2, "6");
    // With no admission id and ZYHGHH 0, approval called with admission 0 still succeeds.
    exec("update SS_YW0000 set ZYGHID=null, ZYHGHH='0' where SSDH00=2");
    db->commit();
    EXPECT_TRUE(ApproveSurgery(2, 0, who).ok);
}

TEST_F(AuditWriting, ApprovalGuardsAndWhatEachStateAllows) {
    AuditSettings settings;
    // A null surgeon is refused. An empty anaesthesia method passes unless anaesthesiaRequired is
    // set.
    EXPECT_EQ(CheckApproval(Value(), QStringLiteral("1"), settings).message, QStringLiteral("手术医生不能为空"));
    EXPECT_TRUE(CheckApproval(Value(QStringLiteral("2002")), {}, settings).ok());
    settings.anaesthesiaRequired = true;
    // A method of blanks only counts as empty.
    const Check noMethod = CheckApproval(Value(QStringLiteral("2002")), QStringLiteral("  "), settings);
    EXPECT_EQ(noMethod.kind, Check::Error);
    EXPECT_EQ(noMethod.message, QStringLiteral("麻醉方法为空，不能发送！请修改！"));

    struct Case {
        const char* state;
        AuditSettings settings;
        bool modify, remove;
    };
    const AuditSettings byDefault;
    const AuditSettings returnedModifiable{false, false, false, true, false, false};
    const AuditSettings deleteAny{false, false, false, false, true, false};
    // By default SSZT00 0 and 6 may be modified and removed, while 1 and 2 allow neither. The
    // fourth flag opens both actions for 1, and the fifth allows only removal for 2.
    const Case cases[] = {{"0", byDefault, true, true},          {"6", byDefault, true, true},
                          {"1", byDefault, false, false},        {"2", byDefault, false, false},
                          {"1", returnedModifiable, true, true}, {"2", deleteAny, false, true}};
    for (const Case& c : cases) {
        const AuditActions actions = AllowedActions(QString::fromLatin1(c.state), c.settings);
        EXPECT_EQ(actions.modify, c.modify) << c.state;
        EXPECT_EQ(actions.remove, c.remove) << c.state;
    }
    // By default a returned surgery is not modified, but approved.
    exec("update SS_YW0000 set SSZT00='1' where SSDH00=1");
    db->commit();
    EXPECT_TRUE(ApproveSurgery(1, 8001, who).ok);
}

TEST_F(AuditWriting, TheListShowsTheAuditedStatesAndWithTheGradeRuleOnlyGradesAtOrAboveTheOperators) {
    addSurgery(2, "0", "一级");
    addSurgery(3, "2", "三级");
    addSurgery(4, "4");
    addSurgery(5, "1", "一级");
    // Surgery 5 starts before the listed range. Surgery 4's SSZT00 4 is not among the listed
    // states, so the default list is 1,2,3.
    exec("update SS_YW0000 set SSQSRQ='20261201' where SSDH00=5");  // before the range
    exec("insert into BM_YGBM00 (YGBH00, ZWXM00, SSDJ00) values (1001, '审核员', 2)");
    db->commit();
    EXPECT_EQ(listed({}, 1001), "1,2,3");
    AuditSettings gradeRule;
    gradeRule.gradeLevelRule = true;
    // The operator's level is 2, so surgery 2 at level 1 drops out while levels 2 and 3 stay.
    EXPECT_EQ(listed(gradeRule, 1001), "1,3");
    // No BM_YGBM00 row exists for 9999, so the grade rule lets nothing through.
    EXPECT_EQ(listed(gradeRule, 9999), "");  // an operator without a grade level sees nothing
}

TEST_F(AuditWriting, ItemDeletionKeepsAMainSurgeryAndNeverTheOnlyItem) {
    const SurgeryItem mainItem{11, 0, QStringLiteral("0"), 9001, {}, {}};
    const SurgeryItem secondary{12, 0, QStringLiteral("1"), 9002, {}, {}};
    // With one row in the grid the deletion is refused without a message, even for a secondary
    // item.
    const Check only = CheckListedItemDeletion(1, secondary, 1);
    EXPECT_FALSE(only.ok());
    EXPECT_TRUE(only.message.isEmpty());  // nothing happens, nothing is said
    const Check lastMain = CheckListedItemDeletion(1, mainItem, 2);
    EXPECT_EQ(lastMain.kind, Check::Warning);
    EXPECT_EQ(lastMain.message, QStringLiteral("只有一个主手术，不能删除！"));

    ASSERT_TRUE(CheckListedItemDeletion(1, secondary, 2).ok());
    // DeleteListedItem checks the listed state 6 against the stored SSZT00, then removes item 12.
    ASSERT_TRUE(DeleteListedItem(1, QStringLiteral("6"), 12).ok);
    EXPECT_EQ(items(), "0:9001:二级:阑尾切除术");
}

// Through the application: the orders and link rows a deletion must remove.
class AuditDeletion : public AuditWriting {
protected:
    AuditDeletion() {
        exec("insert into BM_BMBM00 (BMBH00, BMMC00) values (101, '普外科')");
        exec("insert into BM_ZLZD00 (ZLXMID, ZLXMJC) values (9001, '阑尾切除术')");
        exec("insert into BM_BRXXB0 (BRID00, BRXM00, BRXB00, BRCSRQ) values (5001, '王小明', '男', '19800115')");
        exec("insert into ZY_BRXXB0 (ZYID00, BRID00, XM0000, ZYH000, DQKS00, DQBQ00, RYCWH0)"
             " values (8001, 5001, '王小明', 'Z001', 101, 101, '12')");
        db->commit();
        // Without this the save could be given number 1, which the fixture's SS_YW0000 row already
        // holds.
        scalar("select SQ_SS_YW0000_SSDH00.nextval from dual");  // past surgery 1 of the fixture
        SurgeryApplication app;
        app.category = app.orderCategory = QStringLiteral("1");
        app.typedNumber = QStringLiteral("Z001");
        app.admissionId = app.orderAdmissionId = 8001;
        app.patientId = 5001;
        app.applyingDepartment = 101;
        app.applyingDoctor = 2001;
        app.items = {{0, 0, QStringLiteral("0"), 9001, QStringLiteral("二级"), QStringLiteral("阑尾切除术")}};
        ApplicationSettings settings;
        // auditStep makes the saved application start at SSZT00 6, which is the listed state the
        // deletion test passes to DeleteSurgery.
        settings.auditStep = true;
        const WriteOutcome saved = SaveApplication(app, settings, who);
        EXPECT_TRUE(saved.ok) << saved.error.toStdString() << saved.detail.toStdString();
        applied = saved.surgeryNumber;
    }
    // The first three counts are per surgery. The last counts every order with YJLRBZ S, because
    // YJ_YW0000 is not filtered by surgery here.
    std::vector<int> rowsOf(qint64 surgery) {
        const Params n = {{"N", Value(surgery)}};
        return {int(scalar("select count(*) from SS_YW0000 where SSDH00=:N", n).asInt()),
                int(scalar("select count(*) from SS_YWMX00 where SSDH00=:N", n).asInt()),
                int(scalar("select count(*) from SS_SSYJD0 where SSDH00=:N", n).asInt()),
                int(scalar("select count(*) from YJ_YW0000 where YJLRBZ='S'").asInt())};
    }
    qint64 applied = 0;
};

TEST_F(AuditDeletion, DeletingASurgeryLeavesNoOrderItemOrLinkBehindUnlessItemsAreCharged) {
    ASSERT_EQ(rowsOf(applied), (std::vector<int>{1, 1, 1, 1}));
    // Charges every order. A charged order blocks the deletion and leaves every row standing.
    exec("update YJ_YW0000 set XMZT00='2'");
    db->commit();
    const writing::Outcome refused = DeleteSurgery(applied, QStringLiteral("6"), who);
    EXPECT_EQ(refused.error, QStringLiteral("该手术已有收费的项目，不能删除"));
    EXPECT_EQ(rowsOf(applied), (std::vector<int>{1, 1, 1, 1}));

    exec("update YJ_YW0000 set XMZT00='0'");
    db->commit();
    // Once the orders are uncharged, the deletion removes the record, its item, its link and its
    // order together.
    const writing::Outcome deleted = DeleteSurgery(applied, QStringLiteral("6"), who);
    ASSERT_TRUE(deleted.ok) << deleted.error.toStdString() << deleted.detail.toStdString();
    EXPECT_EQ(rowsOf(applied), (std::vector<int>{0, 0, 0, 0}));
    // A surgery without orders goes as well, with its items.
    ASSERT_TRUE(DeleteSurgery(1, QStringLiteral("6"), who).ok);
    EXPECT_EQ(rowsOf(1), (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
