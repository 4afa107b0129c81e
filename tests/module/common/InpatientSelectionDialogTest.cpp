/*
 * Drives the inpatient selection dialog through a queued handler that runs once SelectInpatient
 * shows the dialog, on the wards and stays of InpatientSelectionFixture. The tests pick a stay
 * through the ward tree, search by name under a fixed category, switch to discharged categories,
 * and check the value the call returns. The fixture puts the session in hospital "1" and
 * department 301 and resets both afterwards, so later tests start from a blank session.
 */
#include "InpatientSelectionFixture.h"

#include "module/common/SelectInpatient/SelectInpatient.h"
#include "platform/ui/DataGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

class InpatientSelectionDialog : public InpatientSelectionFixture {
protected:
    InpatientSelectionDialog() {
        Module().session.HospitalId = QStringLiteral("1");
        Module().session.DepartmentId = 301;
    }
    ~InpatientSelectionDialog() override {
        Module().session.HospitalId.clear();
        Module().session.DepartmentId = 0;
    }

    // Collects the inpatient numbers of the rows the grid shows after filtering, not all its rows,
    // and sorts them so the comparisons do not depend on grid order.
    static QStringList listed(const TfrmCommonZYBRCX& dialog) {
        QStringList numbers;
        for (int i = 0; i < dialog.grdPatients->shownRowCount(); ++i)
            numbers << dialog.grdPatients->value(dialog.grdPatients->shownRow(i), QStringLiteral("ZYH000")).asQString();
        numbers.sort();
        return numbers;
    }
};

TEST_F(InpatientSelectionDialog, PicksAStayThroughTheWardTree) {
    dialogs.then([](QDialog& dialog) {
        auto& chooser = dynamic_cast<TfrmCommonZYBRCX&>(dialog);
        // With a first argument of 0 the category combo stays editable. The next test passes 2,
        // which fixes the category and disables the combo.
        EXPECT_TRUE(chooser.cmbCategory->isEnabled());
        QTreeWidgetItem* hospital = chooser.tvWard->topLevelItem(0);
        ASSERT_NE(hospital, nullptr);
        EXPECT_EQ(chooser.tvWard->currentItem(), hospital);
        EXPECT_TRUE(hospital->isExpanded());
        // At start the top hospital node is selected and expanded, and all ten fixture stays are
        // listed.
        EXPECT_EQ(listed(chooser).size(), 10);
        const QList<QTreeWidgetItem*> wards =
            chooser.tvWard->findItems(QStringLiteral("眼科病区"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(wards.size(), 1);
        chooser.tvWard->setCurrentItem(wards.first());
        // Selecting 眼科病区 (ward 203) keeps only the three stays whose current ward is 203, and the
        // total label follows with 3.
        EXPECT_EQ(listed(chooser), QStringList({"Z06", "Z07", "Z09"}));
        EXPECT_EQ(chooser.lblTotal->text(), QStringLiteral("合计: 3"));
        for (int i = 0; i < chooser.grdPatients->shownRowCount(); ++i)
            if (chooser.grdPatients->value(chooser.grdPatients->shownRow(i), "ZYH000").asQString() == "Z09")
                chooser.grdPatients->setCurrentRow(chooser.grdPatients->shownRow(i));
        // Return on the grid accepts the current row. The 9 that SelectInpatient returns matches
        // Z09, whose stay id and patient id in the fixture are both 9.
        QTest::keyClick(chooser.grdPatients, Qt::Key_Return);
    });
    EXPECT_EQ(SelectInpatient(0, -1, -1, "0", {}, {}, {}), 9);
    EXPECT_EQ(dialogs.shown().at(0).title, QStringLiteral("住院病人选择"));
}

TEST_F(InpatientSelectionDialog, PicksAStayByNameInAFixedCategory) {
    dialogs.then([](QDialog& dialog) {
        auto& chooser = dynamic_cast<TfrmCommonZYBRCX&>(dialog);
        EXPECT_FALSE(chooser.cmbCategory->isEnabled());
        EXPECT_EQ(chooser.cmbCategory->currentText(), QStringLiteral("在院"));
        EXPECT_EQ(listed(chooser), QStringList({"Z02", "Z03", "Z08", "Z09", "Z10"}));
        chooser.edtSearch->setText(QStringLiteral("王"));
        // "王" matches no inpatient number, so the list is empty until the search kind is switched
        // to name, which finds only 王小明 (Z02).
        EXPECT_TRUE(listed(chooser).isEmpty());  // an inpatient number by default
        chooser.rbName->click();
        EXPECT_EQ(listed(chooser), QStringList({"Z02"}));
        // Return in the search box accepts the single remaining row, Z02, whose ids are 2.
        QTest::keyClick(chooser.edtSearch, Qt::Key_Return);
    });
    EXPECT_EQ(SelectInpatient(2, -1, -1, "0", {}, {}, {}), 2);
}

TEST_F(InpatientSelectionDialog, DischargedCategoriesShowTheirDatesAndCancelAnswersNone) {
    dialogs.then([](QDialog& dialog) {
        auto& chooser = dynamic_cast<TfrmCommonZYBRCX&>(dialog);
        const auto columnShown = [&](const char* field) {
            return chooser.grdPatients->isColumnVisible(chooser.grdPatients->columnOfField(QLatin1String(field)));
        };
        EXPECT_FALSE(chooser.pnlDischarge->isVisibleTo(&chooser));
        // The from-date is set before switching to category 5 so the filter takes it as soon as
        // the category changes. 2026-11-01 lets Z07 (discharged that day) in beside Z05, while
        // Z06, in stay state 5, stays out.
        chooser.dtpDischargeFrom->setDate(QDate(2026, 11, 1));
        chooser.cmbCategory->setCurrentIndex(5);
        EXPECT_TRUE(chooser.pnlDischarge->isVisibleTo(&chooser));
        EXPECT_TRUE(columnShown("CYRQ00"));
        // Discharged categories show the discharge-date column and hide the stay-state name
        // column.
        EXPECT_FALSE(columnShown("BRZTMC"));
        EXPECT_EQ(listed(chooser), QStringList({"Z05", "Z07"}));
        // Category 3 hides the discharge date panel and shows the ward check-out date column
        // BQCYRQ instead of CYRQ00.
        chooser.cmbCategory->setCurrentIndex(3);
        EXPECT_FALSE(chooser.pnlDischarge->isVisibleTo(&chooser));
        EXPECT_TRUE(columnShown("BQCYRQ"));
        EXPECT_FALSE(columnShown("CYRQ00"));
        chooser.btnCancel->click();
    });
    // Today's date from the clock stands after every discharge of the fixture.
    EXPECT_EQ(SelectInpatient(0, -1, -1, "0", {}, {}, {}), -1);
}

}  // namespace
