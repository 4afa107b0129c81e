/*
 * Drives TInputEditBDE through key presses against a small surgery dictionary in the fixture's
 * database. The first typed character opens a popup; the popup's own line edit then carries the
 * search, its grid shows the matching rows, and Return (or Space when configured) writes the
 * chosen row back to the edit. The tests check which keys open the popup, clear the field or pass
 * through, how the search field and match mode switch from the popup, the row limit and colour
 * column, and error messages recorded by the fixture's dialogs. They also check use as an
 * item-view cell editor. Each test gets a new page and edit from the fixture constructor.
 */
#include "../ModuleFixture.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/InputEdit/UnitdisplayinputBDE.h"
#include "platform/ui/BgrColor.h"

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The design of a surgery-name field over ZD_SSXM00.
void designSurgeryField(TInputEditBDE& edit, platform::db::Database& db) {
    // The database is set first because the edit searches through it. The four input fields map
    // each search kind to a column of ZD_SSXM00. The colour column is fetched but kept out of the
    // shown grid, as RowLimitAndRowColours expects.
    edit.setDatabase(&db);
    edit.QueryOption.TableName = QStringLiteral("ZD_SSXM00");
    edit.QueryOption.FieldList = {"BM0000", "MC0000", "PYM000", "WBM000"};
    edit.QueryOption.ColorFieldName = QStringLiteral("YS0000");
    edit.QueryOption.InputFieldBM = QStringLiteral("BM0000");
    edit.QueryOption.InputFieldMC = QStringLiteral("MC0000");
    edit.QueryOption.InputFieldPYM = QStringLiteral("PYM000");
    edit.QueryOption.InputFieldWBM = QStringLiteral("WBM000");
}

// A page that keeps the keys its edit passes on.
class KeyRecordingPage : public QWidget {
public:
    // Holds the keys the edit did not consume and that reached the page; EnterWithEnterBh reads it
    // to tell whether Return was passed on.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

// A code-search edit over a small surgery dictionary.
class InputEdit : public ModuleFixture {
protected:
    // Creates ZD_SSXM00 and fills it with four rows, of which only 012 has a colour, then shows
    // the page with the edit focused so key clicks reach it. The codes 001, 002, 012 and 120 let a
    // digit search hit several rows: "1" as a prefix matches only 120, while "1" anywhere matches
    // 001, 012 and 120.
    InputEdit() {
        db->execute("create table ZD_SSXM00 (BM0000 varchar2(10), MC0000 varchar2(40), PYM000 varchar2(10),"
                    " WBM000 varchar2(10), YS0000 varchar2(10))");
        const char* rows[][5] = {
            {"001", "阑尾切除术", "LWQCS", "UJAV", nullptr},
            {"002", "胆囊切除术", "DNQCS", "EGLF", nullptr},
            {"012", "甲状腺切除术", "JZXQCS", "LUST", "255"},
            {"120", "阑尾炎手术", "LWYSS", "UJOR", nullptr},
        };
        for (const auto& row : rows)
            db->execute("insert into ZD_SSXM00 values (:BM, :MC, :PY, :WB, :YS)",
                        {{"BM", row[0]}, {"MC", row[1]}, {"PY", row[2]}, {"WB", row[3]},
                         {"YS", row[4] ? platform::db::Value(row[4]) : platform::db::Value()}});
        db->commit();
        page.resize(400, 100);
        edit = new TInputEditBDE(&page);
        designSurgeryField(*edit, *db);
        page.show();
        edit->setFocus();
    }

    // This dereferences without a check, so call it only once the popup exists, for example after
    // a typed key.
    TfrmdisplayinputBDE& popup() { return *edit->Popup(); }
    bool popupShown() { return edit->Popup() != nullptr && edit->Popup()->isVisible(); }
    QString shownCell(int row, int column) {
        return popup().grdResult->model()->index(row, column).data().toString();
    }
    // Types the first character into the edit, which opens the popup, then types the rest into the
    // popup's line edit, where further searching happens. Return then confirms the current row,
    // for example "jzx" choosing 012.
    void choose(const QString& typed) {
        QTest::keyClicks(edit, typed.left(1));
        QTest::keyClicks(popup().edtInput, typed.mid(1));
        QTest::keyClick(popup().edtInput, Qt::Key_Return);
    }

