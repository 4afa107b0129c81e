// Expressions: operands, operators and Oracle's functions.

#include "platform/db/oracle/Translator.h"

#include "platform/db/DatabaseError.h"

#include <algorithm>
#include <array>

namespace platform::db::oracle {
namespace {

bool isOperator(const Token& t, std::string_view op) { return t.kind == TokenKind::Operator && t.text == op; }

bool isComparison(const Token& t) {
    if (t.kind != TokenKind::Operator) return false;
    static constexpr std::array<std::string_view, 8> ops{"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
    return std::find(ops.begin(), ops.end(), t.text) != ops.end();
}

// Oracle functions whose SQLite namesake is missing or behaves differently;
// calls are renamed to the ora_* functions registered on the connection.
bool isOracleFunction(std::string_view upperName) {
    static constexpr std::array<std::string_view, 33> names{
        "DECODE",  "NVL2",    "TO_CHAR", "TO_DATE", "TO_NUMBER", "TRUNC",      "ROUND",
        "INSTR",   "SUBSTR",  "INSTRB",  "SUBSTRB", "LENGTHB",   "LPAD",       "RPAD",
        "UPPER",   "LOWER",   "TRIM",    "LTRIM",   "RTRIM",     "LENGTH",     "MOD",
        "CEIL",    "FLOOR",   "SIGN",    "GREATEST", "LEAST",    "ADD_MONTHS", "MONTHS_BETWEEN",
        "LAST_DAY", "REPLACE", "CHR",    "ASCII",   "NVL"};
    return std::find(names.begin(), names.end(), upperName) != names.end();
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

bool isKeywordBoundary(const Token& t) {
    if (t.kind != TokenKind::Word || t.text.size() > 9) return false;
    static constexpr std::array<std::string_view, 50> words{
        "AND",    "OR",      "NOT",    "IS",     "IN",       "LIKE",      "BETWEEN", "ESCAPE", "AS",
        "FROM",   "WHERE",   "GROUP",  "BY",     "HAVING",   "ORDER",     "ASC",     "DESC",   "NULLS",
        "WHEN",   "THEN",    "ELSE",   "END",    "UNION",    "ALL",       "MINUS",   "INTERSECT",
        "EXCEPT", "SELECT",  "DISTINCT", "ON",   "JOIN",     "LEFT",      "RIGHT",   "INNER",  "OUTER",
        "FULL",   "CROSS",   "SET",    "VALUES", "INTO",     "EXISTS",    "ANY",     "SOME",   "USING",
        "FOR",    "CONNECT", "START",  "PRIOR",  "DEFAULT",  "COLLATE"};
    char buffer[9];
    for (std::size_t k = 0; k < t.text.size(); ++k) {
        const char c = t.text[k];
        buffer[k] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const std::string_view word(buffer, t.text.size());
    return std::find(words.begin(), words.end(), word) != words.end();
}

void Translator::expressions(int begin, int end) {
    int i = begin;
    while (i < end) {
        const Token& t = tokens_[i];
        if (startsOperand(i, end)) {
            const ChainShape left = chain(i, end, i);
            const std::size_t leftStart = chainStart_, leftEnd = out_.size();
            if (i + 1 < end && isComparison(tokens_[i]) && startsOperand(i + 1, end)) {
                emit(tokens_[i].text == "^=" ? std::string_view("<>") : tokens_[i].text);
                const ChainShape right = chain(i + 1, end, i);
                // Oracle converts the text side of a text/number comparison
                // to a number; SQLite's affinity would compare as text. On
                // PostgreSQL the columns are typed and the runtime's text/number
                // operators convert, keeping a number column's index.
                if (target_ == Target::Postgres) {
                } else if (left.column && right.number) {
                    out_.insert(leftEnd, ")");
                    out_.insert(leftStart, "ora_to_number(");
                } else if (left.number && right.column) {
                    out_.insert(chainStart_, "ora_to_number(");
                    out_ += ")";
                }
            }
            continue;
        }
        if (isWord(t, "PRIOR")) unsupported("CONNECT BY");
        emit(t.kind == TokenKind::Operator && t.text == "^=" ? std::string_view("<>") : t.text);
        ++i;
    }
}

bool Translator::startsOperand(int i, int end) const {
    const Token& t = tokens_[i];
    switch (t.kind) {
    case TokenKind::Number:
    case TokenKind::String:
    case TokenKind::Parameter:
    case TokenKind::QuotedIdent:
    case TokenKind::LParen:
        return true;
    case TokenKind::Word:
        return !isKeywordBoundary(t);
    case TokenKind::Operator:
        return (t.text == "+" || t.text == "-") && i + 1 < end && startsOperand(i + 1, end);
    default:
        return false;
    }
}

// Additive level: + - and ||, which Oracle ranks alike, left to right.
// SQLite binds || tighter than *, so a chain with || is rebuilt as nested
// ora_concat calls, which also gives Oracle's NULL-as-empty concatenation.
Translator::ChainShape Translator::chain(int begin, int end, int& next) {
    auto isAdditive = [](const Token& t) {
        return t.kind == TokenKind::Operator && (t.text == "+" || t.text == "-" || t.text == "||");
    };
    auto skipBlank = [this](std::size_t at) { return at < out_.size() && out_[at] == ' ' ? at + 1 : at; };
    const std::size_t base = out_.size();
    int i = begin;
    term(i, end, i);
    next = i;
    chainStart_ = skipBlank(base);

    if (!(i + 1 < end && isAdditive(tokens_[i]) && startsOperand(i + 1, end))) {
        ChainShape shape;
        const int first = tokens_[begin].kind == TokenKind::Operator ? begin + 1 : begin;
        shape.number = tokens_[first].kind == TokenKind::Number && first + 1 == i;
        bool name = tokens_[begin].kind == TokenKind::QuotedIdent ||
                    (tokens_[begin].kind == TokenKind::Word && !isWord(tokens_[begin], "NULL") &&
                     !isWord(tokens_[begin], "ROWNUM") && !isWord(tokens_[begin], "SYSDATE"));
        for (int k = begin + 1; name && k < i; ++k) {
            if (isOuterJoinMarker(k)) { k += 2; continue; }
            const Token& t = tokens_[k];
            name = t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdent || isOperator(t, ".");
        }
        shape.column = name && out_.find('(', chainStart_) == std::string::npos;
        return shape;
    }

    // Several terms: written as they come, rebuilt when one joins with ||.
    struct Piece {
        std::string_view op;
        std::size_t from, to;
    };
    std::vector<Piece> pieces{{{}, chainStart_, out_.size()}};
    bool hasConcat = false;
    while (i + 1 < end && isAdditive(tokens_[i]) && startsOperand(i + 1, end)) {
        const std::string_view op = tokens_[i].text;
        hasConcat = hasConcat || op == "||";
        emit(op);
        const std::size_t from = out_.size();
        term(i + 1, end, i);
        pieces.push_back({op, skipBlank(from), out_.size()});
    }
    next = i;
    if (hasConcat) {
        auto textOf = [this](const Piece& p) { return out_.substr(p.from, p.to - p.from); };
        std::string text = textOf(pieces[0]);
        for (std::size_t k = 1; k < pieces.size(); ++k) {
            if (pieces[k].op == "||") {
                text = "ora_concat(" + text + "," + textOf(pieces[k]) + ")";
            } else {
                text += ' ';
                text += pieces[k].op;
                text += ' ';
                text += textOf(pieces[k]);
            }
        }
        out_.resize(base);
        emit(text);
        chainStart_ = out_.size() - text.size();
    }
    return {};
}

// Multiplicative level. Oracle's NUMBER division never truncates, SQLite's
// integer division does: the dividend is made real first.
void Translator::term(int begin, int end, int& next) {
    int i = begin;
    factor(i, end, i);
    while (i + 1 < end && tokens_[i].kind == TokenKind::Operator &&
           (tokens_[i].text == "*" || tokens_[i].text == "/") && startsOperand(i + 1, end)) {
        if (tokens_[i].text == "/") emit("*1.0");
        emit(tokens_[i].text);
        factor(i + 1, end, i);
    }
    next = i;
}

void Translator::factor(int begin, int end, int& next) {
    int i = begin;
    while (i < end && tokens_[i].kind == TokenKind::Operator && (tokens_[i].text == "+" || tokens_[i].text == "-")) {
        emit(tokens_[i].text);
        ++i;
    }
    if (i < end && startsOperand(i, end))
        primary(i, end, i);
    next = i;
}

bool Translator::isOuterJoinMarker(int i) const {
    return i >= 0 && i + 2 < static_cast<int>(tokens_.size()) && tokens_[i].kind == TokenKind::LParen &&
           tokens_[i].match == i + 2 && isOperator(tokens_[i + 1], "+");
}

void Translator::primary(int begin, int end, int& next) {
    const Token& t = tokens_[begin];
    int i = begin + 1;
    switch (t.kind) {
    case TokenKind::Number:
        emit(t.text);
        break;
    case TokenKind::String:
        emit(t.text == "''" ? std::string_view("NULL") : t.text);  // Oracle's '' is NULL
        break;
    case TokenKind::Parameter:
        emit(upper(t.text));
        break;
    case TokenKind::LParen: {
        const int close = t.match;
        emit("(");
        if (close > begin + 1 && (isWord(tokens_[begin + 1], "SELECT") || isWord(tokens_[begin + 1], "WITH"))) {
            const bool savedRownum = rownumIsRowNumber_, savedJoin = inJoinCondition_;
            rownumIsRowNumber_ = inJoinCondition_ = false;
            query(begin + 1, close, false);
            rownumIsRowNumber_ = savedRownum;
            inJoinCondition_ = savedJoin;
        } else {
            expressions(begin + 1, close);
        }
        out_ += ")";
        i = close + 1;
        if (target_ == Target::Postgres && startsTableSource(begin) && !(i < end && isAlias(tokens_[i])))
            emit(derivedTableAlias());
        break;
    }
    case TokenKind::QuotedIdent:
    case TokenKind::Word: {
        if (isWord(t, "CASE")) {
            int depth = 0, k = begin;
            for (; k < end; ++k) {
                if (isWord(tokens_[k], "CASE")) ++depth;
                else if (isWord(tokens_[k], "END") && --depth == 0) break;
                else if (tokens_[k].kind == TokenKind::LParen) k = tokens_[k].match;
            }
            if (k >= end) throw DatabaseError("ORA-00905: missing keyword", std::string(sql_));
            emit("CASE");
            expressions(begin + 1, k);
            emit("END");
            i = std::min(k + 1, end);
            break;
        }
        if (isWord(t, "SYSDATE")) {
            emit("ora_sysdate()");
            break;
        }
        if (isWord(t, "ROWNUM")) {
            if (!rownumIsRowNumber_) unsupported("ROWNUM in this position");
            emit("row_number() over ()");
            break;
        }
        if (isWord(t, "DATE") && i < end && tokens_[i].kind == TokenKind::String) {
            emit("ora_to_date(");
            emit(tokens_[i].text);
            out_ += ",'YYYY-MM-DD')";
            ++i;
            break;
        }
        // dotted name: table.column, schema.sequence.NEXTVAL
        int last = begin;
        while (i + 1 < end && isOperator(tokens_[i], ".") &&
               (tokens_[i + 1].kind == TokenKind::Word || tokens_[i + 1].kind == TokenKind::QuotedIdent ||
                isOperator(tokens_[i + 1], "*"))) {
            last = i + 1;
            i += 2;
        }
        if (last > begin && (isWord(tokens_[last], "NEXTVAL") || isWord(tokens_[last], "CURRVAL"))) {
            const Token& seq = tokens_[last - 2];
            const std::string name = seq.kind == TokenKind::QuotedIdent
                                         ? std::string(seq.text.substr(1, seq.text.size() - 2))
                                         : upper(seq.text);
            emit(isWord(tokens_[last], "NEXTVAL") ? "ora_nextval(" : "ora_currval(");
            out_ += quoteSqlString(name) + ")";
            break;
        }
        if (last == begin && i < end && tokens_[i].kind == TokenKind::LParen && !isOuterJoinMarker(i) &&
            t.kind == TokenKind::Word) {
            functionCall(begin, i);
            if (i + 1 < end && isWord(tokens_[i], "OVER") && tokens_[i + 1].kind == TokenKind::LParen) {
                emit("over");
                primary(i + 1, end, i);
            } else if (i < end && isWord(tokens_[i], "KEEP")) {
                unsupported("KEEP");
            }
            break;
        }
        for (int k = begin; k < i; ++k) emit(tokens_[k].text);
        if (last == begin && t.kind == TokenKind::Word && context_.isFunctionWithoutArgs &&
            context_.isFunctionWithoutArgs(upper(t.text)))
            out_ += "()";
        break;
    }
    default:
        emit(t.text);
        break;
    }
    if (isOuterJoinMarker(i)) {
        if (!inJoinCondition_) unsupported("(+) outside a join condition");
        i += 3;  // the query block has rebuilt the join
    }
    next = i;
}

void Translator::functionCall(int nameIndex, int& next) {
    const Token& name = tokens_[nameIndex];
    const int open = nameIndex + 1;
    const int close = tokens_[open].match;
    const std::string upperName = upper(name.text);
    next = close + 1;
    if (target_ == Target::Postgres && postgresFunctionCall(upperName, open, close)) return;
    if (upperName == "WM_CONCAT") {
        emit("group_concat(");  // its default separator is Oracle's ','
    } else if (isOracleFunction(upperName)) {
        if (upperName == "TRIM")
            for (int k = open + 1; k < close; ++k)
                if (isWord(tokens_[k], "FROM")) unsupported("TRIM ... FROM");
        std::string target = upperName == "NVL" ? std::string("coalesce") : "ora_" + lower(name.text);
        if (upperName == "TRUNC" || upperName == "ROUND") {
            // A DATE is a number here too: the argument's form or a format tells them apart.
            const auto args = splitCommas(open + 1, close);
            const bool dateFormat = args.size() == 2 && args[1].second - args[1].first == 1 &&
                                    tokens_[args[1].first].kind == TokenKind::String;
            if (dateFormat || (!args.empty() && isDateExpression(args[0].first, args[0].second))) target += "_date";
        }
        emit(target + "(");
    } else {
        emit(name.text);
        out_ += "(";
    }
    expressions(open + 1, close);
    out_ += ")";
}

}  // namespace platform::db::oracle
