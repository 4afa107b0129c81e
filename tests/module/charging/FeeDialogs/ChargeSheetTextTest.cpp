// The "SFXMID=count,..." list the fee templates and the charge sheet answer:
// every bad pair refuses the whole text, nothing is left out quietly.

#include "module/charging/FeeDialogs/ChargeSheetText.h"

#include <gtest/gtest.h>

namespace {

TEST(ChargeSheetText, ReadsGoodListsAndRefusesEveryBadPair) {
    const struct {
        const char* text;
        const char* read;  // the list written back; nullptr: refused
        const char* error = "";
    } cases[] = {
        {"", ""},
        {"  ", ""},
        {"5001=1", "5001=1"},
        {" 5001 = 2 , 5002=0.5", "5001=2,5002=0.5"},
        {"5001=1,5001=3", "5001=1,5001=3"},  // the form adds each pair as a line
        {"5001=1,", nullptr, "收费单中有空项，请检查！"},
        {"5001=1,,5002=1", nullptr, "收费单中有空项，请检查！"},
        {"5001", nullptr, "“5001”不是“收费项目=数量”的格式，请检查！"},
        {"5001=1=2", nullptr, "“5001=1=2”不是“收费项目=数量”的格式，请检查！"},
        {"abc=1", nullptr, "“abc=1”的收费项目不是有效的项目号，请检查！"},
        {"0=1", nullptr, "“0=1”的收费项目不是有效的项目号，请检查！"},
        {"5001=0", nullptr, "“5001=0”的数量必须是大于0的数字，请检查！"},
        {"5001=-2", nullptr, "“5001=-2”的数量必须是大于0的数字，请检查！"},
        {"5001=inf", nullptr, "“5001=inf”的数量必须是大于0的数字，请检查！"},
        {"5001=1,5002=x", nullptr, "“5002=x”的数量必须是大于0的数字，请检查！"},
    };
    for (const auto& c : cases) {
        const ParsedChargeSheet parsed = ParseChargeSheet(QString::fromUtf8(c.text));
        if (c.read) {
            EXPECT_TRUE(parsed.ok()) << c.text << ": " << parsed.error.toStdString();
            EXPECT_EQ(FormatChargeSheet(parsed.lines), QString::fromUtf8(c.read)) << c.text;
        } else {
            EXPECT_EQ(parsed.error, QString::fromUtf8(c.error)) << c.text;
            EXPECT_TRUE(parsed.lines.empty()) << c.text;
        }
    }
}

}  // namespace
