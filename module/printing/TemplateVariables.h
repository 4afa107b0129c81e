#pragma once

#include "module/printing/TemplateDefinition.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <vector>

// The session values variables show.
struct PrintSession {
    QString operatorId;      // XT_YGBM
    QString operatorName;    // XT_YGMC, XT_YGXM
    QString departmentId;    // XT_BMBM
    QString departmentName;  // XT_BMMC
    QString hospitalName;    // XT_HOSNAME
};

// Everything a variable can show, for one page.
struct VariableContext {
    QDateTime now;  // the server's clock
    PrintSession session;
    const std::vector<TSqlParam>* params = nullptr;  // for CS_<name>
    std::array<QString, 5> printValues;              // DY_1 .. DY_5, supplied per page
    int pageNumber = 1;   // of the sheet being printed
    int totalPages = 1;
};

// A name starting with "XT_", "CS_" or "DY_" (any letter case) and longer
// than the prefix is a variable, filled automatically rather than asked for.
bool IsTemplateVariable(const QString& name);

// The variable's value (name with its prefix, any letter case):
// XT_DAY[+-n]   today +- n days as "yyyy年MM月dd日"
// XT_DATE[+-n]  today +- n days as "yyyy.MM.dd"
// XT_TIME       now as "HH:mm:ss"
// XT_NOW[+-n]   now +- n days as "yyyy年MM月dd日 HH:mm:ss"
// XT_YGMC, XT_YGXM operator name; XT_YGBM operator number
// XT_BMMC, XT_BMBM department name and number; XT_HOSNAME hospital name
// XT_PAGE "第n页"; XT_TOTALPAGE "共n页"
// CS_<name>     display text of the query parameter <name>
// DY_<n>        the n-th print value of the page (1 to 5; others empty)
// An offset that is not a whole number counts as 0; unknown names are empty.
QString TemplateVariableValue(const QString& name, const VariableContext& context);
