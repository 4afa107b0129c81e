#pragma once

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

// Where the inpatient dialog looks: the callers' restrictions, read once from
// the texts they pass. The lists become one bound value per element; an
// element that is not a plain number is dropped, so a list can only narrow
// the choice and never change what a statement does.
struct InpatientScope {
    qint64 rootDepartment = -1;   // the ward tree starts here; -1 the whole hospital
    QStringList hospitals;        // YYID00 numbers (digits); empty for none ("0")
    QString surgeryContractFlag;  // XT_YYXX00.SSHTBZ; empty when not used
    QString medtechContractFlag;  // XT_YYXX00.YJHTBZ; empty when not used
    QList<qint64> wards;          // empty for none ("", "-1")

    // hospitalList "0" and wardList "" or "-1" mean none.
    static InpatientScope fromTexts(qint64 rootDepartment, const QString& hospitalList,
                                    const QString& surgeryContractFlag, const QString& medtechContractFlag,
                                    const QString& wardList);

    // A hospital list other than none or the login hospital alone.
    bool namesOtherHospitals(const QString& loginHospital) const;
};

// The session values the statements depend on.
struct InpatientSession {
    bool branchesKeptApart = false;  // system parameter XT_SFQYBRAFYFKCZMS "1"
    QString loginHospital;
    qint64 loginDepartment = 0;
};

struct InpatientStatement {
    QString sql;
    platform::db::Params params;
};

// Appends " in (:NAME0,:NAME1,...)" values to params and answers the
// parenthesised placeholder list; values must not be empty.
template <class T>
QString BoundInList(const QString& name, const QList<T>& values, platform::db::Params& params);
