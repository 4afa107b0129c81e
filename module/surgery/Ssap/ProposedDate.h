#pragma once

#include <QDateTime>
#include <QString>

// The date and time the scheduling panel proposes for a surgery, from its
// record, the settings and the server's clock.

struct ProposalRecord {
    QString scheduledDate, scheduledTime;  // SSQSRQ "yyyyMMdd", SSQSSJ "hh:mm:ss"
    QString requested;                     // YYBZ00: "Y" when a date was requested
    QString requestedDate, requestedTime;  // YYSSRQ, YYSSSJ
};

struct ProposalSettings {
    QString hospitalCode;              // "700003" always proposes a requested date
    bool requestedWhenBooked = false;  // SS_SSAPMRYYRQ == "Y"
    bool notOffToday = false;          // SS_SSAPMRDQRQ == "Y"
};

// "yyyy-MM-dd hh:mm" as the masked field takes it. The rules in their
// order, each later one overriding: the scheduled date; else, without a
// request, the server's tomorrow at 08:00, else the requested date; the
// requested date for hospital "700003" whenever there is one; with
// requestedWhenBooked the requested date when requested; with notOffToday
// a scheduled date before today gives today 08:00, one after today today at
// its scheduled time.
QString ProposedDateTime(const ProposalRecord& record, const ProposalSettings& settings, const QDateTime& serverNow);
