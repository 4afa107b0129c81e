#pragma once

#include "module/common/SelectInpatient/InpatientScope.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

// A node of the ward/department tree: a row of VW_BM_BQKSDZ.
struct WardNode {
    qint64 id = -1;                  // BMBH00; -1 is the whole hospital
    QString code;                    // BH0000
    QString name;                    // BMMC00
    QString kind;                    // BMXZ00; "9" a ward, anything else a department
    QString pinyin;                  // PYSM00
    QString wubi;                    // WBSM00
    std::optional<qint64> parentId;  // PRBMBH

    bool isWard() const { return kind == QLatin1String("9"); }
};

struct WardTreeItem {
    WardNode node;
    std::vector<WardTreeItem> children;
};

// The tree's rows and where it starts: startIds, or every row when none are
// given (the whole hospital).
struct WardTreeQuery {
    InpatientStatement statement;
    std::optional<QList<qint64>> startIds;
};

WardTreeQuery BuildWardTreeQuery(const InpatientScope& scope, const InpatientSession& session);

// Nests the rows under the start nodes; children keep the order of the rows,
// which may come in any order. The whole hospital is one top node "全院"
// (id -1) holding the roots, then the nodes whose parent is not among the
// rows, then any cycle of parents broken open: no row is lost.
std::vector<WardTreeItem> BuildWardTree(const std::vector<WardNode>& rows,
                                        const std::optional<QList<qint64>>& startIds);
