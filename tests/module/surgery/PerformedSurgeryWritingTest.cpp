/*
 * Tests the performed-surgery logic without the dialog. LoadPerformedSurgeries reads a surgery's
 * rows into a fixed number of fields, main row first. CheckPerformedSurgeries and
 * MainPerformedSurgeryMissing judge the fields before a save. SavePerformedSurgeries writes
 * updates, removals and new rows in one committed transaction. stored() reads the rows back by id
 * as slash-joined strings, so each comparison covers every column.
 */
#include "../SchemaModuleFixture.h"

#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/surgery/PerformedSurgery/PerformedSurgeryWriting.h"

#include <QStringList>

#include <functional>

namespace {

using writing::Check;

// Surgery 1 has the main performed surgery 101 and the secondary ones 103
// and 102 (stored in that order); surgery 2 has 104. The sequence of
// SS_SSSSMX starts at 1.
class PerformedSurgeryWriting : public SchemaModuleFixture {
protected:
    PerformedSurgeryWriting() {
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        exec("insert into SS_YW0000 (SSDH00, SSZT00) values (1, '4')");
        exec("insert into SS_YW0000 (SSDH00, SSZT00) values (2, '4')");
        // The rows go in as 101, 103, 102, so the load's sort of secondaries by id can be seen.
        const char* rows[] = {
            "(101, 1, '0', '47.0901', '阑尾切除术', '二级', 'Ⅱ', '腹部', '右')",
            "(103, 1, '1', '54.1101', '剖腹探查术', '三级', 'Ⅱ', '腹部', NULL)",
            "(102, 1, '1', '54.5901', '肠粘连松解术', '二级', 'Ⅱ', '腹部', NULL)",
            "(104, 2, '0', '81.5101', '全髋关节置换术', '四级', 'Ⅰ', '髋部', '左')",
        };
        for (const char* row : rows)
            exec(std::string("insert into SS_SSSSMX (ID0000, SSDH00, SFZSS0, SSSSBH, SSSSMC, SSDJMC, QKDJMC, BWMC00,"
                             " FWMC00) values ")
                 + row);
        db->commit();
    }
    ~PerformedSurgeryWriting() override { Module().dataModule.reset(); }

    static SessionValues session() { return {1001, 301, QStringLiteral("E")}; }

    // The surgery's rows by id, each "id/SFZSS0/code/name/grade/incision/site/side".
    std::vector<std::string> stored(int surgery = 1) {
        platform::db::Query rows(*db);
        rows.setSql("select * from SS_SSSSMX where SSDH00=:SSDH00 order by ID0000");
        rows.setParam("SSDH00", Value(surgery));
        rows.open();
        std::vector<std::string> texts;
        for (; !rows.eof(); rows.next()) {
            QStringList fields;
            for (const char* column : {"ID0000", "SFZSS0", "SSSSBH", "SSSSMC", "SSDJMC", "QKDJMC", "BWMC00", "FWMC00"})
                fields << rows.asString(column);
            texts.push_back(fields.join(QLatin1Char('/')).toStdString());
        }
        return texts;
    }

