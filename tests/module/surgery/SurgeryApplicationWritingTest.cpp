/*
 * Tests how surgery applications are written, checked and deleted, against a database built from
 * the schema fixture. The ApplicationWriting fixture puts a TDLLDM data module on the shared
 * Module() and seeds a department, a patient, an inpatient stay and two treatment-dictionary
 * codes. inpatient() builds an application that passes every check, and each test edits a copy of
 * it. save() and saved() run it through the fixture's settings and session. The helpers then count
 * or read back rows in SS_YW0000, SS_YWMX00, YJ_YW0000 and SS_SSYJD0, so the tests check stored
 * rows, not only the returned outcome.
 */
#include "../SchemaModuleFixture.h"

#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/surgery/Sssq_Edit/SurgeryApplicationWriting.h"

#include <functional>

namespace {

// Fixed clock given to CheckApplication, so the date rules give the same result on any day.
// SaveApplication does not receive it, yet the first test expects the application-time columns to
// show this same moment.
const QDateTime kServerNow(QDate(2026, 12, 13), QTime(9, 30));

// A general-surgery ward (101), the theatre department (301) that applies,
// one inpatient (stay 8001 of patient 5001) and two surgery codes.
class ApplicationWriting : public SchemaModuleFixture {
protected:
    // The data module must be installed before any writing function runs. The seed rows are
    // committed, so the four tables a save writes start each test at zero rows.
    ApplicationWriting() {
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        exec("insert into BM_BMBM00 (BMBH00, BMMC00) values (101, '普外科')");
        exec("insert into BM_BRXXB0 (BRID00, BRXM00, BRXB00, BRCSRQ) values (5001, '王小明', '男', '19800115')");
        exec("insert into ZY_BRXXB0 (ZYID00, BRID00, XM0000, ZYH000, DQKS00, DQBQ00, RYCWH0)"
             " values (8001, 5001, '王小明', 'Z001', 101, 101, '12')");
        exec("insert into BM_ZLZD00 (ZLXMID, ZLXMJC) values (9001, '阑尾切除术')");
        exec("insert into BM_ZLZD00 (ZLXMID, ZLXMJC) values (9002, '肠粘连松解术')");
        db->commit();
        // showSurgeonFields decides whether the surgeon columns are written and which message a
        // nameless flagged row gets. The modify test turns it off to show the surgeon columns
        // being emptied.
        settings.showSurgeonFields = true;
        settings.departmentCategory = QStringLiteral("0");
    }
    // Module() is shared by all tests, so the data module holding this test's db pointer is
    // dropped before the fixture's database goes away.
    ~ApplicationWriting() override { Module().dataModule.reset(); }

    // The item fields run in this order: item id, order number, main flag (0 main, 1 secondary),
    // surgery code, grade, name, quantity. Zero ids mark rows not yet stored. The second item's
    // quantity of 2 is what the first test reads back as SL0000.
    static SurgeryApplication inpatient() {
        SurgeryApplication app;
        app.category = QStringLiteral("1");
        // The padding is deliberate: the first test expects ZYHGHH to read Z001, so the save trims
        // the typed number.
        app.typedNumber = QStringLiteral(" Z001 ");
        app.admissionId = 8001;
        app.patientId = 5001;
        app.patientName = QStringLiteral("王小明");
        app.sex = QStringLiteral("男");
        app.bed = QStringLiteral("12");
        app.applyingDepartment = 101;
        app.ward = 101;
        app.applyingDoctor = 2001;
        app.diagnosisCode = QStringLiteral("K35");
        app.diagnosisText = QStringLiteral("急性阑尾炎");
        // The "date time" text is split by the save. The date part goes to YYSSRQ as digits
        // without separators, and the time part goes to YYSSSJ with seconds added, for example
        // 08:30 becomes 08:30:00. YYBZ00 reads Y because a date was given.
        app.requestedDateTime = QStringLiteral("2026-12-14 08:30");
        app.surgeon = 2002;
        app.surgeonName = QStringLiteral("李医生");
        // Codes and names are two parallel semicolon lists. The first test reads them back
        // unchanged from SSZS00 and SSZSXM.
        app.assistants = CodeNameList::FromColumns(QStringLiteral("2003;2004"), QStringLiteral("赵一;钱二"));
        app.blood = QStringLiteral("400");
        // The same infection text ends up in both YYX000 and GRQK00.
        app.infection = QStringLiteral("乙肝阳性");
        app.orderAdmissionId = 8001;
        app.orderCategory = QStringLiteral("1");
        app.items = {{0, 0, QStringLiteral("0"), 9001, QStringLiteral("二级"), QStringLiteral("阑尾切除术"), 1},
                     {0, 0, QStringLiteral("1"), 9002, QStringLiteral("一级"), QStringLiteral("肠粘连松解术"), 2}};
        return app;
    }

