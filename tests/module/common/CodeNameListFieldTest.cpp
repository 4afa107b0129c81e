/*
 * Tests CodeNameListField, which keeps a list of staff codes and names behind a QLineEdit and
 * fills it from a TInputEditBDE search box. Two fields share one search box set up for doctors. A
 * key typed into a field's display opens the search popup with that key, and choosing a row there
 * adds the doctor to the field that opened it. The cases cover duplicates, Backspace, a disabled
 * display, the shared box and keys that must not open it.
 */
#include "CommonSessionFixture.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/InputEdit/UnitdisplayinputBDE.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "module/common/Lookups/LookupPresets.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// Two doctors and one staff search box over two list fields.
class CodeNameListFieldTest : public CommonSessionFixture {
protected:
    CodeNameListFieldTest()
        : assistantsDisplay(new QLineEdit(&panel)),
          surgeonsDisplay(new QLineEdit(&panel)),
          search(new TInputEditBDE(&panel)),
          assistants(*assistantsDisplay, *search, QStringLiteral("ygbh00"), QStringLiteral("zwxm00")),
          surgeons(*surgeonsDisplay, *search, QStringLiteral("ygbh00"), QStringLiteral("zwxm00")) {
        exec("insert into BM_YGBM00 (YGBH00, ZWXM00, PYSM00, RYLB00) values (2001, '张医生', 'ZYS', '1')");
        exec("insert into BM_YGBM00 (YGBH00, ZWXM00, PYSM00, RYLB00) values (2002, '李医生', 'LYS', '1')");
        db->commit();
        UseStaffSearch(*search, StaffSource::Doctors);
        panel.show();
    }

    // Types key into display and chooses the doctor whose pinyin is pinyin.
    void typeAndChoose(QLineEdit* display, char key, const QString& pinyin) {
        QTest::keyClick(display, key);
        ASSERT_NE(search->Popup(), nullptr);
        ASSERT_TRUE(search->isVisible());
        // The popup's input starts with the key that opened it; replacing it with the full pinyin
        // code leaves one doctor for ChooseCurrent to take.
        EXPECT_EQ(search->Popup()->edtInput->text(), QString(QLatin1Char(key)));
        search->Popup()->edtInput->setText(pinyin);
        search->Popup()->ChooseCurrent();
    }

    // Declared first because members are built in declaration order and the displays and search
    // box are its children; it is also destroyed after both fields.
    QWidget panel;
    QLineEdit* assistantsDisplay;
    QLineEdit* surgeonsDisplay;
    TInputEditBDE* search;
    // Declared after the displays and the search box, whose references each field's constructor
    // takes; both fields read the code from ygbh00 and the name from zwxm00.
    CodeNameListField assistants;
    CodeNameListField surgeons;
};

TEST_F(CodeNameListFieldTest, ChosenPeopleAreAppendedOnceAndRemovedFromUnderTheCursor) {
    QSignalSpy changes(&assistants, &CodeNameListField::changed);
    typeAndChoose(assistantsDisplay, 'z', QStringLiteral("zys"));
    typeAndChoose(assistantsDisplay, 'l', QStringLiteral("lys"));
    typeAndChoose(assistantsDisplay, 'z', QStringLiteral("zys"));  // listed already
    EXPECT_EQ(assistantsDisplay->text(), QStringLiteral("张医生;李医生"));
    EXPECT_EQ(assistants.list().codes(), QStringLiteral("2001;2002"));
    // Two changes, not three: choosing a doctor already listed leaves both the list and the signal
    // alone.
    EXPECT_EQ(changes.count(), 2);

    assistantsDisplay->setCursorPosition(5);  // inside 李医生
    // In "张医生;李医生" position 5 lies between 李 and 医, so Backspace removes that whole entry and its
    // separator rather than one character.
    QTest::keyClick(assistantsDisplay, Qt::Key_Backspace);
    EXPECT_EQ(assistantsDisplay->text(), QStringLiteral("张医生"));
    EXPECT_EQ(assistants.list().codes(), QStringLiteral("2001"));
    EXPECT_TRUE(surgeons.list().isEmpty());

    assistantsDisplay->setEnabled(false);
    QTest::keyClick(assistantsDisplay, Qt::Key_Delete);
    EXPECT_EQ(assistants.list().codes(), QStringLiteral("2001"));
}

TEST_F(CodeNameListFieldTest, ASharedSearchBoxGivesTheChoiceToTheFieldThatOpenedIt) {
    typeAndChoose(surgeonsDisplay, 'l', QStringLiteral("lys"));
    typeAndChoose(assistantsDisplay, 'z', QStringLiteral("zys"));
    EXPECT_EQ(surgeons.list().names(), QStringLiteral("李医生"));
    EXPECT_EQ(assistants.list().names(), QStringLiteral("张医生"));
}

TEST_F(CodeNameListFieldTest, KeysThatAreNoSearchKeysAreLeftAlone) {
    surgeons.setList(CodeNameList::FromColumns(QStringLiteral("2001"), QStringLiteral("张医生")));
    // Ctrl+A, Shift+A and Left neither open the search nor change the listed text.
    for (const auto& [key, modifier] : {std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_A, Qt::ShiftModifier},
                                        std::pair{Qt::Key_Left, Qt::NoModifier}})
        QTest::keyClick(surgeonsDisplay, key, modifier);
    EXPECT_TRUE(search->Popup() == nullptr || !search->isVisible());
    EXPECT_EQ(surgeonsDisplay->text(), QStringLiteral("张医生"));
}

}  // namespace
