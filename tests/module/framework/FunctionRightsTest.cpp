/*
 * Checks how rights rows in the host record change a page's components when an action opens it.
 * The fixture registers TfrmTestPage as the page of the catalogue class, so showing ACT_SS_SSSQ
 * builds one. From the cases, a row's two flags are visibility and then enablement. Rows are
 * matched by form class and component name without regard to case, and rows for unknown components
 * are ignored.
 */
#include "../ModuleFixture.h"
#include "TestForms.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

class FunctionRights : public ModuleFixture {
protected:
    // Opens the test page with the rights rows added to the host record.
    TfrmTestPage* openWithRights() {
        show(QStringLiteral("ACT_SS_SSSQ"));
        // value(0) gives null when nothing opened, and qobject_cast gives null for another class;
        // each test asserts non-null before use.
        return qobject_cast<TfrmTestPage*>(application.components().value(0));
    }
    TestPageRegistration registration{QStringLiteral("TfrmSS_Sssq_Edit")};
};

// Worked through btnSave: the row (false, false) is followed by (true, false) written in other
// case, so the button ends shown but disabled. edtName ends hidden but enabled by the same rule.
TEST_F(FunctionRights, RowsApplyInOrderAndTheLastOneWins) {
    host.addRightsRow(QStringLiteral("TfrmTestPage"), QStringLiteral("btnSave"), false, false)
        .addRightsRow(QStringLiteral("tfrmtestpage"), QStringLiteral("BTNSAVE"), true, false)
        .addRightsRow(QStringLiteral("TfrmTestPage"), QStringLiteral("edtName"), true, true)
        .addRightsRow(QStringLiteral("TfrmTestPage"), QStringLiteral("edtName"), false, true)
        .addRightsRow(QStringLiteral("TfrmTestPage"), QStringLiteral("actDelete"), false, false)
        .addRightsRow(QStringLiteral("TfrmTestPage"), QStringLiteral("noSuchControl"), false, false);
    TfrmTestPage* page = openWithRights();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->btnSave->isHidden());
    EXPECT_FALSE(page->btnSave->isEnabled());
    EXPECT_TRUE(page->edtName->isHidden());
    EXPECT_TRUE(page->edtName->isEnabled());
    EXPECT_FALSE(page->actDelete->isVisible());
    EXPECT_FALSE(page->actDelete->isEnabled());
}

// The form class must match whole: TfrmTestPageX does not reach TfrmTestPage, and neither does
// TfrmOther.
TEST_F(FunctionRights, RowsOfOtherFormClassesHaveNoEffect) {
    host.addRightsRow(QStringLiteral("TfrmOther"), QStringLiteral("btnSave"), false, false)
        .addRightsRow(QStringLiteral("TfrmTestPageX"), QStringLiteral("edtName"), false, false);
    TfrmTestPage* page = openWithRights();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->btnSave->isHidden());
    EXPECT_TRUE(page->btnSave->isEnabled());
    EXPECT_FALSE(page->edtName->isHidden());
}

// Hiding the second sheet hides its tab. The first sheet keeps its tab but is disabled, and it
// stays the current page.
TEST_F(FunctionRights, HiddenTabSheetHidesItsTab) {
    host.addRightsRow(QStringLiteral("TfrmTestPage"), QStringLiteral("tabSecond"), false, true)
        .addRightsRow(QStringLiteral("TfrmTestPage"), QStringLiteral("tabFirst"), true, false);
    TfrmTestPage* page = openWithRights();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->pgcMain->isTabVisible(0));
    EXPECT_FALSE(page->tabFirst->isEnabled());
    EXPECT_FALSE(page->pgcMain->isTabVisible(1));
    EXPECT_TRUE(page->pgcMain->currentWidget() == page->tabFirst);
}

// COLNAME matches colName in both grids, so column 1 of grdMain and column 0 of grdOther hide.
// colCode and the grid itself are untouched.
TEST_F(FunctionRights, GridColumnsOfOneNameAllFollowTheirRight) {
    host.addRightsRow(QStringLiteral("TfrmTestPage"), QStringLiteral("COLNAME"), false, true);
    TfrmTestPage* page = openWithRights();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->grdMain->isColumnHidden(0));
    EXPECT_TRUE(page->grdMain->isColumnHidden(1));
    EXPECT_TRUE(page->grdOther->isColumnHidden(0));
    EXPECT_FALSE(page->grdMain->isHidden());
}

}  // namespace
