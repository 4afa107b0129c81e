#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace platform::db { class Database; }

namespace host {

// Who works in this session: the operator and the department they logged
// in with, and that department's hospital.
struct SessionIdentity {
    int operatorId = 0;      // YGBH00
    QString operatorCode;    // the badge, XKH000
    QString operatorName;
    int departmentId = 0;    // BMBH00
    QString departmentName;
    QString hospitalId;      // YYID00 of the department
    QString hospitalName;
};

struct LoginOperator {
    int id = 0;
    QString badge;
    QString name;
    int departmentId = 0;
};

struct LoginDepartment {
    int id = 0;
    QString name;
};

// The badges of active staff, in order; no names, so the list tells nobody
// who works here before they have signed in.
QStringList loginBadges(platform::db::Database& db);

// The departments the operator with this badge (case ignored) may sign in
// to: their own department first, then by number its wards (departments
// whose parent it is) and those granted to them in XT_DLKS00; closed
// departments never. Empty for an unknown badge.
std::vector<LoginDepartment> loginDepartments(platform::db::Database& db, const QString& badge);

struct LoginOutcome {
    std::optional<SessionIdentity> identity;  // set when the session may start
    // Set instead when the badge has no password yet and none was given: the
    // session may start only once setInitialPassword has stored one.
    std::optional<SessionIdentity> passwordToSet;
    QString refusal;                          // why neither, for the operator
};

// Checks a sign-in: the badge (case ignored) must belong to active staff who
// is not locked; the password must match the stored one, or be empty when
// none is stored; the department must be one of loginDepartments. A wrong
// password counts towards the lock (SignInLock.h); success forgets the
// failures and replaces a stored hash of the earlier form or cost. Commits
// what it writes, so call it before the session's work begins.
LoginOutcome checkLogin(platform::db::Database& db, const QString& badge, int departmentId, const QString& password);

inline constexpr int kMinimumPasswordLength = 6;

// Stores the first password of the operator of a passwordToSet outcome
// (hashed) and answers the outcome of the sign-in: identity, or a refusal
// when the password is too short, the confirmation differs, or a password
// was set meanwhile elsewhere. Commits.
LoginOutcome setInitialPassword(platform::db::Database& db, const SessionIdentity& pending, const QString& password,
                                const QString& confirmation);

// The operator the tour and --list-controls log in as: the first active
// staff member of the first operating-theatre department, preferring one
// with a password (an operator without one must set it in the login dialog
// first). Empty when the database has none.
std::optional<LoginOperator> firstTheatreOperator(platform::db::Database& db);

}  // namespace host
