/*
 * Reads statement texts without translating them: it compares in ASCII case, recognises a bare
 * COMMIT or ROLLBACK, and lists the :NAME parameters. transactionControlOf scans characters
 * itself, with its own skipping of blanks and comments, while parameterNamesOf relies on the
 * Oracle tokenizer.
 */
#include "platform/db/SqlText.h"

#include "platform/db/oracle/SqlTokenizer.h"

#include <algorithm>

namespace platform::db {
namespace {

// Only a-z change, so bytes of UTF-8 sequences compare as they are.
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperAscii(a[i]) != upperAscii(b[i])) return false;
    return true;
}

namespace {

// Past blanks and comments from `at`.
std::size_t skipBlanksAndComments(std::string_view sql, std::size_t at) {
    for (;;) {
        while (at < sql.size() && isBlank(sql[at])) ++at;
        // A line comment runs to its newline, or to the end of the text when none follows.
        if (sql.substr(at, 2) == "--") {
            const std::size_t end = sql.find('\n', at);
            at = end == std::string_view::npos ? sql.size() : end + 1;
        } else if (sql.substr(at, 2) == "/*") {
            // An unclosed block comment takes the rest of the text, so the statement ends there.
            const std::size_t end = sql.find("*/", at + 2);
            at = end == std::string_view::npos ? sql.size() : end + 2;
        } else {
            return at;
        }
    }
}

// The word (letters only) at `at`, advancing past it.
std::string_view wordAt(std::string_view sql, std::size_t& at) {
    const std::size_t start = at;
    while (at < sql.size() && ((sql[at] >= 'a' && sql[at] <= 'z') || (sql[at] >= 'A' && sql[at] <= 'Z'))) ++at;
    return sql.substr(start, at - start);
}

}  // namespace

TransactionControl transactionControlOf(std::string_view sql) {
    std::size_t at = skipBlanksAndComments(sql, 0);
    const std::string_view verb = wordAt(sql, at);
    TransactionControl control = TransactionControl::None;
    if (equalsIgnoreCase(verb, "COMMIT")) control = TransactionControl::Commit;
    else if (equalsIgnoreCase(verb, "ROLLBACK")) control = TransactionControl::Rollback;
    else return TransactionControl::None;  // the fast answer for every other statement

    at = skipBlanksAndComments(sql, at);
    // WORK is read from a copy of the position, so any other word leaves `at` on it and the
    // statement is no transaction control.
    std::size_t afterWork = at;
    if (equalsIgnoreCase(wordAt(sql, afterWork), "WORK")) at = skipBlanksAndComments(sql, afterWork);
    while (at < sql.size() && sql[at] == ';') at = skipBlanksAndComments(sql, at + 1);
    return at == sql.size() ? control : TransactionControl::None;
}

std::vector<std::string> parameterNamesOf(std::string_view sql) {
    std::vector<std::string> names;
    for (const oracle::Token& token : oracle::tokenize(sql)) {
        if (token.kind != oracle::TokenKind::Parameter) continue;
        // The colon is dropped and the name upper-cased, so :id and :ID are one parameter.
        std::string name = oracle::upper(token.text.substr(1));
        // A linear search keeps the order of first use and skips repeats.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace platform::db
