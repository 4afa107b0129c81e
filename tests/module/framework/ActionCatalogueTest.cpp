/*
 * Tests how an action name from the host is dispatched through the catalogue, using
 * ModuleFixture's show(action, param) and the recorded dialogs and main-form messages.
 * TestPageRegistration lets a form class name build a TfrmTestPage, so a test sees which page
 * opened and with what name and parameter. Pages are kept per action name, not per class; unknown
 * actions are reported and the host told to close the page, actions without a form report and
 * succeed, and rights rows or a missing panel can stop a form from opening.
 */
#include "../ModuleFixture.h"
#include "TestForms.h"

#include "module/framework/ModuleState.h"
#include "module/framework/UnitAction_SS_TALO.h"

#include <QAction>

namespace {

using ActionCatalogue = ModuleFixture;

// nullptr unless exactly one component exists, so a check through it also proves no second page
// was made.
TfrmTestPage* onlyPage(const platform::host::HostApplication& application) {
    const QList<QObject*> components = application.components();
    return components.size() == 1 ? qobject_cast<TfrmTestPage*>(components.first()) : nullptr;
}

TEST_F(ActionCatalogue, ActionNamesAreComparedWithoutCase) {
    TestPageRegistration registration(QStringLiteral("TfrmSS_Sssq_Edit"));
    EXPECT_TRUE(show(QStringLiteral("act_ss_sssq"), QStringLiteral("P1")));
    TfrmTestPage* page = onlyPage(application);
    ASSERT_NE(page, nullptr);
    // The lower-case name finds the action and the page keeps it upper-cased.
    EXPECT_EQ(page->ActionName, QStringLiteral("ACT_SS_SSSQ"));
    EXPECT_EQ(page->ActionParam, QStringLiteral("P1"));
    EXPECT_TRUE(dialogs.shown().empty());
}

// Each message begins with F(); an action the catalogue knows names its caption in quotes, an
// unknown name does not, and in every case the host gets a CLOSEMAINFORMACTIVEPAGEEX for the
// action.
TEST_F(ActionCatalogue, UnknownOrHandlerlessActionsAreNotFound) {
    struct Case {
        const char* action;
        QString message;
    };
    const Case cases[] = {
        {"NO_SUCH_ACTION", F() + QStringLiteral("找不到菜单对应的功能模块")},
        {"SS_W_CD", F() + QStringLiteral("找不到菜单\"重叠\"对应的功能模块")},
        {"ss_q_sstzd", F() + QStringLiteral("找不到菜单\"手术通知单\"对应的功能模块")},
    };
    for (const Case& c : cases) {
        // Cleared each round so a case sees only its own dialogs and messages.
        dialogs.clear();
        mainForm->received.clear();
        const QString action = QString::fromLatin1(c.action);
        EXPECT_FALSE(show(action)) << c.action;
        EXPECT_EQ(dialogs.shownTexts(), QStringList{c.message}) << c.action;
        EXPECT_TRUE(mainForm->texts().contains(QStringLiteral("CLOSEMAINFORMACTIVEPAGEEX@%1,None,%2").arg(F(), action)))
            << c.action;
    }
}

TEST_F(ActionCatalogue, ActionsWithoutAFormReportNotImplementedAndSucceed) {
    struct Case {
        const char* action;
        const char* caption;
    };
    // ACT_SS_XMWH only ever reports; ACT_SS_LYSQ does until its form is built.
    const Case cases[] = {{"ACT_SS_XMWH", "项目维护"}, {"ACT_SS_YJTF", "退费申请(&T)"}, {"ACT_SS_LYSQ", "领药申请"}};
    for (const Case& c : cases) {
        dialogs.clear();
        mainForm->received.clear();
        const QString action = QString::fromLatin1(c.action);
        EXPECT_TRUE(show(action)) << c.action;
        EXPECT_EQ(dialogs.shownTexts(), QStringList{F() + QStringLiteral("中<%1--%2>模块功能未实现")
                                                              .arg(QString::fromUtf8(c.caption), action)});
        EXPECT_TRUE(mainForm->texts().contains(QStringLiteral("CLOSEMAINFORMACTIVEPAGEEX@%1,None,%2").arg(F(), action)));
    }
    // No page is created for any of these actions.
    EXPECT_TRUE(application.components().isEmpty());
}

TEST_F(ActionCatalogue, EveryActionOfTheCatalogueDispatches) {
    // Each answers: found (true) unless it has no handler; nothing escapes.
    // A built form opens quietly; every other action reports once.
    for (const CatalogueAction& action : CatalogueActions()) {
        dialogs.clear();
        EXPECT_EQ(show(QString::fromLatin1(action.name)), action.kind != CatalogueAction::NoHandler) << action.name;
        EXPECT_EQ(dialogs.shown().size(), action.factory != nullptr ? 0u : 1u) << action.name;
    }
    EXPECT_TRUE(dialogs.problems().isEmpty());
}

TEST_F(ActionCatalogue, SecondCallFindsTheSameFormAndKeepsItsFirstParameter) {
    TestPageRegistration registration(QStringLiteral("TfrmSS_Sssq_Edit"));
    show(QStringLiteral("ACT_SS_SSSQ"), QStringLiteral("first"));
    TfrmTestPage* first = onlyPage(application);
    ASSERT_NE(first, nullptr);
    mainForm->received.clear();

    // A differently cased name finds the existing page: the same object stays alone, its parameter
    // is not replaced and the host is told nothing new.
    EXPECT_TRUE(show(QStringLiteral("Act_Ss_Sssq"), QStringLiteral("second")));
    EXPECT_EQ(onlyPage(application), first);
    EXPECT_EQ(first->ActionParam, QStringLiteral("first"));
    EXPECT_TRUE(mainForm->received.empty()) << "no new page is announced";
}

TEST_F(ActionCatalogue, TwoActionsOfOneFormClassGiveTwoPages) {
    TestPageRegistration registration(QStringLiteral("TfrmSS_SQSSQCYPZB"));
    show(QStringLiteral("ACT_SS_SQSSQCYPZB"));
    show(QStringLiteral("ACT_SS_SQMZQCYPZB"));
    show(QStringLiteral("ACT_SS_SQSSQCYPZB"));
    // Three calls give two pages, in the order their actions first came, since the third call
    // finds the page of its action.
    const QList<QObject*> pages = application.components();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(qobject_cast<TBaseDLLForm*>(pages[0])->ActionName, QStringLiteral("ACT_SS_SQSSQCYPZB"));
    EXPECT_EQ(qobject_cast<TBaseDLLForm*>(pages[1])->ActionName, QStringLiteral("ACT_SS_SQMZQCYPZB"));
}

TEST_F(ActionCatalogue, PricingActionsHandTheirBusinessKindToTheForm) {
    TestPageRegistration fees(QStringLiteral("TfrmSS_SSFYHJ"));
    TestPageRegistration prescriptions(QStringLiteral("TfrmSS_Sscfhj_new"));
    const std::pair<const char*, const char*> cases[] = {{"ACT_SS_MZFYHJ", "麻醉费用划价"},
                                                         {"ACT_SS_LSCFHJ", "非手术零散处方"}};
    for (const auto& [action, kind] : cases) {
        show(QString::fromLatin1(action));
        // The last component is the page this round's show just opened.
        auto* page = qobject_cast<TfrmTestPage*>(application.components().last());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->businessKind, QString::fromUtf8(kind)) << action;
    }
}

TEST_F(ActionCatalogue, DisabledActionOpensNothingButSucceeds) {
    TestPageRegistration registration(QStringLiteral("TfrmSS_Sssq_Edit"));
    // This rights row for the action disables it, as the results show: show still succeeds but no
    // page or dialog comes.
    host.addRightsRow(QStringLiteral("Tfrm_Action_SS_TALO"), QStringLiteral("act_ss_sssq"), true, false);
    EXPECT_TRUE(show(QStringLiteral("ACT_SS_SSSQ")));
    EXPECT_TRUE(application.components().isEmpty());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ActionCatalogue, NoPanelAtAllOpensNothing) {
    TestPageRegistration registration(QStringLiteral("TfrmSS_Sssq_Edit"));
    provideSessionObjects();
    const QByteArray action("ACT_SS_SSSQ");
    // Called directly with no panel; provideSessionObjects first supplies the database and host
    // record the call needs, and it still returns true after reporting the missing panel.
    EXPECT_TRUE(ShowDLLNormalForm(&application, nullptr, db.get(), action.constData(), nullptr, host.record()));
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("找不到存放窗口的面板")})
        << dialogs.shownTexts().join('\n').toStdString();
    EXPECT_TRUE(application.components().isEmpty());
}

}  // namespace
