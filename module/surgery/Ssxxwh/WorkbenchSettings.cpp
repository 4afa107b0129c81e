/*
 * Fills WorkbenchSettings from system parameters, each read with the default given here. Most
 * flags are on only for one exact text, so an empty or unexpected value leaves them off.
 * hideWithdrawnOrders and onlyWithOrderLink are the reverse: they stay on unless the parameter is
 * exactly "0" or "Y". The text settings are kept as read.
 */
#include "module/surgery/Ssxxwh/WorkbenchSettings.h"

#include "module/framework/HostParameters.h"

WorkbenchSettings WorkbenchSettings::Read() {
    WorkbenchSettings s;
    s.mode = SystemParameter("SS_SSMZAPSFYXHBCZ", "0");
    s.hideWithdrawnOrders = SystemParameter("SS_WAPSSSFBXBCZYZXYJ", "1") != QLatin1String("0");
    s.proposeTableOrder = SystemParameter("SS_WAPSSTCSFZDSC", "0") == QLatin1String("1");
    s.requiredFields = SystemParameter("SS_SSQKYHDJSFWK", "N");
    s.specimenTarget = SystemParameter("SS_SSXXWHSFXYBBDJ", "0");
    s.adjustRegistered = SystemParameter("SS_MZAPHSFYXZJXMZTZ", "0") == QLatin1String("1");
    s.applicationUrl = SystemParameter("SS_DSFSSSQDURL", "N");
    s.textTableOrder = SystemParameter("SS_SSTCSFXGWZFX", "N") == QLatin1String("Y");
    s.timeType = SystemParameter("SS_SSXXWHCXSJLX", "0");
    s.busAndDepartments = SystemParameter("SS_ESBFWDZKS", "N");
    s.medicalInfo = SystemParameter("YJ_Medicalinfo", "N");
    s.hideAllergy = SystemParameter("YJ_SFXSYWGMSHFYWGMS", "0") == QLatin1String("1");
    bool number = false;
    // Any text that is not a positive integer falls back to 60. For example, "abc" and "0" both
    // give 60, while "15" gives 15.
    const int minutes = SystemParameter("SS_SSXXWHZDSXJGFZS", "60").toInt(&number);
    s.refreshMinutes = number && minutes > 0 ? minutes : 60;
    s.askCodeMapping = SystemParameter("SS_SSAPQSFDYCM3000", "N") == QLatin1String("Y");
    s.registrationEndRequired = SystemParameter("SS_SHDJSFBT", "0") == QLatin1String("1");
    s.registrationGradeRequired = SystemParameter("SS_SHDJSSDJSFBT", "N") == QLatin1String("Y");
    s.printFromUnscheduled = SystemParameter("SS_YXSSTZDDYDSSZT", "1") == QLatin1String("2");
    s.fixedStateColours = SystemParameter("SS_SSWHBGZTYS", "0") == QLatin1String("1");
    s.keepNurseFields = SystemParameter("SS_WAPBRBXGHSXX", "0") == QLatin1String("1");
    // The != comparison means an unset or empty SS_SSYJDDY keeps the order-link condition on.
    s.onlyWithOrderLink = SystemParameter("SS_SSYJDDY", "N") != QLatin1String("Y");
    s.ownDepartmentOnly = SystemParameter("SS_SSAPCXMZAPXSBKS", "N") == QLatin1String("Y");
    s.recordViewerUrl = SystemParameter("SS_HTDZBLURL", "");
    return s;
}
