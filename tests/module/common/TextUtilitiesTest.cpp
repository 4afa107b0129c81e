/*
 * Table-driven checks of the string helpers: picking the n-th part of delimited text, value
 * choices, zero padding, file-name cleanup and reading numbers from text, each row naming its
 * expected result.
 */
#include "module/common/TextUtilities.h"

#include <gtest/gtest.h>

namespace {

// Parts count from 1 after the text is trimmed; index 0, an index past the end, an empty part
// between two delimiters and a trailing empty part all give an empty string. With "||" a lone "|"
// stays inside the part, so "a|b||c" part 1 is "a|b".
TEST(TextUtilities, DelimitedParts) {
    struct Case {
        const char* text;
        const char* delimiter;
        int n;
        const char* expected;
    };
    const Case cases[] = {
        {"a.b.c", ".", 2, "b"},
        {"a.b.c", ".", 3, "c"},
        {"a.b.c", ".", 4, ""},
        {"a.b.", ".", 3, ""},
        {"  a.b  ", ".", 2, "b"},
        {"a..c", ".", 2, ""},
        {"a.b", ".", 0, ""},
        {"", ".", 1, ""},
        {"甲||乙||丙", "||", 2, "乙"},
        {"甲||乙||", "||", 3, ""},
        {"a|b||c", "||", 1, "a|b"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString delimiter = QString::fromUtf8(c.delimiter);
        SCOPED_TRACE(std::string(c.text) + " / " + c.delimiter + " / " + std::to_string(c.n));
        EXPECT_EQ(GetDelimitedPartMulti(text, delimiter, c.n), QString::fromUtf8(c.expected));
        // The single-character variant takes a QChar, so it is checked only where the delimiter
        // has one character, and it must agree with the multi-character one.
        if (delimiter.size() == 1) {
            EXPECT_EQ(GetDelimitedPart(text, delimiter.at(0), c.n), QString::fromUtf8(c.expected));
        }
    }
}

TEST(TextUtilities, ChoicesPaddingAndFileNames) {
    EXPECT_EQ(IfEqual(QStringLiteral("Y"), QStringLiteral("Y"), QStringLiteral("是"), QStringLiteral("否")),
              QStringLiteral("是"));
    // IfEqual compares with case, so "y" falls to the second choice.
    EXPECT_EQ(IfEqual(QStringLiteral("y"), QStringLiteral("Y"), QStringLiteral("是"), QStringLiteral("否")),
              QStringLiteral("否"));
    const auto sex = [](const char* value) {
        return IfEqualIgnoreCase(QString::fromLatin1(value), QStringLiteral("m"), QStringLiteral("男"),
                                 QStringLiteral("f"), QStringLiteral("女"), QStringLiteral("未知"));
    };
    EXPECT_EQ(sex("M"), QStringLiteral("男"));
    EXPECT_EQ(sex("f"), QStringLiteral("女"));
    EXPECT_EQ(sex("x"), QStringLiteral("未知"));

    struct Pad {
        const char* text;
        int width;
        const char* expected;
    };
    // Text longer than the width keeps its rightmost characters, e.g. "1234567" at width 5 gives
    // "34567"; width 0 gives an empty string.
    for (const Pad& p : {Pad{"123", 5, "00123"}, Pad{"12345", 5, "12345"}, Pad{"1234567", 5, "34567"},
                         Pad{"", 3, "000"}, Pad{"7", 0, ""}})
        EXPECT_EQ(PadLeftZeros(QString::fromLatin1(p.text), p.width), QString::fromLatin1(p.expected)) << p.text;

    // Backslash, slash, ! * ? " < > and | are dropped, while the colon and the dot stay.
    EXPECT_EQ(RemoveFileNameChars(QStringLiteral("a\\b/c!d*e?f\"g<h>i|j:k.txt")), QStringLiteral("abcdefghij:k.txt"));
    EXPECT_EQ(FirstFiveChars(QStringLiteral("手术申请单据")), QStringLiteral("手术申请单"));
    EXPECT_EQ(FirstFiveChars(QStringLiteral("ab")), QStringLiteral("ab"));
}

// Empty text counts as numeric but not as all digits; surrounding spaces or an exponent make text
// non-numeric even where SafeToFloat still reads 12.5 or 1000, and "1-2" is numeric text whose
// value reads as 0.
TEST(NumberUtilities, NumbersInText) {
    struct Case {
        const char* text;
        double value;
        bool allDigits;
        bool numeric;
    };
    const Case cases[] = {
        {"", 0, false, true},
        {"   ", 0, false, false},
        {"0123", 123, true, true},
        {" 12.5 ", 12.5, false, false},
        {"-3.25", -3.25, false, true},
        {"1-2", 0, false, true},
        {"abc", 0, false, false},
        {"1e3", 1000, false, false},
        {"１２", 0, false, false},  // full-width digits are not digits here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_DOUBLE_EQ(SafeToFloat(text), c.value);
        EXPECT_EQ(IsAllDigits(text), c.allDigits);
        EXPECT_EQ(IsNumericText(text), c.numeric);
    }
}

}  // namespace
