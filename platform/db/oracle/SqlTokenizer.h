#pragma once

// Splits Oracle SQL text into tokens in one pass. Comments are dropped;
// string literals and "quoted identifiers" are kept whole, so nothing inside
// them is ever mistaken for syntax. A string literal may be written in any of
// Oracle's forms: 'it''s', q'[it's]' (any delimiter), N'...' and Nq'{...}'.

#include <string>
#include <string_view>
#include <vector>

namespace platform::db::oracle {

enum class TokenKind { Word, QuotedIdent, String, Number, Parameter, Operator, Comma, LParen, RParen, Semicolon };

struct Token {
    TokenKind kind;
    std::string_view text;
    int match = -1;  // for a parenthesis: index of its partner
};

// Throws DatabaseError for an unterminated literal or unbalanced parentheses.
std::vector<Token> tokenize(std::string_view sql);

bool isWord(const Token& t, std::string_view upperWord);  // case-insensitive keyword test

// The text a string literal token stands for, and the same literal in the
// plain form '...' that every engine reads.
std::string literalValue(const Token& stringToken);
std::string plainLiteral(const Token& stringToken);
std::string upper(std::string_view text);
std::string quoteSqlString(std::string_view text);  // 'text' with inner quotes doubled

}  // namespace platform::db::oracle
