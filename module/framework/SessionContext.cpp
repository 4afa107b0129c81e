/*
 * Builds the session in a local SessionContext from the host record, department queries, the
 * edit-guard parameter, colour parameters, host configuration, personal search settings and the
 * primary screen. It then stores the result in Module().session in one assignment. Grid texts and
 * the operator's grid layouts are set up only after that assignment. The helpers that need no
 * database are exposed separately so that they can be tested alone.
 */
#include "module/framework/SessionContext.h"

#include "module/framework/ApplyGridTexts.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/GridLayouts/TgtBGSZManager.h"
#include "module/framework/HostParameters.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/host/HostText.h"
#include "platform/ui/BgrColor.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QToolTip>

using platform::host::fromHostText;

namespace {

// A parameter that is missing, or that parseBgrColor cannot read, yields the fallback colour.
QColor colorParameter(const char* name, const QColor& fallback) {
    return platform::ui::parseBgrColor(GetSystemParameter(QString::fromLatin1(name), QString()))
        .value_or(fallback);
}

void copyHostRecord(const THostRecord& record, SessionContext& s) {
    s.OperatorId = record.OperatorId;
    s.OperatorCode = fromHostText(record.OperatorCode);
    s.OperatorName = fromHostText(record.OperatorName);
    s.DepartmentId = record.DepartmentId;
    s.DepartmentName = fromHostText(record.DepartmentName);
    s.HospitalId = fromHostText(record.HospitalId);
    s.HospitalCode = fromHostText(record.HospitalCode);
    s.HospitalName = fromHostText(record.HospitalName);
    s.LoginSystemName = fromHostText(record.LoginSystemName);
    s.SystemCode = fromHostText(record.SystemCode);
    s.ComputerIp = fromHostText(record.ComputerIp);
    s.ComputerMac = fromHostText(record.ComputerMac);
}

// ChargeLevelsExist is true only for a positive number; an empty or non-numeric answer converts to
// 0 and gives false. An empty charge level becomes "0".
void readDepartment(SessionContext& s) {
    const platform::db::Params department{{"BMBH00", s.DepartmentId}};
    s.DepartmentKind = QueryFirstValue(QStringLiteral("select BMXZ00 from BM_BMBM00 where BMBH00=:BMBH00"),
                                       department).trimmed();
    s.DepartmentHospitalId =
        QueryFirstValue(QStringLiteral("select YYID00 from BM_BMBM00 where BMBH00=:BMBH00"), department).trimmed();
    s.ChargeLevelsExist =
        QueryFirstValue(QStringLiteral("select SF_XT_GETDJSFEXIST as SFBZDJ from dual")).toDouble() > 0;
    const QString level =
        QueryFirstValue(QStringLiteral("select SF_XT_GETSFDJBYBMBH(:BMBH00) as SFBZDJ from dual"), department);
    s.ChargeLevel = level.isEmpty() ? QStringLiteral("0") : level;
}

// The parameter reads "level;word,word". For example, "1;drop,delete" gives level "1" and two
// words, "1;" gives level "1" and no words, and a text without ";" is the level alone with no
// words.
void readEditGuard(SessionContext& s) {
    const QString setting = GetSystemParameter(QStringLiteral("XT_SQLPLUSSECURLEVEL"), QStringLiteral("0"));
    const int semicolon = setting.indexOf(QLatin1Char(';'));
    s.EditGuardLevel = semicolon < 0 ? setting : setting.left(semicolon);
    s.ForbiddenWords.clear();
    if (semicolon < 0) return;
    // An empty word would be found in every text and block every query.
    for (const QString& word : setting.mid(semicolon + 1).split(QLatin1Char(',')))
        if (!word.isEmpty()) s.ForbiddenWords << word;
}

}  // namespace