    KeyRecordingPage page;
    TInputEditBDE* edit;
};

// "l" matches LWQCS and LWYSS; adding "wy" leaves LWYSS alone, so Down cannot move past it and
// Return picks it. ChosenValues then holds one value per selected column, with an empty string for
// the null YS0000. ChosenValue finds a column whatever the case of its name.
TEST_F(InputEdit, TypingOpensThePopupWhichSearchesAsTheTextChanges) {
    QSignalSpy chosen(edit, &TInputEditBDE::rowChosen);
    QTest::keyClick(edit, Qt::Key_L);
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popup().windowTitle(), QStringLiteral("辅助输入法提示"));
    EXPECT_EQ(popup().edtInput->text(), QStringLiteral("l"));
    ASSERT_EQ(popup().RowCount(), 2) << "pinyin anywhere: LWQCS, LWYSS";
    EXPECT_EQ(shownCell(0, 2), QStringLiteral("LWQCS")) << "ordered by the searched column";

    QTest::keyClicks(popup().edtInput, QStringLiteral("wy"));
    EXPECT_EQ(popup().RowCount(), 1);
    QTest::keyClick(popup().edtInput, Qt::Key_Down);
    QTest::keyClick(popup().edtInput, Qt::Key_Return);

    EXPECT_FALSE(popupShown());
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(edit->ChosenValues(), QStringList({"120", "阑尾炎手术", "LWYSS", "UJOR", ""}))
        << "every selected column in order; Down stops at the last row";
    EXPECT_EQ(edit->ChosenValue(QStringLiteral("pym000")), QStringLiteral("LWYSS"));
    EXPECT_EQ(edit->text(), QStringLiteral("阑尾炎手术")) << "the field shows the name";
}

// The key is inserted at the cursor, between q and s, and the popup starts from the whole text:
// "qcs" matches LWQCS, DNQCS and JZXQCS anywhere.
TEST_F(InputEdit, TypedCharacterGoesWhereTheCursorIs) {
    edit->setText(QStringLiteral("qs"));
    edit->setCursorPosition(1);
    QTest::keyClick(edit, Qt::Key_C);
    EXPECT_EQ(popup().edtInput->text(), QStringLiteral("qcs"));
    EXPECT_EQ(popup().RowCount(), 3);
}

// Both keys are tried from the same state, a row chosen by "jzx" (code 012). Each key then clears
// the text, the chosen row and the popup.
TEST_F(InputEdit, DotAndBackspaceClearTheFieldAndTheChosenRow) {
    for (const int key : {int(Qt::Key_Period), int(Qt::Key_Backspace)}) {
        choose(QStringLiteral("jzx"));
        ASSERT_EQ(edit->ChosenValue(QStringLiteral("BM0000")), QStringLiteral("012"));
        QTest::keyClick(edit, static_cast<Qt::Key>(key));
        EXPECT_EQ(edit->text(), QString()) << key;
        EXPECT_TRUE(edit->ChosenValues().isEmpty()) << key;
        EXPECT_FALSE(popupShown()) << key;
    }
}

// By default, '-', space and a quote change nothing and open no popup. With ActAsEdit set, the
// edit accepts them, and '.' (which otherwise clears the field) too, like a plain line edit.
TEST_F(InputEdit, OtherCharactersAreDroppedAndActAsEditTypesPlainly) {
    edit->setText(QStringLiteral("ab"));
    for (const char c : {'-', ' ', '\''}) QTest::keyClick(edit, c);
    EXPECT_EQ(edit->text(), QStringLiteral("ab"));
    EXPECT_EQ(edit->Popup(), nullptr);

    edit->ActAsEdit = true;
    QTest::keyClicks(edit, QStringLiteral("-x."));
    EXPECT_EQ(edit->text(), QStringLiteral("ab-x."));
    EXPECT_EQ(edit->Popup(), nullptr);
}

// A row is chosen first so the test can show that Escape closes the popup but keeps both the shown
// name and the chosen code.
TEST_F(InputEdit, EscapeClosesThePopupAndKeepsTheChosenRow) {
    choose(QStringLiteral("dn"));
    QTest::keyClicks(edit, QStringLiteral("lw"));
    ASSERT_TRUE(popupShown());
    QTest::keyClick(popup().edtInput, Qt::Key_Escape);
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(edit->text(), QStringLiteral("胆囊切除术"));
    EXPECT_EQ(edit->ChosenValue(QStringLiteral("BM0000")), QStringLiteral("002"));
}

