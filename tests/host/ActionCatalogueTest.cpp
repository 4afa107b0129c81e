#include "host/ActionCatalogue.h"
#include "module/framework/UnitAction_SS_TALO.h"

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

TEST(ActionCatalogue, HostMenuAgreesWithTheModuleCatalogue)
{
    // The host cannot ask the module for its actions, so it keeps a copy; a
    // form landing in the module without the host's menu learning of it (or
    // the reverse) shows here, action by action.
    const std::vector<MenuAction>& menu = moduleActions();
    const std::vector<CatalogueAction>& catalogue = CatalogueActions();
    ASSERT_EQ(menu.size(), catalogue.size());
    for (std::size_t i = 0; i < menu.size(); ++i) {
        const MenuAction& host = menu[i];
        const CatalogueAction& module = catalogue[i];
        SCOPED_TRACE(module.name);
        EXPECT_EQ(host.name, QString::fromLatin1(module.name));
        EXPECT_EQ(host.category, QString::fromUtf8(module.category));
        EXPECT_EQ(host.caption, QString::fromUtf8(module.caption));
        EXPECT_EQ(host.visible, module.visible);
        EXPECT_EQ(host.built, module.kind == CatalogueAction::OpenForm && module.factory != nullptr)
            << "the menu offers exactly the actions whose form is built";
    }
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
