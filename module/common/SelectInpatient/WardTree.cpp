/*
 * Builds the ward tree in two steps: BuildWardTreeQuery writes the select over VW_BM_BQKSDZ,
 * adding a branch filter when the session keeps the hospital's branches apart, and picks the ids
 * the tree starts at. BuildWardTree then nests the fetched rows under those ids, or under one
 * whole-hospital node when there are none. Forest does the nesting, and its placed set is shared
 * by every grow call, so no row appears twice even when parent links loop.
 */
#include "module/common/SelectInpatient/WardTree.h"

#include <QHash>
#include <QSet>

using platform::db::Value;

namespace {

// The tree filter where the hospital's branches keep apart; answers whether
// the tree then starts at the wards rather than at the root department.
QString branchFilter(const InpatientScope& scope, const InpatientSession& session, platform::db::Params& params,
                     bool& startAtWards) {
    // startAtWards stays false for both contract-flag filters, so the caller then ignores the
    // scope's wards and starts at the root department.
    startAtWards = false;
    // The medtech contract flag is checked before the surgery one, so it wins when both are given;
    // rows without the flag pass either way.
    if (!scope.medtechContractFlag.isEmpty()) {
        platform::db::setParam(params, "YJHTBZ", Value(scope.medtechContractFlag));
        return QStringLiteral(" where (a.YJHTBZ is null or a.YJHTBZ = :YJHTBZ)");
    }
    if (!scope.surgeryContractFlag.isEmpty()) {
        platform::db::setParam(params, "SSHTBZ", Value(scope.surgeryContractFlag));
        return QStringLiteral(" where (a.SSHTBZ is null or a.SSHTBZ = :SSHTBZ)");
    }
    // Without contract flags, rows of the listed hospitals pass along with rows whose YYID00 is
    // '0'; when namesOtherHospitals answers false for the login hospital, the list shrinks to that
    // hospital alone and the wards may start the tree.
    QStringList hospitals = scope.hospitals;
    if (!scope.namesOtherHospitals(session.loginHospital)) {
        hospitals = {session.loginHospital};
        startAtWards = true;
    }
    return QStringLiteral(" where (a.YYID00 = '0' or a.YYID00") + BoundInList(QStringLiteral("YYID"), hospitals, params)
           + QLatin1Char(')');
}

// placed outlives each grow call, so a row reached once is never placed again; this is what ends a
// cycle of parents.
struct Forest {
    const std::vector<WardNode>& rows;
    QHash<qint64, QList<int>> childrenOf;  // row indexes by parent id, in row order
    QSet<int> placed;

    // The row is marked before its children are visited: with A's parent B and B's parent A,
    // grow(A) adds B, and B's child A is already placed, so the recursion stops.
    WardTreeItem grow(int row) {
        placed.insert(row);
        WardTreeItem item{rows[row], {}};
        for (int child : childrenOf.value(rows[row].id))
            if (!placed.contains(child)) item.children.push_back(grow(child));
        return item;
    }
};

}  // namespace

WardTreeQuery BuildWardTreeQuery(const InpatientScope& scope, const InpatientSession& session) {
    WardTreeQuery query;
    QString& sql = query.statement.sql;
    sql = QStringLiteral("select a.PRBMBH, a.BMBH00, a.BH0000, a.BMMC00, a.BMXZ00, a.PYSM00, a.WBSM00"
                         " from VW_BM_BQKSDZ a");
    // startAtWards starts true so that, when branches are not kept apart, the scope's wards still
    // choose where the tree starts.
    bool startAtWards = true;
    if (session.branchesKeptApart) sql += branchFilter(scope, session, query.statement.params, startAtWards);
    sql += QStringLiteral(" order by a.PRBMBH, a.BH0000");
    // Wards take precedence over the root department; with neither, startIds stays empty and the
    // whole hospital is built.
    if (startAtWards && !scope.wards.isEmpty()) query.startIds = scope.wards;
    else if (scope.rootDepartment != -1) query.startIds = QList<qint64>{scope.rootDepartment};
    return query;
}

std::vector<WardTreeItem> BuildWardTree(const std::vector<WardNode>& rows,
                                        const std::optional<QList<qint64>>& startIds) {
    Forest forest{rows, {}, {}};
    QHash<qint64, int> rowOf;
    // One pass indexes each row by id and files it under its parent; for a duplicated id, rowOf
    // keeps the last row.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        rowOf.insert(rows[i].id, i);
        if (rows[i].parentId) forest.childrenOf[*rows[i].parentId].append(i);
    }
    std::vector<WardTreeItem> tops;
    // Each start id that is found and not yet placed becomes a top; unknown ids are skipped, and
    // an id already reached under an earlier start adds nothing.
    if (startIds) {
        for (qint64 id : *startIds) {
            const auto row = rowOf.find(id);
            if (row != rowOf.end() && !forest.placed.contains(*row)) tops.push_back(forest.grow(*row));
        }
        return tops;
    }
    // The roots first, then the nodes whose parent is missing, then what a
    // cycle of parents left over: each keeps every node it reaches under it.
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i)
        if (!rows[i].parentId) tops.push_back(forest.grow(i));
    // Every root was placed by the loop above, so a row reaching the rowOf test always has a
    // parentId.
    for (int i = 0; i < count; ++i)
        if (!forest.placed.contains(i) && !rowOf.contains(*rows[i].parentId)) tops.push_back(forest.grow(i));
    for (int i = 0; i < count; ++i)
        if (!forest.placed.contains(i)) tops.push_back(forest.grow(i));
    // The whole-hospital node has id -1, the caption 全院 as its name and no parent.
    WardTreeItem hospital{WardNode{-1, {}, QStringLiteral("全院"), {}, {}, {}, {}}, std::move(tops)};
    return {std::move(hospital)};
}
