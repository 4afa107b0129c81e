#include "module/surgery/Ssxxwh/WorkbenchSettings.h"

#include "module/framework/HostParameters.h"

namespace {

QString parameter(const char* name, const char* defaultValue) {
    return GetSystemParameter(QString::fromLatin1(name), QString::fromLatin1(defaultValue)).trimmed();
}

}  // namespace

WorkbenchSettings WorkbenchSettings::Read() {
    WorkbenchSettings s;
    s.mode = parameter("SS_SSMZAPSFYXHBCZ", "0");
    s.hideWithdrawnOrders = parameter("SS_WAPSSSFBXBCZYZXYJ", "1") != QLatin1String("0");
    s.proposeTableOrder = parameter("SS_WAPSSTCSFZDSC", "0") == QLatin1String("1");
    s.requiredFields = parameter("SS_SSQKYHDJSFWK", "N");
    s.specimenTarget = parameter("SS_SSXXWHSFXYBBDJ", "0");
    s.adjustRegistered = parameter("SS_MZAPHSFYXZJXMZTZ", "0") == QLatin1String("1");
    s.applicationUrl = parameter("SS_DSFSSSQDURL", "N");
    s.textTableOrder = parameter("SS_SSTCSFXGWZFX", "N") == QLatin1String("Y");
    s.timeType = parameter("SS_SSXXWHCXSJLX", "0");
    s.busAndDepartments = parameter("SS_ESBFWDZKS", "N");
    s.medicalInfo = parameter("YJ_Medicalinfo", "N");
    s.hideAllergy = parameter("YJ_SFXSYWGMSHFYWGMS", "0") == QLatin1String("1");
    bool number = false;
    const int minutes = parameter("SS_SSXXWHZDSXJGFZS", "60").toInt(&number);
    s.refreshMinutes = number && minutes > 0 ? minutes : 60;
    s.askCodeMapping = parameter("SS_SSAPQSFDYCM3000", "N") == QLatin1String("Y");
    s.registrationEndRequired = parameter("SS_SHDJSFBT", "0") == QLatin1String("1");
    s.registrationGradeRequired = parameter("SS_SHDJSSDJSFBT", "N") == QLatin1String("Y");
    s.printFromUnscheduled = parameter("SS_YXSSTZDDYDSSZT", "1") == QLatin1String("2");
    s.fixedStateColours = parameter("SS_SSWHBGZTYS", "0") == QLatin1String("1");
    s.keepNurseFields = parameter("SS_WAPBRBXGHSXX", "0") == QLatin1String("1");
    s.onlyWithOrderLink = parameter("SS_SSYJDDY", "N") != QLatin1String("Y");
    s.ownDepartmentOnly = parameter("SS_SSAPCXMZAPXSBKS", "N") == QLatin1String("Y");
    s.recordViewerUrl = parameter("SS_HTDZBLURL", "");
    return s;
}
