#pragma once

#include <QString>
#include <QVariant>

// Lookups in the lists of the current host record; no database access.

// The first entry of the first system-parameter list named name (trimmed,
// case ignored); when its value is empty, the second list the same way; when
// still empty, or with no host record, defaultValue.
QString GetSystemParameter(const QString& name, const QString& defaultValue);

// GetSystemParameter for a name and default written in the code, the value
// trimmed: how the forms' settings read their parameters.
QString SystemParameter(const char* name, const char* defaultValue);

// The same on the personal-settings list only.
QString GetPersonalSetting(const QString& name, const QString& defaultValue);

// The value (an int or a QString) of the first configuration entry whose
// section and key (trimmed; blank finds nothing) equal the arguments, case
// ignored; the integer 0 when none.
QVariant GetHostConfigValue(const QString& section, const QString& key);
