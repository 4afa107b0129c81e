#include "platform/db/oracle/SqlTokenizer.h"

#include "platform/db/DatabaseError.h"

#include <cctype>

namespace platform::db::oracle {
namespace {

bool isWordStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool isWordChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string quoteSqlString(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

bool isWord(const Token& t, std::string_view upperWord) {
    if (t.kind != TokenKind::Word || t.text.size() != upperWord.size()) return false;
    for (std::size_t i = 0; i < upperWord.size(); ++i) {
        char c = t.text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != upperWord[i]) return false;
    }
    return true;
}

std::vector<Token> tokenize(std::string_view sql) {
    std::vector<Token> tokens;
    tokens.reserve(sql.size() / 4 + 4);
    std::vector<int> openParens;
    const std::size_t n = sql.size();
    std::size_t i = 0;
    auto add = [&](TokenKind kind, std::size_t start) { tokens.push_back({kind, sql.substr(start, i - start)}); };

    while (i < n) {
        const char c = sql[i];
        const std::size_t start = i;
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const std::size_t end = sql.find("*/", i + 2);
            i = end == std::string_view::npos ? n : end + 2;
        } else if (c == '\'' || c == '"') {
            ++i;
            for (;;) {
                if (i >= n)
                    throw DatabaseError(c == '\'' ? "ORA-01756: quoted string not properly terminated"
                                                  : "ORA-01740: missing double quote in identifier",
                                        std::string(sql));
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            add(c == '\'' ? TokenKind::String : TokenKind::QuotedIdent, start);
        } else if (isDigit(c) || (c == '.' && i + 1 < n && isDigit(sql[i + 1]))) {
            while (i < n && isDigit(sql[i])) ++i;
            if (i < n && sql[i] == '.' && !(i + 1 < n && sql[i + 1] == '.')) {
                ++i;
                while (i < n && isDigit(sql[i])) ++i;
            }
            if (i < n && (sql[i] == 'e' || sql[i] == 'E')) {
                std::size_t j = i + 1;
                if (j < n && (sql[j] == '+' || sql[j] == '-')) ++j;
                if (j < n && isDigit(sql[j])) {
                    i = j;
                    while (i < n && isDigit(sql[i])) ++i;
                }
            }
            add(TokenKind::Number, start);
        } else if (isWordStart(static_cast<unsigned char>(c))) {
            while (i < n && isWordChar(static_cast<unsigned char>(sql[i]))) ++i;
            add(TokenKind::Word, start);
        } else if (c == ':' && i + 1 < n && isWordChar(static_cast<unsigned char>(sql[i + 1]))) {
            ++i;
            while (i < n && isWordChar(static_cast<unsigned char>(sql[i]))) ++i;
            add(TokenKind::Parameter, start);
        } else if (c == '(') {
            ++i;
            openParens.push_back(static_cast<int>(tokens.size()));
            add(TokenKind::LParen, start);
        } else if (c == ')') {
            ++i;
            if (openParens.empty()) throw DatabaseError("ORA-00933: SQL command not properly ended", std::string(sql));
            const int open = openParens.back();
            openParens.pop_back();
            tokens[open].match = static_cast<int>(tokens.size());
            add(TokenKind::RParen, start);
            tokens.back().match = open;
        } else if (c == ',') {
            ++i;
            add(TokenKind::Comma, start);
        } else if (c == ';') {
            ++i;
            add(TokenKind::Semicolon, start);
        } else {
            static constexpr std::string_view twoCharOps[] = {"||", "<=", ">=", "<>", "!=", "^=", "=>", ":="};
            ++i;
            if (i < n)
                for (std::string_view op : twoCharOps)
                    if (op[0] == c && op[1] == sql[i]) { ++i; break; }
            add(TokenKind::Operator, start);
        }
    }
    if (!openParens.empty()) throw DatabaseError("ORA-00907: missing right parenthesis", std::string(sql));
    return tokens;
}

}  // namespace platform::db::oracle
