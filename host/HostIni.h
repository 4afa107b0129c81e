#pragma once

#include <QString>

#include <vector>

namespace host {

// One entry of ss_host.ini, in file order.
struct IniEntry {
    QString section;
    QString key;
    QString value;
};

// ss_host.ini holds the workstation's configuration (sections MAIN, OTHER,
// PRINTER, ICK, YBJK, WEBSERVICE); the module receives its entries as the host record's
// configuration collection. The file is GBK, like every file the hospital's
// workstations share.
//
// Reads the file; throws std::runtime_error naming the file and the line when
// it cannot be read or is not valid GBK. Lines are "[SECTION]", "KEY=VALUE"
// or comments starting with ';' or '#'; blanks around names and values are
// dropped. An entry before any section header belongs to the section "".
std::vector<IniEntry> readIniFile(const QString& path);

// Writes the documented default configuration when path does not exist yet;
// the file appears whole or not at all. Throws std::runtime_error on failure.
void ensureDefaultIniFile(const QString& path);

// The text of the default configuration (UTF-8; written as GBK).
QString defaultIniText();

}  // namespace host
