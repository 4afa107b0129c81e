/*
 * Exercises the anaesthesia writing functions against a real schema. These are arranging
 * anaesthesia on an existing surgery, adding an anaesthesia-only record, deleting an analgesia row
 * and building the list statement. The fixture installs a TDLLDM on the module's data module for
 * the length of each test and seeds two surgeries with two analgesia rows. The helper queries then
 * read the written columns back as joined strings. Each write is checked for what it stores, for
 * the message it returns and for leaving nothing behind when it refuses or fails. The refusals
 * covered are a missing value, a surgery another workstation changed first, and an injected
 * database error.
 */
#include "../SchemaModuleFixture.h"

#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/surgery/Mzap/AnaesthesiaWriting.h"

#include <functional>

namespace {

using Numbers = std::vector<qint64>;

// Surgery 1 applied ("0") and surgery 2 scheduled ("2"), both on
// 2026-12-13 without anaesthesia; surgery 2 has the analgesia rows 71 and
// 72 of anaesthetist 4001. Analgesia methods T1 "镇痛泵" and T2 "硬膜外".
class AnaesthesiaWriting : public SchemaModuleFixture {
protected:
    AnaesthesiaWriting() {
        // The data module must exist before any writing function runs; the destructor resets it so
        // the next test starts without one.
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        // New surgery numbers come after the fixture's.
        while (scalar("select SQ_SS_YW0000_SSDH00.NextVal from DUAL").asInt() < 2) {
        }
        exec("insert into BM_JJZTZD (ZTBH00, ZTMC00, YXBZ00) values ('T1', '镇痛泵', '1')");
        exec("insert into BM_JJZTZD (ZTBH00, ZTMC00, YXBZ00) values ('T2', '硬膜外', '1')");
        for (const char* row : {"(1, '1', 'Z001', '0', '20261213')", "(2, '0', 'G002', '2', '20261213')"})
            exec(std::string("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYHGHH, SSZT00, SSQSRQ) values ") + row);
        exec("insert into SS_JJZT00 (ID0000, SSDH00, YS0000, ZTBH00, KSBH00) values (71, 2, 4001, 'T1', 901)");
        exec("insert into SS_JJZT00 (ID0000, SSDH00, YS0000, ZTBH00, KSBH00) values (72, 2, 4001, 'T2', 901)");
        // The seed is committed, so the writing functions see it and a rollback inside them cannot
        // remove it.
        db->commit();
    }
    ~AnaesthesiaWriting() override { Module().dataModule.reset(); }

    // Every row built here has doctor 4002 and department 902, so any row the save writes shows
    // ":4002:…:902" in analgesiaRows.
    static AnalgesiaRow row(qint64 id, const char* doctorName, const char* method) {
        AnalgesiaRow r;
        r.id = id;
        r.doctor = 4002;
        r.doctorName = QString::fromUtf8(doctorName);
        r.method = QString::fromUtf8(method);
        r.department = 902;
        return r;
    }

    // Surgery 2 arranged: row 71 changed, row 72 removed, one new row kept
    // and two new rows without method or doctor.
    static AnaesthesiaValues values(qint64 surgery = 2) {
        AnaesthesiaValues v;
        v.surgeryNumber = surgery;
        // The codes and names come as parallel ";"-separated columns, and arranging stores them
        // back in the same joined form, as "4001;4002" and "周麻醉;吴麻醉".
        v.anaesthetists = CodeNameList::FromColumns(QStringLiteral("4001;4002"), QStringLiteral("周麻醉;吴麻醉"));
        v.methods = CodeNameList::FromColumns(QStringLiteral("M1"), QStringLiteral("全麻"));
        v.department = 901;
        v.analgesia = {row(71, "吴麻醉", "T2"), row(0, "吴麻醉", "T1"), row(0, "吴麻醉", ""), row(0, "", "T1")};
        v.removedAnalgesia = {72};
        return v;
    }

    static AnaesthesiaPatient patient() {
        // The number has blanks around it, and the new-record test finds the record under the
        // trimmed "Z009".
        return {QStringLiteral("1"), QStringLiteral(" Z009 "), QStringLiteral("赵六"), QDate(2026, 12, 13)};
    }

    std::string anaesthesia(qint64 surgery) {
        // An unarranged surgery reads "N/////": its flag is "N" and all five other columns are
        // empty.
        return text("select MZAPBZ||'/'||MZBH00||'/'||MZMC00||'/'||MZYS00||'/'||MZYSXM||'/'||MZKS00 from SS_YW0000"
                    " where SSDH00=:SSDH00",
                    {{"SSDH00", Value(surgery)}});
    }

