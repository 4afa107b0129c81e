/*
 * Keeps each operator's failed sign-ins in one XT_DLSD00 row: a count SBCS00, the last failure
 * ZHSBSJ and the lock end SDJZSJ. Times come from db.serverNow() and are stored as "yyyy-MM-dd
 * HH:mm:ss" text, whose string order is time order, so the SQL compares them as text.
 * recordFailedSignIn creates the row if needed, updates it in one statement and reads the lock
 * back through signInLockedUntil. clearFailedSignIns deletes the row.
 */
#include "host/SignInLock.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace host {

using platform::db::Query;
using platform::db::Value;

namespace {

// The stored form of a server time; compared as text.
QString timeText(const QDateTime& time) { return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Gives an invalid QDateTime for text not in this format.
QDateTime fromTimeText(const QString& text) { return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

}  // namespace

// A lock counts only while its end is strictly later than the server's now. A missing row, a null
// end or a past end all answer empty.
std::optional<QDateTime> signInLockedUntil(platform::db::Database& db, int operatorId)
{
    Query query(db);
    query.setSql("select SDJZSJ from XT_DLSD00 where YGBH00=:YGBH00 and SDJZSJ>:NOW");
    query.setParam("YGBH00", operatorId);
    query.setParam("NOW", timeText(db.serverNow()));
    query.open();
    if (query.eof())
        return std::nullopt;
    return fromTimeText(query.asString("SDJZSJ"));
}

// The update restarts at 1 unless the last failure came within 900 seconds and no lock end is
// recorded; a null ZHSBSJ also restarts. Rows still locked are left alone, so failures during a
// lock do not extend it. For example, failures at 10:00, 10:02, 10:05 and 10:06 count 1 to 4. The
// failure at 10:08 counts 5 and locks until 10:23. A failure at 10:30 counts 1 and clears the end.
std::optional<QDateTime> recordFailedSignIn(platform::db::Database& db, int operatorId)
{
    const QDateTime now = db.serverNow();
    const QDateTime lockEnd = now.addSecs(kSignInLockMinutes * 60);
    db.execute("insert into XT_DLSD00 (YGBH00, SBCS00) select :YGBH00, 0 from dual "
               "where not exists (select 1 from XT_DLSD00 where YGBH00=:YGBH00)",
               {{"YGBH00", Value(operatorId)}});
    // One statement, so failures on two workstations at once both count.
    db.execute("update XT_DLSD00 set "
               "SBCS00=case when ZHSBSJ>=:RESTART and SDJZSJ is null then SBCS00+1 else 1 end, "
               "SDJZSJ=case when (case when ZHSBSJ>=:RESTART and SDJZSJ is null then SBCS00+1 else 1 end)>=:LIMIT "
               "then :LOCK_END end, "
               "ZHSBSJ=:NOW "
               "where YGBH00=:YGBH00 and (SDJZSJ is null or SDJZSJ<=:NOW)",
               {{"YGBH00", Value(operatorId)},
                {"RESTART", Value(timeText(now.addSecs(-kSignInLockMinutes * 60)))},
                {"LIMIT", Value(kFailedSignInsBeforeLock)},
                {"LOCK_END", Value(timeText(lockEnd))},
                {"NOW", Value(timeText(now))}});
    // Answers any lock in force after the update, including one that already held before this
    // call.
    return signInLockedUntil(db, operatorId);
}

// With the row gone, the next failure inserts a fresh row at count 0.
void clearFailedSignIns(platform::db::Database& db, int operatorId)
{
    db.execute("delete from XT_DLSD00 where YGBH00=:YGBH00", {{"YGBH00", Value(operatorId)}});
}

}  // namespace host