SessionColors ReadSessionColors() {
    const QColor white = platform::ui::colorFromBgr(16777215);
    SessionColors c;
    c.inputEdit = colorParameter("XT_INPUTEDITCOLOR", platform::ui::colorFromBgr(15922386));
    c.readOnlyEdit = colorParameter("XT_READONLYEDITCOLOR", platform::ui::colorFromBgr(10747644));
    c.formBack = colorParameter("XT_FORMBACKCOLOR", QToolTip::palette().color(QPalette::ToolTipBase));
    c.dbGridEh = colorParameter("XT_DBGRIDEHCOLOR", platform::ui::colorFromBgr(15922386));
    c.dbGridOrig = colorParameter("XT_DBGRIDORIGCOLOR", white);
    c.cxGridSingle = colorParameter("XT_CXGRIDSINGLECOLOR", platform::ui::colorFromBgr(16640989));
    c.cxGridDouble = colorParameter("XT_CXGRIDDOUBLECOLOR", white);
    c.treeView = colorParameter("XT_TREEVIEWCOLOR", white);
    return c;
}

SearchSettings ReadSearchSettings() {
    SearchSettings search;
    bool numeric = false;
    // A non-numeric RTNRUM falls back to 100, the same as a missing one.
    const int rows = GetPersonalSetting(QStringLiteral("RTNRUM"), QStringLiteral("100")).toInt(&numeric);
    search.rowLimit = numeric ? rows : 100;
    // Only exactly "Y" matches at the start; anything else, including a missing value, matches
    // anywhere.
    search.matchMode = GetPersonalSetting(QStringLiteral("IPTDRT"), QString()) == QStringLiteral("Y")
                           ? SearchSettings::AtStart
                           : SearchSettings::Anywhere;
    const QString field = GetPersonalSetting(QStringLiteral("FZSRF0"), QStringLiteral("拼音码"));
    // Any unrecognised text, the default included, selects Pinyin.
    if (field == QStringLiteral("编码"))
        search.searchField = SearchSettings::Code;
    else if (field == QStringLiteral("名称"))
        search.searchField = SearchSettings::Name;
    else if (field == QStringLiteral("五笔码"))
        search.searchField = SearchSettings::Wubi;
    else if (field == QStringLiteral("所有"))
        search.searchField = SearchSettings::All;
    else
        search.searchField = SearchSettings::Pinyin;
    return search;
}

QString NormalisePrintMode(const QString& value) {
    // Case matters: "v" or an empty value becomes "P".
    if (value == QStringLiteral("V") || value == QStringLiteral("D")) return value;
    return QStringLiteral("P");
}

// Only the exact widths 800 and 1024 get their own limits; 1280, or 0 when there is no primary
// screen, gets {2, 2, 800, 550}.
FormSizeLimits SizeLimitsForScreenWidth(int screenWidth) {
    if (screenWidth == 800) return {4, 24, 800, 470};
    if (screenWidth == 1024) return {4, 4, 800, 500};
    return {2, 2, 800, 550};
}

void StartSession() {
    ModuleState& module = Module();
    SessionContext s;
    // Without a host record, the operator, department and hospital fields keep their defaults, so
    // the department queries run for department 0.
    if (module.hostRecord != nullptr) copyHostRecord(*module.hostRecord, s);
    readDepartment(s);
    readEditGuard(s);
    s.Colors = ReadSessionColors();
    // The data module, when present, receives the row colours at once.
    if (module.dataModule) module.dataModule->SetRowColors(s.Colors.cxGridSingle, s.Colors.cxGridDouble);
    s.PrintMode = NormalisePrintMode(GetHostConfigValue(QStringLiteral("PRINTER"), QStringLiteral("PRINTMODE")).toString());
    s.Search = ReadSearchSettings();
    const QScreen* screen = QGuiApplication::primaryScreen();
    s.SizeLimits = SizeLimitsForScreenWidth(screen != nullptr ? screen->geometry().width() : 0);
    module.session = s;
    ApplyGridTexts();
    // Each session start replaces the layout manager with a new one and loads the operator's
    // layouts into it.
    module.gridLayouts = std::make_shared<TgtBGSZManager>(ModuleFileName(), s.SystemCode);
    module.gridLayouts->LoadLayouts(s.OperatorId);
}
