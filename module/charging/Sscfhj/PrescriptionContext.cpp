/*
 * Reads the prescription steps' system parameters into one PrescriptionSettings value. Each
 * parameter is trimmed, and the given default is used when the parameter is unset.
 */
#include "module/charging/Sscfhj/PrescriptionContext.h"

#include "module/framework/HostParameters.h"

PrescriptionSettings PrescriptionSettings::Current() {
    const auto parameter = [](const char* name, const char* defaultValue) {
        return GetSystemParameter(QLatin1String(name), QLatin1String(defaultValue)).trimmed();
    };
    PrescriptionSettings settings;
    settings.lineLimit = parameter("SS_SSCFHJZDLRYPSL", "0").toInt();
    settings.outpatientBalanceRule = parameter("SS_CFKFJZ_MZ", "N");
    settings.inpatientBalanceRule = parameter("SS_CFKFJZ_ZY", "N");
    // Only the exact text "Y" turns this on after trimming; "y" or "Yes" leave it off.
    settings.narcoticCertificateAsked = parameter("SS_DMCFYZZJBH", "N") == QLatin1String("Y");
    // Pieces are split on commas and empty pieces are skipped, so " 12, ,15" gives the two
    // departments "12" and "15".
    for (const QString& department : parameter("SS_KSCFHJDCXM", "").split(QLatin1Char(','), Qt::SkipEmptyParts))
        settings.itemDepartments << department.trimmed();
    return settings;
}
