/*
 * Builds the extra SQL conditions that restrict lists to the login department's branch. Each
 * public function first asks branchesKeptApart and returns an empty string when the parameter is
 * not "1", so callers can append the result unconditionally. Otherwise the column is checked with
 * IsSqlIdentifier before being spliced in with arg. The one value the condition needs is bound
 * into params under a BRANCH_ name, which keeps clear of the caller's own parameter names. The
 * two-argument overload forwards ModuleSettings' SSHTBZ as the contract flag.
 */
#include "module/common/BranchRestriction.h"

#include "module/framework/HostParameters.h"
#include "module/framework/ModuleSettings/ModuleSettings.h"
#include "module/framework/ModuleState.h"
#include "module/framework/SqlIdentifier.h"

#include <stdexcept>

namespace {

using platform::db::Value;

// The parameter text is compared exactly, and a missing parameter falls back to "0". Any value
// other than "1" leaves the branches shared.
bool branchesKeptApart() {
    return GetSystemParameter(QStringLiteral("XT_SFQYBRAFYFKCZMS"), QStringLiteral("0")) == QLatin1String("1");
}

// Returns the reference it was given, so a name can be checked and used in one step. A name that
// IsSqlIdentifier rejects throws before any SQL is built.
const QString& checkedColumn(const QString& column) {
    if (!IsSqlIdentifier(column)) throw std::invalid_argument("not a column name: " + column.toStdString());
    return column;
}

}  // namespace

QString HospitalBranchCondition(const QString& departmentColumn, platform::db::Params& params,
                                const QString& contractFlag) {
    if (!branchesKeptApart()) return {};
    const QString& column = checkedColumn(departmentColumn);
    // With a flag, the department may belong to any hospital whose XT_YYXX00 row has that SSHTBZ,
    // joined through BM_BMBM00. Without one, it must belong to the session's own hospital.
    if (!contractFlag.isEmpty()) {
        platform::db::setParam(params, "BRANCH_SSHTBZ", Value(contractFlag));
        return QStringLiteral(" and exists (select 1 from BM_BMBM00 b,XT_YYXX00 c where b.YYID00 = c.YYID00"
                              " and b.BMBH00=%1 and c.SSHTBZ=:BRANCH_SSHTBZ)")
            .arg(column);
    }
    platform::db::setParam(params, "BRANCH_YYID00", Value(Session().DepartmentHospitalId));
    return QStringLiteral(" and exists (select 1 from BM_BMBM00 where BMBH00=%1 and YYID00=:BRANCH_YYID00)").arg(column);
}

QString HospitalBranchCondition(const QString& departmentColumn, platform::db::Params& params) {
    return HospitalBranchCondition(departmentColumn, params, ModuleSettings().SSHTBZ);
}

QString TreatmentItemBranchCondition(const QString& itemColumn, platform::db::Params& params) {
    if (!branchesKeptApart()) return {};
    const QString& column = checkedColumn(itemColumn);
    platform::db::setParam(params, "BRANCH_YYID00", Value(Session().DepartmentHospitalId));
    // The %1 appears twice and arg fills both. An item with no valid (YXBZ00='1') row in XT_ZLXMFF
    // passes; an item with valid rows passes only if one of them names the login hospital.
    return QStringLiteral(" and (not exists (select 1 from XT_ZLXMFF where ZLXMID=%1 and YXBZ00='1')"
                          " or exists (select 1 from XT_ZLXMFF where ZLXMID=%1 and YYID00=:BRANCH_YYID00"
                          " and YXBZ00='1')) ")
        .arg(column);
}
