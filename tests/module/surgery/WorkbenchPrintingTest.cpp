// The workbench's notification and transfer sheets: which surgeries each
// menu entry prints after its refusals and questions, and the notification
// flag written only for printed notification sheets.

#include "../printing/PrintingFixture.h"

#include "module/printing/Tpl_Preview/UnitTpl_Preview.h"
#include "module/surgery/Ssxxwh/WorkbenchPrinting.h"
#include "platform/db/ResultRows.h"
#include "schema/demo/DemoContext.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The demo's sheet templates under their parameters and four listed
// surgeries in one room, in table order: 1001 scheduled, 1002 registered
// (ticked), 1003 applied (ticked), 1004 scheduled (ticked).
class WorkbenchPrinting : public PrintingFixture {
protected:
    // Notification sheets use template 3 through SS_SSTZDMBID and transfer sheets use template 4
    // through SS_SSJSDMBID. Deleting template 3 in the last test gives an error naming 模板号 3.
    WorkbenchPrinting() {
        schema::demo::DemoContext context(*db, {});
        schema::demo::writePrintTemplates(context);
        host.addSystemParameter(QStringLiteral("SS_SSTZDMBID"), QStringLiteral("3"));
        host.addSystemParameter(QStringLiteral("SS_SSJSDMBID"), QStringLiteral("4"));
        // The host record is taken after both parameters are added, so it holds them.
        Module().hostRecord = host.record();
        const char* names[] = {"王一", "李二", "赵三", "钱四"};
        // listed is a default member initialiser, so it is filled before this body runs. Each
        // seeded row takes its state from it, which keeps the database and the on-screen rows in
        // agreement. Surgeries 1001 to 1004 get tables 1 to 4 in that order.
        for (int i = 0; i < 4; ++i)
            exec("insert into ss_yw0000 (ssdh00, mzzybz, zyhghh, xm0000, xb0000, sszt00, ssqsrq, ssqssj, ssjh00, "
                 "sstc00) values (:dh, '1', :zyh, :xm, '女', :zt, '20261213', '08:00:00', '1号间', :tc)",
                 {{"DH", Value(1001 + i)},
                  {"ZYH", Value("Z" + std::to_string(i))},
                  {"XM", Value(names[i])},
                  {"ZT", Value(listed[i].state.toStdString())},
                  {"TC", Value(i + 1)}});
    }

    // Surgeries whose TZDDY0 is '1', in number order. This is how the tests see the notification
    // flag.
    std::vector<qint64> flagged() {
        std::vector<qint64> numbers;
        platform::db::ResultRows rows;
        db->run("select ssdh00 from ss_yw0000 where tzddy0 = '1' order by ssdh00", {}, &rows);
        for (int r = 0; r < rows.rowCount; ++r) numbers.push_back(rows.at(r, 0).asInt());
        return numbers;
    }

    // Keeps the patients of the preview's pages, one a page, and closes it.
    void capturePreview() {
        // Queues a handler for the next dialog. Each page text starting with the three-character
        // label 姓名： gives the name after it, via mid(3). Rejecting the dialog lets the print call
        // return.
        dialogs.then([this](QDialog& dialog) {
            if (auto* preview = dynamic_cast<TFrm_Tpl_Preview*>(&dialog))
                for (const auto& page : preview->Document().pages)
                    for (const QString& text : page.texts())
                        if (text.startsWith(QStringLiteral("姓名："))) patients << text.mid(3);
            dialog.reject();
        });
    }

    // Counts the shown dialogs whose class is the template preview.
    int previews() const {
        return int(std::count_if(dialogs.shown().begin(), dialogs.shown().end(), [](const auto& shown) {
            return shown.className == QLatin1String("TFrm_Tpl_Preview");
        }));
    }

    // Texts of every message dialog shown, in order, questions included.
    QStringList messages() const {
        QStringList texts;
        for (const auto& shown : dialogs.shown())
            if (shown.className == QLatin1String("TfrmMessage")) texts << shown.text;
        return texts;
    }

