// The application form's faults found by trying it as a user would: each
// test shows one of them cannot come back.

#include "SssqEditFormFixture.h"

#include "module/common/Lookups/GridCellSearch.h"
#include "module/framework/SessionValues.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

namespace {

// Adds to the application form's fixture ways to store an application directly, to bring the form
// to Modify or Apply mode, and small grid helpers.
class SssqEditFaults : public SssqEditForm {
protected:
    // An application of patient Z001 written as the surgeon panel shows it,
    // with one main item.
    qint64 savedApplication(const QString& remark = QStringLiteral("备皮")) {
        // Starts from the fixture's ward application and adds the fields only the surgeon panel
        // would write.
        SurgeryApplication app = wardApplication(remark);
        app.surgeon = 2002;
        app.surgeonName = QStringLiteral("李医生");
        // Codes and names come as parallel ';'-separated columns. The first test expects both
        // columns stored exactly as given.
        app.assistants = CodeNameList::FromColumns(QStringLiteral("2001;2003"), QStringLiteral("张医生;赵助手"));
        app.anaesthesia = CodeNameList::FromColumns(QStringLiteral("M1;M2"), QStringLiteral("全麻;硬膜外"));
        app.blood = QStringLiteral("400");
        app.infection = QStringLiteral("乙肝阳性");
        app.bodyPart = QStringLiteral("左侧");
        app.bloodType = QStringLiteral("A");
        // showSurgeonFields makes SaveApplication write those fields, so a later save from a form
        // with the panel hidden has values it must keep.
        ApplicationSettings surgeonPanel;
        surgeonPanel.showSurgeonFields = true;
        const WriteOutcome written = SaveApplication(app, surgeonPanel, SessionValues::Current());
        EXPECT_TRUE(written.ok) << written.error.toStdString();
        // The number is returned even when the write failed. Only the EXPECT above reports it.
        return written.surgeryNumber;
    }

    // The form with that application listed, selected and in modify mode.
    TfrmSS_Sssq_Edit* modifying(const QString& remark = QStringLiteral("备皮")) {
        // The form is opened before the application is written, so Refresh is what lists it.
        TfrmSS_Sssq_Edit* form = openForm();
        if (form == nullptr) return nullptr;
        savedApplication(remark);
        form->TBtnRefresh->trigger();
        form->grdList->setCurrentRow(0);
        form->TBtnModify->trigger();
        EXPECT_EQ(form->Mode(), TfrmSS_Sssq_Edit::Modify);
        return form;
    }

    // A new inpatient application of Z001, its one blank item row current.
    TfrmSS_Sssq_Edit* applying() {
        TfrmSS_Sssq_Edit* form = openForm();
        if (form == nullptr) return nullptr;
        // Chooses inpatient by the item data '1'. Return in the number field loads Z001.
        form->TBtnApply->trigger();
        form->cmbMZZYBZ->setCurrentIndex(form->cmbMZZYBZ->findData(QStringLiteral("1")));
        form->edtZYHGHH->setText(QStringLiteral("Z001"));
        QTest::keyClick(form->edtZYHGHH, Qt::Key_Return);
        return form;
    }

    // Returns the data set's index of the new row. refresh makes the grid show it.
    static int appendItemRow(TfrmSS_Sssq_Edit& form) {
        const int row = form.grdItems->dataSet()->appendRow();
        form.grdItems->refresh();
        return row;
    }

    // The index is built from the row that setCurrentRow left current.
    static void focusCell(TfrmSS_Sssq_Edit& form, int row, const char* field) {
        platform::ui::DataGrid* grid = form.grdItems;
        grid->setCurrentRow(row);
        grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), grid->columnOfField(field)));
    }

    // Has no where clause, so it only reads well while SS_YW0000 holds a single row.
    std::string column(const std::string& name) { return text("select " + name + " from SS_YW0000"); }
};