    WriteOutcome save(const SurgeryApplication& app) { return SaveApplication(app, settings, who); }

    // Uses EXPECT rather than ASSERT, so a failed save is reported with its error and detail but
    // the test goes on with whatever surgeryNumber the outcome carries.
    qint64 saved(const SurgeryApplication& app = inpatient()) {
        const WriteOutcome outcome = save(app);
        EXPECT_TRUE(outcome.ok) << outcome.error.toStdString() << " " << outcome.detail.toStdString();
        return outcome.surgeryNumber;
    }

    // The where clause is pasted into the statement text. The default 1=1 counts every row of the
    // table.
    int count(const std::string& table, const std::string& where = "1=1") {
        return int(scalar("select count(*) from " + table + " where " + where).asInt());
    }
    // Rows of the four tables a save writes.
    std::vector<int> writtenRows() {
        // The order is records, items, orders, links. After one save of inpatient() the tests
        // expect {1, 2, 2, 2}.
        return {count("SS_YW0000"), count("SS_YWMX00"), count("YJ_YW0000"), count("SS_SSYJD0")};
    }
    // A null column reads as an empty string here; the first test relies on this for YSSDH0.
    std::string column(const std::string& name, qint64 surgery) {
        return text("select " + name + " from SS_YW0000 where SSDH00=:N", {{"N", Value(std::int64_t(surgery))}});
    }
    // Rebuilds only the stored identity of each item: id, order number and flag. The code, grade
    // and name are left empty and the quantity is 1, so a Modify built from this list must fill
    // them again. Sorting by ID0000 puts the first-saved (main) item at index 0.
    std::vector<ApplicationItem> itemsOf(qint64 surgery) {
        platform::db::Query q(*db);
        q.setSql(std::string_view("select ID0000, YJDJH0, SFZSS0 from SS_YWMX00 where SSDH00=:N order by ID0000"));
        q.setParam("N", Value(std::int64_t(surgery)));
        std::vector<ApplicationItem> items;
        for (q.open(); !q.eof(); q.next())
            items.push_back({q.asInt("ID0000"), q.asInt("YJDJH0"), q.asString("SFZSS0"), 0, {}, {}, 1});
        return items;
    }

    ApplicationSettings settings;
    // Operator 1001 in department 301. The first test sees these values as SQR000/CZY000, as
    // SSKS00, and with E as SRKSLB.
    SessionValues who{1001, 301, QStringLiteral("E")};
};

TEST_F(ApplicationWriting, NewApplicationWritesTheRecordItsItemsOrdersAndLinks) {
    const WriteOutcome outcome = save(inpatient());
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString() << outcome.detail.toStdString();
    EXPECT_EQ(outcome.message, QStringLiteral("项目保存成功！"));
    const qint64 n = outcome.surgeryNumber;

    // SSKS00 comes from the session's department, not the application's. CZRQ00 joins date and
    // time with no separator. MZAPBZ and SSFYBZ are fixed values the save writes for a new record.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"SSZT00", "0"},        {"MZZYBZ", "1"},          {"ZYHGHH", "Z001"},     {"ZYGHID", "8001"},
        {"BRID00", "5001"},     {"XM0000", "王小明"},     {"CSRQ00", "19800115"}, {"SQYS00", "2001"},
        {"SQKS00", "101"},      {"SQBQ00", "101"},        {"SSKS00", "301"},      {"SQR000", "1001"},
        {"CZY000", "1001"},     {"SRKSLB", "E"},          {"YYBZ00", "Y"},        {"YYSSRQ", "20261214"},
        {"YYSSSJ", "08:30:00"}, {"JZBZ00", "N"},          {"SSYS00", "2002"},     {"SSYSXM", "李医生"},
        {"SSZS00", "2003;2004"}, {"SSZSXM", "赵一;钱二"}, {"BX0000", "400"},      {"YYX000", "乙肝阳性"},
        {"GRQK00", "乙肝阳性"}, {"SQRQ00", "20261213"},   {"SQSJ00", "09:30:00"}, {"SSQSRQ", "20261213"},
        {"SSQSSJ", "09:30:00"}, {"CZRQ00", "2026121309:30:00"}, {"SQCWH0", "12"}, {"YSSDH0", ""},
        {"MZAPBZ", "N"},        {"SSFYBZ", "0"}};
    // The column name is streamed into each failure so a mismatch names its column.
    for (const auto& [name, value] : expected) EXPECT_EQ(column(name, n), value) << name;

