#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

// The statements of the prescription list and its lines, and the buttons a
// prescription's state offers. Pure: the form opens the statements.

struct ListStatement {
    QString sql;
    platform::db::Params params;
};

// The surgery's prescriptions, one row each (grouped), ordered by number and
// entry time: outpatients from VW_SS_MZCFMX, inpatients from VW_SS_YZYPSQ,
// both through SS_SSCF00; ZT0000 is the state whichever kind, ZTMC00 its
// name.
ListStatement PrescriptionListStatement(bool outpatient, qint64 surgeryNumber);
// The lines of prescription number in CFID00 order.
ListStatement PrescriptionLinesStatement(bool outpatient, const QString& number);

// The buttons of a prescription in state CFZT00 ('a' saved, '0' with the
// pharmacy, '1' charged, '2' dispensed, '3' return requested, '4' refund
// requested); none for an unknown state.
QStringList ButtonsOfState(const QString& state);
