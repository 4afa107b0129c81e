/*
 * Drives the signed-in main window over the stub module and an empty hospital database. It checks
 * menu entries against build state and rights rows, the status bar texts, and the start page that
 * stands in the centre while no tab is open. It also checks the start page's count of today's
 * surgeries by state. The fixture builds the host record and database first and opens the window
 * only when a test asks, so each test can add rights rows or surgeries beforehand. A last plain
 * test checks how startPageGroups picks and groups actions from a menu, usage counts and rights.
 */
#include "HospitalDatabase.h"
#include "StubModule.h"

#include "host/ActionUsage.h"
#include "host/MainWindow.h"
#include "host/StartPage.h"
#include "host/TodaysSurgeries.h"
#include "platform/db/Database.h"
#include "platform/host/HostApplication.h"
#include "platform/host/HostRecordBuilder.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace host {
namespace {

using host::test_support::StubModule;

// Its date is the "today" the surgeries' start dates are matched against; the seconds do not
// appear in the status bar, which shows 09:41.
const QDateTime kServerNow(QDate(2026, 3, 2), QTime(9, 41, 17));

// A signed-in window over the stub module and a schema database whose clock
// stands at kServerNow; the nurse signed in to ward 201.
class NewcomerWindow : public ::testing::Test {
protected:
    // module.application points at the fixture's application, so messages sent from the module
    // side go through the same object the window uses.
    NewcomerWindow() : db(test_support::emptyHospitalDatabase())
    {
        db->setServerClock(kServerNow);
        record.setOperator(7, QStringLiteral("N0007"), QStringLiteral("王护士"))
            .setDepartment(201, QStringLiteral("普外一病区"))
            .setHospital(QStringLiteral("1001"), QStringLiteral("H01"), QStringLiteral("本部院区"));
        module.application = &application;
    }

    // The default name is a path; the status bar test expects only its file name, while a name
    // that is not a path is expected whole.
    void openWindow(const QString& databaseName = QStringLiteral("/data/his/hospital.db"))
    {
        window = std::make_unique<MainWindow>(
            HostContext{&application, db.get(), record.record(), module.api(), databaseName});
        window->show();
    }

    // Dates are written as yyyyMMdd text, the form the start page counts are matched on.
    void surgery(int number, const char* state, const char* startDate, int ward, int theatre)
    {
        db->execute("insert into SS_YW0000 (SSDH00, SSZT00, SSQSRQ, SQBQ00, SSKS00) values (:N, :S, :D, :W, :T)",
                    {{"N", number}, {"S", state}, {"D", startDate}, {"W", ward}, {"T", theatre}});
    }

    QAction* menuEntry(const QString& action) const
    {
        // Menu actions are found by object name, which is the action name.
        return window->menuBar()->findChild<QAction*>(action);
    }
    QString label(const char* name) const
    {
        auto* found = window->findChild<QLabel*>(QString::fromLatin1(name));
        // A missing label yields "(none)", so the test fails on the text instead of crashing on a
        // null pointer.
        return found ? found->text() : QStringLiteral("(none)");
    }
    // Takes the first stacked widget in the window, which holds the start page and the tab pages.
    QWidget* shownCentre() const { return window->findChild<QStackedWidget*>()->currentWidget(); }

