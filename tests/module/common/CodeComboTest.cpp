/*
 * Checks FillCodeCombo, which fills a combo box from a table with names as item texts and codes as
 * item data. It takes an optional blank first item, a current index to select and an optional
 * where text. Table or column texts that are not plain names raise invalid_argument. A query that
 * fails on the database is reported in an error dialog. In every failing case the box keeps the
 * items it had before.
 */
#include "CommonSessionFixture.h"

#include "module/common/CodeCombo.h"
#include "module/framework/ModuleGuard.h"

#include <QComboBox>

#include <stdexcept>

namespace {

class CodeCombo : public CommonSessionFixture {
protected:
    CodeCombo() {
        exec("insert into BM_TYZD00 (ZDMC00, BH0000, MC0000) values ('麻醉方式', '1', '全麻')");
        exec("insert into BM_TYZD00 (ZDMC00, BH0000, MC0000) values ('麻醉方式', '2', '局麻')");
        exec("insert into BM_TYZD00 (ZDMC00, BH0000, MC0000) values ('性别', '1', '男')");
    }
    static QStringList items(const QComboBox& box) {
        QStringList all;
        for (int i = 0; i < box.count(); ++i) all << box.itemText(i) + QLatin1Char('=') + box.itemData(i).toString();
        return all;
    }
    const QString condition = QStringLiteral("ZDMC00 = '麻醉方式' order by BH0000");
};

TEST_F(CodeCombo, NamesAreShownAndCodesKeptAsItemData) {
    QComboBox box;
    FillCodeCombo(box, QStringLiteral("BM_TYZD00"), condition, true, 2, QStringLiteral("BH0000"),
                  QStringLiteral("MC0000"));
    // The blank item comes first because the fourth argument is true, so index 2 is the second
    // code, 2.
    EXPECT_EQ(items(box), (QStringList{QStringLiteral("="), QStringLiteral("全麻=1"), QStringLiteral("局麻=2")}));
    EXPECT_EQ(box.currentIndex(), 2);

    // A count of 3 rather than 6 shows the earlier items are replaced: all three rows are listed,
    // with no condition and no blank item.
    FillCodeCombo(box, QStringLiteral("BM_TYZD00"), {}, false, -1, QStringLiteral("BH0000"), QStringLiteral("MC0000"));
    EXPECT_EQ(box.count(), 3);
}

TEST_F(CodeCombo, BadNamesAndFailedQueriesLeaveTheBoxAsItWas) {
    QComboBox box;
    box.addItem(QStringLiteral("旧"), QStringLiteral("0"));
    // An empty table name leaves the box unchanged without throwing.
    FillCodeCombo(box, QString(), condition, true, 0, QStringLiteral("BH0000"), QStringLiteral("MC0000"));
    EXPECT_THROW(FillCodeCombo(box, QStringLiteral("BM_TYZD00 t, XT_YHXX00"), {}, true, 0, QStringLiteral("BH0000"),
                               QStringLiteral("MC0000")),
                 std::invalid_argument);
    EXPECT_THROW(FillCodeCombo(box, QStringLiteral("BM_TYZD00"), {}, true, 0, QStringLiteral("BH0000"),
                               QStringLiteral("(select MM0000 from BM_YGBM00)")),
                 std::invalid_argument);
    // RunGuarded returns false when the call fails; the failure shows exactly one dialog, with the
    // query error prefix.
    const bool completed = RunGuarded([&] {
        FillCodeCombo(box, QStringLiteral("NO_SUCH_TABLE"), {}, true, 0, QStringLiteral("BH0000"),
                      QStringLiteral("MC0000"));
    });
    EXPECT_FALSE(completed);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown().at(0).text.startsWith(QStringLiteral("查询语句错误！错误信息")));
    // The old item survives every failing call, so none of them cleared the box.
    EXPECT_EQ(items(box), QStringList{QStringLiteral("旧=0")});
}

}  // namespace
