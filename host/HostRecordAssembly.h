#pragma once

#include "host/HostIni.h"
#include "host/Login.h"

#include <QString>

#include <vector>

namespace platform::db { class Database; }
namespace platform::host { class HostRecordBuilder; }

namespace host {

// Fills the host record for a session: the operator, department and
// hospital; the system code and login system name from the MAIN section of
// the configuration; the workstation's address; the system parameters
// (XT_XTCS00); the operator's personal settings; the operator's function
// rights rows; and every configuration entry. Integer-looking values become
// integer entries, all others texts. Throws platform::db::DatabaseError.
void assembleHostRecord(platform::db::Database& db, const SessionIdentity& identity,
                        const std::vector<IniEntry>& configuration, platform::host::HostRecordBuilder& builder);

// The workstation's first IPv4 address and its hardware address, or empty texts.
struct WorkstationAddress {
    QString ip;
    QString mac;
};
WorkstationAddress workstationAddress();

}  // namespace host
