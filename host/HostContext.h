#pragma once

#include "host/ModuleLibrary.h"
#include "platform/host/HostRecord.h"

#include <QString>

namespace platform::db { class Database; }
namespace platform::host { class HostApplication; }

namespace host {

// What every call into the module hands over: the host's application object,
// its open database, its host record, and the module's entry points. The
// session owns all of it; the window only borrows.
struct HostContext {
    platform::host::HostApplication* application = nullptr;
    platform::db::Database* database = nullptr;
    const THostRecord* record = nullptr;
    ModuleApi module;
    QString databaseName;  // the database's file, for the status bar
};

}  // namespace host
