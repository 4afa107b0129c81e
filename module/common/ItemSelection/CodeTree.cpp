#include "module/common/ItemSelection/CodeTree.h"

#include <algorithm>

std::vector<CodeTreeNode> BuildCodeTree(std::vector<CodeTreeRow> rows) {
    // "#" sorts before the characters of codes, so a code comes before the
    // longer codes it begins.
    auto key = [](const CodeTreeRow& row) { return row.code.toUpper() + QLatin1Char('#') + row.name; };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const CodeTreeRow& a, const CodeTreeRow& b) { return key(a) < key(b); });
    std::vector<CodeTreeNode> nodes;
    std::vector<int> open;  // the chain from a top-level node to the last node
    for (const CodeTreeRow& row : rows) {
        const QString code = row.code.toUpper();
        while (!open.empty() && !code.startsWith(nodes[open.back()].code.toUpper())) open.pop_back();
        nodes.push_back({row.code, row.name, open.empty() ? -1 : open.back()});
        open.push_back(static_cast<int>(nodes.size()) - 1);
    }
    return nodes;
}