// With EnterBh on, Return searches the edit's text. Exactly one match is chosen and Return passes
// on to the page. Several matches or none leave the popup open with the text and keep Return from
// the page. Blank text neither chooses nor opens the popup. With EnterBh off, Return only passes
// on.
TEST_F(InputEdit, EnterWithEnterBhTakesTheOnlyMatchAndPassesTheEnterOn) {
    struct Case {
        bool enterBh;
        const char* text;
        const char* chosenCode;  // null: nothing chosen
        bool popup;
        bool passedOn;
    };
    const Case cases[] = {
        {true, "jzx", "012", false, true},
        {true, "12", nullptr, true, false},  // digits search pinyin and code: 012 and 120
        {true, "xyz", nullptr, true, false},
        {true, "  ", nullptr, false, true},
        {false, "jzx", nullptr, false, true},
    };
    for (const Case& c : cases) {
        // Resets between cases so each starts with no popup shown, no chosen row and no recorded
        // keys.
        if (edit->Popup() != nullptr) edit->Popup()->hide();
        edit->ClearChosenRow();
        page.keys.clear();
        edit->EnterBh = c.enterBh;
        edit->setText(QString::fromUtf8(c.text));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(edit->ChosenValue(QStringLiteral("BM0000")), QString::fromUtf8(c.chosenCode ? c.chosenCode : ""))
            << c.text;
        EXPECT_EQ(popupShown(), c.popup) << c.text;
        if (c.popup) {
            EXPECT_EQ(popup().edtInput->text(), QString::fromUtf8(c.text));
        }
        EXPECT_EQ(page.keys.contains(Qt::Key_Return), c.passedOn) << c.text;
    }
}

