/*
 * Checks that ShownDrugName appends the own-supplied and supplementary markers in that order,
 * after dropping any such markers already in the stored name, and that PlainDrugName of the shown
 * name equals PlainDrugName of the stored one. Brackets that are part of a drug's own name pass
 * through untouched.
 */
#include "module/charging/Sscfhj/PrescriptionLineRows.h"

#include <gtest/gtest.h>

namespace {

TEST(PrescriptionLineRows, TheFlagsShowInTheNameAndLeaveItAsTheDrugIsNamed) {
    struct Case {
        const char* stored;
        bool ownSupplied, supplementary;
        const char* shown;
    };
    const Case cases[] = {
        {"芬太尼", false, false, "芬太尼"},
        {"芬太尼", true, false, "芬太尼(备)"},
        {"芬太尼", false, true, "芬太尼(补)"},
        {"芬太尼", true, true, "芬太尼(备)(补)"},
        // A flag cleared since the name was shown leaves no trace.
        {"芬太尼(备)", false, false, "芬太尼"},
        {"芬太尼(补)(备)", false, true, "芬太尼(补)"},
        // Brackets of the drug's own name stay.
        {"维生素(B1)", false, false, "维生素(B1)"},
    };
    for (const Case& c : cases) {
        const QString shown = ShownDrugName(QString::fromUtf8(c.stored), c.ownSupplied, c.supplementary);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.stored;
        EXPECT_EQ(PlainDrugName(shown), PlainDrugName(QString::fromUtf8(c.stored))) << c.stored;
        EXPECT_FALSE(PlainDrugName(shown).endsWith(QStringLiteral("(备)"))) << c.stored;
    }
}

}  // namespace
