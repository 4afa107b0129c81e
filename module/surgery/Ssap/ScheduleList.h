#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <optional>

// The statement of the scheduling list, without widgets: the filter strip's
// values and the settings give the statement and its bound values.

struct ScheduleListFilter {
    enum Grades { AllGrades, LargeGrades, SmallGrades };  // "", "特大、大", "中、小"
    bool scheduled = false;                               // "已安排" (state "2") rather than "未安排" (state "0")
    Grades grades = AllGrades;
    QDate from, to;              // application date SQRQ00
    std::optional<qint64> ward;  // the patients' current ward
};

struct ScheduleListSettings {
    bool withAnaesthesiaApplications = true;  // SS_KSSFXT != "N"
    bool onlyOwnDepartment = false;           // SS_SSAPCXMZAPXSBKS == "Y"
    qint64 currentDepartment = 0;
    QString hospitalCode;  // "700003" lists by department, date and theatre
};

// The list's statement; its values are added to params. Rows carry XH0000
// (0-based position), every column of vw_ss_yw0000, XKXX00 and JZBZZW
// ("急诊"/"择期"). Outpatients are listed, inpatients only while admitted
// (patient state "2..."), and only the login branch's surgeries.
QString ScheduleListStatement(const ScheduleListFilter& filter, const ScheduleListSettings& settings,
                              platform::db::Params& params);
