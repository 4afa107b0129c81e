#pragma once

#include <QString>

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

// Active staff with a badge, by badge.
std::vector<LoginOperator> loginOperators(platform::db::Database& db);
// Departments in use, by number.
std::vector<LoginDepartment> loginDepartments(platform::db::Database& db);

struct LoginOutcome {
    std::optional<SessionIdentity> identity;  // set when the login is accepted
    QString refusal;                          // why it was not, for the operator
};

// Checks a login: the badge (case ignored) must belong to active staff, the
// department must exist, and when the staff row has a password the given one
// must match it. Reads only.
LoginOutcome checkLogin(platform::db::Database& db, const QString& badge, int departmentId, const QString& password);

// The operator the tour and --list-controls log in as: the first active
// staff member of the first operating-theatre department, preferring one
// without a password. Empty when the database has none.
std::optional<LoginOperator> firstTheatreOperator(platform::db::Database& db);

}  // namespace host
