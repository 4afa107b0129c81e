/*
 * Turns the program's arguments into HostOptions or a message. takePasswordFromEnvironment fetches
 * and clears the password variable, and its value is passed into parseCommandLine, which never
 * reads the environment itself. parseCommandLine declares every option on a QCommandLineParser,
 * refuses bad syntax with the usage text, answers help, hands --print-template to
 * parsePrintTemplate, then checks which options may be combined. A result carries options only
 * when every check passes; otherwise message says why, and helpRequested tells help apart from an
 * error.
 */
#include "host/CommandLine.h"

#include <QCommandLineParser>

namespace host {

namespace {

// Appends a note naming the password variable to Qt's generated help, so both the help path and
// the error path tell the operator where the password comes from.
QString usageText(const QCommandLineParser& parser)
{
    return parser.helpText() +
           QStringLiteral("\nThe operator's password, when the login dialog is skipped, is read from the "
                          "environment variable %1.\n")
               .arg(QLatin1String(kPasswordVariable));
}

}  // namespace

QString takePasswordFromEnvironment()
{
    // The value is read and unset back to back, so any program started after this call no longer
    // inherits it.
    const QString password = qEnvironmentVariable(kPasswordVariable);
    qunsetenv(kPasswordVariable);
    return password;
}

CommandLineResult parseCommandLine(const QStringList& arguments, const QString& passwordFromEnvironment)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("ss_host: the host program of the operating-room module"));
    // Help is an ordinary option here, so parseCommandLine answers it itself with usageText and
    // reports it through helpRequested.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const QCommandLineOption db(QStringLiteral("db"),
                                QStringLiteral("Database file, or a PostgreSQL database as a postgresql:// URI or "
                                               "\"host=... dbname=...\" (default: the demo database)."),
                                QStringLiteral("DATABASE"));
    const QCommandLineOption module(QStringLiteral("module"),
                                    QStringLiteral("Module library (default: DLL_SS_TALO.so beside ss_host)."),
                                    QStringLiteral("PATH"));
    const QCommandLineOption ini(QStringLiteral("ini"), QStringLiteral("Configuration file (default: ss_host.ini)."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Operator badge; skips the login dialog."),
                                  QStringLiteral("BADGE"));
    const QCommandLineOption dept(QStringLiteral("dept"), QStringLiteral("Login department number."),
                                  QStringLiteral("ID"));
    const QCommandLineOption tour(QStringLiteral("tour"),
                                  QStringLiteral("Open every action offscreen and save a PNG per page into DIR."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption listControls(QStringLiteral("list-controls"),
                                          QStringLiteral("Print the controls of the form of ACTION."),
                                          QStringLiteral("ACTION"));
    const QCommandLineOption open(QStringLiteral("open"), QStringLiteral("Open ACTION after login."),
                                  QStringLiteral("ACTION"));
    const QCommandLineOption exitAfterOpen(QStringLiteral("exit-after-open"),
                                           QStringLiteral("Quit as soon as --open has docked its form."));
    const QCommandLineOption script(QStringLiteral("script"),
                                    QStringLiteral("Run the scenario FILE offscreen; exit 1 at its first failing line."),
                                    QStringLiteral("FILE"));
    // The option's value is only SYSID; TEMPID arrives as a positional argument, which is why the
    // positional list goes to parsePrintTemplate before leftover positional arguments are refused.
    const QCommandLineOption printTemplate(
        QStringLiteral("print-template"),
        QStringLiteral("Render print template TEMPID of system SYSID into the PDF file of --pdf, the query "
                       "parameters given by --param (as: --print-template SYSID TEMPID)."),
        QStringLiteral("SYSID"));
    const QCommandLineOption param(QStringLiteral("param"),
                                   QStringLiteral("A query parameter of --print-template (repeatable)."),
                                   QStringLiteral("NAME=VALUE"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("The PDF file --print-template writes."),
                                 QStringLiteral("FILE"));
    parser.addOptions({help, db, module, ini, user, dept, tour, listControls, open, exitAfterOpen, script,
                       printTemplate, param, pdf});

    CommandLineResult result;
    // A syntax error, such as an unknown option or a missing value, yields no options and leaves
    // helpRequested false, so the caller treats it as an error.
    if (!parser.parse(arguments)) {
        result.message = parser.errorText() + QLatin1Char('\n') + usageText(parser);
        return result;
    }
    // Help wins over every other check: with --help the remaining options are not validated at
    // all.
    if (parser.isSet(help)) {
        result.helpRequested = true;
        result.message = usageText(parser);
        return result;
    }
    QStringList positional = parser.positionalArguments();
    std::optional<PrintTemplateOptions> printRequest;
    if (parser.isSet(printTemplate)) {
        std::optional<PrintTemplateOptions> parsed =
            parsePrintTemplate(parser.value(printTemplate), positional, parser.values(param), parser.value(pdf),
                               result.message);
        // parsePrintTemplate has already written its reason into result.message; returning here
        // keeps options empty.
        if (!parsed) return result;
        printRequest = parsed;
    } else if (parser.isSet(param) || parser.isSet(pdf)) {
        result.message = QStringLiteral("--param and --pdf go with --print-template\n");
        return result;
    }
    // Any positional argument still present is refused; for example, "ss_host foo" gives
    // "Unexpected argument: foo" followed by the usage.
    if (!positional.isEmpty()) {
        result.message = QStringLiteral("Unexpected argument: %1\n").arg(positional.first()) + usageText(parser);
        return result;
    }

    HostOptions options;
    options.databasePath = parser.value(db);
    options.modulePath = parser.value(module);
    options.iniPath = parser.value(ini);
    // Badge and action names are trimmed, so a badge of only blanks counts as no badge in the
    // checks below.
    options.userBadge = parser.value(user).trimmed();
    options.password = passwordFromEnvironment;
    options.tourDirectory = parser.value(tour);
    options.listControlsAction = parser.value(listControls).trimmed();
    options.openAction = parser.value(open).trimmed();
    options.exitAfterOpen = parser.isSet(exitAfterOpen);
    options.scriptPath = parser.value(script);
    options.printTemplate = printRequest;
    if (parser.isSet(dept)) {
        bool ok = false;
        // toInt with ok rejects text such as "3a" or an empty value; blanks are trimmed first, so
        // " 12 " gives 12.
        const int id = parser.value(dept).trimmed().toInt(&ok);
        if (!ok) {
            result.message = QStringLiteral("--dept needs a department number, not \"%1\"\n").arg(parser.value(dept));
            return result;
        }
        options.departmentId = id;
    }
    // Setting only one of the two is refused: a department without a badge, or a badge without a
    // department. Both set or neither set passes.
    if (options.userBadge.isEmpty() != !options.departmentId.has_value()) {
        result.message = QStringLiteral("--user and --dept go together\n");
        return result;
    }
    if (options.exitAfterOpen && options.openAction.isEmpty()) {
        result.message = QStringLiteral("--exit-after-open needs --open ACTION\n");
        return result;
    }
    // Counts the modes that exclude each other; for example, --tour out --open X counts 2 and is
    // refused. --exit-after-open is not counted because it already requires --open.
    const int modes = int(!options.tourDirectory.isEmpty()) + int(!options.listControlsAction.isEmpty()) +
                      int(!options.openAction.isEmpty()) + int(!options.scriptPath.isEmpty()) +
                      int(options.printTemplate.has_value());
    if (modes > 1) {
        result.message = QStringLiteral("--tour, --list-controls, --open, --script and --print-template exclude each other\n");
        return result;
    }
    // A script signs in by its own lines, so a badge is refused alongside it, and by the check
    // above --dept is refused with it too.
    if (!options.scriptPath.isEmpty() && !options.userBadge.isEmpty()) {
        result.message = QStringLiteral("--script signs in with its own sign-in lines, not --user\n");
        return result;
    }
    // This is the only place options are filled in; every earlier return leaves them absent.
    result.options = options;
    return result;
}

}  // namespace host
