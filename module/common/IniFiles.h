#pragma once

#include <QString>

// Workstation files beside the host program.

// A value of an INI file; an empty fileName means "login.ini" beside the
// host program, a name without folder is looked for there too. When the file
// does not exist the result is empty, not defaultValue; otherwise the value,
// or defaultValue when the key is missing.
QString ReadLoginIni(const QString& fileName, const QString& section, const QString& key,
                     const QString& defaultValue);

// A value of the INI file of that name in the host program's folder;
// defaultValue when the file or the key is missing.
QString ReadIniBesideExe(const QString& fileName, const QString& section, const QString& key,
                         const QString& defaultValue);

// Replaces the file with the text as its only line (GBK, "\r\n" ended). The
// old file stays whole when the text cannot be written (a character without
// a GBK form, a folder that cannot be written); answers whether it was.
bool SaveTextToFile(const QString& text, const QString& fileName);
