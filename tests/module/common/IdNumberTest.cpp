/*
 * Checks that 15-character identity numbers gain the century and a check character to become 18
 * characters. Wrong lengths, non-digits and empty input yield an empty string. The check character
 * is compared with schema::demo::identityCheckCharacter, ignoring case.
 */
#include "module/common/IdNumber.h"

#include "schema/demo/IdentityNumber.h"

#include <gtest/gtest.h>

namespace {

TEST(IdNumber, FifteenDigitNumbersGainTheCenturyAndACheckCharacter) {
    struct Case {
        const char* id15;
        const char* id18;
    };
    // In the first case 110105491231002 becomes 11010519491231002x: "19" goes in after the sixth
    // character and one check character is appended, giving 15 + 2 + 1 = 18 characters.
    const Case cases[] = {
        {"110105491231002", "11010519491231002x"},  // check position 2: lower-case x
        {"130503670401001", "130503196704010016"},
        {"44030580010123", ""},                     // 14 characters
        {"4403058001012345", ""},                   // 16 characters
        {"11010549123100A", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id15);
        EXPECT_EQ(ConvertId15To18(QString::fromLatin1(c.id15)), QString::fromLatin1(c.id18));
    }
}

TEST(IdNumber, CheckCharacterAgreesWithTheStandardIgnoringCase) {
    for (const char* id15 : {"110105491231002", "130503670401001", "320102800101123", "510104991231999"}) {
        const QString id18 = ConvertId15To18(QString::fromLatin1(id15));
        ASSERT_EQ(id18.size(), 18) << id15;
        // The converter may answer a lower-case x where the schema helper gives upper case, so
        // only the upper-cased last character is compared.
        EXPECT_EQ(id18.right(1).toUpper(), schema::demo::identityCheckCharacter(id18.left(17))) << id15;
    }
}

}  // namespace