    StubModule module;
    platform::host::HostApplication application;
    std::unique_ptr<platform::db::Database> db;
    platform::host::HostRecordBuilder record;
    // Declared last, the window is destroyed first, before the database and application it was
    // given pointers to.
    std::unique_ptr<MainWindow> window;
};

TEST_F(NewcomerWindow, MenuOffersBuiltActionsAndSaysWhyTheOthersWait)
{
    // The two rows differ in letter case from the action names, so matching must ignore case. By
    // the expectations below, a row like the first hides its action and one like the second lists
    // it disabled with the no-rights tool tip.
    record.addRightsRow(QStringLiteral("Tfrm_Action_SS_TALO"), QStringLiteral("act_ss_ssxxwh"), false, true);
    record.addRightsRow(QStringLiteral("TFRM_ACTION_SS_TALO"), QStringLiteral("ACT_SS_SSSQ"), true, false);
    openWindow();
    struct Case {
        const char* action;
        bool listed;
        bool enabled;
        const char* toolTip;
    };
    const Case cases[] = {
        {"ACT_SS_LYSQ", true, false, "此功能尚在建设中，暂不可用"},
        {"SS_Q_YWCX", true, false, "此功能尚在建设中，暂不可用"},
        {"ACT_SS_SSSQ", true, false, "您没有使用此功能的权限"},
        {"ACT_SS_SSXXWH", false, false, ""},  // hidden by the rights
        {"ACT_SS_JYSQ", false, false, ""},    // not shown in any menu
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        QAction* entry = menuEntry(QString::fromLatin1(c.action));
        // A listing mismatch ends the test; unlisted entries have no state left to check.
        ASSERT_EQ(entry != nullptr, c.listed);
        if (!entry)
            continue;
        EXPECT_EQ(entry->isEnabled(), c.enabled);
        EXPECT_EQ(entry->toolTip(), QString::fromUtf8(c.toolTip));
    }
}

// With no rights row at all, a built action is enabled, and triggering it reaches the stub's show.
TEST_F(NewcomerWindow, BuiltActionWithoutRightsRowIsOffered)
{
    openWindow();
    QAction* entry = menuEntry(QStringLiteral("ACT_SS_SSSQ"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled());
    entry->trigger();
    EXPECT_TRUE(module.calls.contains(QStringLiteral("show ACT_SS_SSSQ")));
}

TEST_F(NewcomerWindow, StatusBarSaysWhoWhereAndOnWhichDatabase)
{
    openWindow();
    EXPECT_EQ(label("lblOperator"), QStringLiteral("操作员：王护士（N0007）"));
    EXPECT_EQ(label("lblDepartment"), QStringLiteral("科室：普外一病区"));
    EXPECT_EQ(label("lblCampus"), QStringLiteral("院区：本部院区"));
    EXPECT_EQ(label("lblDatabase"), QStringLiteral("数据库：hospital.db"));
    EXPECT_EQ(label("lblServerTime"), QStringLiteral("服务器时间：2026-03-02 09:41"));
}

TEST_F(NewcomerWindow, AServerDatabaseIsShownAsNamed)
{
    openWindow(QStringLiteral("PostgreSQL database hospital as nurse1 on /run/postgresql"));
    EXPECT_EQ(label("lblDatabase"),
              QStringLiteral("数据库：PostgreSQL database hospital as nurse1 on /run/postgresql"));
}

TEST_F(NewcomerWindow, StartPageStandsWhileNoPageIsOpen)
{
    openWindow();
    EXPECT_EQ(shownCentre(), window->startPage());
    auto* start = window->startPage()->findChild<QPushButton*>(QStringLiteral("start_ACT_SS_SSSQ"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->text(), QStringLiteral("手术申请"));

    start->click();
    EXPECT_TRUE(module.calls.contains(QStringLiteral("show ACT_SS_SSSQ")));
    EXPECT_EQ(shownCentre(), window->pages());

    // Emitting the signal stands in for clicking a tab's close button; processEvents lets any
    // queued handling run before the centre is checked again.
    emit window->pages()->tabCloseRequested(0);
    QApplication::processEvents();
    EXPECT_EQ(shownCentre(), window->startPage());
}

TEST_F(NewcomerWindow, StartPageCountsTodaysSurgeriesOfTheDepartmentByState)
{
    // For ward 201 today: surgeries 1 and 2 in state "0" give the applied count 2 and surgery 3 in
    // state "2" the scheduled count 1. Surgery 4 is dated the day before and surgery 5 belongs to
    // ward 202.
    surgery(1, "0", "20260302", 201, 132);  // applied today by the ward
    surgery(2, "0", "20260302", 201, 132);
    surgery(3, "2", "20260302", 201, 132);  // scheduled for today
    surgery(4, "4", "20260301", 201, 132);  // performed yesterday
    surgery(5, "0", "20260302", 202, 132);  // another ward's
    db->commit();
    openWindow();
    EXPECT_EQ(label("lblTodaysSurgeries"),
              QStringLiteral("待审核 0 · 已申请 2 · 已退回 0 · 已安排 1 · 已登记 0 · 已撤销 0"));

    // The theatre counts every surgery it operates today, whichever ward applied.
    const std::vector<SurgeryStateCount> theatre = todaysSurgeryCounts(*db, 132);
    // Theatre 132 counts surgeries 1, 2, 3 and 5, which are dated today whichever ward applied;
    // surgery 4 is left out by its date.
    int total = 0;
    for (const SurgeryStateCount& count : theatre)
        total += count.count;
    EXPECT_EQ(total, 4);
}

// Only A1 is named by the rights row, whose flags make it disabled. B2 and C1 are left out by
// their flags, so A2, B1 and C2 remain eligible. Operator 7 opened C2 three times and B1 once;
// operator 8's five openings of A2 do not count. With room for 12 all three show, in menu category
// order. With room for 2, the most opened C2 and B1 win. With no usage, the first two in menu
// order win.
TEST(StartPageGroups, MostOpenedActionsFirstGroupedAsInTheMenu)
{
    const std::vector<MenuAction> menu = {
        {QStringLiteral("A1"), QStringLiteral("手术管理"), QStringLiteral("甲"), true, true},
        {QStringLiteral("A2"), QStringLiteral("手术管理"), QStringLiteral("乙"), true, true},
        {QStringLiteral("B1"), QStringLiteral("费用管理"), QStringLiteral("丙"), true, true},
        {QStringLiteral("B2"), QStringLiteral("费用管理"), QStringLiteral("丁"), true, false},  // not built
        {QStringLiteral("C1"), QStringLiteral("查询"), QStringLiteral("戊"), false, true},      // not in the menu
        {QStringLiteral("C2"), QStringLiteral("查询"), QStringLiteral("己"), true, true},
    };
    QTemporaryDir folder;
    // Counts are kept in an ini file under a temporary folder, so no test sees another's history.
    ActionUsage usage(folder.filePath(QStringLiteral("usage.ini")));
    for (int i = 0; i < 3; ++i)
        usage.recordOpened(7, QStringLiteral("C2"));
    usage.recordOpened(7, QStringLiteral("B1"));
    for (int i = 0; i < 5; ++i)
        usage.recordOpened(8, QStringLiteral("A2"));  // another operator's habit
    platform::host::HostRecordBuilder record;
    record.setOperator(7, QStringLiteral("N0007"), QStringLiteral("王护士"));
    record.addRightsRow(QStringLiteral("Tfrm_Action_SS_TALO"), QStringLiteral("A1"), true, false);

    // Renders groups as "category:action,action" joined by spaces, so whole results compare as one
    // string.
    auto names = [](const std::vector<StartGroup>& groups) {
        QStringList shown;
        for (const StartGroup& group : groups) {
            QStringList actions;
            for (const MenuAction* action : group.actions)
                actions << action->name;
            shown << group.category + QLatin1Char(':') + actions.join(QLatin1Char(','));
        }
        return shown.join(QLatin1Char(' '));
    };
    // A1 is disabled by the rights, B2 not built, C1 not in the menu.
    EXPECT_EQ(names(startPageGroups(menu, record.record(), &usage, 12)),
              QStringLiteral("手术管理:A2 费用管理:B1 查询:C2"));
    EXPECT_EQ(names(startPageGroups(menu, record.record(), &usage, 2)), QStringLiteral("费用管理:B1 查询:C2"))
        << "the two this operator opens most";
    EXPECT_EQ(names(startPageGroups(menu, record.record(), nullptr, 2)), QStringLiteral("手术管理:A2 费用管理:B1"))
        << "without counts, menu order";
}

}  // namespace
}  // namespace host
