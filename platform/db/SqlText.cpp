#include "platform/db/SqlText.h"

#include "platform/db/oracle/SqlTokenizer.h"

#include <algorithm>

namespace platform::db {
namespace {

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperAscii(a[i]) != upperAscii(b[i])) return false;
    return true;
}

TransactionControl transactionControlOf(std::string_view sql) {
    while (!sql.empty() && isBlank(sql.front())) sql.remove_prefix(1);
    while (!sql.empty() && isBlank(sql.back())) sql.remove_suffix(1);
    if (sql.size() > 9) return TransactionControl::None;  // the fast answer for every other statement
    if (!sql.empty() && sql.back() == ';') sql.remove_suffix(1);
    while (!sql.empty() && isBlank(sql.back())) sql.remove_suffix(1);
    if (equalsIgnoreCase(sql, "COMMIT")) return TransactionControl::Commit;
    if (equalsIgnoreCase(sql, "ROLLBACK")) return TransactionControl::Rollback;
    return TransactionControl::None;
}

std::vector<std::string> parameterNamesOf(std::string_view sql) {
    std::vector<std::string> names;
    for (const oracle::Token& token : oracle::tokenize(sql)) {
        if (token.kind != oracle::TokenKind::Parameter) continue;
        std::string name = oracle::upper(token.text.substr(1));
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace platform::db