TEST_F(SssqEditFaults, ModifyWithTheSurgeonPanelHiddenKeepsWhatThePanelHolds) {
    TfrmSS_Sssq_Edit* form = modifying();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->pnlSurgeon->isVisibleTo(form));  // SS_SSSQSFXSCW is "N" by default
    form->edtBZ0000->setText(QStringLiteral("备皮，备血"));
    form->TBtnSave->trigger();

    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("项目保存成功！")});
    EXPECT_EQ(column("BZ0000"), "备皮，备血");
    // GRQK00 is expected to carry the same text as YYX000, the infection stored with the
    // application.
    const std::vector<std::pair<std::string, std::string>> kept = {
        {"SSYS00", "2002"},       {"SSYSXM", "李医生"}, {"SSZS00", "2001;2003"}, {"SSZSXM", "张医生;赵助手"},
        {"MZBH00", "M1;M2"},      {"MZMC00", "全麻;硬膜外"}, {"BX0000", "400"},     {"YYX000", "乙肝阳性"},
        {"GRQK00", "乙肝阳性"}, {"BWMC00", "左侧"},     {"XX0000", "A"}};
    for (const auto& [name, value] : kept) EXPECT_EQ(column(name), value) << name;
}

// The ward listed its application before the theatre added the surgeon:
// modifying starts from what is stored now, not from what was listed.
TEST_F(SssqEditFaults, ModifyAfterTheTheatreCompletedTheListedApplicationKeepsItsValues) {
    TfrmSS_Sssq_Edit* form = openForm();
    ASSERT_NE(form, nullptr);
    // Default settings do not write the surgeon fields. The update below adds them after the form
    // has listed the row but before Modify.
    const WriteOutcome written = SaveApplication(wardApplication(), {}, SessionValues::Current());
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    form->TBtnRefresh->trigger();
    form->grdList->setCurrentRow(0);
    exec("update SS_YW0000 set SSYS00 = 2002, SSYSXM = '李医生', BX0000 = 400");
    db->commit();

    form->TBtnModify->trigger();
    form->edtBZ0000->setText(QStringLiteral("备皮，禁食水"));
    form->TBtnSave->trigger();

    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("项目保存成功！")});
    EXPECT_EQ(column("BZ0000"), "备皮，禁食水");
    EXPECT_EQ(column("SSYS00"), "2002");
    EXPECT_EQ(column("SSYSXM"), "李医生");
    EXPECT_EQ(column("BX0000"), "400");
}

TEST_F(SssqEditFaults, AFailedSaveShowsTheDatabaseErrorTrimmedWithTheServerTextBehindDetails) {
    TfrmSS_Sssq_Edit* form = applying();
    ASSERT_NE(form, nullptr);
    addItem(*form, 0, 'l', QStringLiteral("lwqcs"), QStringLiteral("主"));
    // A server trigger refusing every item, in each engine's own words.
    db->executeNative(db->backendName() == "postgres"
                          ? "CREATE FUNCTION test_items_locked() RETURNS trigger LANGUAGE plpgsql AS"
                            " $$ BEGIN RAISE EXCEPTION 'ORA-20001: 手术项目已锁定*ORA-06512: at line 5'; END $$;"
                            " CREATE TRIGGER TEST_ITEMS_LOCKED BEFORE INSERT ON SS_YWMX00 FOR EACH ROW"
                            " EXECUTE FUNCTION test_items_locked()"
                          : "CREATE TRIGGER TEST_ITEMS_LOCKED BEFORE INSERT ON SS_YWMX00"
                            " BEGIN SELECT RAISE(ABORT, 'ORA-20001: 手术项目已锁定*ORA-06512: at line 5'); END");
    form->TBtnSave->trigger();

    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("错误"));
    EXPECT_EQ(dialogs.shown()[0].text.trimmed(), QStringLiteral("手术项目已锁定"));
    EXPECT_TRUE(dialogs.shown()[0].buttons.contains(QStringLiteral("详情>>")));
    // Neither SS_YW0000 nor YJ_YW0000 has a row, and the form stays in Apply mode.
    EXPECT_EQ(text("select count(*) from SS_YW0000") + text("select count(*) from YJ_YW0000"), "00");
    EXPECT_EQ(form->Mode(), TfrmSS_Sssq_Edit::Apply);
}

TEST_F(SssqEditFaults, ARefusedCardShowsOnlyWhyItWasRefused) {
    TfrmSS_Sssq_Edit* form = openForm();
    ASSERT_NE(form, nullptr);
    form->TBtnApply->trigger();
    form->TBtnReadCard->trigger();  // the reference schema registers no card kinds
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("在数据库中不存在磁卡类型，请联系管理员！")});
}

