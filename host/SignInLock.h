#pragma once

#include <QDateTime>

#include <optional>

namespace platform::db { class Database; }

namespace host {

// Repeated failed sign-ins lock the operator for a while. The count and the
// lock live in the database (XT_DLSD00), so a lock holds on every
// workstation, and their times are the server's.
inline constexpr int kFailedSignInsBeforeLock = 5;
inline constexpr int kSignInLockMinutes = 15;

// The end of the lock when the operator is locked now.
std::optional<QDateTime> signInLockedUntil(platform::db::Database& db, int operatorId);

// Counts a failed sign-in. Failures count in a row while each comes within
// the lock time of the one before and no lock has ended in between; the
// failure that reaches the limit locks. Answers the end of the lock when this
// failure locked the operator. Does not commit.
std::optional<QDateTime> recordFailedSignIn(platform::db::Database& db, int operatorId);

// A successful sign-in forgets the failures. Does not commit.
void clearFailedSignIns(platform::db::Database& db, int operatorId);

}  // namespace host
