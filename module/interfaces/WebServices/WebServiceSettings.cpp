/*
 * Turns the WEBSERVICE section's TIMEOUT and BASEDATA entries, read through a lookup, into
 * settings; unusable entries keep the defaults.
 */
#include "module/interfaces/WebServices/WebServiceSettings.h"

#include "module/framework/HostParameters.h"

WebServiceSettings WebServiceSettings::fromConfiguration(const ConfigurationLookup& lookup) {
    WebServiceSettings settings;
    bool isNumber = false;
    const int seconds =
        lookup(QStringLiteral("WEBSERVICE"), QStringLiteral("TIMEOUT")).toString().trimmed().toInt(&isNumber);
    // "30" gives 30000 ms, "900" is capped at 600000, and "0" or "abc" keeps 15000.
    if (isNumber && seconds > 0) settings.timeoutMs = qMin(seconds, kLongestTimeoutSeconds) * 1000;
    const QVariant endpoint = lookup(QStringLiteral("WEBSERVICE"), QStringLiteral("BASEDATA"));
    if (endpoint.typeId() == QMetaType::QString) settings.baseDataEndpoint = endpoint.toString().trimmed();
    return settings;
}

WebServiceSettings WebServiceSettings::current() { return fromConfiguration(GetHostConfigValue); }