// Ctrl+P and Ctrl+M step the match mode and the search field and search again at once: the prefix
// "1" finds 120, while "1" anywhere finds three rows. Menu actions set the mode and field
// directly. With svALL in the in-order mode, "uo" matches only UJOR, since no code or pinyin holds
// a U followed by an O.
TEST_F(InputEdit, SwitchesOfSearchFieldAndMatchModeSearchAgain) {
    edit->InputFieldIndex = svBM;
    edit->PPFX = pvXHPP;
    QTest::keyClick(edit, Qt::Key_1);
    EXPECT_EQ(popup().RowCount(), 1) << "codes starting with 1";

    QTest::keyClick(popup().edtInput, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(edit->PPFX, pvQHPP);
    EXPECT_EQ(popup().RowCount(), 3) << "codes containing 1";

    QTest::keyClick(popup().edtInput, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(edit->InputFieldIndex, svMC);
    const QList<QAction*> fields = popup().btnSearchField->menu()->actions();
    // The menu has five search fields with the name field second; Ctrl+M from the code field lands
    // on it and checks it.
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(fields.at(1)->text(), QStringLiteral("名称"));
    EXPECT_TRUE(fields.at(1)->isChecked());

    popup().btnMatchMode->menu()->actions().at(2)->trigger();
    EXPECT_EQ(edit->PPFX, pvWQPP);
    popup().btnSearchField->menu()->actions().at(4)->trigger();
    EXPECT_EQ(edit->InputFieldIndex, svALL);
    popup().edtInput->setText(QStringLiteral("uo"));
    EXPECT_EQ(popup().RowCount(), 1) << "u..o in order, in the wubi column of 阑尾炎手术";
    EXPECT_EQ(popup().btnSearchField->text(), QStringLiteral("切换输入码(CTRL+M)"));
    EXPECT_EQ(popup().btnMatchMode->text(), QStringLiteral("切换匹配方向(CTRL+P)"));
}

// Space chooses the current row only when KeySpaceMakeChoice is set; otherwise the popup stays
// open and nothing is chosen.
TEST_F(InputEdit, SpaceChoosesOnlyWhenConfigured) {
    QTest::keyClicks(edit, QStringLiteral("d"));
    QTest::keyClick(popup().edtInput, Qt::Key_Space);
    EXPECT_TRUE(popupShown());
    EXPECT_TRUE(edit->ChosenValues().isEmpty());
    popup().hide();

    edit->KeySpaceMakeChoice = true;
    QTest::keyClicks(edit, QStringLiteral("d"));
    QTest::keyClick(popup().edtInput, Qt::Key_Space);
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(edit->ChosenValue(QStringLiteral("BM0000")), QStringLiteral("002"));
}

// RecordNumber 2 cuts the four rows to two, and empty text matches every row. The rows are ordered
// by pinyin: DNQCS comes first and has no colour, so it has no foreground brush. JZXQCS comes
// second and gets the brush colorFromBgr makes from its stored 255.
TEST_F(InputEdit, RowLimitAndRowColours) {
    edit->QueryOption.RecordNumber = 2;
    edit->OpenSearch(QString());
    ASSERT_EQ(popup().RowCount(), 2) << "an empty text finds everything up to the limit";
    EXPECT_EQ(popup().grdResult->model()->columnCount(), 4) << "the colour column is not shown";
    const QAbstractItemModel& model = *popup().grdResult->model();
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("DNQCS"));
    EXPECT_FALSE(model.index(0, 0).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(model.index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), platform::ui::colorFromBgr(255));
}

// A table that does not exist fails at the database. A table text that is not a plain name is
// refused before any query runs. Either way, exactly one dialog with its message is shown, no
// popup opens, and the chosen row 002 stays.
TEST_F(InputEdit, FailedSearchShowsTheErrorAndChangesNothing) {
    choose(QStringLiteral("dn"));
    struct Case {
        const char* table;
        const char* message;
    };
    const Case cases[] = {
        {"ZD_MISSING", "查询语句错误！错误信息"},
        {"ZD_SSXM00 x, BM_YGBM00", "代码检索的表名或列名不合法：ZD_SSXM00 x, BM_YGBM00"},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        edit->QueryOption.TableName = QString::fromUtf8(c.table);
        QTest::keyClick(edit, Qt::Key_L);
        EXPECT_FALSE(popupShown()) << c.table;
        ASSERT_EQ(dialogs.shown().size(), 1u) << c.table;
        EXPECT_TRUE(dialogs.shown().at(0).text.startsWith(QString::fromUtf8(c.message))) << dialogs.shown().at(0).text.toStdString();
        EXPECT_EQ(edit->ChosenValue(QStringLiteral("BM0000")), QStringLiteral("002")) << c.table;
    }
}

// A grid column whose cells are edited with a code-search edit; the chosen
// name is written to the cell.
class SurgeryNameDelegate : public QStyledItemDelegate {
public:
    explicit SurgeryNameDelegate(platform::db::Database& db) : db_(db) {}
    // Each editor gets the same design and database as the page's edit.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editor = new TInputEditBDE(parent);
        designSurgeryField(*editor, db_);
        return editor;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // Writes the chosen row's name rather than the edit's text, so the cell gets a value only
        // through a choice.
        model->setData(index, static_cast<TInputEditBDE*>(editor)->ChosenValue(QStringLiteral("MC0000")));
    }

private:
    platform::db::Database& db_;
};

// Opens the edit as a cell editor in an active view, searches, and confirms in the popup. The
// second Return, sent to the editor itself, ends the editing, and the chosen name lands in the
// cell.
TEST_F(InputEdit, WorksAsTheEditorOfAGridCell) {
    QStandardItemModel items(1, 1);
    QTableView view;
    SurgeryNameDelegate delegate(*db);
    view.setModel(&items);
    view.setItemDelegate(&delegate);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.setCurrentIndex(items.index(0, 0));
    view.edit(items.index(0, 0));
    // The QPointer goes null if the view deletes the editor, which is what the later checks watch
    // for.
    QPointer<TInputEditBDE> editor = view.findChild<TInputEditBDE*>();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    ASSERT_TRUE(editor->hasFocus());

    editor->OpenSearch(QStringLiteral("jzx"));
    QCoreApplication::processEvents();
    ASSERT_NE(editor, nullptr) << "the pop-up taking the focus must not end the cell's editing";
    ASSERT_TRUE(editor->Popup()->isVisible());
    QTest::keyClick(editor->Popup()->edtInput, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(items.index(0, 0).data().toString(), QStringLiteral("甲状腺切除术"));
}

}  // namespace
