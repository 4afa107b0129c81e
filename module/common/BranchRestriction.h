#pragma once

#include "platform/db/Database.h"

#include <QString>

// Where the hospital's branches keep their business apart (system parameter
// XT_SFQYBRAFYFKCZMS "1"), every list shows only what belongs to the login
// department's branch. These answer the condition a list appends to its
// statement (empty when the branches are not kept apart) and add its values
// to params. Column names are written by the calling form and must be plain
// (qualified) SQL names; anything else throws std::invalid_argument.

// departmentColumn ("a.SSKS00", "a.GHKS00", "a.DQBQ00") must be a department
// of a hospital sharing contractFlag (XT_YYXX00.SSHTBZ), or with an empty
// flag of the login department's hospital.
QString HospitalBranchCondition(const QString& departmentColumn, platform::db::Params& params,
                                const QString& contractFlag);
// The same with the login hospital's own SSHTBZ, as the surgery lists use it.
QString HospitalBranchCondition(const QString& departmentColumn, platform::db::Params& params);

// Treatment items (itemColumn: "SSBH00", "a.ZLXMID") that XT_ZLXMFF assigns
// to hospitals are offered only to those hospitals; unassigned items to all.
QString TreatmentItemBranchCondition(const QString& itemColumn, platform::db::Params& params);