TEST_F(SssqEditFaults, TheMainSecondaryCellTakesOnlyMainOrSecondaryPickedByTheirKeys) {
    TfrmSS_Sssq_Edit* form = applying();
    ASSERT_NE(form, nullptr);
    struct Case {
        char key;
        const char* shown;
    };
    // 'z' and '1' give 主, 'f' and '2' give 副. Any other key leaves the cell blank.
    const Case cases[] = {{'z', "主"}, {'1', "主"}, {'f', "副"}, {'2', "副"}, {'x', ""}, {'9', ""}};
    for (const Case& c : cases) {
        // The cell is cleared first so each case starts blank, whatever the case before it left.
        form->grdItems->setValue(0, QStringLiteral("SFZSMC"), {});
        focusCell(*form, 0, "SFZSMC");
        QTest::keyClick(form->grdItems, c.key);
        form->grdItems->reset();  // a key that picks nothing must not have left an editor with it
        EXPECT_EQ(form->grdItems->value(0, QStringLiteral("SFZSMC")).asQString(), QString::fromUtf8(c.shown))
            << c.key;
    }
}

TEST_F(SssqEditFaults, ARowWithASurgeryButNoMainSecondaryIsRefusedNamingItsRow) {
    TfrmSS_Sssq_Edit* form = applying();
    ASSERT_NE(form, nullptr);
    addItem(*form, 0, 'l', QStringLiteral("lwqcs"), QStringLiteral("主"));
    const int second = appendItemRow(*form);
    // The second row names a surgery but leaves main/secondary empty. The message counts rows from
    // 1 and quotes the name.
    addItem(*form, second, 'c', QStringLiteral("cnlsjs"), QString());
    form->TBtnSave->trigger();

    EXPECT_EQ(dialogs.shownTexts(),
              QStringList{QStringLiteral("第2行“肠粘连松解术”未指定‘主副手术’（主或副），不能保存！")});
    // Both rows stay in the grid and nothing is stored.
    EXPECT_EQ(form->grdItems->shownRowCount(), 2);
    EXPECT_EQ(text("select count(*) from SS_YW0000"), "0");
}

TEST_F(SssqEditFaults, RowsTheSaveDropsLeaveTheGridToo) {
    TfrmSS_Sssq_Edit* form = applying();
    ASSERT_NE(form, nullptr);
    // Row 0 stays blank, row 1 names a main surgery, row 2 is secondary without a name.
    addItem(*form, appendItemRow(*form), 'l', QStringLiteral("lwqcs"), QStringLiteral("主"));
    const int nameless = appendItemRow(*form);
    form->grdItems->setValue(nameless, QStringLiteral("SFZSMC"), Value(QStringLiteral("副")));
    form->TBtnSave->trigger();

    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("‘主副手术’或者‘手术名称’未指定，不能保存！")});
    platform::ui::DataGrid* grid = form->grdItems;
    ASSERT_EQ(grid->shownRowCount(), 2);  // the blank row is gone, as the save dropped it
    // shownRow maps the first shown row to its data row, which is no longer row 0.
    EXPECT_EQ(grid->value(grid->shownRow(0), QStringLiteral("SSMC00")).asQString(), QStringLiteral("阑尾切除术"));
    EXPECT_EQ(text("select count(*) from SS_YW0000"), "0");
}

