#include "host/HostSession.h"

#include "host/HostRecordAssembly.h"
#include "platform/db/Database.h"
#include "platform/host/HostApplication.h"
#include "platform/host/HostRecordBuilder.h"

namespace host {

HostSession::HostSession(std::unique_ptr<platform::db::Database> database, const ModuleApi& module)
    : database_(std::move(database)), module_(module),
      application_(std::make_unique<platform::host::HostApplication>())
{
}

HostSession::~HostSession()
{
    application_.reset();  // the module's forms go before the record and the database they use
}

void HostSession::logIn(const SessionIdentity& identity, const std::vector<IniEntry>& configuration)
{
    auto record = std::make_unique<platform::host::HostRecordBuilder>();
    assembleHostRecord(*database_, identity, configuration, *record);
    record_ = std::move(record);
}

HostContext HostSession::context()
{
    return {application_.get(), database_.get(), record_ ? record_->record() : nullptr, module_};
}

std::optional<LoginOutcome> unattendedLogin(platform::db::Database& db, const HostOptions& options)
{
    if (options.departmentId)
        return checkLogin(db, options.userBadge, *options.departmentId, options.password);
    if (options.tourDirectory.isEmpty() && options.listControlsAction.isEmpty() && !options.printTemplate)
        return std::nullopt;
    const std::optional<LoginOperator> op = firstTheatreOperator(db);
    if (!op) {
        LoginOutcome none;
        none.refusal = QStringLiteral("The database has no operator of an operating-theatre department");
        return none;
    }
    return checkLogin(db, op->badge, op->departmentId, options.password);
}

}  // namespace host
