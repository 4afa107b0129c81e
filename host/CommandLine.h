#pragma once

#include "host/PrintTemplateCommand.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace host {

// What ss_host was asked to do, from its arguments. A password is never taken
// from the arguments (other users can read them): scripts set SS_HOST_PASSWORD.
struct HostOptions {
    QString databasePath;        // --db; empty: the demo database in the user's data folder
    QString modulePath;          // --module; empty: DLL_SS_TALO.so beside the executable
    QString iniPath;             // --ini; empty: ss_host.ini beside the executable
    QString userBadge;           // --user; with --dept skips the login dialog
    std::optional<int> departmentId;  // --dept
    QString password;            // from the environment only
    QString tourDirectory;       // --tour DIR
    QString listControlsAction;  // --list-controls ACTION
    QString openAction;          // --open ACTION: opened right after login
    bool exitAfterOpen = false;  // --exit-after-open: quit once --open has docked its form
    QString scriptPath;          // --script FILE: run a scenario offscreen, signing in by its own lines
    std::optional<PrintTemplateOptions> printTemplate;
};

struct CommandLineResult {
    std::optional<HostOptions> options;  // absent when the arguments are wrong or help was asked
    QString message;                     // help text or the reason the arguments were refused
    bool helpRequested = false;
};

inline constexpr const char* kPasswordVariable = "SS_HOST_PASSWORD";

// The value of SS_HOST_PASSWORD (or empty), removed from the environment so
// that no program the host starts (a browser) inherits it.
QString takePasswordFromEnvironment();

// arguments[0] is the program name. passwordFromEnvironment is the value of
// SS_HOST_PASSWORD (or empty).
CommandLineResult parseCommandLine(const QStringList& arguments, const QString& passwordFromEnvironment);

}  // namespace host