    // 1001 is not ticked, so the ticked entries never print it. The current and scheduled entries
    // go by state alone.
    const std::vector<SheetRow> listed = {
        {1001, QStringLiteral("2"), false},
        {1002, QStringLiteral("4"), true},
        {1003, QStringLiteral("0"), true},
        {1004, QStringLiteral("2"), true},
    };
    QStringList patients;
};

struct Case {
    const char* name;
    // Returns the entry's refresh result. Transfer cases discard what their call gives and return
    // false, so the refresh check expects nothing flagged for them.
    std::function<bool(const SheetPrinting&, const std::vector<SheetRow>&)> print;
    QStringList answers;  // the buttons clicked on the questions, in turn
    QStringList messages;
    QStringList printed;  // one page each
    std::vector<qint64> flagged;
};

const QString kYes = QStringLiteral("是(&Y)");
const QString kNo = QStringLiteral("否(&N)");
const QString kRegisteredQuestion = QStringLiteral("该手术单已登记，要继续打印吗？");
const QString kTickedRegisteredQuestion = QStringLiteral("您所选择的含有已登记的手术单，是否继续打印？");
const QString kNoneScheduled = QStringLiteral("没有【已安排】的手术单,不能进行打印！");

// The rows with only the surgeries numbers ticked.
std::vector<SheetRow> ticking(std::vector<SheetRow> rows, const std::vector<qint64>& numbers) {
    // rows is taken by value, so the fixture's listed stays untouched. For example, {1003, 1004}
    // unticks 1002.
    for (SheetRow& row : rows)
        row.ticked = std::find(numbers.begin(), numbers.end(), row.surgeryNumber) != numbers.end();
    return rows;
}

// Dropping state '2' leaves 1002 and 1003, which drives the "none scheduled" refusals.
std::vector<SheetRow> onlyUnscheduled(const std::vector<SheetRow>& rows) {
    std::vector<SheetRow> left;
    for (const SheetRow& row : rows)
        if (row.state != QLatin1String("2")) left.push_back(row);
    return left;
}

