#include "host/HostProgram.h"

#include "host/CommandLine.h"
#include "host/DatabaseOpening.h"
#include "host/HostDialogs.h"
#include "host/HostIni.h"
#include "host/HostSession.h"
#include "host/ListControls.h"
#include "host/LoginDialog.h"
#include "host/MainWindow.h"
#include "host/ModalDialogCatcher.h"
#include "host/ModuleLibrary.h"
#include "host/PrintTemplateCommand.h"
#include "host/Tour.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <exception>

namespace host {

namespace {

void printLine(std::FILE* stream, const QString& text)
{
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
}

bool isUnattended(const HostOptions& options)
{
    return !options.tourDirectory.isEmpty() || !options.listControlsAction.isEmpty() || options.exitAfterOpen ||
           options.printTemplate;
}

// Tells the operator why the host cannot go on: on the terminal always, and
// in a message box when someone is at the screen.
int refuse(const HostOptions& options, const QString& message)
{
    printLine(stderr, QStringLiteral("ss_host: ") + message);
    if (!isUnattended(options))
        showHostMessage(nullptr, QStringLiteral("错误"), message);
    return 1;
}

std::vector<IniEntry> loadConfiguration(const HostOptions& options)
{
    if (!options.iniPath.isEmpty())
        return readIniFile(options.iniPath);
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ss_host.ini"));
    ensureDefaultIniFile(path);
    return readIniFile(path);
}

int runSession(const HostOptions& options)
{
    const std::vector<IniEntry> configuration = loadConfiguration(options);
    const bool useDemo = options.databasePath.isEmpty();
    auto database = openHospitalDatabase(useDemo ? defaultDemoDatabasePath() : options.databasePath, useDemo);
    const ModuleApi module = loadModule(options.modulePath.isEmpty() ? defaultModulePath() : options.modulePath);

    HostSession session(std::move(database), module);
    std::optional<SessionIdentity> identity;
    if (const std::optional<LoginOutcome> outcome = unattendedLogin(session.database(), options)) {
        if (!outcome->identity)
            return refuse(options, QStringLiteral("Login refused: %1").arg(outcome->refusal));
        identity = outcome->identity;
    } else {
        identity = askForLogin(session.database());
        if (!identity)
            return 0;
    }
    session.logIn(*identity, configuration);
    if (options.printTemplate)
        return runPrintTemplate(session.context(), *options.printTemplate);

    MainWindow window(session.context());
    window.requestModuleVersion();

    if (!options.tourDirectory.isEmpty()) {
        const TourResult result = runTour(window, options.tourDirectory);
        for (const QString& problem : result.problems)
            printLine(stderr, problem);
        printLine(stdout, QStringLiteral("%1 actions opened, %2 pictures in %3")
                              .arg(result.actionsOpened)
                              .arg(result.picturesWritten)
                              .arg(QDir(options.tourDirectory).absolutePath()));
        return result.problems.isEmpty() ? 0 : 1;
    }
    if (!options.listControlsAction.isEmpty()) {
        QStringList lines;
        const bool docked = listActionControls(window, options.listControlsAction, lines);
        for (const QString& line : lines)
            printLine(docked ? stdout : stderr, line);
        return docked ? 0 : 1;
    }

    window.show();
    if (options.exitAfterOpen) {
        // Nobody is at the screen: a dialog the action shows is logged and closed.
        ModalDialogCatcher catcher([](QDialog& dialog) {
            printLine(stderr, QStringLiteral("ss_host: closed the dialog \"%1\"").arg(dialog.windowTitle()));
        });
        const bool opened = window.openAction(options.openAction);
        QApplication::processEvents();
        return opened ? 0 : 1;
    }
    if (!options.openAction.isEmpty())
        window.openAction(options.openAction);
    return QApplication::exec();
}

}  // namespace

int runHostProgram(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ss_host"));

    const CommandLineResult parsed =
        parseCommandLine(QApplication::arguments(), qEnvironmentVariable(kPasswordVariable));
    if (!parsed.options) {
        std::fputs(parsed.message.toLocal8Bit().constData(), parsed.helpRequested ? stdout : stderr);
        return parsed.helpRequested ? 0 : 2;
    }
    try {
        return runSession(*parsed.options);
    } catch (const std::exception& error) {
        return refuse(*parsed.options, QString::fromUtf8(error.what()));
    }
}

}  // namespace host
