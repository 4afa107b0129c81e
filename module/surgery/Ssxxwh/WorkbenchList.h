#pragma once

#include "module/surgery/Ssxxwh/WorkbenchButtons.h"
#include "module/surgery/Ssxxwh/WorkbenchSettings.h"
#include "platform/db/Database.h"

#include <QColor>
#include <QDate>
#include <QString>

#include <optional>

// The statement of the workbench's list, without widgets: the search bar's
// values and the settings give the statement and its bound values.

enum class WorkbenchTimeType { Scheduled, Start, Application };  // "手术预约时间", "手术开始时间", "手术申请时间"

// The time type SS_SSXXWHCXSJLX presets: "1" start, "2" application, else scheduled.
WorkbenchTimeType PresetTimeType(const QString& setting);

struct WorkbenchListFilter {
    QDate from, to;
    QString fromTime = QStringLiteral("00:00:00"), toTime = QStringLiteral("23:59:59");
    WorkbenchTimeType timeType = WorkbenchTimeType::Scheduled;
    QString category;                  // MZZYBZ: "" 全部, "0" 门诊, "1" 住院
    bool byWard = false;               // the switch shows "病区" rather than "科室"
    std::optional<qint64> department;  // the chosen ward or department
    WorkbenchList list = WorkbenchList::Unscheduled;
    bool anaesthesiaPage = false;  // mode "0" with page "麻醉安排" the one shown
    QString room;                  // SSJH00; empty for every room
};

// Who lists: the login department and its theatre category.
struct WorkbenchListContext {
    qint64 department = 0;
    QString theatreCategory;  // SF_SS_GETKSSSMZLB of the login department: "0" a surgical one
};

// Every column of VW_SS_SSXXWH behind the selection tick XZ0000 (0), in
// YYRQSJ order. The date-and-time range is also stated on the date column
// alone (the same rows, as dates are 8 characters), so an index serves it.
QString WorkbenchListStatement(const WorkbenchListFilter& filter, const WorkbenchSettings& settings,
                               const WorkbenchListContext& context, platform::db::Params& params);

// The text colour of a listed surgery: an infectious-disease result with
// "阳性" red, one "未做" or "待报" green; otherwise registered ("4") blue,
// returned or cancelled ("1", "3") maroon, the grid's own colour (invalid)
// for the rest. With fixedStateColours (SS_SSWHBGZTYS "1") the state's
// colour wins over the result's.
QColor WorkbenchRowColour(const QString& state, const QString& infectiousDiseases, bool fixedStateColours);
