/*
 * Checks the helpers that turn a template parameter's choice into a shown text and a passed value.
 * Dates become yyyyMMdd, date-times keep their time and a code pick passes its second field. Combo
 * strings split into entries and values, and the first offered date moves back one day only for
 * listed templates.
 */
#include "module/printing/ParameterTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(ParameterTexts, DatesAndPicksShowOneTextAndGiveAnother) {
    // Shown with year, month and day marks and zero-padded, passed as yyyyMMdd.
    const ParameterTexts date = DateParameterTexts(QDate(2026, 3, 7));
    EXPECT_EQ(date.display, QStringLiteral("2026年03月07日"));
    EXPECT_EQ(date.value, QStringLiteral("20260307"));

    const ParameterTexts dateTime = DateTimeParameterTexts(QDateTime(QDate(2026, 3, 7), QTime(0, 0)));
    EXPECT_EQ(dateTime.display, QStringLiteral("2026年03月07日 00:00:00"));
    // The passed value joins date and time with no separator.
    EXPECT_EQ(dateTime.value, QStringLiteral("2026030700:00:00"));

    // The first field is shown and the second passed. An empty pick passes "0".
    const ParameterTexts picked = CodePickerTexts({QStringLiteral("普外科"), QStringLiteral("101"), QStringLiteral("pwk")});
    EXPECT_EQ(picked.display, QStringLiteral("普外科"));
    EXPECT_EQ(picked.value, QStringLiteral("101"));
    EXPECT_EQ(CodePickerTexts({}).value, QStringLiteral("0"));
}

TEST(ParameterTexts, FixedListsPairEntriesWithValues) {
    struct Case {
        const char* comboStr;
        QStringList entries;
        QStringList values;
    };
    const Case cases[] = {
        {"全部|急诊|择期||%|Y|N", {"全部", "急诊", "择期"}, {"%", "Y", "N"}},
        {"男|女", {"男", "女"}, {"男", "女"}},          // without "||" an entry is its own value
        {"甲|乙|丙||1|2", {"甲", "乙", "丙"}, {"1", "2", "丙"}},
    };
    for (const Case& c : cases) {
        const FixedList list = ParseFixedList(QString::fromUtf8(c.comboStr));
        EXPECT_EQ(list.entries, c.entries) << c.comboStr;
        EXPECT_EQ(list.values, c.values) << c.comboStr;
    }
}

TEST(ParameterTexts, DateParametersStartOnYesterdayForListedTemplates) {
    const QDate today(2026, 12, 13);
    struct Case {
        const char* listed;
        const char* sysId;
        int tempId;
        QDate first;
    };
    // The list holds sysId plus tempId entries separated by commas, and entries are matched whole.
    // "-1" and an empty list match nothing, so the day itself is returned.
    const Case cases[] = {
        {"-1", "E", 2, today},
        {"E2", "E", 2, today.addDays(-1)},
        {"A7,E2,B3", "E", 2, today.addDays(-1)},
        {"E12", "E", 1, today},   // E1 is not E12
        {"E12", "E", 12, today.addDays(-1)},
        {"", "E", 2, today},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstParameterDate(today, QString::fromLatin1(c.sysId), c.tempId, QString::fromLatin1(c.listed)),
                  c.first)
            << c.listed << " " << c.sysId << c.tempId;
}

}  // namespace