// Ticked notifications print every ticked row whatever its state, after one question if a
// registered row is among them. Ticked transfers print only the scheduled ticked row, 1004. Only
// printed notifications set the flag.
TEST_F(WorkbenchPrinting, EachEntryPrintsItsSurgeriesAfterItsRefusalsAndQuestions) {
    const Case cases[] = {
        {"current scheduled notification",
         [](auto& p, auto& rows) { return p.PrintCurrentNotification(rows[0]); },
         {},
         {},
         {"王一"},
         {1001}},
        {"current registered notification, declined",
         [](auto& p, auto& rows) { return p.PrintCurrentNotification(rows[1]); },
         {kNo},
         {kRegisteredQuestion},
         {},
         {}},
        {"current registered notification, confirmed",
         [](auto& p, auto& rows) { return p.PrintCurrentNotification(rows[1]); },
         {kYes},
         {kRegisteredQuestion},
         {"李二"},
         {1002}},
        {"all scheduled notifications",
         [](auto& p, auto& rows) { return p.PrintScheduledNotifications(rows); },
         {},
         {},
         {"王一", "钱四"},
         {1001, 1004}},
        {"all notifications with none scheduled",
         [](auto& p, auto& rows) { return p.PrintScheduledNotifications(onlyUnscheduled(rows)); },
         {},
         {kNoneScheduled},
         {},
         {}},
        {"ticked notifications with a registered one, declined",
         [](auto& p, auto& rows) { return p.PrintTickedNotifications(rows); },
         {kNo},
         {kTickedRegisteredQuestion},
         {},
         {}},
        {"ticked notifications with a registered one, confirmed",
         [](auto& p, auto& rows) { return p.PrintTickedNotifications(rows); },
         {kYes},
         {kTickedRegisteredQuestion},
         {"李二", "赵三", "钱四"},
         {1002, 1003, 1004}},
        {"ticked notifications without a registered one",
         [](auto& p, auto& rows) {
             // Without 1002 ticked there is no registered row, so no question is asked.
             return p.PrintTickedNotifications(ticking(rows, {1003, 1004}));
         },
         {},
         {},
         {"赵三", "钱四"},
         {1003, 1004}},
        {"ticked notifications with none ticked",
         [](auto& p, auto& rows) { return p.PrintTickedNotifications(ticking(rows, {})); },
         {},
         {QStringLiteral("没有勾选的手术单,不能进行打印！")},
         {},
         {}},
        {"current scheduled transfer",
         [](auto& p, auto& rows) {
             // rows[3] is 1004, a scheduled surgery, so its transfer sheet prints.
             p.PrintCurrentTransfer(rows[3]);
             return false;
         },
         {},
         {},
         {"钱四"},
         {}},
        {"current registered transfer",
         [](auto& p, auto& rows) {
             // rows[1] is registered, so the transfer is refused outright, without a question.
             p.PrintCurrentTransfer(rows[1]);
             return false;
         },
         {},
         {QStringLiteral("该手术单手术状态不是【已安排】状态,不能进行打印！")},
         {},
         {}},
        {"all scheduled transfers",
         [](auto& p, auto& rows) {
             p.PrintScheduledTransfers(rows);
             return false;
         },
         {},
         {},
         {"王一", "钱四"},
         {}},
        {"all transfers with none scheduled",
         [](auto& p, auto& rows) {
             p.PrintScheduledTransfers(onlyUnscheduled(rows));
             return false;
         },
         {},
         {kNoneScheduled},
         {},
         {}},
        {"ticked transfers print the scheduled ones only",
         [](auto& p, auto& rows) {
             p.PrintTickedTransfers(rows);
             return false;
         },
         {},
         {},
         {"钱四"},
         {}},
        {"ticked transfers with none scheduled",
         [](auto& p, auto& rows) {
             p.PrintTickedTransfers(ticking(rows, {1002, 1003}));
             return false;
         },
         {},
         {kNoneScheduled},
         {},
         {}},
    };
    // One SheetPrinting serves every case. Mode "V" leads to the preview dialog captured here,
    // while mode "D" is refused in the next test.
    SheetPrinting printing;
    printing.printMode = QStringLiteral("V");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the flag, the dialog record and the captured names so each case sees only its own
        // effects.
        exec("update ss_yw0000 set tzddy0 = null");
        dialogs.clear();
        patients.clear();
        // Answers are queued before the call, in the order the questions appear.
        for (const QString& answer : c.answers) dialogs.clickButton(answer);
        // The capture is queued only when pages are expected. Otherwise its unused step would
        // leave pendingSteps non-zero.
        if (!c.printed.isEmpty()) capturePreview();
        const bool refresh = c.print(printing, listed);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(previews(), c.printed.isEmpty() ? 0 : 1);
        EXPECT_EQ(patients, c.printed);
        EXPECT_EQ(flagged(), c.flagged);
        // The list should refresh exactly when a notification flag was written.
        EXPECT_EQ(refresh, !c.flagged.empty());
        // Every queued answer and capture must have been used.
        EXPECT_EQ(dialogs.pendingSteps(), 0);
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("; ").toStdString();
    }
}

TEST_F(WorkbenchPrinting, DesignModeAndAMissingTemplatePrintNothingAndMarkNothing) {
    SheetPrinting design;
    design.printMode = QStringLiteral("D");
    // Design mode is refused with a single message and returns false.
    EXPECT_FALSE(design.PrintCurrentNotification(listed[0]));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("不提供打印模板设计"))) << messages()[0].toStdString();

    dialogs.clear();
    // Template 3 is the one SS_SSTZDMBID points notifications at.
    exec("delete from t_ctltemp where f_tempid = 3");
    SheetPrinting preview;
    preview.printMode = QStringLiteral("V");
    EXPECT_FALSE(preview.PrintCurrentNotification(listed[0]));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("打印模板不存在：系统代码 E，模板号 3")});
    // A missing template prints nothing, so no flag is set either.
    EXPECT_TRUE(flagged().empty());
}

}  // namespace