    // "id:doctor:method:department" of the surgery's rows, by method and id.
    std::string analgesiaRows(qint64 surgery) {
        platform::db::Query q(*db);
        q.setSql("select ID0000||':'||YS0000||':'||ZTBH00||':'||KSBH00 as ROW0 from SS_JJZT00 where SSDH00=:SSDH00"
                 " order by ZTBH00, ID0000");
        q.setParam("SSDH00", Value(surgery));
        std::string rows;
        for (q.open(); !q.eof(); q.next()) rows += (rows.empty() ? "" : " ") + q.asString("ROW0").toStdString();
        return rows;
    }

    // AnaesthesiaListStatement fills params as it builds the SQL, and each one is bound before the
    // query opens.
    Numbers listed(const AnaesthesiaListFilter& filter, const AnaesthesiaListSettings& settings) {
        platform::db::Params params;
        platform::db::Query q(*db);
        q.setSql(AnaesthesiaListStatement(filter, settings, params));
        for (const auto& [name, value] : params) q.setParam(name, value);
        Numbers numbers;
        for (q.open(); !q.eof(); q.next()) numbers.push_back(q.asInt("SSDH00"));
        return numbers;
    }

    // The 301 and "E" here reappear in the new record's SQKS00 and SRKSLB columns.
    const SessionValues who{1001, 301, QStringLiteral("E")};
};

TEST_F(AnaesthesiaWriting, ArrangingWritesTheListsTheDepartmentTheFlagAndTheAnalgesiaRowsTogether) {
    const writing::Outcome outcome = ArrangeAnaesthesia(values());
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString() << outcome.detail.toStdString();
    EXPECT_EQ(outcome.message, QStringLiteral("麻醉安排成功！"));
    EXPECT_EQ(anaesthesia(2), "Y/M1/全麻/4001;4002/周麻醉;吴麻醉/901");
    EXPECT_EQ(text("select SSZT00 from SS_YW0000 where SSDH00=2"), "2");  // the state is not the form's
    // 71 changed, 72 deleted, one row inserted; the rows without method or doctor dropped.
    const std::string inserted = text("select max(ID0000) from SS_JJZT00 where ID0000 not in (71, 72)");
    // Row 71 now carries the form's doctor, method and department; row 72 is gone; of the three
    // new rows only the one with both a doctor and a method is stored.
    EXPECT_EQ(analgesiaRows(2), inserted + ":4002:T1:902 71:4002:T2:902");
    EXPECT_EQ(anaesthesia(1), "N/////");

    // Modifying an arranged surgery is the same step.
    AnaesthesiaValues again = values();
    again.anaesthetists = CodeNameList::FromColumns(QStringLiteral("4003"), QStringLiteral("郑麻醉"));
    // An empty analgesia list with row 71 marked removed leaves only the row inserted by the first
    // arrange.
    again.analgesia.clear();
    again.removedAnalgesia = {71};
    ASSERT_TRUE(ArrangeAnaesthesia(again).ok);
    EXPECT_EQ(anaesthesia(2), "Y/M1/全麻/4003/郑麻醉/901");
    EXPECT_EQ(analgesiaRows(2), inserted + ":4002:T1:902");
}

TEST_F(AnaesthesiaWriting, ANewAnaesthesiaOnlyRecordGetsANewNumberAndIsListedNowhere) {
    const qint64 before = scalar("select max(SSDH00) from SS_YW0000").asInt();
    // Surgery number 0 marks a record that does not exist yet; the save gives it a number above
    // every existing one.
    AnaesthesiaValues v = values(0);
    v.removedAnalgesia.clear();
    v.analgesia = {row(0, "吴麻醉", "T1"), row(0, "吴麻醉", "")};
    const writing::Outcome outcome = AddAnaesthesiaRecord(v, patient(), who);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString() << outcome.detail.toStdString();
    EXPECT_EQ(outcome.message, QStringLiteral("麻醉新增成功！"));

    const qint64 number = scalar("select SSDH00 from SS_YW0000 where ZYHGHH='Z009'").asInt();
    EXPECT_GT(number, before);
    // The record takes its first column from the patient, its department and type from the
    // session, and its date from the patient's date. It is saved with no state, so nvl shows
    // "none", with no patient id and with the other column at "0".
    EXPECT_EQ(text("select MZZYBZ||'/'||SQKS00||'/'||SRKSLB||'/'||SSQSRQ||'/'||nvl(SSZT00,'none')||'/'||"
                   "nvl(BRID00,0)||'/'||MZFYBZ from SS_YW0000 where SSDH00=:SSDH00",
                   {{"SSDH00", Value(number)}}),
              "1/301/E/20261213/none/0/0");
    EXPECT_EQ(anaesthesia(number), "Y/M1/全麻/4001;4002/周麻醉;吴麻醉/901");
    EXPECT_EQ(text("select count(*)||':'||max(ZTBH00) from SS_JJZT00 where SSDH00=:SSDH00", {{"SSDH00", Value(number)}}),
              "1:T1");
    // Adding a record leaves surgery 2's analgesia rows alone, even though the values were built
    // for surgery 2.
    EXPECT_EQ(analgesiaRows(2), "71:4001:T1:901 72:4001:T2:901");

    // Without a state it is in neither list: the form does not look for it after the save.
    for (const bool arranged : {false, true})
        EXPECT_EQ(listed({arranged, QDate(2026, 12, 13), QDate(2026, 12, 13)}, {}), (arranged ? Numbers{} : Numbers{1, 2}));
}

TEST_F(AnaesthesiaWriting, EachMissingValueStopsTheSaveWithItsMessageAndWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(AnaesthesiaValues&, AnaesthesiaPatient&)> change;
        const char* message;
        bool newRecordOnly;
    };
    // The patient case is flagged newRecordOnly because only AddAnaesthesiaRecord takes a patient;
    // a blank name counts as no patient found.
    const Case cases[] = {
        {"no anaesthetist", [](AnaesthesiaValues& v, AnaesthesiaPatient&) { v.anaesthetists = {}; },
         "麻醉医生不能为空!", false},
        {"no method", [](AnaesthesiaValues& v, AnaesthesiaPatient&) { v.methods = {}; }, "麻醉方法不能为空!", false},
        {"no department", [](AnaesthesiaValues& v, AnaesthesiaPatient&) { v.department.reset(); },
         "麻醉科室不能为空!", false},
        {"no patient found for the number", [](AnaesthesiaValues&, AnaesthesiaPatient& p) { p.name = QStringLiteral(" "); },
         "未找到病人，请输入住院号或挂号号后回车查找病人!", true},
    };
    const qint64 records = scalar("select count(*) from SS_YW0000").asInt();
    for (const Case& c : cases) {
        AnaesthesiaValues v = values();
        AnaesthesiaPatient p = patient();
        c.change(v, p);
        // Each check is made three ways: CheckAnaesthesia alone, ArrangeAnaesthesia and
        // AddAnaesthesiaRecord. All three must give the same warning kind and the same message.
        if (!c.newRecordOnly) {
            EXPECT_EQ(CheckAnaesthesia(v).kind, writing::Check::Warning) << c.name;
            const writing::Outcome arranged = ArrangeAnaesthesia(v);
            EXPECT_EQ(arranged.error, QString::fromUtf8(c.message)) << c.name;
            EXPECT_EQ(arranged.kind, writing::Check::Warning) << c.name;
        }
        // The removal list is emptied before the add, so the rows kept unchanged afterwards show
        // that the add itself wrote nothing.
        v.removedAnalgesia.clear();
        EXPECT_EQ(AddAnaesthesiaRecord(v, p, who).error, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(anaesthesia(2), "N/////") << c.name;
        EXPECT_EQ(analgesiaRows(2), "71:4001:T1:901 72:4001:T2:901") << c.name;
        EXPECT_EQ(scalar("select count(*) from SS_YW0000").asInt(), records) << c.name;
    }
}

TEST_F(AnaesthesiaWriting, ASurgeryMovedOnByAnotherWorkstationIsNotTouched) {
    struct Case {
        const char* name;
        const char* change;
        const char* message;
    };
    const Case cases[] = {
        {"cancelled meanwhile", "update SS_YW0000 set SSZT00='3' where SSDH00=2", "该手术当前状态为“已撤销”，未安排麻醉！"},
        {"returned meanwhile", "update SS_YW0000 set SSZT00='1' where SSDH00=2", "该手术当前状态为“已退回”，未安排麻醉！"},
        {"anaesthesia charged meanwhile", "update SS_YW0000 set MZFYBZ='2' where SSDH00=2",
         "该手术已产生麻醉费用，未安排麻醉！"},
        {"deleted meanwhile", "delete from SS_YW0000 where SSDH00=2", "该手术已被删除，未安排麻醉！"},
    };
    for (const Case& c : cases) {
        // Surgery 2 is recreated before each case because the last case deletes it. The change is
        // committed so the arrange reads the state that another workstation would have left.
        exec("delete from SS_YW0000 where SSDH00=2");
        exec("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYHGHH, SSZT00, SSQSRQ) values (2, '0', 'G002', '2', '20261213')");
        exec(c.change);
        db->commit();
        const writing::Outcome outcome = ArrangeAnaesthesia(values());
        EXPECT_FALSE(outcome.ok) << c.name;
        EXPECT_EQ(outcome.kind, writing::Check::Warning) << c.name;
        EXPECT_EQ(outcome.error, QString::fromUtf8(c.message)) << c.name;
        // The state is read again before writing: a cancelled, returned, charged or deleted
        // surgery is left unarranged, and its analgesia rows stay as seeded.
        EXPECT_EQ(text("select count(*) from SS_YW0000 where SSDH00=2 and MZAPBZ='Y'"), "0") << c.name;
        EXPECT_EQ(analgesiaRows(2), "71:4001:T1:901 72:4001:T2:901") << c.name;
    }
}

TEST_F(AnaesthesiaWriting, AFailurePartWayLeavesNothingWritten) {
    // The injected error makes a statement fail after three have run, so the arrange has already
    // written part of its changes when it fails. The checks below show that all of them are rolled
    // back and that the database text becomes the error.
    db->failStatementAfter(3, "ORA-01652: unable to extend temp segment");
    const writing::Outcome outcome = ArrangeAnaesthesia(values());
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, QStringLiteral("ORA-01652: unable to extend temp segment"));
    EXPECT_EQ(anaesthesia(2), "N/////");
    EXPECT_EQ(analgesiaRows(2), "71:4001:T1:901 72:4001:T2:901");
}

