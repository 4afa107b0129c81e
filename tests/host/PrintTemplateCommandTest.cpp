/*
 * Runs the built host executable as a separate process, asking it to render a print template to
 * PDF. It works against a fresh demo database and a default ini file created in a temporary
 * folder. The run lambda sets the offscreen Qt platform and the demo password in the environment,
 * and passes the database path, the ini path and the request as arguments. It returns the exit
 * code together with the standard error text.
 */
#include "host/DatabaseOpening.h"
#include "host/HostIni.h"
#include "schema/demo/DemoData.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace host {
namespace {

struct Outcome {
    int exitCode;
    QString errors;
};

// The real ss_host and module render the demo's daily surgery list.
TEST(PrintTemplateCommand, RendersTheDemoTemplateOrNamesTheMissingParameters)
{
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("demo.db"));
    const QString ini = folder.filePath(QStringLiteral("ss_host.ini"));
    const QString pdf = folder.filePath(QStringLiteral("每日.pdf"));
    createDemoDatabase(database);
    ensureDefaultIniFile(ini);
    const auto run = [&](const QStringList& request) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The first theatre operator with a password signs in unattended.
        environment.insert(QStringLiteral("SS_HOST_PASSWORD"), QString::fromLatin1(schema::demo::kDemoStaffPassword));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(SS_HOST_EXECUTABLE),
                      QStringList{QStringLiteral("--db"), database, QStringLiteral("--ini"), ini} + request);
        // Waits up to 60 seconds. A timeout counts as a failure, but the exit code and error text
        // are still read.
        EXPECT_TRUE(program.waitForFinished(60000));
        return Outcome{program.exitCode(), QString::fromLocal8Bit(program.readAllStandardError())};
    };

    // Only one of the four parameters is given, so the program exits with 1, names the other three
    // in its error, and writes no file.
    const Outcome missing = run({"--print-template", "E", "2", "--param", "科室=101", "--pdf", pdf});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.errors.contains(QStringLiteral("缺少参数：手术日期、急诊、状态"))) << missing.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));

    // With all four parameters given, the program exits with 0 and writes a PDF larger than 1000
    // bytes.
    const Outcome written = run({"--print-template", "E", "2", "--param", "科室=101", "--param", "手术日期=20261213",
                             "--param", "急诊=%", "--param", "状态=%", "--pdf", pdf});
    EXPECT_EQ(written.exitCode, 0) << written.errors.toStdString();
    EXPECT_TRUE(QFileInfo(pdf).size() > 1000);
}

}  // namespace
}  // namespace host
