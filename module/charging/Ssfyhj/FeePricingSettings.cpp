#include "module/charging/Ssfyhj/FeePricingSettings.h"

#include "module/framework/HostParameters.h"

#include <QStringList>

namespace {

QString parameter(const char* name, const char* defaultValue) {
    return GetSystemParameter(QString::fromLatin1(name), QString::fromLatin1(defaultValue)).trimmed();
}

}  // namespace

FeePricingSettings FeePricingSettings::Read() {
    FeePricingSettings s;
    s.executionPage = parameter("SS_FYHJJMSFXSXMBZX", "N") == QLatin1String("Y");
    s.medicalInfo = parameter("YJ_Medicalinfo", "N");
    const QString caption = s.medicalInfo.section(QLatin1Char('|'), 1, 1).trimmed();
    s.overviewCaption = QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}.contains(caption);
    s.stockColumn = parameter("SS_JCSSFXS", "0") == QLatin1String("1");
    return s;
}
