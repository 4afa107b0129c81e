/*
 * Scans Oracle SQL from left to right in one pass and turns it into tokens. Their text views point
 * into the caller's string, which must therefore outlive them. Blanks and comments produce no
 * token; each literal, quoted name, number, word, bind parameter and operator becomes one. A stack
 * of open-parenthesis indices pairs each parenthesis with its partner through Token::match, and an
 * unbalanced parenthesis or an unterminated literal raises DatabaseError with an Oracle code. The
 * helpers turn string tokens back into their values, or into the plain quoted form that other
 * engines read.
 */
#include "platform/db/oracle/SqlTokenizer.h"

#include "platform/db/DatabaseError.h"

#include <cctype>

namespace platform::db::oracle {
namespace {

// Any byte from 0x80 up, as in UTF-8 Chinese names, counts as a letter, so such a name forms one
// Word token.
bool isWordStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
// After the first character, digits, '$' and '#' may also appear, as Oracle names allow.
bool isWordChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Used for q'...' literals: a bracket closes with its partner and any other delimiter with itself,
// so q'!x!' ends at "!'".
char closingDelimiter(char open) {
    switch (open) {
    case '[': return ']';
    case '(': return ')';
    case '{': return '}';
    case '<': return '>';
    default: return open;
    }
}

// Length of the prefix before the quote of N'...', q'...' or Nq'...' at
// `at`, or 0 when no such literal starts there.
std::size_t literalPrefix(std::string_view sql, std::size_t at) {
    // Matches a letter in either case; lower - 'a' + 'A' gives its capital.
    const auto is = [&](std::size_t k, char lower) {
        return k < sql.size() && (sql[k] == lower || sql[k] == lower - 'a' + 'A');
    };
    const auto quoteAt = [&](std::size_t k) { return k < sql.size() && sql[k] == '\''; };
    if (is(at, 'n') && quoteAt(at + 1)) return 1;
    if (is(at, 'q') && quoteAt(at + 1)) return 1;
    // N' and q' both give 1, and the caller tells them apart by the letter before the quote.
    if (is(at, 'n') && is(at + 1, 'q') && quoteAt(at + 2)) return 2;
    return 0;
}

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
        // Each quote is doubled, so it's becomes 'it''s'.
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

bool isWord(const Token& t, std::string_view upperWord) {
    // A word of a different length can never match, so the character loop is skipped.
    if (t.kind != TokenKind::Word || t.text.size() != upperWord.size()) return false;
    for (std::size_t i = 0; i < upperWord.size(); ++i) {
        char c = t.text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != upperWord[i]) return false;
    }
    return true;
}

std::string literalValue(const Token& t) {
    std::string_view text = t.text;
    // Expects a String token. An N prefix does not change the value, so it is dropped first.
    if (text.front() == 'n' || text.front() == 'N') text.remove_prefix(1);
    // Strips the q, the quote and the opening delimiter in front, and the closing delimiter and
    // quote behind: q'[ab]' gives ab.
    if (text.front() == 'q' || text.front() == 'Q') return std::string(text.substr(3, text.size() - 5));
    std::string value;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        value += text[i];
        // Skips the second quote of a pair, so 'it''s' gives it's.
        if (text[i] == '\'') ++i;  // a doubled quote
    }
    return value;
}

std::string plainLiteral(const Token& t) {
    // A literal that is already plain is returned as written; N'x' becomes 'x', and q'[it's]'
    // becomes 'it''s'.
    if (t.text.front() == '\'') return std::string(t.text);
    return quoteSqlString(literalValue(t));
}