    const auto items = itemsOf(n);
    ASSERT_EQ(items.size(), 2u);
    // Each order gets YJLRBZ S, the application's department 101 as ordering department, the
    // session's 301 as executing department, the operator as entry person, and the surgeon 2002
    // (not the applying doctor 2001) as ordering doctor. Each item's link row has SSMZBZ 0.
    for (const ApplicationItem& item : items) {
        const Params order = {{"O", Value(std::int64_t(item.orderNumber))}};
        EXPECT_EQ(text("select YJLRBZ||'/'||KDKSBH||'/'||YJKSBH||'/'||LRRY00||'/'||KDYS00 from YJ_YW0000"
                       " where YJDJH0=:O", order),
                  "S/101/301/1001/2002");
        EXPECT_EQ(text("select SSMZBZ from SS_SSYJD0 where YJDJH0=:O and SSDH00=" + std::to_string(n), order), "0");
    }
    // Only the second item had quantity 2, so its order's SL0000 shows the quantity is carried
    // over.
    EXPECT_EQ(text("select SL0000 from YJ_YW0000 where YJDJH0=:O", {{"O", Value(std::int64_t(items[1].orderNumber))}}),
              "2");
    // items[0] is the main item because itemsOf sorts by ID0000.
    EXPECT_EQ(text("select SSXMJC||'/'||SSDJMC||'/'||SSBH00 from SS_YWMX00 where ID0000=:I",
                   {{"I", Value(std::int64_t(items[0].itemId))}}),
              "阑尾切除术/二级/9001");
}

// With auditStep on, the new record starts at SSZT00 6 instead of the 0 seen in the first test.
TEST_F(ApplicationWriting, AuditStepLeavesTheNewApplicationAwaitingAudit) {
    settings.auditStep = true;
    EXPECT_EQ(column("SSZT00", saved()), "6");
}

// Quotes, a semicolon and an SQL-looking fragment in the name, remark and item name must come back
// byte for byte. The test reads them back; it does not look at how they are passed.
TEST_F(ApplicationWriting, TextsWithQuotesAndChineseAreStoredVerbatim) {
    SurgeryApplication app = inpatient();
    app.patientName = QStringLiteral("O'Neil \"王\"");
    app.remark = QStringLiteral("备'特殊'用品; drop table SS_YW0000 --");
    app.items[0].name = QStringLiteral("阑尾'切除'术");
    const qint64 n = saved(app);
    EXPECT_EQ(column("XM0000", n), "O'Neil \"王\"");
    EXPECT_EQ(column("BZ0000", n), "备'特殊'用品; drop table SS_YW0000 --");
    // SFZSS0=0 picks the main item, the one renamed above.
    EXPECT_EQ(text("select SSXMJC from SS_YWMX00 where SFZSS0=0"), "阑尾'切除'术");
}

