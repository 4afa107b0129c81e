#include "host/ActionCatalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace host {
namespace {

TEST(ActionCatalogue, NamesAreUniqueIgnoringCase)
{
    // The tour names its pictures after the actions; pages are found by name.
    std::set<QString> names;
    for (const MenuAction& action : moduleActions())
        EXPECT_TRUE(names.insert(action.name.toUpper()).second) << action.name.toStdString();
    EXPECT_NE(findModuleAction(QStringLiteral("act_ss_sssq")), nullptr);
    EXPECT_EQ(findModuleAction(QStringLiteral("ACT_SS_NONE")), nullptr);
}

TEST(ActionCatalogue, PlainCaptionDropsAccelerators)
{
    const std::pair<const char*, const char*> cases[] = {
        {"手术器材/药品准备(&Y)", "手术器材/药品准备"},
        {"退费申请(&T)", "退费申请"},
        {"保存(&S)并退出", "保存(S)并退出"},
        {"A&&B", "A&B"},
        {"手术申请", "手术申请"},
    };
    for (const auto& [caption, plain] : cases)
        EXPECT_EQ(plainCaption(QString::fromUtf8(caption)), QString::fromUtf8(plain)) << caption;
}

}  // namespace
}  // namespace host