std::vector<Token> tokenize(std::string_view sql) {
    std::vector<Token> tokens;
    // Reserves one token per four characters as a size guess, to limit reallocations.
    tokens.reserve(sql.size() / 4 + 4);
    std::vector<int> openParens;
    const std::size_t n = sql.size();
    std::size_t i = 0;
    auto add = [&](TokenKind kind, std::size_t start) { tokens.push_back({kind, sql.substr(start, i - start)}); };

    while (i < n) {
        const char c = sql[i];
        const std::size_t start = i;
        // Blanks produce no token. A line comment in the next branch stops before its newline,
        // which is then skipped here as a blank.
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const std::size_t end = sql.find("*/", i + 2);
            // An unterminated block comment swallows the rest of the text without raising an
            // error.
            i = end == std::string_view::npos ? n : end + 2;
        } else if (const std::size_t prefix = literalPrefix(sql, i); prefix > 0 && (sql[i + prefix - 1] == 'q' ||
                                                                                 sql[i + prefix - 1] == 'Q')) {
            // q'<delimiter>...<closing delimiter>': quotes inside need no doubling
            i += prefix + 1;
            // Raised when the text ends right after q' with no delimiter.
            if (i >= n) throw DatabaseError("ORA-01756: quoted string not properly terminated", std::string(sql));
            const char close = closingDelimiter(sql[i]);
            std::size_t end = i + 1;
            while (end + 1 < n && !(sql[end] == close && sql[end + 1] == '\'')) ++end;
            if (end + 1 >= n) throw DatabaseError("ORA-01756: quoted string not properly terminated", std::string(sql));
            i = end + 2;
            add(TokenKind::String, start);
        } else if (c == '\'' || c == '"' || prefix > 0) {
            const char quote = c == '"' ? '"' : '\'';
            i += prefix + 1;
            for (;;) {
                if (i >= n)
                    throw DatabaseError(quote == '\'' ? "ORA-01756: quoted string not properly terminated"
                                                      : "ORA-01740: missing double quote in identifier",
                                        std::string(sql));
                if (sql[i] == quote) {
                    // A doubled quote inside is part of the text, not its end.
                    if (i + 1 < n && sql[i + 1] == quote) { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            add(c == '"' ? TokenKind::QuotedIdent : TokenKind::String, start);
        } else if (isDigit(c) || (c == '.' && i + 1 < n && isDigit(sql[i + 1]))) {
            while (i < n && isDigit(sql[i])) ++i;
            // A second dot right after the first stops the number before the first dot, so in 1..2
            // the number is only 1.
            if (i < n && sql[i] == '.' && !(i + 1 < n && sql[i + 1] == '.')) {
                ++i;
                while (i < n && isDigit(sql[i])) ++i;
            }
            if (i < n && (sql[i] == 'e' || sql[i] == 'E')) {
                std::size_t j = i + 1;
                if (j < n && (sql[j] == '+' || sql[j] == '-')) ++j;
                // An exponent is taken only when digits follow it: 2.5E-3 is one Number, while in
                // 1e the e starts a Word.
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
            // A colon followed by a name character starts a bind parameter such as :P1; := and a
            // lone colon go to the operator branch.
            ++i;
            while (i < n && isWordChar(static_cast<unsigned char>(sql[i]))) ++i;
            add(TokenKind::Parameter, start);
        } else if (c == '(') {
            ++i;
            // Records this token's index, so the closing parenthesis can fill in its partner.
            openParens.push_back(static_cast<int>(tokens.size()));
            add(TokenKind::LParen, start);
        } else if (c == ')') {
            ++i;
            // A ')' with no open partner fails at once.
            if (openParens.empty()) throw DatabaseError("ORA-00933: SQL command not properly ended", std::string(sql));
            const int open = openParens.back();
            openParens.pop_back();
            // The two parentheses point at each other: in (a) the LParen gets match 2 and the
            // RParen gets match 0.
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
            // Two characters form one operator only if the table lists them, so (+) yields LParen,
            // Operator + and RParen.
            if (i < n)
                for (std::string_view op : twoCharOps)
                    if (op[0] == c && op[1] == sql[i]) { ++i; break; }
            add(TokenKind::Operator, start);
        }
    }
    // Any '(' still open at the end is reported.
    if (!openParens.empty()) throw DatabaseError("ORA-00907: missing right parenthesis", std::string(sql));
    return tokens;
}

}  // namespace platform::db::oracle
