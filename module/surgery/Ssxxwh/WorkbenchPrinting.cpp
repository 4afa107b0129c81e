#include "module/surgery/Ssxxwh/WorkbenchPrinting.h"

#include "module/framework/HostParameters.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/Writing/Outcome.h"
#include "module/framework/Writing/Statements.h"
#include "module/printing/PrintEntry.h"
#include "module/printing/PrintMode.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

using platform::db::Value;

const QString kScheduled = QStringLiteral("2");
const QString kRegistered = QStringLiteral("4");
const QString kNoneScheduled = QStringLiteral("没有【已安排】的手术单,不能进行打印！");

// The two sheets: the system parameter holding each one's template id, and
// whether printing it marks the surgeries' notification flag.
struct Sheet {
    const char* templateParameter;
    bool marksNotified;
};
constexpr Sheet kNotification{"SS_SSTZDMBID", true};
constexpr Sheet kTransfer{"SS_SSJSDMBID", false};

// The name the sheets' statements take the surgery numbers by, as in
// "where a.SSDH00 in (:手术单号)".
const QString kNumbersName = QStringLiteral("手术单号");

enum class Pick { All, Ticked };

// The surgery numbers of the rows picked, in list order, of state state
// when one is given.
std::vector<qint64> numbersOf(const std::vector<SheetRow>& rows, Pick pick, const std::optional<QString>& state) {
    std::vector<qint64> numbers;
    for (const SheetRow& row : rows) {
        if (pick == Pick::Ticked && !row.ticked) continue;
        if (state && row.state != *state) continue;
        if (std::find(numbers.begin(), numbers.end(), row.surgeryNumber) == numbers.end())
            numbers.push_back(row.surgeryNumber);
    }
    return numbers;
}

bool anyTickedRegistered(const std::vector<SheetRow>& rows) {
    return std::any_of(rows.begin(), rows.end(),
                       [](const SheetRow& row) { return row.ticked && row.state == kRegistered; });
}

// Marks the surgeries' notification sheets as printed, every number bound.
writing::Outcome markNotified(const std::vector<qint64>& numbers) {
    return writing::InTransaction(
        [&numbers] {
            for (const qint64 number : numbers)
                writing::Exec("update SS_YW0000 set TZDDY0='1' where SSDH00=:SSDH00", {{"SSDH00", Value(number)}});
            return writing::Outcome::Success();
        },
        [](const QString& serverMessage) {
            return writing::Outcome::Failure(QStringLiteral("修改打印通知单标志报错！"), serverMessage);
        });
}

// Prints the sheet of the surgeries, one page each, through its template;
// a notification then marks them. Answers true when printed (and marked).
bool printSheet(const Sheet& sheet, const std::vector<qint64>& numbers, const QString& printMode) {
    const std::optional<QString> flag = PrintFlagForMode(printMode);
    if (!flag) return false;
    QStringList joined;
    for (const qint64 number : numbers) joined << QString::number(number);
    const TemplateBindValue surgeries{kNumbersName, joined.join(QLatin1Char(',')), true};
    const QString templateId = GetSystemParameter(QString::fromLatin1(sheet.templateParameter), QStringLiteral("0"));
    if (!PrintTemplateWithValues({surgeries}, *flag, templateId)) return false;
    if (!sheet.marksNotified) return true;
    const writing::Outcome marked = markNotified(numbers);
    writing::Show(marked);
    return marked.ok;
}

// Refuses an empty choice of scheduled surgeries, or prints their sheet.
bool printScheduled(const Sheet& sheet, const std::vector<qint64>& numbers, const QString& printMode) {
    if (numbers.empty()) {
        ShowWarning(kNoneScheduled);
        return false;
    }
    return printSheet(sheet, numbers, printMode);
}

}  // namespace

bool SheetPrinting::PrintCurrentNotification(const SheetRow& current) const {
    if (current.surgeryNumber <= 0) return false;
    if (current.state == kRegistered && !AskYesNo(QStringLiteral("该手术单已登记，要继续打印吗？"))) return false;
    return printSheet(kNotification, {current.surgeryNumber}, printMode);
}

bool SheetPrinting::PrintScheduledNotifications(const std::vector<SheetRow>& rows) const {
    return printScheduled(kNotification, numbersOf(rows, Pick::All, kScheduled), printMode);
}

bool SheetPrinting::PrintTickedNotifications(const std::vector<SheetRow>& rows) const {
    const std::vector<qint64> numbers = numbersOf(rows, Pick::Ticked, std::nullopt);
    if (numbers.empty()) {
        ShowWarning(QStringLiteral("没有勾选的手术单,不能进行打印！"));
        return false;
    }
    if (anyTickedRegistered(rows) && !AskYesNo(QStringLiteral("您所选择的含有已登记的手术单，是否继续打印？")))
        return false;
    return printSheet(kNotification, numbers, printMode);
}

void SheetPrinting::PrintCurrentTransfer(const SheetRow& current) const {
    if (current.surgeryNumber <= 0) return;
    if (current.state != kScheduled) {
        ShowWarning(QStringLiteral("该手术单手术状态不是【已安排】状态,不能进行打印！"));
        return;
    }
    printSheet(kTransfer, {current.surgeryNumber}, printMode);
}

void SheetPrinting::PrintScheduledTransfers(const std::vector<SheetRow>& rows) const {
    printScheduled(kTransfer, numbersOf(rows, Pick::All, kScheduled), printMode);
}

void SheetPrinting::PrintTickedTransfers(const std::vector<SheetRow>& rows) const {
    printScheduled(kTransfer, numbersOf(rows, Pick::Ticked, kScheduled), printMode);
}