TEST_F(ApplicationWriting, FailuresPartWayLeaveNothingWritten) {
    SurgeryApplication unknownCode = inpatient();
    // 9999 has no BM_ZLZD00 row, so the second item fails after the first item's rows were
    // written.
    unknownCode.items[1].surgeryCode = 9999;  // the order procedure refuses it after the first item went in
    WriteOutcome outcome = save(unknownCode);
    EXPECT_FALSE(outcome.ok);
    // The outcome's error is a generic text, and the procedure's own message comes back in detail.
    EXPECT_EQ(outcome.error, QStringLiteral("出错!"));
    EXPECT_EQ(outcome.detail, QStringLiteral("诊疗项目[9999]不存在"));
    // All four counts are zero, so the first item's rows were rolled back together with the rest.
    EXPECT_EQ(writtenRows(), (std::vector<int>{0, 0, 0, 0}));

    // Makes a statement partway through the save fail. The database text comes back as the error,
    // and again nothing stays written.
    db->failStatementAfter(8, "ORA-01652: unable to extend temp segment");
    outcome = save(inpatient());
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, QStringLiteral("ORA-01652: unable to extend temp segment"));
    EXPECT_EQ(writtenRows(), (std::vector<int>{0, 0, 0, 0}));
}

// Reapplying replaces the old record but keeps its items and links.
TEST_F(ApplicationWriting, ReapplicationReplacesTheOldRecordAndKeepsItsItemsAndOrders) {
    settings.reapplyEnabled = true;
    const qint64 old = saved();
    const std::vector<int> before = {count("SS_YWMX00"), count("YJ_YW0000"), count("SS_SSYJD0")};
    // An empty string from ReapplyRefusal means reapplication is allowed.
    ASSERT_EQ(ReapplyRefusal(old), QString());

    SurgeryApplication again = inpatient();
    again.reappliedNumber = old;
    // The new record points back through YSSDH0 and starts at SSZT00 0. The old one moves to
    // SSZT00 3 and keeps its items and links under its own number.
    const qint64 n = saved(again);
    EXPECT_EQ(column("YSSDH0", n), std::to_string(old));
    EXPECT_EQ(column("SSZT00", n), "0");
    EXPECT_EQ(column("SSZT00", old), "3");
    EXPECT_EQ(count("SS_YWMX00", "SSDH00=" + std::to_string(old)), before[0]);
    // The new application creates its own orders. The two original orders stay, so there are now 4
    // in total.
    EXPECT_EQ(count("YJ_YW0000"), before[1] * 2);
    EXPECT_EQ(count("SS_SSYJD0", "SSDH00=" + std::to_string(old)), before[2]);
}

TEST_F(ApplicationWriting, ChargedOrdersRefuseReapplicationAndDeletion) {
    const qint64 n = saved();
    // The subquery picks the lower of the two order numbers, so only one order is charged. That
    // one is enough to refuse both actions.
    exec("update YJ_YW0000 set XMZT00='2' where YJDJH0=(select min(YJDJH0) from SS_YWMX00)");
    db->commit();
    EXPECT_EQ(ReapplyRefusal(n), QStringLiteral("该手术已有收费的项目，不允许重新申请"));
    // The second argument equals the session's operator, so the applicant rule passes and the
    // charging rule is what refuses.
    const WriteOutcome refused = DeleteApplication(n, who.operatorId, who);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.kind, ApplicationCheck::Error);
    EXPECT_EQ(refused.error, QStringLiteral("该手术已有收费的项目，不能删除"));
    // The refusals leave all rows in place.
    EXPECT_EQ(writtenRows(), (std::vector<int>{1, 2, 2, 2}));
}