    // Only the name is set; every other text is left empty.
    static PerformedSurgery named(const char* name) {
        PerformedSurgery field;
        field.name = QString::fromUtf8(name);
        return field;
    }
};

TEST_F(PerformedSurgeryWriting, LoadingPutsTheMainRowFirstAndTheSecondaryOnesByIdWithTheirIds) {
    const PerformedSurgeries loaded = LoadPerformedSurgeries(1);
    EXPECT_EQ(loaded.surgeryNumber, 1);
    const auto& f = loaded.fields;
    EXPECT_EQ(f[0].rowId, 101);
    EXPECT_EQ(f[0].code, QStringLiteral("47.0901"));
    EXPECT_EQ(f[0].name, QStringLiteral("阑尾切除术"));
    EXPECT_EQ(f[0].grade + f[0].incision + f[0].site + f[0].side, QStringLiteral("二级Ⅱ腹部右"));
    EXPECT_EQ(f[1].rowId, 102);
    EXPECT_EQ(f[1].name, QStringLiteral("肠粘连松解术"));
    EXPECT_EQ(f[2].rowId, 103);
    // Fields past the stored rows have rowId 0 and are not filled.
    for (int i : {3, 4}) {
        EXPECT_EQ(f[i].rowId, 0) << i;
        EXPECT_FALSE(f[i].filled()) << i;
    }
    // A surgery with no stored rows still gives fields; the main one has rowId 0.
    EXPECT_EQ(LoadPerformedSurgeries(3).fields[0].rowId, 0);
}

TEST_F(PerformedSurgeryWriting, TheConfirmationChecksInTheirOrder) {
    const QString order = QStringLiteral("副实施手术请按顺序填写");
    const QString twice = QStringLiteral("存在重复的实施手术名称！");
    const QString noMain = QStringLiteral("有填入副实施手术，那么主实施手术就必须填写！");
    struct Case {
        const char* name;
        std::array<const char*, 5> names;
        QString refusal;  // empty: passes
        bool mainMissing;
    };
    // The cases fix the check order: gaps among secondaries first, then duplicates, then a missing
    // main. Blank names count as empty, and duplicates are compared with case and surrounding
    // spaces ignored. MainPerformedSurgeryMissing is judged on its own, whatever the refusal.
    const Case cases[] = {
        {"nothing at all", {"", "", "", "", ""}, {}, true},
        {"main only; blank secondaries are no duplicates", {"阑尾切除术", "", " ", "", ""}, {}, false},
        {"main and two secondaries", {"阑尾切除术", "剖腹探查术", "肠粘连松解术", "", ""}, {}, false},
        {"second secondary without the first", {"阑尾切除术", "", "剖腹探查术", "", ""}, order, false},
        {"a blank first secondary counts as empty", {"阑尾切除术", "  ", "剖腹探查术", "", ""}, order, false},
        {"fourth after an empty third", {"阑尾切除术", "A", "B", "", "C"}, order, false},
        {"the order is checked before duplicates", {"A", "", "A", "", ""}, order, false},
        {"a name twice, case and spaces ignored", {"Whipple术", "剖腹探查术", " whipple术 ", "", ""}, twice, false},
        {"duplicates are checked before the main", {"", "剖腹探查术", "剖腹探查术", "", ""}, twice, true},
        {"secondaries without a main", {"", "剖腹探查术", "", "", ""}, noMain, true},
    };
    for (const Case& c : cases) {
        PerformedSurgeries surgeries;
        // kFields matches the five names of each case.
        for (int i = 0; i < PerformedSurgeries::kFields; ++i) surgeries.fields[i] = named(c.names[i]);
        const Check check = CheckPerformedSurgeries(surgeries);
        EXPECT_EQ(check.message, c.refusal) << c.name;
        EXPECT_EQ(check.ok(), c.refusal.isEmpty()) << c.name;
        EXPECT_EQ(MainPerformedSurgeryMissing(surgeries), c.mainMissing) << c.name;
    }
}

// The main one renamed with values holding XML's special characters, the
// first secondary's side set, the second removed, a third added: one
// transaction, committed, each value stored as typed.
TEST_F(PerformedSurgeryWriting, SavingWritesChangesRemovalsAndNewRowsAndKeepsSpecialCharacters) {
    PerformedSurgeries surgeries = LoadPerformedSurgeries(1);
    PerformedSurgery& main = surgeries.fields[0];
    main.name = QStringLiteral("  胆囊切除术<腹腔镜>&探查 ");
    main.code = QStringLiteral("51.2301");
    main.grade = QStringLiteral("<三级>");
    main.site = QStringLiteral("右上腹&肝区");
    main.side = QStringLiteral("a</FWMC00>");
    surgeries.fields[1].side = QStringLiteral("双侧");
    surgeries.fields[2].name.clear();
    surgeries.fields[3] = named("腹腔引流术");
    surgeries.fields[3].incision = QStringLiteral("Ⅲ");

    const writing::Outcome outcome = SavePerformedSurgeries(surgeries, session());
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    // A successful save carries no message.
    EXPECT_EQ(outcome.message, QString());
    db->rollback();  // nothing of it waits for a commit
    // Clearing 103's name removed that row. The new row took id 1 from the sequence. The main name
    // lost only its surrounding spaces, and every special character was stored as typed.
    const std::vector<std::string> expected = {
        "1/1//腹腔引流术//Ⅲ//",  // the new row, with the sequence's first id
        "101/0/51.2301/胆囊切除术<腹腔镜>&探查/<三级>/Ⅱ/右上腹&肝区/a</FWMC00>",
        "102/1/54.5901/肠粘连松解术/二级/Ⅱ/腹部/双侧",
    };
    EXPECT_EQ(stored(), expected);
    // Surgery 2's row is untouched.
    EXPECT_EQ(stored(2), std::vector<std::string>{"104/0/81.5101/全髋关节置换术/四级/Ⅰ/髋部/左"});
}

// Whatever stops the save part-way, the calls before it are undone too.
TEST_F(PerformedSurgeryWriting, ASaveStoppedPartWayLeavesEveryRowAsItWas) {
    struct Case {
        const char* name;
        std::function<void(PerformedSurgeries&)> change;
        const char* error;
        bool detail;  // the server's text behind "详情>>"
    };
    // The save runs one call per field in field order. In the first case the third call, for row
    // 103, is refused because the row was deleted, and the message names its id. In the second
    // case the fifth call, the new row in the last field, fails in the database and carries the
    // server's detail.
    const Case cases[] = {
        {"the third call is refused: its row was removed meanwhile",
         [this](PerformedSurgeries& s) {
             exec("delete from SS_SSSSMX where ID0000=103");
             db->commit();
             s.fields[2].grade = QStringLiteral("三级");
         },
         "实施手术记录[103]不存在", false},
        {"the fifth call fails in the database: a name longer than its column",
         [](PerformedSurgeries& s) {
             s.fields[3] = named("腹腔引流术");
             s.fields[4].name = QString(60, QChar(0x672F));  // 120 bytes for SSSSMC's 100
         },
         "执行实施手术信息操作过程出错", true},
    };
    for (const Case& c : cases) {
        PerformedSurgeries surgeries = LoadPerformedSurgeries(1);
        surgeries.fields[0].name = QStringLiteral("胆囊切除术");
        surgeries.fields[1].side = QStringLiteral("双侧");
        c.change(surgeries);
        // The snapshot is taken after the case's change, so it already lacks row 103 in the first
        // case.
        const std::vector<std::string> before = stored();
        const writing::Outcome outcome = SavePerformedSurgeries(surgeries, session());
        EXPECT_FALSE(outcome.ok) << c.name;
        EXPECT_EQ(outcome.error.toStdString(), c.error) << c.name;
        EXPECT_EQ(!outcome.detail.isEmpty(), c.detail) << c.name;
        // Every row must match the snapshot, so the updates to 101 and 102 made by earlier calls
        // were undone.
        EXPECT_EQ(stored(), before) << c.name;
    }
}

}  // namespace
