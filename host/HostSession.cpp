/*
 * Holds a session's database, module entry points, host record and application object, and decides
 * how to log in when no dialog is to be shown. logIn must run before context() can hand out a
 * record; until then the record pointer in the context is null. unattendedLogin maps the
 * command-line options to a checkLogin call and turns any request for a first password into a
 * refusal.
 */
#include "host/HostSession.h"

#include "host/HostRecordAssembly.h"
#include "platform/db/Database.h"
#include "platform/host/HostApplication.h"
#include "platform/host/HostRecordBuilder.h"

namespace host {

HostSession::HostSession(std::unique_ptr<platform::db::Database> database, const ModuleApi& module,
                         QString databaseName)
    : database_(std::move(database)), module_(module), databaseName_(std::move(databaseName)),
      application_(std::make_unique<platform::host::HostApplication>())
{
}

HostSession::~HostSession()
{
    // application_ is declared last, so it would be destroyed first anyway; the explicit reset
    // keeps the forms going ahead of record_ and database_ whatever the declaration order.
    application_.reset();  // the module's forms go before the record and the database they use
}

void HostSession::logIn(const SessionIdentity& identity, const std::vector<IniEntry>& configuration)
{
    // The record is built in a local builder and stored only afterwards, so a DatabaseError during
    // assembly leaves record_ as it was.
    auto record = std::make_unique<platform::host::HostRecordBuilder>();
    assembleHostRecord(*database_, identity, configuration, *record);
    record_ = std::move(record);
}

HostContext HostSession::context()
{
    return {application_.get(), database_.get(), record_ ? record_->record() : nullptr, module_, databaseName_};
}

namespace {

// Nobody is at the screen to set a first password.
LoginOutcome withoutDialog(LoginOutcome outcome)
{
    // An outcome that asks for a first password becomes a refusal, so an unattended login never
    // yields passwordToSet.
    if (outcome.passwordToSet) {
        outcome.passwordToSet.reset();
        outcome.refusal = QStringLiteral("该用户尚未设置密码，请先在登录窗口登录并设置密码！");
    }
    return outcome;
}

}  // namespace

std::optional<LoginOutcome> unattendedLogin(platform::db::Database& db, const HostOptions& options)
{
    // A given department means the badge from the options signs in, whether or not a tour, listing
    // or print is requested.
    if (options.departmentId)
        return withoutDialog(checkLogin(db, options.userBadge, *options.departmentId, options.password));
    // With no department, tour, control listing or print template, the answer is empty and the
    // caller shows the dialog.
    if (options.tourDirectory.isEmpty() && options.listControlsAction.isEmpty() && !options.printTemplate)
        return std::nullopt;
    const std::optional<LoginOperator> op = firstTheatreOperator(db);
    if (!op) {
        LoginOutcome none;
        none.refusal = QStringLiteral("The database has no operator of an operating-theatre department");
        return none;
    }
    // The first theatre operator is checked with the password from the options.
    return withoutDialog(checkLogin(db, op->badge, op->departmentId, options.password));
}

}  // namespace host
