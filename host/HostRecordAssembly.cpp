/*
 * Gathers everything the host record holds for a logged-in session and feeds it into a
 * HostRecordBuilder. assembleHostRecord first reads the system code and login system name from the
 * configuration, sets the identity and the workstation address, then adds the rows of three
 * database queries (system parameters, personal settings, rights rows), and finally every
 * configuration entry, in that order. The system code read here also filters the rights rows, so
 * both come from the same configuration value.
 */
#include "host/HostRecordAssembly.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/host/HostRecordBuilder.h"

#include <QNetworkInterface>

namespace host {

using platform::db::Query;

namespace {

const QString kMainSection = QStringLiteral("MAIN");

// Answers the value of the first entry whose section and key match without regard to case and
// whose value is not empty; an entry that matches but is empty falls through to later entries and
// then to the fallback.
QString configurationValue(const std::vector<IniEntry>& configuration, const QString& section, const QString& key,
                           const QString& fallback)
{
    for (const IniEntry& entry : configuration)
        if (entry.section.compare(section, Qt::CaseInsensitive) == 0 &&
            entry.key.compare(key, Qt::CaseInsensitive) == 0 && !entry.value.isEmpty())
            return entry.value;
    return fallback;
}

// A value is handed over as an integer only when it reads back unchanged
// ("01" stays a text, so a port or code keeps its leading zero).
void addConfiguration(platform::host::HostRecordBuilder& builder, const IniEntry& entry)
{
    bool isInteger = false;
    const int number = entry.value.toInt(&isInteger);
    // Example: "42" converts and reads back as "42", so it goes over as an integer; "007" converts
    // to 7 but reads back as "7" and stays a text, as does "abc", which does not convert.
    if (isInteger && QString::number(number) == entry.value)
        builder.addConfiguration(entry.section, entry.key, number);
    else
        builder.addConfiguration(entry.section, entry.key, entry.value);
}

void addSystemParameters(platform::db::Database& db, platform::host::HostRecordBuilder& builder)
{
    Query query(db);
    // Names are trimmed before they are added; values go over as read.
    query.setSql("select NAME00, VALUE0 from XT_XTCS00 order by NAME00");
    query.open();
    for (; !query.eof(); query.next())
        builder.addSystemParameter(query.asString("NAME00").trimmed(), query.asString("VALUE0"));
}

void addPersonalSettings(platform::db::Database& db, int operatorId, platform::host::HostRecordBuilder& builder)
{
    Query query(db);
    query.setSql("select NAME00, VALUE0 from XT_GRCS00 where YGBH00=:YGBH00 order by NAME00");
    query.setParam("YGBH00", operatorId);
    query.open();
    for (; !query.eof(); query.next())
        builder.addPersonalSetting(query.asString("NAME00").trimmed(), query.asString("VALUE0"));
}

void addRightsRows(platform::db::Database& db, int operatorId, const QString& systemCode,
                   platform::host::HostRecordBuilder& builder)
{
    Query query(db);
    query.setSql("select CTNAME, KJNAME, SFXS00, SFKY00 from XT_GNMKKJ "
                 "where YGBH00=:YGBH00 and NVL(XTDM00,:XTDM00)=:XTDM00 order by ID0000");
    query.setParam("YGBH00", operatorId);
    query.setParam("XTDM00", systemCode);
    query.open();
    for (; !query.eof(); query.next())
        builder.addRightsRow(query.asString("CTNAME").trimmed(), query.asString("KJNAME").trimmed(),
                             query.asString("SFXS00").trimmed() != QLatin1String("N"),
                             query.asString("SFKY00").trimmed() != QLatin1String("N"));
}

}  // namespace

WorkstationAddress workstationAddress()
{
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        // Interfaces that are down and loopback interfaces are skipped; the first IPv4 address
        // found, in the order Qt lists interfaces, wins, and the hardware address is that
        // interface's.
        if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return {entry.ip().toString(), interface.hardwareAddress()};
    }
    // With no qualifying interface, both texts are empty.
    return {};
}

void assembleHostRecord(platform::db::Database& db, const SessionIdentity& identity,
                        const std::vector<IniEntry>& configuration, platform::host::HostRecordBuilder& builder)
{
    // The system code is "E" when MAIN has no non-empty SYSTEMCODE.
    const QString systemCode = configurationValue(configuration, kMainSection, QStringLiteral("SYSTEMCODE"),
                                                  QStringLiteral("E"));
    const WorkstationAddress address = workstationAddress();
    builder.setOperator(identity.operatorId, identity.operatorCode, identity.operatorName)
        .setDepartment(identity.departmentId, identity.departmentName)
        .setHospital(identity.hospitalId, identity.hospitalId, identity.hospitalName)
        .setSystemCode(systemCode)
        .setLoginSystemName(configurationValue(configuration, kMainSection, QStringLiteral("LOGINSYSTEMNAME"),
                                               QStringLiteral("手术麻醉系统")))
        .setComputer(address.ip, address.mac);
    // A DatabaseError from any of these queries escapes to the caller and leaves the builder
    // partly filled.
    addSystemParameters(db, builder);
    addPersonalSettings(db, identity.operatorId, builder);
    addRightsRows(db, identity.operatorId, systemCode, builder);
    // Every entry is added, including the SYSTEMCODE and LOGINSYSTEMNAME entries already used
    // above.
    for (const IniEntry& entry : configuration)
        addConfiguration(builder, entry);
}

}  // namespace host
