#pragma once

#include "host/CommandLine.h"
#include "host/HostContext.h"
#include "host/HostIni.h"
#include "host/Login.h"

#include <memory>
#include <optional>

namespace platform::db { class Database; }
namespace platform::host {
class HostApplication;
class HostRecordBuilder;
}

namespace host {

// Everything a logged-in session holds for the module's calls: the open
// database, the application object that owns the module's forms, the host
// record and the module's entry points. Destroyed in reverse order, the
// forms first.
class HostSession {
public:
    // databaseName: the database's file, shown to the operator.
    HostSession(std::unique_ptr<platform::db::Database> database, const ModuleApi& module,
                QString databaseName = {});
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    platform::db::Database& database() { return *database_; }

    // Builds the host record for the identity and the configuration entries.
    void logIn(const SessionIdentity& identity, const std::vector<IniEntry>& configuration);

    HostContext context();

private:
    std::unique_ptr<platform::db::Database> database_;
    ModuleApi module_;
    QString databaseName_;
    std::unique_ptr<platform::host::HostRecordBuilder> record_;
    std::unique_ptr<platform::host::HostApplication> application_;
};

// How the operator is chosen when no dialog is to be shown: --user/--dept,
// or, for the tour, --list-controls and --print-template, the first theatre
// operator. Empty (and the login dialog is shown) otherwise. The outcome's
// refusal says why an unattended login failed; an operator without a password
// is refused, as only the dialog can have a first password set.
std::optional<LoginOutcome> unattendedLogin(platform::db::Database& db, const HostOptions& options);

}  // namespace host
