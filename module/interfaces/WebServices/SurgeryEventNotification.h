#pragma once

#include "module/framework/SessionValues.h"

#include <QString>
#include <QtGlobal>

// Surgery events for the integration bus: each event is a row of the queue
// YJ_DFSSQD for the receiving system "OAMS" (FSBZ00 '0' unsent, '1' sent,
// '2' failed with the reason in BZ0000), sent as the HL7 message that
// SF_SS_ESBSMXT builds, and logged with the bus's answer in YJ_ESBRZ0.
//
// A notification follows a step whose own work is already committed (a
// surgery scheduled, cancelled, registered): nothing of it is ever undone
// here, and nothing is thrown to the form. Whatever fails is recorded on the
// queue row, where a resend finds it. The call waits for the bus at most the
// workstation's web service timeout (SoapClient.h says how).

// The system parameters a notification reads.
struct SurgeryEventSettings {
    // SS_ESBFWDZKS: the bus address, "|", then the departments (comma-
    // separated numbers) whose events are sent, or "Y" for all.
    QString busAndDepartments = QStringLiteral("N");
    // SF_ESBFWDZKS_MODE: a first field "1" chooses the bus's second binding.
    QString bindingMode = QStringLiteral("0|1");
    int timeoutMs = 15000;

    static SurgeryEventSettings Current();  // from the host record
};

struct SurgeryEventResult {
    enum Kind {
        NotConfigured,  // the login department's events are not sent
        NoMessage,      // the surgery has no message: the row stays unsent
        Accepted,       // the bus answered "|AA|": the row is sent
        Failed,         // the row is marked '2' with the reason (error)
        NothingFailed,  // a resend found no failed row
    };
    Kind kind = NotConfigured;
    qint64 queueId = 0;
    QString error;  // the reason as stored in BZ0000 (may be empty for a plain refusal)
};

// Whether the department's events are sent under SS_ESBFWDZKS (the bus
// address, "|", then the departments or "Y" for all).
bool SendsSurgeryEvents(const QString& busAndDepartments, qint64 department);

// operationKind: "2" scheduled, "3" cancelled, "4" registered (XMZT00).
SurgeryEventResult NotifySurgeryEvent(qint64 surgeryNumber, const QString& operationKind,
                                      const SurgeryEventSettings& settings, const SessionValues& who);
// With the session's settings and values.
SurgeryEventResult NotifySurgeryEvent(qint64 surgeryNumber, const QString& operationKind);

// Sends a surgery's failed event again: its latest failed row, unless an
// unsent one waits already, goes back to unsent and is sent as a
// notification of that row's kind. An administrator does the same with
//   update YJ_DFSSQD set FSBZ00='0' where ID0000=<id> and FSBZ00='2'; Commit
// and the surgery's next notification sends it.
SurgeryEventResult ResendSurgeryEvent(qint64 surgeryNumber, const SurgeryEventSettings& settings,
                                      const SessionValues& who);
SurgeryEventResult ResendSurgeryEvent(qint64 surgeryNumber);