TEST_F(ApplicationWriting, OnlyTheApplicantDeletesAndDeletionRemovesOrdersItemsAndLinks) {
    const qint64 n = saved();
    // The applicant (1001) differs from the session's operator (1002), so the result is an Info
    // refusal and nothing is removed.
    const WriteOutcome foreign = DeleteApplication(n, 1001, SessionValues{1002, 301, QStringLiteral("E")});
    EXPECT_EQ(foreign.kind, ApplicationCheck::Info);
    EXPECT_EQ(foreign.error, QStringLiteral("非本人新增业务不能删除"));
    EXPECT_EQ(writtenRows(), (std::vector<int>{1, 2, 2, 2}));

    // Deletion takes the record, both items, both orders and both links.
    const WriteOutcome deleted = DeleteApplication(n, 1001, who);
    EXPECT_TRUE(deleted.ok) << deleted.error.toStdString();
    EXPECT_EQ(deleted.message, QStringLiteral("删除成功!"));
    EXPECT_EQ(writtenRows(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(ApplicationWriting, AnApplicationScheduledMeanwhileIsNeitherModifiedNorDeleted) {
    const qint64 n = saved();
    // Simulates another workstation scheduling the surgery after it was saved.
    exec("update SS_YW0000 set SSZT00='2' where SSDH00=" + std::to_string(n));
    db->commit();

    SurgeryApplication app = inpatient();
    app.mode = SurgeryApplication::Modify;
    app.surgeryNumber = n;
    app.remark = QStringLiteral("改过");
    // The Modify is built from the stored items so that it targets the existing rows.
    app.items = itemsOf(n);
    EXPECT_FALSE(save(app).ok);
    // BZ0000 is still empty, so the refused modify wrote nothing.
    EXPECT_EQ(column("BZ0000", n), "");

    const WriteOutcome deleted = DeleteApplication(n, 1001, who);
    EXPECT_FALSE(deleted.ok);
    EXPECT_EQ(writtenRows(), (std::vector<int>{1, 2, 2, 2}));
}

TEST_F(ApplicationWriting, ModifyChangesTheListedColumnsAndOrdersNewItemsForTheFirstOrdersDepartment) {
    const qint64 n = saved();
    SurgeryApplication app = inpatient();
    app.mode = SurgeryApplication::Modify;
    app.surgeryNumber = n;
    // The department stays 101 after the save, and the new item's order also uses 101, which shows
    // the value is ignored on modify.
    app.applyingDepartment = 999;  // not written on modify, and not the ordering department
    app.surgeon.reset();
    app.blood.clear();
    app.requestedDateTime.clear();
    // Index 0 is the main item, which is renamed and regraded in place through its item id.
    app.items = itemsOf(n);
    app.items[0].surgeryCode = 9001;
    app.items[0].name = QStringLiteral("阑尾切除术（腹腔镜）");
    app.items[0].grade = QStringLiteral("三级");
    // Dropping the stored secondary item from the list does not delete it. Together with the new
    // item, the surgery ends with 3 item rows.
    app.items.erase(app.items.begin() + 1);
    app.items.push_back({0, 0, QStringLiteral("1"), 9002, QStringLiteral("一级"), QStringLiteral("肠粘连松解术"), 1});
    settings.showSurgeonFields = false;
    ASSERT_TRUE(save(app).ok);

    EXPECT_EQ(column("SQKS00", n), "101");
    // With the surgeon reset and the surgeon fields hidden, both surgeon columns are emptied.
    EXPECT_EQ(column("SSYS00", n) + column("SSYSXM", n), "");
    // A cleared blood amount is stored as 0, and a cleared date gives YYBZ00 N with an empty
    // YYSSRQ.
    EXPECT_EQ(column("BX0000", n), "0");
    EXPECT_EQ(column("YYBZ00", n) + column("YYSSRQ", n), "N");
    EXPECT_EQ(text("select SSXMJC||'/'||SSDJMC from SS_YWMX00 where ID0000=:I",
                   {{"I", Value(std::int64_t(app.items[0].itemId))}}),
              "阑尾切除术（腹腔镜）/三级");
    EXPECT_EQ(count("SS_YWMX00", "SSDH00=" + std::to_string(n)), 3);
    // The highest order number is the new item's order. Its ordering department 101 comes from the
    // first order, not from the application, and its doctor is 0 because no surgeon is set.
    EXPECT_EQ(text("select KDKSBH||'/'||KDYS00 from YJ_YW0000 where YJDJH0=(select max(YJDJH0) from SS_YWMX00)"),
              "101/0");
}

TEST_F(ApplicationWriting, ItemDeletionKeepsAMainItemAndTheOrder) {
    const qint64 n = saved();
    const auto items = itemsOf(n);
    const ApplicationItem& main = items[0];
    const ApplicationItem& secondary = items[1];

    struct Case {
        const char* what;
        ApplicationItem item;
        // inGrid is the number of rows shown in the form's grid.
        int inGrid;
        ApplicationCheck::Kind kind;
        const char* message;
    };
    const Case cases[] = {
        {"no order yet", {}, 2, ApplicationCheck::Info, ""},
        {"the only item", main, 1, ApplicationCheck::Info, "最少要有一个手术！"},
        {"the only main item", main, 2, ApplicationCheck::Warning, "只有一个主手术，不能删除！"},
        {"a secondary item", secondary, 2, ApplicationCheck::Ok, ""},
    };
    for (const Case& c : cases) {
        // Each case uses the same saved surgery; CheckItemDeletion changes nothing.
        const ApplicationCheck check = CheckItemDeletion(n, c.item, c.inGrid);
        EXPECT_EQ(check.kind, c.kind) << c.what;
        EXPECT_EQ(check.message, QString::fromUtf8(c.message)) << c.what;
    }

    // Deleting the secondary item removes its item and link rows but keeps its order, giving {1,
    // 1, 2, 1}. The main item's link stays.
    ASSERT_TRUE(DeleteItem(secondary.itemId).ok);
    EXPECT_EQ(writtenRows(), (std::vector<int>{1, 1, 2, 1}));
    EXPECT_EQ(count("SS_SSYJD0", "YJDJH0=" + std::to_string(main.orderNumber)), 1);
}

TEST_F(ApplicationWriting, EveryCheckStopsTheSaveWithItsMessage) {
    using Edit = std::function<void(SurgeryApplication&, ApplicationSettings&)>;
    // Builds a row with code 9001 and quantity 1; only the flag, name and grade vary between
    // cases.
    const auto item = [](const char* flag, const char* name, const char* grade) {
        return ApplicationItem{0, 0, QString::fromUtf8(flag), 9001, QString::fromUtf8(grade), QString::fromUtf8(name), 1};
    };
    struct Case {
        const char* what;
        Edit edit;
        ApplicationCheck::Kind kind;
        const char* message;
    };
    // Each case changes one thing in a fresh copy of inpatient(), so each message shows one check
    // firing while the others would pass.
    const Case cases[] = {
        {"date-only request for yesterday",
         [](auto& a, auto& s) { s.dateOnly = true; a.requestedDateTime = QStringLiteral("2026-12-12"); },
         ApplicationCheck::Error, "预约日期不能小于系统日期!"},
        {"no surgeon", [](auto& a, auto&) { a.surgeon.reset(); }, ApplicationCheck::Error,
         "未指定手术医生，不能保存！"},
        {"row without grade", [&](auto& a, auto&) { a.items[1] = item("1", "肠粘连松解术", ""); },
         ApplicationCheck::Info, "手术等级不能为空"},
        {"two main rows", [&](auto& a, auto&) { a.items[1] = item("0", "肠粘连松解术", "一级"); },
         ApplicationCheck::Info, "主手术多于一个！"},
        {"flagged row without name (surgeon fields hidden)",
         [&](auto& a, auto& s) { s.showSurgeonFields = false; a.items[1] = item("1", "", ""); },
         ApplicationCheck::Error, "‘主副手术’或者‘手术名称’未指定，不能保存！"},
        {"only rows without flag", [&](auto& a, auto&) { a.items = {item("", "阑尾切除术", "二级")}; },
         ApplicationCheck::Error, "手术名称未指定，不能保存！"},
        {"no main row", [&](auto& a, auto&) { a.items = {item("1", "阑尾切除术", "二级")}; }, ApplicationCheck::Error,
         "应至少安排一个主手术！"},
        {"blood not a number", [](auto& a, auto&) { a.blood = QStringLiteral("四百"); }, ApplicationCheck::Error,
         "备血量必须是整数（ml），不能保存！"},
        {"date that is none", [](auto& a, auto&) { a.requestedDateTime = QStringLiteral("2026-13-40 08:30"); },
         ApplicationCheck::Error, "手术日期及时间无效，不能保存！"},
        {"cut-off passed, no date",
         [](auto& a, auto& s) { s.sameDayCutoff = QStringLiteral("09:00:00"); a.requestedDateTime = "____-__-__ __:__"; },
         ApplicationCheck::Error, "超过限制时间不能开当天手术申请，不能保存！"},
        {"cut-off passed, today",
         [](auto& a, auto& s) { s.sameDayCutoff = QStringLiteral("09:00:00"); a.requestedDateTime = "2026-12-13 16:00"; },
         ApplicationCheck::Error, "超过限制时间不能开当天手术申请，不能保存！"},
    };
    // A new copy of the application and settings per case keeps one case's edits out of the next.
    for (const Case& c : cases) {
        SurgeryApplication app = inpatient();
        ApplicationSettings s = settings;
        c.edit(app, s);
        // Both kServerNow's 09:30 and the 10:00 last argument are after the 09:00:00 cut-off, so
        // these cases do not show which of the two is compared.
        const ApplicationCheck check = CheckApplication(app, s, kServerNow, QTime(10, 0));
        EXPECT_EQ(check.kind, c.kind) << c.what;
        EXPECT_EQ(check.message, QString::fromUtf8(c.message)) << c.what;
    }

    SurgeryApplication tooMany = inpatient();
    // Twenty more code and name pairs make the joined assistant lists too long. Only the message
    // prefix is fixed here.
    for (int i = 0; i < 20; ++i) tooMany.assistants.Append(QString::number(3000 + i), QStringLiteral("助手%1").arg(i));
    const ApplicationCheck width = CheckApplication(tooMany, settings, kServerNow, QTime(10, 0));
    EXPECT_EQ(width.kind, ApplicationCheck::Error);
    EXPECT_TRUE(width.message.startsWith(QStringLiteral("手术助手"))) << width.message.toStdString();
}

TEST_F(ApplicationWriting, CheckDropsEmptyRowsAndLetsAllowedCasesThrough) {
    struct Case {
        const char* what;
        bool emergency;
        const char* requested;
    };
    const Case accepted[] = {{"emergency today", true, "2026-12-13 16:00"},
                             {"tomorrow", false, "2026-12-14 08:00"}};
    for (const Case& c : accepted) {
        SurgeryApplication app = inpatient();
        app.emergency = c.emergency;
        app.requestedDateTime = QString::fromUtf8(c.requested);
        // This row has no main flag and this next one has no name or code. CheckApplication drops
        // both instead of refusing, so it must change the application it is given, and the size
        // goes back to 2.
        app.items.push_back({0, 0, QString(), 0, QStringLiteral("一级"), QStringLiteral("未标主副"), 1});
        app.items.push_back({0, 0, QStringLiteral("1"), 0, {}, QString(), 1});
        ApplicationSettings s = settings;
        s.sameDayCutoff = QStringLiteral("09:00:00");
        // An emergency request passes on the same day even past the cut-off. A request for the
        // next day is not affected by the cut-off.
        EXPECT_TRUE(CheckApplication(app, s, kServerNow, QTime(10, 0)).ok()) << c.what;
        EXPECT_EQ(app.items.size(), 2u) << c.what;
    }
}

}  // namespace

namespace {

TEST_F(ApplicationWriting, OnlyTheOrderingOrEnteringDepartmentDeletesAnItem) {
    // The item's order was made by department 101 and entered in session department 301. Any other
    // session department is refused with Info and the message below.
    const qint64 n = saved();  // ordered for department 101, entered in 301
    const ApplicationItem secondary = itemsOf(n)[1];
    struct Case {
        const char* who;
        qint64 department;
        ApplicationCheck::Kind kind;
    };
    const Case cases[] = {{"the entering department", 301, ApplicationCheck::Ok},
                          {"the ordering department", 101, ApplicationCheck::Ok},
                          {"another ward", 102, ApplicationCheck::Info}};
    for (const Case& c : cases) {
        const ApplicationCheck check = CheckItemOrderDepartment(secondary, {1001, c.department, QStringLiteral("E")});
        EXPECT_EQ(check.kind, c.kind) << c.who;
        if (!check.ok()) {
            EXPECT_EQ(check.message, QStringLiteral("非本科室新增业务不能删除")) << c.who;
        }
    }
    // An item without an order passes whatever the session's department is.
    EXPECT_TRUE(CheckItemOrderDepartment(ApplicationItem{}, {1001, 102, QStringLiteral("E")}).ok());
}

}  // namespace
