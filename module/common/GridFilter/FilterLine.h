#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One line of a grid's data filter as the operator sets it up and as filter
// templates keep it (XT_GLMBMX).
struct FilterLine {
    QString field;         // data field name (MXZDID)
    QString fieldCaption;  // column caption shown to the operator (MXZDMC)
    QString op;            // one of FilterOperators() (YXF000)
    QString value;         // as typed (ZDZ000)
    QString relation;      // to the next line: kRelationAnd or kRelationOr (GXF000)

    bool operator==(const FilterLine&) const = default;
};

using FilterLines = QList<FilterLine>;

inline const QString kOpIsNull = QStringLiteral("为空");
inline const QString kOpNotNull = QStringLiteral("不为空");
inline const QString kOpContains = QStringLiteral("包含");
inline const QString kOpNotContains = QStringLiteral("不包含");
inline const QString kOpStartsWith = QStringLiteral("以..开头");
inline const QString kOpNotStartsWith = QStringLiteral("不以..开头");
inline const QString kOpEndsWith = QStringLiteral("以..结尾");
inline const QString kOpNotEndsWith = QStringLiteral("不以..结尾");
inline const QString kOpEqual = QStringLiteral("等于");
inline const QString kOpNotEqual = QStringLiteral("不等于");
inline const QString kOpGreater = QStringLiteral("大于");
inline const QString kOpGreaterOrEqual = QStringLiteral("大等于");
inline const QString kOpLess = QStringLiteral("小于");
inline const QString kOpLessOrEqual = QStringLiteral("小等于");

inline const QString kRelationAnd = QStringLiteral("并且");
inline const QString kRelationOr = QStringLiteral("或者");

// The operators in the order the filter dialog offers them.
inline QStringList FilterOperators() {
    return {kOpIsNull,   kOpNotNull,    kOpContains, kOpNotContains,    kOpStartsWith, kOpNotStartsWith,
            kOpEndsWith, kOpNotEndsWith, kOpEqual,   kOpNotEqual,       kOpGreater,    kOpGreaterOrEqual,
            kOpLess,     kOpLessOrEqual};
}
