/*
 * Reads the form's display flags from system parameters; each flag is true only when its parameter
 * equals the enabling value.
 */
#include "module/charging/Ssfyhj/FeePricingSettings.h"

#include "module/framework/HostParameters.h"

#include <QStringList>

FeePricingSettings FeePricingSettings::Read() {
    FeePricingSettings s;
    s.executionPage = SystemParameter("SS_FYHJJMSFXSXMBZX", "N") == QLatin1String("Y");
    s.medicalInfo = SystemParameter("YJ_Medicalinfo", "N");
    // For "addr|2" this is "2"; a value without "|", such as the default "N", gives an empty
    // section, so overviewCaption stays false.
    const QString caption = s.medicalInfo.section(QLatin1Char('|'), 1, 1).trimmed();
    s.overviewCaption = QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}.contains(caption);
    s.otherHospitals = SystemParameter("XT_SFQYBRAFYFKCZMS", "0") == QLatin1String("1");
    s.stockColumn = SystemParameter("SS_JCSSFXS", "0") == QLatin1String("1");
    return s;
}
