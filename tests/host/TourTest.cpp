#include "host/ActionCatalogue.h"
#include "host/DatabaseOpening.h"
#include "host/HostIni.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace host {
namespace {

// The smoke test of the whole program: the real ss_host, the real module, the
// demo database. Every action of the menu gets its picture, and every action
// the module answers with a message gets the message's picture too.
TEST(Tour, WritesAPicturePerActionOnTheDemoDatabase)
{
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("demo.db"));
    const QString ini = folder.filePath(QStringLiteral("ss_host.ini"));
    const QString pictures = folder.filePath(QStringLiteral("tour"));
    createDemoDatabase(database);
    ensureDefaultIniFile(ini);

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The tour signs in as a theatre operator with the demo password.
    environment.insert(QStringLiteral("SS_HOST_PASSWORD"), QStringLiteral("demo"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SS_HOST_EXECUTABLE),
                  {QStringLiteral("--db"), database, QStringLiteral("--ini"), ini, QStringLiteral("--tour"), pictures});
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

    const QDir tour(pictures);
    for (const MenuAction& action : moduleActions())
        EXPECT_TRUE(tour.exists(action.name + QStringLiteral(".png"))) << action.name.toStdString();
    // Actions without a form in the module answer with a message, pictured beside the page.
    EXPECT_TRUE(tour.exists(QStringLiteral("SS_W_CD.dialog.png")));
}

}  // namespace
}  // namespace host
