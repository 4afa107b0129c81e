/*
 * Builds the support log. It picks where lines go from SS_SQL_LOG, decides which parameters are
 * secret, and formats one line per statement. secretParameters tokenizes the Oracle text and marks
 * parameters by their names, by a comparison with a secret column, and by their place in an INSERT
 * column list; statementLogLine then prints those values as '***'. The sink holds its file through
 * a shared pointer, so each copy of the sink keeps the file open.
 */
#include "platform/db/StatementLog.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/oracle/SqlTokenizer.h"

#include <QByteArray>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace platform::db {
namespace {

}  // namespace

// Substring test rather than equality: OLD_PASSWORD, or any name that contains a secret column's
// name, counts.
bool isSecretName(const std::string& upperName, const std::set<std::string>& secretColumns) {
    for (const char* word : {"PASSWORD", "PASSWD", "PWD"})
        if (upperName.find(word) != std::string::npos) return true;
    for (const std::string& column : secretColumns)
        if (upperName.find(column) != std::string::npos) return true;
    return false;
}

namespace {

bool isComparison(const oracle::Token& t) {
    // Only Operator tokens with one of these texts count; word operators are not in the list.
    static constexpr std::string_view ops[] = {"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
    if (t.kind != oracle::TokenKind::Operator) return false;
    for (std::string_view op : ops)
        if (t.text == op) return true;
    return false;
}

// An operand ends at a comma, a closing parenthesis or a keyword between
// operands, at its own depth.
bool endsOperand(const oracle::Token& t) {
    if (t.kind == oracle::TokenKind::Comma || t.kind == oracle::TokenKind::Semicolon) return true;
    for (std::string_view word : {"AND", "OR", "WHERE", "FROM", "SET", "VALUES", "THEN", "WHEN", "ELSE", "END"})
        if (oracle::isWord(t, word)) return true;
    return false;
}

// Walks from `from` in the direction of `step` (1 right, -1 left) and gathers the parameters of
// one operand. In MM0000 = NVL(:A, :B) AND ..., the comma inside NVL is at depth 1 and does not
// stop the walk, both :A and :B are taken, and AND at depth 0 ends it.
void collectParameters(const std::vector<oracle::Token>& tokens, int from, int step, std::set<std::string>& out) {
    int depth = 0;
    for (int k = from; k >= 0 && k < static_cast<int>(tokens.size()); k += step) {
        const oracle::Token& t = tokens[k];
        if (t.kind == (step > 0 ? oracle::TokenKind::LParen : oracle::TokenKind::RParen)) ++depth;
        // The test comes before the decrement, so a closing parenthesis met at depth 0 belongs to
        // the enclosing expression and ends the walk.
        if (t.kind == (step > 0 ? oracle::TokenKind::RParen : oracle::TokenKind::LParen) && depth-- == 0) return;
        if (depth == 0 && endsOperand(t)) return;
        if (t.kind == oracle::TokenKind::Parameter) out.insert(oracle::upper(t.text.substr(1)));
    }
}

bool isColumn(const oracle::Token& t, const std::set<std::string>& columns) {
    return t.kind == oracle::TokenKind::Word && columns.count(oracle::upper(t.text)) > 0;
}

// INSERT INTO t (a, b) VALUES (x, y): the values given for secret columns.
void insertedSecrets(const std::vector<oracle::Token>& tokens, const std::set<std::string>& columns,
                     std::set<std::string>& out) {
    // Forms other than INSERT ... (columns) VALUES (...), such as INSERT ... SELECT, mark nothing
    // here.
    if (tokens.empty() || !oracle::isWord(tokens[0], "INSERT")) return;
    int open = 0;
    while (open < static_cast<int>(tokens.size()) && tokens[open].kind != oracle::TokenKind::LParen) ++open;
    if (open >= static_cast<int>(tokens.size())) return;
    // The column list is the first parenthesis in the statement, and its `match` gives the closing
    // one; VALUES and its parenthesis must follow at once.
    const int close = tokens[open].match;
    if (close + 2 >= static_cast<int>(tokens.size()) || !oracle::isWord(tokens[close + 1], "VALUES") ||
        tokens[close + 2].kind != oracle::TokenKind::LParen)
        return;
    std::vector<int> secretPositions;
    int position = 0;
    // Positions count commas, so in (A, MM0000) the secret column sits at position 1.
    for (int k = open + 1; k < close; ++k) {
        if (tokens[k].kind == oracle::TokenKind::Comma) ++position;
        else if (isColumn(tokens[k], columns)) secretPositions.push_back(position);
    }
    position = 0;
    // Only commas at depth 0 move to the next value, so NVL(:X, :Y) stays one value; with position
    // 1 secret, VALUES (:A, :B) marks :B.
    for (int k = close + 3, depth = 0; k < tokens[close + 2].match; ++k) {
        if (tokens[k].kind == oracle::TokenKind::LParen) ++depth;
        else if (tokens[k].kind == oracle::TokenKind::RParen) --depth;
        else if (depth == 0 && tokens[k].kind == oracle::TokenKind::Comma) ++position;
        else if (tokens[k].kind == oracle::TokenKind::Parameter &&
                 std::find(secretPositions.begin(), secretPositions.end(), position) != secretPositions.end())
            out.insert(oracle::upper(tokens[k].text.substr(1)));
    }
}

// Prints values as SQL literals. Quotes are doubled and line breaks become spaces, so each
// statement stays on one line; blobs show only their length.
std::string rendered(const Value& value) {
    switch (value.type()) {
    case ValueType::Null: return "NULL";
    case ValueType::Integer:
    case ValueType::Float: return value.asString();
    case ValueType::Blob: return "<" + std::to_string(value.blobBytes().size()) + " bytes>";
    case ValueType::Text:
        // Empty text is logged as NULL, the same as a missing value.
        if (value.blobBytes().empty()) return "NULL";
        [[fallthrough]];
    case ValueType::DateTime: {
        std::string out = "'";
        for (char c : value.asString()) {
            if (c == '\'') out += '\'';
            out += c == '\n' || c == '\r' ? ' ' : c;
        }
        return out + "'";
    }
    }
    return {};
}

}  // namespace

std::set<std::string> secretParameters(std::string_view sql, const std::set<std::string>& secretColumns) {
    std::set<std::string> secret;
    std::vector<oracle::Token> tokens;
    try {
        tokens = oracle::tokenize(sql);
    } catch (const DatabaseError&) {
        return secret;  // such a text never ran
    }
    // First pass: parameters whose own names look secret, such as :NEW_PASSWORD.
    for (const oracle::Token& t : tokens)
        if (t.kind == oracle::TokenKind::Parameter && isSecretName(oracle::upper(t.text.substr(1)), secretColumns))
            secret.insert(oracle::upper(t.text.substr(1)));
    if (secretColumns.empty()) return secret;
    for (int k = 0; k < static_cast<int>(tokens.size()); ++k) {
        if (!isColumn(tokens[k], secretColumns)) continue;
        // A secret column on either side of a comparison marks the operand across it: MM0000 =
        // :NEW walks right to :NEW, and :OLD <> MM0000 walks left to :OLD.
        if (k + 1 < static_cast<int>(tokens.size()) && isComparison(tokens[k + 1])) collectParameters(tokens, k + 2, 1, secret);
        if (k >= 1 && isComparison(tokens[k - 1])) collectParameters(tokens, k - 2, -1, secret);
    }
    insertedSecrets(tokens, secretColumns, secret);
    return secret;
}

StatementLogSink statementLogFromEnvironment() {
    const QByteArray target = qgetenv("SS_SQL_LOG");
    // An unset or empty variable gives an empty function, which means no logging.
    if (target.isEmpty()) return {};
    if (target == "-")
        return [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    // Patients' values are in it: readable by its owner only, even if it existed before.
    const int fd = ::open(target.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    // open's mode applies only to a newly created file, so fchmod sets it on an existing one too;
    // if that fails, logging is off rather than writing to a file others may read.
    if (fd >= 0 && ::fchmod(fd, 0600) != 0) {
        std::fprintf(stderr, "SS_SQL_LOG: cannot make %s private\n", target.constData());
        ::close(fd);
        return {};
    }
    // The FILE takes over the descriptor, so the deleter's fclose closes both once the last copy
    // of the sink goes.
    std::shared_ptr<std::FILE> file(fd >= 0 ? ::fdopen(fd, "a") : nullptr, [](std::FILE* f) {
        if (f) std::fclose(f);
    });
    if (!file) {
        std::fprintf(stderr, "SS_SQL_LOG: cannot open %s\n", target.constData());
        return {};
    }
    return [file](const std::string& line) {
        std::fprintf(file.get(), "%s\n", line.c_str());
        // Flushing after each line keeps the log complete up to the last statement even if the
        // process stops abruptly.
        std::fflush(file.get());
    };
}

// Tabs and line breaks in the SQL become spaces; "select 1\nfrom T where A=:A" with A=5 gives
// "select 1 from T where A=:A -- A=5".
std::string statementLogLine(std::string_view sql, const std::vector<std::pair<std::string, const Value*>>& params,
                             const std::set<std::string>& secret) {
    std::string line;
    line.reserve(sql.size() + 16 * params.size());
    for (char c : sql) line += c == '\n' || c == '\r' || c == '\t' ? ' ' : c;
    if (params.empty()) return line;
    line += " --";
    const char* separator = " ";
    for (const auto& [name, value] : params) {
        line += separator;
        line += name;
        line += '=';
        // Secret names match exactly, so names must come upper-case, as secretParameters returns
        // them; a null value pointer logs as NULL.
        line += secret.count(name) > 0 ? std::string("'***'") : value ? rendered(*value) : std::string("NULL");
        separator = ", ";
    }
    return line;
}

}  // namespace platform::db
