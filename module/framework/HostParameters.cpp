/*
 * Reads named values out of the lists carried by the current host record, converting each stored
 * name and value from the host's text encoding before comparing. System parameters fall back from
 * the first list to the second, then to the caller's default; personal settings use a single list;
 * configuration entries must match on both section and key. Every lookup tolerates a missing host
 * record by answering the default or the integer 0.
 */
#include "module/framework/HostParameters.h"

#include "module/framework/ModuleState.h"
#include "platform/host/HostText.h"

using platform::host::fromHostText;

namespace {

// Linear scan answering the first case-insensitive name match; an empty value cannot be told from
// a missing name, so callers treat both as absent.
QString findValue(const THostParamList& list, const QString& name) {
    for (int i = 0; i < list.Count; ++i)
        if (fromHostText(list.Items[i].Name).compare(name, Qt::CaseInsensitive) == 0)
            return fromHostText(list.Items[i].Value);
    return {};
}

const THostParameters* hostParameters() {
    const THostRecord* record = Module().hostRecord;
    return record != nullptr ? record->Parameters : nullptr;
}

}  // namespace

QString GetSystemParameter(const QString& name, const QString& defaultValue) {
    const THostParameters* parameters = hostParameters();
    if (parameters == nullptr) return defaultValue;
    const QString key = name.trimmed();
    QString value = findValue(parameters->SystemParameters, key);
    // Only an empty value falls through to the second list; a value made of spaces is returned as
    // it stands.
    if (value.isEmpty()) value = findValue(parameters->SystemParameters2, key);
    return value.isEmpty() ? defaultValue : value;
}

QString GetPersonalSetting(const QString& name, const QString& defaultValue) {
    const THostParameters* parameters = hostParameters();
    if (parameters == nullptr) return defaultValue;
    const QString value = findValue(parameters->PersonalSettings, name.trimmed());
    return value.isEmpty() ? defaultValue : value;
}

QVariant GetHostConfigValue(const QString& section, const QString& key) {
    const THostRecord* record = Module().hostRecord;
    const QString wantedKey = key.trimmed();
    // A missing record, missing configuration or blank key answers the integer 0, the same as no
    // match; section is compared untrimmed.
    if (record == nullptr || record->Configuration == nullptr || wantedKey.isEmpty()) return 0;
    const THostConfiguration& configuration = *record->Configuration;
    for (int i = 0; i < configuration.Count; ++i) {
        const THostConfigEntry& entry = configuration.Entries[i];
        if (fromHostText(entry.Key).compare(wantedKey, Qt::CaseInsensitive) != 0 ||
            fromHostText(entry.Section).compare(section, Qt::CaseInsensitive) != 0)
            continue;
        if (entry.ValueKind == HostValueText) return fromHostText(entry.TextValue);
        // Any value kind other than HostValueText is read as the integer field.
        return entry.IntValue;
    }
    return 0;
}

QString SystemParameter(const char* name, const char* defaultValue) {
    // The bytes are read as Latin-1, so names and defaults here are meant to be plain ASCII;
    // unlike GetSystemParameter, the result is trimmed.
    return GetSystemParameter(QString::fromLatin1(name), QString::fromLatin1(defaultValue)).trimmed();
}
