/*
 * Runs the ss_host program. runHostProgram sets up the Qt application, parses the arguments
 * together with the password from the environment, and hands the options to runSession. Argument
 * errors exit with 2 and help with 0, and any std::exception from the session becomes a refusal
 * with 1. runSession reads a scenario first, then the configuration, the database and the module,
 * builds a HostSession, and takes one path: a scenario run, a print-template render, a tour, a
 * control listing, open-and-exit, or the interactive main window.
 */
#include "host/HostProgram.h"

#include "host/ActionUsage.h"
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
#include "host/ScenarioRunner.h"
#include "host/Tour.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseLocation.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <exception>

namespace host {

namespace {

void printLine(std::FILE* stream, const QString& text)
{
    // The newline is added here; toLocal8Bit converts the text for the terminal.
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
}

bool isUnattended(const HostOptions& options)
{
    // --open alone still counts as attended; among the open options, only --exit-after-open makes
    // a run unattended.
    return !options.tourDirectory.isEmpty() || !options.listControlsAction.isEmpty() || options.exitAfterOpen ||
           !options.scriptPath.isEmpty() || options.printTemplate;
}

// Tells the operator why the host cannot go on: on the terminal always, and
// in a message box when someone is at the screen.
int refuse(const HostOptions& options, const QString& message)
{
    printLine(stderr, QStringLiteral("ss_host: ") + message);
    // A message box would wait for a click nobody gives, so unattended runs only print.
    if (!isUnattended(options))
        showHostMessage(nullptr, QStringLiteral("错误"), message);
    return 1;
}

std::vector<IniEntry> loadConfiguration(const HostOptions& options)
{
    // An explicit --ini must already exist, because readIniFile throws otherwise; only the default
    // ss_host.ini beside the executable is created when missing.
    if (!options.iniPath.isEmpty())
        return readIniFile(options.iniPath);
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ss_host.ini"));
    ensureDefaultIniFile(path);
    return readIniFile(path);
}

// Reads the scenario whole before anything is opened: a wrong line fails at once.
std::optional<ScenarioParse> readScenario(const QString& path, QString& problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        problem = QStringLiteral("%1: cannot read the scenario").arg(path);
        return std::nullopt;
    }
    // The scenario is decoded as UTF-8, unlike the GBK ini.
    ScenarioParse parse = parseScenario(QString::fromUtf8(file.readAll()));
    if (parse.badLine) {
        problem = QStringLiteral("%1:%2: %3\n  %4").arg(path).arg(parse.badLine->line).arg(parse.badLine->text,
                                                                                         parse.error);
        return std::nullopt;
    }
    return parse;
}

int runScenarioFile(const HostOptions& options, HostSession& session, const std::vector<IniEntry>& configuration,
                    const ScenarioParse& scenario)
{
    const ScenarioOutcome outcome = runScenario(scenario.steps, session, configuration, options.password);
    if (!outcome.passed) {
        QString reason = outcome.failure;
        // Indents every continuation line of the reason by two spaces, so a reason of several
        // lines sits under its FILE:LINE header.
        reason.replace(QLatin1Char('\n'), QLatin1String("\n  "));
        printLine(stderr, QStringLiteral("%1:%2: %3\n  %4").arg(options.scriptPath).arg(outcome.line).arg(outcome.text,
                                                                                                      reason.trimmed()));
        return 1;
    }
    printLine(stdout, QStringLiteral("%1: passed, %2 steps").arg(options.scriptPath).arg(outcome.stepsRun));
    return 0;
}

int runSession(const HostOptions& options)
{
    // The scenario is read before the ini, the database and the module, so a bad script fails
    // before a default ini or the demo database is created.
    std::optional<ScenarioParse> scenario;
    if (!options.scriptPath.isEmpty()) {
        QString problem;
        scenario = readScenario(options.scriptPath, problem);
        if (!scenario) {
            printLine(stderr, problem);
            return 1;
        }
    }
    const std::vector<IniEntry> configuration = loadConfiguration(options);
    // Only the default demo path may be created when missing; an explicit --db must already exist.
    const bool useDemo = options.databasePath.isEmpty();
    const QString databasePath = useDemo ? defaultDemoDatabasePath() : options.databasePath;
    auto database = openHospitalDatabase(databasePath, useDemo);
    const ModuleApi module = loadModule(options.modulePath.isEmpty() ? defaultModulePath() : options.modulePath);

    // A server database is shown by its name, user and host, never its password.
    const std::string location = databasePath.toStdString();
    const QString shownName = platform::db::isServerLocation(location)
                                  ? QString::fromStdString(platform::db::displayLocation(location))
                                  : QFileInfo(databasePath).absoluteFilePath();
    HostSession session(std::move(database), module, shownName);
    // A scenario signs in through its own lines, so it runs before any login.
    if (scenario)
        return runScenarioFile(options, session, configuration, *scenario);
    std::optional<SessionIdentity> identity;
    // When unattendedLogin gives no outcome, the login dialog is shown; an outcome without an
    // identity is refused with its reason.
    if (const std::optional<LoginOutcome> outcome = unattendedLogin(session.database(), options)) {
        if (!outcome->identity)
            return refuse(options, QStringLiteral("Login refused: %1").arg(outcome->refusal));
        identity = outcome->identity;
    } else {
        identity = askForLogin(session.database());
        // Cancelling the login dialog ends the program with 0, not as an error.
        if (!identity)
            return 0;
    }
    session.logIn(*identity, configuration);
    // Rendering a print template needs the logged-in context but no main window.
    if (options.printTemplate)
        return runPrintTemplate(session.context(), *options.printTemplate);

    ActionUsage usage(ActionUsage::defaultPath());
    MainWindow window(session.context());
    window.requestModuleVersion();
    // Unattended runs leave the operator's usage counts alone.
    if (!isUnattended(options))
        window.setActionUsage(&usage);

    if (!options.tourDirectory.isEmpty()) {
        const TourResult result = runTour(window, options.tourDirectory);
        for (const QString& problem : result.problems)
            printLine(stderr, problem);
        printLine(stdout, QStringLiteral("%1 actions opened, %2 pictures in %3")
                              .arg(result.actionsOpened)
                              .arg(result.picturesWritten)
                              .arg(QDir(options.tourDirectory).absolutePath()));
        // Any problem makes the tour exit with 1, even when pictures were written.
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
        // The exit code reports only whether openAction succeeded.
        const bool opened = window.openAction(options.openAction);
        // Lets the events queued by opening the action run once before the exit code is returned.
        QApplication::processEvents();
        return opened ? 0 : 1;
    }
    if (!options.openAction.isEmpty())
        window.openAction(options.openAction);
    return QApplication::exec();
}

// A scenario runs offscreen unless the caller chose a platform (to watch it).
void runScenariosOffscreen(int argc, char** argv)
{
    // Scans raw argv before QApplication exists, because the platform is chosen when QApplication
    // is constructed; a QT_QPA_PLATFORM already set is left alone. Both "--script FILE" and
    // "--script=FILE" match the prefix.
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--script") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Qt's own dialogs and buttons (the file chooser of an export, a text
// field's menu) in the hospital's language, from the Qt translations the
// system installs; without them they stay in English.
void installQtTranslations(QApplication& application)
{
    // The application object owns the translator; if loading fails, it stays uninstalled and Qt's
    // texts remain in English.
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

}  // namespace

int runHostProgram(int argc, char** argv)
{
    runScenariosOffscreen(argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ss_host"));
    installQtTranslations(application);

    const CommandLineResult parsed =
        parseCommandLine(QApplication::arguments(), takePasswordFromEnvironment());
    if (!parsed.options) {
        // Help goes to stdout with 0; a refused command line goes to stderr with 2, apart from the
        // 1 used for failures later on.
        std::fputs(parsed.message.toLocal8Bit().constData(), parsed.helpRequested ? stdout : stderr);
        return parsed.helpRequested ? 0 : 2;
    }
    try {
        return runSession(*parsed.options);
    } catch (const std::exception& error) {
        // Exceptions from reading the ini, opening the database or loading the module all end
        // here; the options decide whether a message box is shown as well.
        return refuse(*parsed.options, QString::fromUtf8(error.what()));
    }
}

}  // namespace host
