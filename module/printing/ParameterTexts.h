#pragma once

#include "module/printing/TemplateDefinition.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Edit types of a template's query parameter (F_EditType).
enum TemplateEditType {
    kEditText = 0,
    kEditNumber = 1,
    kEditSqlList = 2,    // entries from a statement: first column shown, second the value
    kEditFixedList = 3,  // entries fixed in F_ComboStr
    kEditDate = 4,
    kEditDateTime = 5,
    kEditCodePicker = 6,  // a code search (see CodePickerDesign)
};

// What the user sees and what the statements receive.
struct ParameterTexts {
    QString display;
    QString value;
};

// Date: "yyyy年MM月dd日" shown, "yyyyMMdd" given.
ParameterTexts DateParameterTexts(const QDate& date);
// Date and time: the date as above, a space and "HH:mm:ss" shown; "yyyyMMdd"
// followed by "HH:mm:ss" given.
ParameterTexts DateTimeParameterTexts(const QDateTime& dateTime);
// A code picker's pick: its first column shown, its second given; "0" given
// when nothing is picked.
ParameterTexts CodePickerTexts(const QStringList& pickedRow);

// The statement of a list parameter (edit type 2): F_ComboStr, or the
// statement of the template's named list (t_SQLlist) it names.
QString ListStatement(const TSqlParam& param, const std::vector<TemplateNamedSql>& sqlLists);

// A fixed list: F_ComboStr is the shown entries joined by "|", then "||",
// then their values joined by "|". Without "||" (or with fewer values than
// entries) an entry stands for itself.
struct FixedList {
    QStringList entries;
    QStringList values;
};
FixedList ParseFixedList(const QString& comboStr);

// The code picker of edit type 6 reads F_ComboStr as the table or view and
// its name, code, pinyin and wubi columns, separated by ",":
// "VW_BM_KS0000,BMMC00,BMBH00,PYSM00,WBSM00". Missing columns stay empty.
struct CodePickerDesign {
    QString table;
    QString nameColumn;
    QString codeColumn;
    QString pinyinColumn;
    QString wubiColumn;
};
CodePickerDesign ParseCodePicker(const QString& comboStr);

// Date parameters start on yesterday when ",<sysId><tempId>," occurs in the
// value of XT_ZDYBBMRRQWQYTDDBBID wrapped in commas, otherwise on today.
QDate FirstParameterDate(const QDate& today, const QString& sysId, int tempId, const QString& yesterdayTemplates);

inline constexpr const char* kYesterdayTemplatesParameter = "XT_ZDYBBMRRQWQYTDDBBID";
