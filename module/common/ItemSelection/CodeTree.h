#pragma once

#include <QString>

#include <vector>

// A category tree from coded rows: sorted by code (case ignored), a row
// whose code begins with the code of a node still open above it becomes that
// node's child, any other row a new top-level node.
struct CodeTreeRow {
    QString code;
    QString name;
};

struct CodeTreeNode {
    QString code;
    QString name;
    int parent = -1;  // index of the parent node; -1 at the top
};

// The nodes in node order: parents before their children, siblings by code.
std::vector<CodeTreeNode> BuildCodeTree(std::vector<CodeTreeRow> rows);
