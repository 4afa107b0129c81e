#pragma once

#include "module/framework/SessionValues.h"
#include "module/framework/Writing/Outcome.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

// The database steps of the cancellation form, without widgets: its list
// statement, the charging check before the reason is asked, and the
// cancellation itself.

struct CancellationListFilter {
    QDate from, to;                  // application date SQRQ00, both ends included
    bool onlyOwnDepartment = false;  // SS_SSAPCXMZAPXSBKS "Y": operated by the login department
    qint64 department = 0;           // the login department
};

// Applied ("0") and scheduled ("2") surgeries of the period, not applied by
// an anaesthesia department (anaesthesia-only records are never listed),
// of the login hospital's branch, the latest application first. Values are
// added to params.
QString CancellationListStatement(const CancellationListFilter& filter, platform::db::Params& params);

struct SurgeryCancellation {
    qint64 surgeryNumber = 0;
    QString reason;  // as typed; stored trimmed in QXSM00
    // SS_WSFSSSFTSDAPJMCX "Y": a surgery nothing was charged on is returned
    // through scheduling, not cancelled.
    bool chargesRequired = false;
};

// Why the surgery may not be cancelled, Ok otherwise: under chargesRequired
// neither surgery nor anaesthesia charges (SF_SS_GETFYBZ kinds 0 and 1) is
// an error; then SP_SS_SSDFY's Verrmsg is a database error. A failing call
// of either is that failure as a database error, never a pass.
writing::Check CancellationRefusal(qint64 surgeryNumber, bool chargesRequired);

// Cancels the surgery: state "3", the trimmed reason, who (operator and
// login department) and when (server clock) in CXY000, CXKS00, CXRQ00 and
// CXSJ00, in one transaction after CancellationRefusal's checks again (a
// charge may have been made while the reason was asked). An empty reason
// or one too long for QXSM00 is refused first. Only a surgery still applied
// or scheduled is cancelled; one another workstation moved on meanwhile is
// refused with its state, nothing written. Success has no message: the
// list, reloaded, shows it gone.
writing::Outcome CancelSurgery(const SurgeryCancellation& cancellation, const SessionValues& session);
