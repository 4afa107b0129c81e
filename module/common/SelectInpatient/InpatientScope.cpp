/*
 * Turns the callers' comma-separated texts into the scope's lists, keeping only digit elements,
 * and binds a list as numbered placeholders.
 */
#include "module/common/SelectInpatient/InpatientScope.h"

#include <QRegularExpression>

namespace {

// Elements are trimmed and kept when they have 1 to 18 digits: " 12, ab,007 ,-1" gives "12" and
// "007".
QStringList numbersOf(const QString& list) {
    static const QRegularExpression digits(QStringLiteral("^\\d{1,18}$"));
    QStringList numbers;
    for (const QString& element : list.split(QLatin1Char(','))) {
        const QString number = element.trimmed();
        if (digits.match(number).hasMatch()) numbers << number;
    }
    return numbers;
}

}  // namespace

InpatientScope InpatientScope::fromTexts(qint64 rootDepartment, const QString& hospitalList,
                                         const QString& surgeryContractFlag, const QString& medtechContractFlag,
                                         const QString& wardList) {
    InpatientScope scope;
    scope.rootDepartment = rootDepartment;
    scope.hospitals = numbersOf(hospitalList);
    // The single hospital "0" means no hospital list.
    if (scope.hospitals == QStringList{QStringLiteral("0")}) scope.hospitals.clear();
    scope.surgeryContractFlag = surgeryContractFlag.trimmed();
    scope.medtechContractFlag = medtechContractFlag.trimmed();
    // "-1" is no number here and so leaves the list empty, which is its meaning.
    for (const QString& ward : numbersOf(wardList)) scope.wards << ward.toLongLong();
    return scope;
}

bool InpatientScope::namesOtherHospitals(const QString& loginHospital) const {
    // With login hospital "5": ["5"] gives false, ["5","6"] gives true, and an empty list gives
    // false.
    return !hospitals.isEmpty() && hospitals != QStringList{loginHospital};
}

// For the name WARD and the values 3 and 7, WARD0=3 and WARD1=7 go into params, and the answer is
// " in (:WARD0,:WARD1)".
template <class T>
QString BoundInList(const QString& name, const QList<T>& values, platform::db::Params& params) {
    QStringList placeholders;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString param = name + QString::number(i);
        platform::db::setParam(params, param.toStdString(), platform::db::Value(values[i]));
        placeholders << QLatin1Char(':') + param;
    }
    return QLatin1String(" in (") + placeholders.join(QLatin1Char(',')) + QLatin1Char(')');
}

// The template is defined in this file, so the two element types in use are instantiated
// explicitly.
template QString BoundInList(const QString&, const QList<QString>&, platform::db::Params&);
template QString BoundInList(const QString&, const QList<qint64>&, platform::db::Params&);
