// Expressions: operands, operators and Oracle's functions.

#include "platform/db/oracle/Translator.h"

#include "platform/db/DatabaseError.h"

#include <algorithm>
#include <array>

namespace platform::db::oracle {
namespace {

// Matches operator tokens by their exact text, so a call with "+" is true only for a lone plus
// sign.
bool isOperator(const Token& t, std::string_view op) { return t.kind == TokenKind::Operator && t.text == op; }

bool isComparison(const Token& t) {
    if (t.kind != TokenKind::Operator) return false;
    // "^=" is accepted here as Oracle's third spelling of not-equal, and expressions writes it out
    // as "<>".
    static constexpr std::array<std::string_view, 8> ops{"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
    return std::find(ops.begin(), ops.end(), t.text) != ops.end();
}

// Oracle functions whose SQLite namesake is missing or behaves differently;
// calls are renamed to the ora_* functions registered on the connection.
bool isOracleFunction(std::string_view upperName) {
    // Callers pass the name already uppercased, because the lookup compares exact text.
    // functionCall renames a match to ora_ plus the lowercased name; NVL is the one entry it turns
    // into coalesce instead.
    static constexpr std::array<std::string_view, 35> names{
        "DECODE",  "NVL2",    "TO_CHAR", "TO_DATE", "TO_NUMBER", "TRUNC",      "ROUND",
        "INSTR",   "SUBSTR",  "INSTRB",  "SUBSTRB", "LENGTHB",   "LPAD",       "RPAD",
        "UPPER",   "LOWER",   "TRIM",    "LTRIM",   "RTRIM",     "LENGTH",     "MOD",
        "CEIL",    "FLOOR",   "SIGN",    "GREATEST", "LEAST",    "ADD_MONTHS", "MONTHS_BETWEEN",
        "LAST_DAY", "REPLACE", "CHR",    "ASCII",   "NVL",       "SUM",        "AVG"};
    return std::find(names.begin(), names.end(), upperName) != names.end();
}

// Functions whose result is always a number (TRUNC and ROUND may be dates).
bool isNumericFunction(std::string_view upperName) {
    // functionCall copies this result into Shape::numeric. That flag decides whether text on the
    // other side of a comparison is wrapped in ora_as_number. A name missing from the list, such
    // as TRUNC or ROUND, leaves the flag false.
    static constexpr std::array<std::string_view, 16> names{
        "COUNT", "SUM",  "AVG",   "LENGTH", "LENGTHB", "INSTR", "INSTRB", "TO_NUMBER",
        "ABS",   "MOD",  "CEIL",  "FLOOR",  "SIGN",    "POWER", "SQRT",   "MONTHS_BETWEEN"};
    return std::find(names.begin(), names.end(), upperName) != names.end();
}

// Lowers ASCII letters only. functionCall uses it to build the ora_ name from the call's own
// spelling, so both Decode and DECODE give ora_decode.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

// startsOperand uses this to stop an operand at a clause or operator keyword. The longest listed
// word, INTERSECT, has nine letters, so a longer word can be rejected at once. That early return
// also keeps the uppercase copy within the nine-byte buffer.
bool isKeywordBoundary(const Token& t) {
    if (t.kind != TokenKind::Word || t.text.size() > 9) return false;
    static constexpr std::array<std::string_view, 50> words{
        "AND",    "OR",      "NOT",    "IS",     "IN",       "LIKE",      "BETWEEN", "ESCAPE", "AS",
        "FROM",   "WHERE",   "GROUP",  "BY",     "HAVING",   "ORDER",     "ASC",     "DESC",   "NULLS",
        "WHEN",   "THEN",    "ELSE",   "END",    "UNION",    "ALL",       "MINUS",   "INTERSECT",
        "EXCEPT", "SELECT",  "DISTINCT", "ON",   "JOIN",     "LEFT",      "RIGHT",   "INNER",  "OUTER",
        "FULL",   "CROSS",   "SET",    "VALUES", "INTO",     "EXISTS",    "ANY",     "SOME",   "USING",
        "FOR",    "CONNECT", "START",  "PRIOR",  "DEFAULT",  "COLLATE"};
    // The buffer is never written past its nine bytes, because the size check above runs first.
    char buffer[9];
    for (std::size_t k = 0; k < t.text.size(); ++k) {
        const char c = t.text[k];
        buffer[k] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const std::string_view word(buffer, t.text.size());
    return std::find(words.begin(), words.end(), word) != words.end();
}

// A comparison where a number meets text converts the text sides to
// numbers, as Oracle does (a side counts as a number when it visibly is one).
void Translator::convertWhereNumbersMeetText(std::vector<Operand> operands) {
    const bool anyNumber = std::any_of(operands.begin(), operands.end(), [](const Operand& o) { return o.shape.numeric; });
    if (!anyNumber) return;
    // Wrapping later operands first keeps the earlier operands' out_ offsets valid. The ")" goes
    // in at `to` before the prefix goes in at `from`, so the prefix never shifts the closing
    // position. The vector is taken by value, so sorting it leaves the caller's copy alone.
    std::sort(operands.begin(), operands.end(), [](const Operand& a, const Operand& b) { return a.from > b.from; });
    for (const Operand& o : operands) {
        if (o.shape.numeric) continue;
        // For example, with `col = 5` the side at [from,to) holding col becomes ora_as_number(col)
        // and the numeric side stays as written.
        out_.insert(o.to, ")");
        out_.insert(o.from, "ora_as_number(");
    }
}

Translator::Operand Translator::operand(int begin, int end, int& next) {
    const Shape shape = chain(begin, end, next);
    // chainStart_ is where chain or nestCalls left the operand's first character, past any leading
    // blank. The end is whatever out_ holds now. These offsets let a later comparison wrap the
    // operand in place.
    return {chainStart_, out_.size(), shape};
}

// Translates the tokens [begin,end) into out_ in order. An operand chain, and any comparison,
// BETWEEN or IN that follows it, goes through the numeric-conversion path; every other token is
// copied. The result is the operand's Shape only when the range holds exactly one chain and
// nothing else. For example, `(5)` stays numeric, while `a = 1` gives an empty Shape.
Shape Translator::expressions(int begin, int end) {
    int i = begin;
    int operands = 0;
    bool more = false;  // anything besides one operand chain
    Shape single;
    while (i < end) {
        const Token& t = tokens_[i];
        if (startsOperand(i, end)) {
            const Operand left = operand(i, end, i);
            if (++operands == 1) single = left.shape;
            // The comparison is taken only when an operand follows it. Otherwise the operator is
            // left for the generic copy on the next pass.
            if (i + 1 < end && isComparison(tokens_[i]) && startsOperand(i + 1, end)) {
                emit(tokens_[i].text == "^=" ? std::string_view("<>") : tokens_[i].text);
                const Operand right = operand(i + 1, end, i);
                convertWhereNumbersMeetText({left, right});
                more = true;
                continue;
            }
            // Looks past an optional NOT so that NOT BETWEEN and NOT IN take the same paths. When
            // no NOT is present, k stays at i.
            const bool negated = i < end && isWord(tokens_[i], "NOT");
            const int k = negated ? i + 1 : i;
            if (k + 1 < end && isWord(tokens_[k], "BETWEEN") && startsOperand(k + 1, end)) {
                emit(negated ? "NOT BETWEEN" : "BETWEEN");
                const Operand low = operand(k + 1, end, i);
                // Without the AND and a high bound, no conversion is done. Whatever tokens follow
                // are copied by the generic branch.
                if (i + 1 < end && isWord(tokens_[i], "AND") && startsOperand(i + 1, end)) {
                    emit("AND");
                    const Operand high = operand(i + 1, end, i);
                    convertWhereNumbersMeetText({left, low, high});
                }
                more = true;
                continue;
            }
            // A parenthesised SELECT or WITH after IN is left to the generic path. There IN is
            // copied as a keyword and primary translates the subquery.
            if (k + 1 < end && isWord(tokens_[k], "IN") && tokens_[k + 1].kind == TokenKind::LParen &&
                !(k + 2 < end && (isWord(tokens_[k + 2], "SELECT") || isWord(tokens_[k + 2], "WITH")))) {
                emit(negated ? "NOT IN (" : "IN (");
                const int close = tokens_[k + 1].match;
                std::vector<Operand> list{left};
                bool first = true;
                // Each list element is translated as its leading operand, with any tokens after it
                // going through expressions. The left side and every element's operand are then
                // checked together, so `x IN (1, '2')` wraps '2' and x.
                for (auto [b, e] : splitCommas(k + 2, close)) {
                    if (!first) emit(",");
                    first = false;
                    int n = b;
                    if (startsOperand(b, e)) list.push_back(operand(b, e, n));
                    if (n < e) expressions(n, e);
                }
                out_ += ")";
                // Resumes after the list's closing parenthesis, which has already been written out
                // as ")".
                i = close + 1;
                convertWhereNumbersMeetText(std::move(list));
                more = true;
                continue;
            }
            // A lone operand with no comparison after it. The loop goes on with the token that
            // ended it.
            continue;
        }
        // A PRIOR operand belongs to hierarchical queries, which are reported as unsupported.
        if (isWord(t, "PRIOR")) unsupported("CONNECT BY");
        // Keywords, commas and operators with no operand after them are copied as written, except
        // that ^= becomes <>.
        emit(t.kind == TokenKind::Operator && t.text == "^=" ? std::string_view("<>") : t.text);
        more = true;
        ++i;
    }
    return operands == 1 && !more ? single : Shape{};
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
        // A sign starts an operand only if an operand follows it, checked recursively. So `- - 5`
        // qualifies, while a trailing `-` does not.
        return (t.text == "+" || t.text == "-") && i + 1 < end && startsOperand(i + 1, end);
    default:
        return false;
    }
}

// Rebuilds the operands written at `pieces` (ranges of out_ from `base` on)
// as nested calls, left to right: a op b op c -> f(f(a,b),c).
void Translator::nestCalls(std::size_t base, const std::vector<Piece>& pieces) {
    // Each piece is copied out before out_ is cut back to base, so the pieces' offsets are read
    // while still valid. The operator tokens were never emitted, so only the operands' text is
    // reused. For example, pieces a, b (ora_add) and c (ora_sub) give ora_sub(ora_add(a,b),c). The
    // first piece's function is unused.
    auto textOf = [this](const Piece& p) { return out_.substr(p.from, p.to - p.from); };
    std::string text = textOf(pieces[0]);
    for (std::size_t k = 1; k < pieces.size(); ++k)
        text = std::string(pieces[k].function) + "(" + text + "," + textOf(pieces[k]) + ")";
    out_.resize(base);
    emit(text);
    // Points chainStart_ at the rebuilt call, after any blank that emit wrote before it, so
    // operand() records the whole nested call.
    chainStart_ = out_.size() - text.size();
}

// Additive level: + - and ||, which Oracle ranks alike, left to right. Each
// becomes its ora_* function: SQLite binds || tighter than *, its NULL
// concatenation and its arithmetic on text and dates are not Oracle's.
Shape Translator::chain(int begin, int end, int& next) {
    auto isAdditive = [](const Token& t) {
        return t.kind == TokenKind::Operator && (t.text == "+" || t.text == "-" || t.text == "||");
    };
    // A blank written before an operand is skipped, so that piece offsets start at the operand's
    // own text.
    auto skipBlank = [this](std::size_t at) { return at < out_.size() && out_[at] == ' ' ? at + 1 : at; };
    const std::size_t base = out_.size();
    int i = begin;
    Shape shape = term(i, end, i);
    next = i;
    // This overrides any chainStart_ set by a nestCalls inside term, so it always points at the
    // start of this chain.
    chainStart_ = skipBlank(base);

    // With no additive operator, the term's Shape is returned and only the column flag is added.
    if (!(i + 1 < end && isAdditive(tokens_[i]) && startsOperand(i + 1, end))) {
        // An operand is a column when it is made only of names and dots, not NULL, ROWNUM or
        // SYSDATE, and its output has no "(". For example, t.col and t.col(+) count, while
        // upper(x) and a name given "()" by isFunctionWithoutArgs do not.
        bool name = tokens_[begin].kind == TokenKind::QuotedIdent ||
                    (tokens_[begin].kind == TokenKind::Word && !isWord(tokens_[begin], "NULL") &&
                     !isWord(tokens_[begin], "ROWNUM") && !isWord(tokens_[begin], "SYSDATE"));
        for (int k = begin + 1; name && k < i; ++k) {
            // Together with the loop's ++k, this steps over all three tokens of a (+) marker.
            if (isOuterJoinMarker(k)) { k += 2; continue; }
            const Token& t = tokens_[k];
            name = t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdent || isOperator(t, ".");
        }
        shape.column = name && out_.find('(', chainStart_) == std::string::npos;
        return shape;
    }

    std::vector<Piece> pieces{{{}, chainStart_, out_.size()}};
    std::string_view last;
    while (i + 1 < end && isAdditive(tokens_[i]) && startsOperand(i + 1, end)) {
        last = tokens_[i].text;
        const std::size_t from = out_.size();
        term(i + 1, end, i);
        // Each operator picks the call that will combine everything to its left with the term it
        // precedes.
        pieces.push_back({last == "||" ? "ora_concat" : last == "+" ? "ora_add" : "ora_sub", skipBlank(from), out_.size()});
    }
    next = i;
    nestCalls(base, pieces);
    Shape result;
    // Only the last operator decides the result. `1 + a || 'x'` is text, while `a || b + 1` counts
    // as numeric.
    result.numeric = last != "||";
    return result;
}

// Multiplicative level: * and / as ora_mul and ora_div (Oracle's division
// never truncates integers and refuses a zero divisor).
Shape Translator::term(int begin, int end, int& next) {
    auto isMultiplicative = [](const Token& t) {
        return t.kind == TokenKind::Operator && (t.text == "*" || t.text == "/");
    };
    auto skipBlank = [this](std::size_t at) { return at < out_.size() && out_[at] == ' ' ? at + 1 : at; };
    const std::size_t base = out_.size();
    int i = begin;
    const Shape first = factor(i, end, i);
    next = i;
    // With no * or / after it, the factor's Shape is returned unchanged, so a plain literal or
    // column keeps its flags.
    if (!(i + 1 < end && isMultiplicative(tokens_[i]) && startsOperand(i + 1, end))) return first;
    std::vector<Piece> pieces{{{}, skipBlank(base), out_.size()}};
    while (i + 1 < end && isMultiplicative(tokens_[i]) && startsOperand(i + 1, end)) {
        const std::string_view function = tokens_[i].text == "*" ? "ora_mul" : "ora_div";
        const std::size_t from = out_.size();
        // Like chain, the operator token itself is never emitted. nestCalls writes the ora_mul or
        // ora_div call around the pieces.
        factor(i + 1, end, i);
        pieces.push_back({function, skipBlank(from), out_.size()});
    }
    next = i;
    nestCalls(base, pieces);
    Shape result;
    // A product or quotient is always treated as a number, whatever its factors were.
    result.numeric = true;
    return result;
}

// Signs: a signed number literal stays a literal; a minus before anything
// else is ora_neg.
Shape Translator::factor(int begin, int end, int& next) {
    int i = begin;
    bool negative = false, signedOperand = false;
    // Collapses any run of signs, with each minus flipping the sign. `- - x` ends positive but
    // still marks the operand as signed.
    while (i < end && tokens_[i].kind == TokenKind::Operator && (tokens_[i].text == "+" || tokens_[i].text == "-")) {
        negative = negative != (tokens_[i].text == "-");
        signedOperand = true;
        ++i;
    }
    next = i;
    // If the signs are not followed by an operand, an empty Shape is returned and only the signs
    // are consumed.
    if (!(i < end && startsOperand(i, end))) return {};
    const std::size_t base = out_.size();
    const Shape shape = primary(i, end, next);
    if (!signedOperand) return shape;
    // The minus or ora_neg( goes in after the blank that emit may have written before the operand.
    const std::size_t from = base < out_.size() && out_[base] == ' ' ? base + 1 : base;
    // A literal keeps its number flag, so `x = -5` still finds a numeric side. For example, -5 is
    // written as -5, not as ora_neg(5).
    if (shape.number) {
        if (negative) out_.insert(from, "-");
        return shape;
    }
    if (negative) {
        out_.insert(from, "ora_neg(");
        out_ += ")";
    }
    // A signed non-literal is numeric. A positive result, as from `+x` or `- - x`, adds no call at
    // all.
    Shape result;
    result.numeric = true;
    return result;
}

bool Translator::isOuterJoinMarker(int i) const {
    // Only the exact three tokens "(", "+" and ")", with the parenthesis matched two tokens later,
    // count as an outer-join marker.
    return i >= 0 && i + 2 < static_cast<int>(tokens_.size()) && tokens_[i].kind == TokenKind::LParen &&
           tokens_[i].match == i + 2 && isOperator(tokens_[i + 1], "+");
}

Shape Translator::primary(int begin, int end, int& next) {
    const Token& t = tokens_[begin];
    int i = begin + 1;
    Shape shape;
    switch (t.kind) {
    case TokenKind::Number:
        emit(t.text);
        shape.number = shape.numeric = true;
        break;
    case TokenKind::String:
        // Oracle treats an empty string as NULL, so '' is written as NULL and keeps no text shape.
        emit(literalValue(t).empty() ? std::string("NULL") : plainLiteral(t));  // Oracle's '' is NULL
        break;
    case TokenKind::Parameter:
        emit(upper(t.text));
        break;
    case TokenKind::LParen: {
        const int close = t.match;
        emit("(");
        // A subquery starts with ROWNUM numbering and join-condition mode cleared, so the outer
        // block's settings do not reach it. Both are put back afterwards.
        if (close > begin + 1 && (isWord(tokens_[begin + 1], "SELECT") || isWord(tokens_[begin + 1], "WITH"))) {
            const bool savedRownum = rownumIsRowNumber_, savedJoin = inJoinCondition_;
            rownumIsRowNumber_ = inJoinCondition_ = false;
            query(begin + 1, close, false);
            rownumIsRowNumber_ = savedRownum;
            inJoinCondition_ = savedJoin;
        } else {
            shape = expressions(begin + 1, close);
            // A parenthesised single operand keeps its numeric and number flags, but it is never a
            // bare column.
            shape.column = false;
        }
        out_ += ")";
        i = close + 1;
        break;
    }
    case TokenKind::QuotedIdent:
    case TokenKind::Word: {
        if (isWord(t, "CASE")) {
            // Finds the END that closes this CASE by counting nested CASEs. Parenthesised groups
            // are jumped over whole, so a CASE inside them is not counted here.
            int depth = 0, k = begin;
            for (; k < end; ++k) {
                if (isWord(tokens_[k], "CASE")) ++depth;
                else if (isWord(tokens_[k], "END") && --depth == 0) break;
                else if (tokens_[k].kind == TokenKind::LParen) k = tokens_[k].match;
            }
            if (k >= end) throw DatabaseError("ORA-00905: missing keyword", std::string(sql_));
            emit("CASE");
            // The WHEN, THEN and ELSE keywords are operand boundaries, so expressions copies them
            // and translates the operands between them.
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
            // ROWNUM is accepted only where the enclosing query block has set rownumIsRowNumber_,
            // and then becomes a window row number.
            if (!rownumIsRowNumber_) unsupported("ROWNUM in this position");
            emit("row_number() over ()");
            shape.numeric = true;
            break;
        }
        // A DATE literal keeps its quoted text and is read with the fixed ISO format.
        if (isWord(t, "DATE") && i < end && tokens_[i].kind == TokenKind::String) {
            emit("ora_to_date(");
            emit(tokens_[i].text);
            out_ += ",'YYYY-MM-DD')";
            ++i;
            break;
        }
        // dotted name: table.column, schema.sequence.NEXTVAL
        int last = begin;
        // Consumes each ".name", ".\"name\"" or ".*" step. Afterwards, last indexes the final name
        // part and i is the token after it.
        while (i + 1 < end && isOperator(tokens_[i], ".") &&
               (tokens_[i + 1].kind == TokenKind::Word || tokens_[i + 1].kind == TokenKind::QuotedIdent ||
                isOperator(tokens_[i + 1], "*"))) {
            last = i + 1;
            i += 2;
        }
        if (last > begin && (isWord(tokens_[last], "NEXTVAL") || isWord(tokens_[last], "CURRVAL"))) {
            // The sequence is the part just before NEXTVAL or CURRVAL, and any schema before it is
            // dropped. A quoted name keeps its case without the quotes; a plain name is
            // uppercased. For example, s.seq.NEXTVAL becomes ora_nextval('SEQ').
            const Token& seq = tokens_[last - 2];
            const std::string name = seq.kind == TokenKind::QuotedIdent
                                         ? std::string(seq.text.substr(1, seq.text.size() - 2))
                                         : upper(seq.text);
            emit(isWord(tokens_[last], "NEXTVAL") ? "ora_nextval(" : "ora_currval(");
            out_ += quoteSqlString(name) + ")";
            shape.numeric = true;
            break;
        }
        // Only a single unquoted word directly before "(" is a call. A "(" that is a (+) marker is
        // not.
        if (last == begin && i < end && tokens_[i].kind == TokenKind::LParen && !isOuterJoinMarker(i) &&
            t.kind == TokenKind::Word) {
            shape = functionCall(begin, i);
            if (i + 1 < end && isWord(tokens_[i], "OVER") && tokens_[i + 1].kind == TokenKind::LParen) {
                emit("over");
                // The window is translated by primary as a parenthesised expression.
                primary(i + 1, end, i);
            } else if (i < end && isWord(tokens_[i], "KEEP")) {
                unsupported("KEEP");
            }
            break;
        }
        for (int k = begin; k < i; ++k) emit(tokens_[k].text);
        // Copies the name parts token by token. A single word that context_ reports as a function
        // without arguments is given "()".
        if (last == begin && t.kind == TokenKind::Word && context_.isFunctionWithoutArgs &&
            context_.isFunctionWithoutArgs(upper(t.text)))
            out_ += "()";
        break;
    }
    default:
        emit(t.text);
        break;
    }
    // The marker is only consumed here, since the enclosing query block is expected to have turned
    // it into a join already.
    if (isOuterJoinMarker(i)) {
        if (!inJoinCondition_) unsupported("(+) outside a join condition");
        i += 3;  // the query block has rebuilt the join
    }
    next = i;
    return shape;
}

Shape Translator::functionCall(int nameIndex, int& next) {
    const Token& name = tokens_[nameIndex];
    const int open = nameIndex + 1;
    // The argument list runs from the name's "(" to its matching ")". next resumes after that ")"
    // for all three kinds of call.
    const int close = tokens_[open].match;
    const std::string upperName = upper(name.text);
    next = close + 1;
    if (upperName == "WM_CONCAT") {
        // WM_CONCAT becomes group_concat, and its default separator is Oracle's ','.
        emit("group_concat(");  // its default separator is Oracle's ','
    } else if (isOracleFunction(upperName)) {
        // Only the TRIM(x) form is accepted. Any FROM inside the parentheses is rejected.
        if (upperName == "TRIM")
            for (int k = open + 1; k < close; ++k)
                if (isWord(tokens_[k], "FROM")) unsupported("TRIM ... FROM");
        // For example, ADD_MONTHS becomes ora_add_months and NVL becomes coalesce. All other
        // listed names get the ora_ prefix.
        emit((upperName == "NVL" ? std::string("coalesce") : "ora_" + lower(name.text)) + "(");
    } else {
        emit(name.text);
        out_ += "(";
    }
    // The whole argument list goes through expressions, so the commas are copied by its generic
    // branch.
    expressions(open + 1, close);
    out_ += ")";
    Shape shape;
    // For example, COUNT(*) is numeric, so `COUNT(*) = '3'` wraps '3' in ora_as_number.
    shape.numeric = isNumericFunction(upperName);
    return shape;
}

}  // namespace platform::db::oracle
