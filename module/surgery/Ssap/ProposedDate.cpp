/*
 * Turns a surgery's stored "yyyyMMdd" dates and "hh:mm[:ss]" times into the "yyyy-MM-dd hh:mm"
 * text proposed for its start field. ProposedDateTime first picks a base proposal, then applies
 * setting-driven overrides in order, so a later rule replaces an earlier one.
 */
#include "module/surgery/Ssap/ProposedDate.h"

namespace {

const QString kMorning = QStringLiteral("08:00");

QString fieldDate(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

// "yyyyMMdd" shown as "yyyy-MM-dd"; a text that is no date stays as it is,
// for the field's own check to refuse.
QString fieldDate(const QString& stored) {
    const QDate date = QDate::fromString(stored, QStringLiteral("yyyyMMdd"));
    return date.isValid() ? fieldDate(date) : stored;
}

QString fieldTime(const QString& stored) { return stored.left(5); }

QString join(const QString& date, const QString& time) { return date + QLatin1Char(' ') + time; }

}  // namespace

QString ProposedDateTime(const ProposalRecord& r, const ProposalSettings& settings, const QDateTime& serverNow) {
    const bool scheduled = !r.scheduledDate.trimmed().isEmpty();
    const bool hasRequestedDate = !r.requestedDate.trimmed().isEmpty();
    const bool requested = r.requested == QLatin1String("Y");
    // This is built even without a requested date. An empty date then joins as " " plus the time.
    const QString requestedDateTime = join(fieldDate(r.requestedDate), fieldTime(r.requestedTime));

    QString proposal;
    // A scheduled date wins. Without one, an unrequested surgery gets the day after the server's
    // date at 08:00, and a requested one its requested date and time.
    if (scheduled) proposal = join(fieldDate(r.scheduledDate), fieldTime(r.scheduledTime));
    else if (!requested) proposal = join(fieldDate(serverNow.date().addDays(1)), kMorning);
    else proposal = requestedDateTime;

    // For this hospital code, any requested date replaces the base proposal, scheduled or not.
    if (settings.hospitalCode == QLatin1String("700003") && hasRequestedDate) proposal = requestedDateTime;
    if (settings.requestedWhenBooked && hasRequestedDate && requested) proposal = requestedDateTime;
    if (settings.notOffToday && scheduled) {
        const QString today = serverNow.date().toString(QStringLiteral("yyyyMMdd"));
        // The dates compare as "yyyyMMdd" strings, which sorts them by day. A past schedule moves
        // to today at 08:00, a future one to today at its scheduled time, and today's stays as it
        // was.
        if (r.scheduledDate < today) proposal = join(fieldDate(serverNow.date()), kMorning);
        if (r.scheduledDate > today) proposal = join(fieldDate(serverNow.date()), fieldTime(r.scheduledTime));
    }
    return proposal;
}
