#pragma once

#include "platform/host/HostRecord.h"

#include <QColor>
#include <QString>
#include <QStringList>

// Colours of the hospital's settings, read once per session.
struct SessionColors {
    QColor inputEdit;      // code-search edits and plain edits tagged 999
    QColor readOnlyEdit;   // read-only edits
    QColor formBack;       // embedded forms and frames
    QColor dbGridEh;       // grids of kind "DBGridEh"
    QColor dbGridOrig;     // grids of kind "DBGrid"
    QColor cxGridSingle;   // odd rows of table grids
    QColor cxGridDouble;   // even rows of table grids
    QColor treeView;       // tree views
};

// How the code-search edits look things up.
struct SearchSettings {
    enum Field { Code = 0, Name = 1, Pinyin = 2, Wubi = 3, All = 4 };
    enum Match { AtStart = 0, Anywhere = 1 };
    int rowLimit = 100;
    int matchMode = Anywhere;
    int searchField = Pinyin;
};

// Minimum size of a docked form and the margins of its container panel, by
// the screen's width.
struct FormSizeLimits {
    int widthMargin = 2;
    int heightMargin = 2;
    int minWidth = 800;
    int minHeight = 550;
};

// The session's values: copied from the host record and read from the
// database when the action catalogue is created.
struct SessionContext {
    int OperatorId = 0;
    QString OperatorCode;
    QString OperatorName;
    int DepartmentId = 0;
    QString DepartmentName;
    QString HospitalId;
    QString HospitalCode;
    QString HospitalName;
    QString LoginSystemName;
    QString SystemCode;
    QString ComputerIp;
    QString ComputerMac;

    QString DepartmentKind;        // BMXZ00 of the login department
    QString DepartmentHospitalId;  // YYID00 of the login department
    bool ChargeLevelsExist = false;
    QString ChargeLevel = QStringLiteral("0");
    QString PrintMode = QStringLiteral("P");  // "P" print, "V" preview, "D" design

    QString EditGuardLevel = QStringLiteral("0");  // "1" switches the guard on
    QStringList ForbiddenWords;

    SessionColors Colors;
    SearchSettings Search;
    FormSizeLimits SizeLimits;
};

// Steps of the session start that need no database; exposed for tests.
SessionColors ReadSessionColors();
SearchSettings ReadSearchSettings();
QString NormalisePrintMode(const QString& value);
FormSizeLimits SizeLimitsForScreenWidth(int screenWidth);

// Runs the whole session start from the current host record into
// Module().session.
void StartSession();
