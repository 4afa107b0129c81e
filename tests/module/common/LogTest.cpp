/*
 * Tests the WriteLog family against a temporary host program folder and a fixed log clock. The
 * fixture installs both through SetHostProgramFolder and SetLogClock, keeps the values they return
 * and puts them back in its destructor, so later tests see the original folder and clock. One test
 * checks, for each writer variant, the day file path and the exact line prefix of two appended
 * lines. The other puts a plain file where a log folder must be created and expects exactly one
 * dialog and no new files.
 */
#include "../ModuleFixture.h"

#include "module/framework/HostProgramFolder.h"
#include "module/framework/Log/WriteLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

class Log : public ModuleFixture {
protected:
    Log()
        : previousFolder_(SetHostProgramFolder(base.path())),
          previousClock_(SetLogClock([] { return QDateTime(QDate(2026, 12, 3), QTime(9, 5, 7, 89)); })) {}
    ~Log() override {
        // Restored in the reverse order of installation, so each setter gets back exactly the
        // value it replaced.
        SetLogClock(previousClock_);
        SetHostProgramFolder(previousFolder_);
    }

    // A missing file yields a marker naming the path instead of an empty string, so a failed
    // comparison shows which file was absent.
    QString contents(const QString& relativePath) const {
        QFile file(QDir(base.path()).filePath(relativePath));
        if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<missing %1>").arg(relativePath);
        return QString::fromUtf8(file.readAll());
    }

    QTemporaryDir base;

private:
    QString previousFolder_;
    LogClock previousClock_;
};

TEST_F(Log, EachVariantAppendsItsLineToTheDayFileOfItsFolder) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> write;
        const char* file;
        const char* linePrefix;
    };
    // WriteLog and WriteLogTo wrap the time in a comment marker, while WriteLogMonthly writes the
    // bare time. An empty folder falls back to Log, and backslashes, trailing ones included,
    // become path separators. The monthly variant adds its group and a year-month folder under
    // Log.
    const Case cases[] = {
        {"daily", [](const QString& t) { WriteLog(t); }, "Log/20261203.log", "/*09:05:07:089 */  "},
        {"folder", [](const QString& t) { WriteLogTo(t, QStringLiteral("Trace")); }, "Trace/20261203.log",
         "/*09:05:07:089 */  "},
        {"nested folder written for Windows", [](const QString& t) { WriteLogTo(t, QStringLiteral("Trace\\Card\\")); },
         "Trace/Card/20261203.log", "/*09:05:07:089 */  "},
        {"empty folder", [](const QString& t) { WriteLogTo(t, {}); }, "Log/20261203.log", "/*09:05:07:089 */  "},
        {"monthly", [](const QString& t) { WriteLogMonthly(QStringLiteral("ICK"), t); },
         "Log/ICK/202612/20261203.log", "09:05:07:089  "},
        {"monthly with separator", [](const QString& t) { WriteLogMonthly(QStringLiteral("YB\\"), t); },
         "Log/YB/202612/20261203.log", "09:05:07:089  "},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty base, so the two appended lines must be the whole file
        // and nothing from an earlier case is counted.
        QDir(base.path()).removeRecursively();
        c.write(QStringLiteral("读卡开始"));
        c.write(QStringLiteral("second"));
        const QString prefix = QString::fromUtf8(c.linePrefix);
        EXPECT_EQ(contents(QString::fromUtf8(c.file)),
                  prefix + QStringLiteral("读卡开始\n") + prefix + QStringLiteral("second\n"))
            << c.name;
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Log, AnUnwritableFolderIsReportedAndNothingIsWritten) {
    struct Case {
        const char* blocker;  // a file where a folder must go
        std::function<void()> write;
        const char* message;
    };
    const Case cases[] = {
        {"Log", [] { WriteLog(QStringLiteral("x")); }, "写入日志错误"},
        {"Trace", [] { WriteLogTo(QStringLiteral("x"), QStringLiteral("Trace")); }, "写入日志错误"},
        {"Log", [] { WriteLogMonthly(QStringLiteral("ICK"), QStringLiteral("x")); }, "写入日志信息错误"},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        QDir(base.path()).removeRecursively();
        // base is recreated after removal because the blocker file has to be written inside it.
        QDir().mkpath(base.path());
        QFile blocker(QDir(base.path()).filePath(QString::fromUtf8(c.blocker)));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        c.write();

        // An ASSERT here stops the test at the first case whose dialog count is wrong, since
        // indexing shown()[0] below would be invalid.
        ASSERT_EQ(dialogs.shown().size(), 1u) << c.message;
        EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("提示"));
        // Only the blocker remains, so the failing write created neither its folder nor a file
        // elsewhere under base.
        EXPECT_EQ(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1) << c.message;
    }
}

}  // namespace