TEST_F(SssqEditFaults, LookUpWindowsShowTheCaptionsUsersRead) {
    TfrmSS_Sssq_Edit* form = applying();
    ASSERT_NE(form, nullptr);
    // Reads the column headers of the popup's result grid, then hides the popup so the next case
    // opens its own.
    const auto captions = [](TInputEditBDE* edit) {
        QStringList shown;
        const QAbstractItemModel* model = edit->Popup()->grdResult->model();
        for (int column = 0; column < model->columnCount(); ++column)
            shown << model->headerData(column, Qt::Horizontal).toString();
        edit->Popup()->hide();
        return shown;
    };
    struct Case {
        TInputEditBDE* edit;
        QStringList expected;
    };
    const Case cases[] = {
        {form->edtSQYS00, {"姓名", "工号", "拼音码", "五笔码"}},
        {form->edtSQZD00, {"诊断名称", "诊断编码", "拼音码", "五笔码"}},
        {form->edtMZSearch, {"麻醉方法", "拼音码", "五笔码", "编码"}},
        {form->edtYYX000, {"感染情况", "编码", "拼音码", "五笔码"}},
    };
    for (const Case& c : cases) {
        // An empty search text opens each lookup without narrowing it.
        c.edit->OpenSearch({});
        EXPECT_EQ(captions(c.edit), c.expected) << c.edit->objectName().toStdString();
    }
    focusCell(*form, 0, "SSMC00");
    // The surgery lookup opens from a letter typed into the SSMC00 cell, not from a field of its
    // own.
    QTest::keyClick(form->grdItems, 'l');
    ASSERT_NE(form->edtSSMCSearch->Popup(), nullptr);
    EXPECT_EQ(captions(form->edtSSMCSearch),
              (QStringList{"手术名称", "拼音码", "五笔码", "ICD-9-CM3", "手术编号", "单价"}));
}

TEST_F(SssqEditFaults, AnEditedDescriptiveItemIsStoredWithoutItsMarkAndShownWithOne) {
    // With this remark the stored item is listed with the (描述性) mark, as the ASSERT below checks.
    TfrmSS_Sssq_Edit* form = modifying(QStringLiteral("(病区申请)急诊"));
    ASSERT_NE(form, nullptr);
    platform::ui::DataGrid* grid = form->grdItems;
    ASSERT_EQ(grid->value(0, QStringLiteral("SSMC00")).asQString(), QStringLiteral("(描述性)阑尾切除术"));
    grid->setValue(0, QStringLiteral("SSMC00"), Value(QStringLiteral("(描述性)阑尾切除术（腹腔镜）")));
    form->TBtnSave->trigger();

    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("项目保存成功！")});
    // The mark is stripped when storing, yet the grid keeps showing it.
    EXPECT_EQ(text("select SSXMJC from SS_YWMX00"), "阑尾切除术（腹腔镜）");
    EXPECT_EQ(grid->value(0, QStringLiteral("SSMC00")).asQString(), QStringLiteral("(描述性)阑尾切除术（腹腔镜）"));
}

TEST_F(SssqEditFaults, TheInCellSearchOpensAsSS_SSMCZDYSRSaysAndNotWhileAnInputMethodComposes) {
    host.addSystemParameter(QStringLiteral("SS_SSMCZDYSR"), QStringLiteral("M"));
    TfrmSS_Sssq_Edit* form = applying();
    ASSERT_NE(form, nullptr);
    struct Case {
        const char* setting;  // nullptr: as the host set it
        bool composing;
        char key;
        bool opens;
    };
    // Setting M: a letter opens the search unless an input method is composing, and a space opens
    // it even then. N opens it while composing. S opens it on a space but not on a letter.
    const Case cases[] = {
        {nullptr, false, 'l', true}, {nullptr, true, 'l', false}, {nullptr, true, ' ', true},
        {"N", true, 'l', true},      {"S", false, 'l', false},    {"S", false, ' ', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting ? c.setting : "M") + (c.composing ? " composing " : " ") + c.key);
        // A setting given by a case stays in force for the cases after it. The cases relying on
        // the host's M therefore come first.
        if (c.setting != nullptr) form->itemSearch->setOpening(GridCellSearch::OpeningFor(QString::fromLatin1(c.setting)));
        // Captures the case by reference. The cases array outlives every use within this test.
        form->itemSearch->composing = [&c] { return c.composing; };
        // Hiding the search and resetting the grid first makes visibility reflect this key alone.
        form->edtSSMCSearch->hide();
        form->grdItems->reset();
        focusCell(*form, 0, "SSMC00");
        QTest::keyClick(form->grdItems, c.key);
        EXPECT_EQ(form->edtSSMCSearch->isVisible(), c.opens);
        if (c.opens) {
            ASSERT_NE(form->edtSSMCSearch->Popup(), nullptr);
            // A space opens the search with empty input. A letter opens it holding that letter.
            EXPECT_EQ(form->edtSSMCSearch->Popup()->edtInput->text(), c.key == ' ' ? QString() : QString(c.key));
            form->edtSSMCSearch->Popup()->hide();
        }
    }
}

}  // namespace