TEST_F(AnaesthesiaWriting, DeletingAnAnalgesiaRowTakesThatRowOnly) {
    ASSERT_TRUE(DeleteAnalgesiaRow(72).ok);
    EXPECT_EQ(analgesiaRows(2), "71:4001:T1:901");
}

// Applied "0", scheduled "2", registered "4", cancelled "3" and returned "1"
// surgeries of 2026-12-10 and 2026-12-13, arranged or not, charged or not,
// of the theatre department 301 or 302.
TEST_F(AnaesthesiaWriting, TheListShowsTheStatesAndFlagsOfItsToggleBetweenTheTwoDatesInEitherOrder) {
    // The analgesia rows are deleted before the surgeries they belong to, leaving the list to read
    // only the nine rows inserted below.
    exec("delete from SS_JJZT00");
    exec("delete from SS_YW0000");
    // The columns are SSDH00, SSZT00, MZAPBZ, SSFYBZ, MZFYBZ, SSQSRQ and SSKS00. Row 6 has MZFYBZ
    // "2", row 7 has SSFYBZ "2", row 8 is arranged and row 9 falls before the range.
    const char* rows[] = {"(1, '0', 'N', '0', '0', '20261213', 301)", "(2, '2', 'N', '0', '0', '20261213', 301)",
                          "(3, '4', 'N', '0', '0', '20261210', 302)", "(4, '3', 'N', '0', '0', '20261213', 301)",
                          "(5, '1', 'N', '0', '0', '20261213', 301)", "(6, '2', 'N', '0', '2', '20261213', 301)",
                          "(7, '2', 'N', '2', '0', '20261213', 301)", "(8, '2', 'Y', '0', '0', '20261213', 301)",
                          "(9, '0', 'N', '0', '0', '20261201', 301)"};
    for (const char* row : rows)
        exec(std::string("insert into SS_YW0000 (SSDH00, SSZT00, MZAPBZ, SSFYBZ, MZFYBZ, SSQSRQ, SSKS00) values ") + row);
    db->commit();
    struct Case {
        const char* name;
        AnaesthesiaListFilter filter;
        AnaesthesiaListSettings settings;
        Numbers expected;
    };
    const QDate from(2026, 12, 10), to(2026, 12, 13);
    // By default only states "0", "2" and "4" are listed, in date range and uncharged, giving 1, 2
    // and 3. The {false} settings also admit row 7, whose SSFYBZ is "2". The three-value settings
    // keep only department 302, and swapped dates select the same rows.
    const Case cases[] = {
        {"unarranged, default settings", {false, from, to}, {}, {1, 2, 3}},
        {"the dates the other way round", {false, to, from}, {}, {1, 2, 3}},
        {"arranged", {true, from, to}, {}, {8}},
        {"with surgery fees when SS_KSSFXT is not Y", {false, from, to}, {false}, {1, 2, 3, 7}},
        {"own theatre department only", {false, from, to}, {true, true, 302}, {3}},
        {"one day", {false, to, to}, {}, {1, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(listed(c.filter, c.settings), c.expected) << c.name;
}

}  // namespace
