// Queries: compound members, query blocks, ROWNUM limits, (+) outer joins,
// DUAL, result column names.

#include "platform/db/oracle/Translator.h"

#include <cctype>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>

namespace platform::db::oracle {
namespace {

bool isOperator(const Token& t, std::string_view op) { return t.kind == TokenKind::Operator && t.text == op; }

// The match > i + 1 test makes sure the group holds at least one token before tokens[i + 1] is
// read.
bool startsSubquery(const std::vector<Token>& tokens, int i) {
    return tokens[i].kind == TokenKind::LParen && tokens[i].match > i + 1 &&
           (isWord(tokens[i + 1], "SELECT") || isWord(tokens[i + 1], "WITH"));
}

// splitSelectItems uses these token kinds to decide whether a trailing word can be an alias: the
// word must follow something that can end an expression.
bool endsOperand(const Token& t) {
    return t.kind == TokenKind::Word || t.kind == TokenKind::Number || t.kind == TokenKind::String ||
           t.kind == TokenKind::QuotedIdent || t.kind == TokenKind::Parameter || t.kind == TokenKind::RParen;
}

// An embedded double quote is doubled, so ab"c becomes "ab""c".
std::string quoteIdentifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

bool equalsNoCase(std::string_view a, std::string_view b) { return upper(a) == upper(b); }

// A quoted identifier keeps its case, with the surrounding quotes stripped. Any other name is
// upper-cased, as Oracle folds unquoted names.
std::string identifierName(const Token& t) {
    if (t.kind == TokenKind::QuotedIdent) return std::string(t.text.substr(1, t.text.size() - 2));
    return upper(t.text);
}

}  // namespace

// Commas inside a parenthesised group never split, because the scan jumps to the group's matching
// parenthesis. Each part is a half-open token range. For example, "a , f ( x , y )" gives two
// parts. An empty range gives no parts, and a trailing comma leaves no empty last part.
std::vector<std::pair<int, int>> Translator::splitCommas(int begin, int end) const {
    std::vector<std::pair<int, int>> parts;
    int start = begin;
    for (int k = begin; k < end; ++k) {
        if (tokens_[k].kind == TokenKind::LParen) k = tokens_[k].match;
        else if (tokens_[k].kind == TokenKind::Comma) {
            parts.push_back({start, k});
            start = k + 1;
        }
    }
    if (start < end) parts.push_back({start, end});
    return parts;
}

// Top-level AND terms of a condition. A top-level OR binds the whole
// condition into one term; the AND of BETWEEN and those inside CASE stay.
std::vector<std::pair<int, int>> Translator::splitConjuncts(int begin, int end) const {
    // A parenthesised group is skipped whole, so an OR inside parentheses does not merge the
    // condition. An OR nested inside a CASE is passed over while caseDepth is positive.
    std::vector<std::pair<int, int>> parts;
    int start = begin, caseDepth = 0;
    bool between = false;
    for (int k = begin; k < end; ++k) {
        const Token& t = tokens_[k];
        if (t.kind == TokenKind::LParen) k = t.match;
        else if (isWord(t, "CASE")) ++caseDepth;
        else if (isWord(t, "END")) --caseDepth;
        else if (caseDepth > 0) continue;
        else if (isWord(t, "OR")) return {{begin, end}};
        else if (isWord(t, "BETWEEN")) between = true;
        else if (isWord(t, "AND")) {
            // This AND belongs to the preceding BETWEEN. For example, "x BETWEEN 1 AND 2 AND y =
            // 3" splits only at the second AND, giving two terms.
            if (between) {
                between = false;
                continue;
            }
            parts.push_back({start, k});
            start = k + 1;
        }
    }
    // The last term is always pushed, so an empty range still yields one empty term.
    parts.push_back({start, end});
    return parts;
}

std::vector<Translator::SelectItem> Translator::splitSelectItems(int begin, int end) const {
    std::vector<SelectItem> items;
    for (auto [b, e] : splitCommas(begin, end)) {
        SelectItem item{b, e, {}};
        const Token& last = tokens_[e - 1];
        const bool aliasLike = last.kind == TokenKind::QuotedIdent ||
                               (last.kind == TokenKind::Word && !isKeywordBoundary(last));
        // A single-token item never has an alias.
        if (e - b >= 2 && aliasLike) {
            const Token& prev = tokens_[e - 2];
            // For "expr AS name", the item's expression ends before AS. The raw alias text is
            // kept, including the quotes of a quoted identifier; selectList strips them.
            if (isWord(prev, "AS")) {
                item.alias = std::string(last.text);
                item.end = e - 2;
            } else if (endsOperand(prev) && !isOperator(prev, ".")) {
                item.alias = std::string(last.text);
                item.end = e - 1;
            }
        }
        items.push_back(item);
    }
    return items;
}

void Translator::query(int begin, int end, bool topLevel) {
    int i = begin;
    // In a WITH list, each name and column list is copied verbatim up to AS. Each body is then
    // translated recursively as a query that is not top level.
    if (isWord(tokens_[i], "WITH")) {
        emit("WITH");
        ++i;
        for (;;) {
            while (i < end && !isWord(tokens_[i], "AS")) emit(tokens_[i++].text);
            // Every CTE name must be followed by AS and an opening parenthesis; anything else is
            // rejected.
            if (i + 1 >= end || tokens_[i + 1].kind != TokenKind::LParen) unsupported("WITH");
            emit("AS (");
            const int close = tokens_[i + 1].match;
            query(i + 2, close, false);
            out_ += ")";
            i = close + 1;
            if (i < end && tokens_[i].kind == TokenKind::Comma) {
                emit(",");
                ++i;
                continue;
            }
            break;
        }
    }
    std::vector<std::pair<int, int>> members;
    std::vector<std::string> operators;
    int start = i;
    // Set operators are found only at this query's own depth; parenthesised members and subqueries
    // are skipped.
    for (int k = i; k < end; ++k) {
        const Token& t = tokens_[k];
        if (t.kind == TokenKind::LParen) {
            k = t.match;
        } else if (isWord(t, "UNION") || isWord(t, "MINUS") || isWord(t, "INTERSECT") || isWord(t, "EXCEPT")) {
            members.push_back({start, k});
            // Oracle's MINUS is written as EXCEPT. A following ALL is folded into the same
            // operator text.
            std::string op = isWord(t, "MINUS") ? "EXCEPT" : upper(t.text);
            if (k + 1 < end && isWord(tokens_[k + 1], "ALL")) {
                op += " ALL";
                ++k;
            }
            operators.push_back(op);
            start = k + 1;
        }
    }
    members.push_back({start, end});
    for (std::size_t m = 0; m < members.size(); ++m) {
        if (m > 0) emit(operators[m - 1]);
        // Only the first member of a top-level query is marked top level. Every member is told
        // whether it belongs to a compound query, which block needs in order to wrap a ROWNUM
        // limit.
        block(members[m].first, members[m].second, topLevel && m == 0, members.size() > 1);
    }
}

void Translator::block(int begin, int end, bool topLevel, bool compoundMember) {
    // The member is rewritten as a select from a derived table. Any tokens after the closing
    // parenthesis are translated as they stand.
    if (tokens_[begin].kind == TokenKind::LParen) {
        // SQLite takes no parenthesised members in a compound query.
        const int close = tokens_[begin].match;
        emit("SELECT * FROM (");
        query(begin + 1, close, topLevel);
        out_ += ")";
        expressions(close + 1, end);
        return;
    }
    if (!isWord(tokens_[begin], "SELECT")) {
        expressions(begin, end);
        return;
    }

    enum Clause { From, Where, Group, Having, Order, ForUpdate, ClauseCount };
    std::array<int, ClauseCount> at;
    at.fill(-1);
    // Clause keywords are recorded only at this block's depth, because parenthesised groups are
    // skipped. Only the first FROM is kept.
    for (int k = begin + 1; k < end; ++k) {
        const Token& t = tokens_[k];
        if (t.kind == TokenKind::LParen) { k = t.match; continue; }
        const bool by = k + 1 < end && isWord(tokens_[k + 1], "BY");
        if (isWord(t, "FROM") && at[From] < 0) at[From] = k;
        else if (isWord(t, "WHERE")) at[Where] = k;
        else if (isWord(t, "GROUP") && by) at[Group] = k;
        else if (isWord(t, "HAVING")) at[Having] = k;
        else if (isWord(t, "ORDER") && by) at[Order] = k;
        else if ((isWord(t, "CONNECT") && by) || (isWord(t, "START") && k + 1 < end && isWord(tokens_[k + 1], "WITH")))
            unsupported("CONNECT BY");
        else if (isWord(t, "FOR") && k + 1 < end && isWord(tokens_[k + 1], "UPDATE")) at[ForUpdate] = k;
    }
    // A clause runs until the nearest recorded clause that starts after it, or to the end of the
    // block. This holds whatever order the clauses appear in.
    auto clauseEnd = [&](int clause) {
        int stop = end;
        for (int c = 0; c < ClauseCount; ++c)
            if (at[c] > at[clause] && at[c] < stop) stop = at[c];
        return stop;
    };

    int listBegin = begin + 1;
    bool distinct = false;
    // DISTINCT and UNIQUE both mean distinct; a leading ALL is simply dropped.
    if (listBegin < end && (isWord(tokens_[listBegin], "DISTINCT") || isWord(tokens_[listBegin], "UNIQUE"))) {
        distinct = true;
        ++listBegin;
    } else if (listBegin < end && isWord(tokens_[listBegin], "ALL")) {
        ++listBegin;
    }
    // The select list ends at the earliest clause keyword found.
    int listEnd = end;
    for (int c = 0; c < ClauseCount; ++c)
        if (at[c] >= 0) listEnd = std::min(listEnd, at[c]);
    const std::vector<SelectItem> items = splitSelectItems(listBegin, listEnd);

    // WHERE: ROWNUM limits and (+) conditions come out of the conjunct list.
    std::vector<std::pair<int, int>> conjuncts;
    std::optional<long long> numericLimit;
    std::string parameterLimit;
    bool hasOuterJoin = false;
    if (at[Where] >= 0) {
        for (auto [cb, ce] : splitConjuncts(at[Where] + 1, clauseEnd(Where))) {
            int b = cb, e = ce;
            while (e - b > 2 && tokens_[b].kind == TokenKind::LParen && tokens_[b].match == e - 1) ++b, --e;
            // The != acts as exclusive or: exactly one side of a three-token comparison must be
            // ROWNUM.
            if (e - b == 3 && (isWord(tokens_[b], "ROWNUM") != isWord(tokens_[b + 2], "ROWNUM"))) {
                const bool left = isWord(tokens_[b], "ROWNUM");
                const Token& bound = tokens_[left ? b + 2 : b];
                std::string op(tokens_[b + 1].text);
                // With ROWNUM on the right, the comparison is mirrored so the code below can
                // assume it is on the left. For example, "5 > ROWNUM" becomes "ROWNUM < 5".
                if (!left) {
                    if (op[0] == '<') op[0] = '>';
                    else if (op[0] == '>') op[0] = '<';
                }
                // Numeric bounds map to row counts. ROWNUM <= 5.5 gives floor 5, and ROWNUM < 5.5
                // gives ceil 6 minus 1, also 5. ROWNUM = 1 gives 1, and any other equality gives
                // 0. ROWNUM > 0 and ROWNUM >= 1 set no limit at all, while ROWNUM > 1 or ROWNUM >=
                // 2 gives 0.
                if (bound.kind == TokenKind::Number) {
                    const double v = std::stod(std::string(bound.text));
                    std::optional<long long> limit;
                    if (op == "<=") limit = static_cast<long long>(std::floor(v));
                    else if (op == "<") limit = static_cast<long long>(std::ceil(v)) - 1;
                    else if (op == "=") limit = v == 1 ? 1 : 0;
                    else if (op == ">") { if (v >= 1) limit = 0; }
                    else if (op == ">=") { if (v > 1) limit = 0; }
                    else unsupported("ROWNUM " + op);
                    // Several numeric limits combine to the smallest, clamped at zero. ROWNUM <=
                    // 10 AND ROWNUM < 3 gives 2, and ROWNUM <= -1 gives 0.
                    if (limit) numericLimit = std::max(0LL, numericLimit ? std::min(*numericLimit, *limit) : *limit);
                    // A condition turned into a limit is left out of the WHERE conjuncts.
                    continue;
                }
                // Only one parameter bound is taken, and only with < or <=. For example, ROWNUM <
                // :N becomes coalesce(CAST(:N AS INTEGER)-1,0).
                if (bound.kind == TokenKind::Parameter && parameterLimit.empty() && (op == "<=" || op == "<")) {
                    // a NULL bound selects nothing, as ROWNUM <= NULL does
                    parameterLimit = "coalesce(CAST(" + upper(bound.text) + " AS INTEGER)" + (op == "<" ? "-1" : "") + ",0)";
                    continue;
                }
                unsupported("ROWNUM compared with " + std::string(bound.text));
            }
            // Subqueries are skipped, so a (+) marker inside one does not make this block an outer
            // join.
            for (int k = cb; k < ce && !hasOuterJoin; ++k) {
                if (startsSubquery(tokens_, k)) k = tokens_[k].match;
                else hasOuterJoin = isOuterJoinMarker(k);
            }
            conjuncts.push_back({cb, ce});
        }
    }
    // A numeric limit and a parameter limit cannot be combined into one LIMIT, so the pair is
    // rejected.
    if (numericLimit && !parameterLimit.empty()) unsupported("two ROWNUM limits");
    const bool hasLimit = numericLimit || !parameterLimit.empty();
    const std::string limit = numericLimit ? std::to_string(*numericLimit) : parameterLimit;

    // Oracle numbers the rows before it groups, aggregates or removes
    // duplicates: such a block counts only the limited rows.
    bool aggregates = distinct || at[Group] >= 0 || at[Having] >= 0;
    // The list counts as aggregating if it calls one of these functions at its own level without a
    // following OVER. A windowed call does not collapse rows.
    for (int k = listBegin; k < listEnd && !aggregates; ++k) {
        if (startsSubquery(tokens_, k)) { k = tokens_[k].match; continue; }
        static constexpr std::array<std::string_view, 9> names{"COUNT", "SUM", "MAX", "MIN", "AVG", "WM_CONCAT",
                                                               "GROUP_CONCAT", "STDDEV", "VARIANCE"};
        const Token& t = tokens_[k];
        if (t.kind == TokenKind::Word && k + 1 < listEnd && tokens_[k + 1].kind == TokenKind::LParen) {
            const std::string name = upper(t.text);
            const int after = tokens_[k + 1].match + 1;
            if (std::find(names.begin(), names.end(), name) != names.end() &&
                !(after < listEnd && isWord(tokens_[after], "OVER")))
                aggregates = true;
        }
    }
    // When the block aggregates, the limit goes into an inner derived table, so only the first
    // rows are grouped or counted.
    const bool wrapLimited = hasLimit && aggregates;

    const int fromBegin = at[From] >= 0 ? at[From] + 1 : -1;
    const int fromEnd = at[From] >= 0 ? clauseEnd(From) : -1;
    // FROM DUAL, with or without an alias, has no table to read and is dropped.
    const bool fromDual = fromBegin >= 0 && fromEnd - fromBegin <= 2 && isWord(tokens_[fromBegin], "DUAL");

    std::string wrapAlias;
    // With a single FROM item, its last token (alias or table name) names the derived table, so
    // references such as t.col in the outer clauses still resolve.
    if (wrapLimited && fromBegin >= 0 && !fromDual) {
        const auto fromItems = splitCommas(fromBegin, fromEnd);
        if (fromItems.size() == 1) {
            const Token& last = tokens_[fromItems[0].second - 1];
            if (last.kind == TokenKind::Word || last.kind == TokenKind::QuotedIdent) wrapAlias = std::string(last.text);
        } else {
            // the tables' names end inside the derived table; nothing outside may use them
            auto qualifies = [&](int b, int e) {
                for (int k = b + 1; k < e; ++k)
                    if (isOperator(tokens_[k], ".") && tokens_[k - 1].kind == TokenKind::Word) return true;
                return false;
            };
            // With several FROM items, any table-qualified name in the select list, GROUP BY,
            // HAVING or ORDER BY would point into the derived table, so the translation is
            // refused.
            bool outside = qualifies(listBegin, listEnd);
            for (int c : {Group, Having, Order})
                if (at[c] >= 0) outside = outside || qualifies(at[c], clauseEnd(c));
            if (outside) unsupported("ROWNUM with an aggregate over a join");
        }
    }
    // A limited member of a compound query gets its own derived table. This makes LIMIT apply to
    // that member and not to the whole compound result.
    const bool wrapCompound = compoundMember && hasLimit && !wrapLimited;
    if (wrapCompound && at[Order] >= 0) unsupported("ROWNUM in a compound query");

    if (wrapCompound) emit("SELECT * FROM (");
    emit("SELECT");
    if (distinct) emit("DISTINCT");
    selectList(items, topLevel);

    // fromWithOuterJoins removes the (+) conditions from conjuncts before the WHERE loop below
    // reads them, so those conditions appear only in ON clauses.
    auto fromAndWhere = [&] {
        if (fromBegin >= 0 && !fromDual) {
            emit("FROM");
            if (hasOuterJoin) fromWithOuterJoins(fromBegin, fromEnd, conjuncts);
            else expressions(fromBegin, fromEnd);
        }
        for (std::size_t c = 0; c < conjuncts.size(); ++c) {
            emit(c == 0 ? "WHERE" : "AND");
            expressions(conjuncts[c].first, conjuncts[c].second);
        }
    };
    if (wrapLimited) {
        // With DUAL or no FROM, the inner select yields one row to aggregate, as in SELECT
        // COUNT(*) FROM DUAL WHERE ROWNUM <= 1.
        emit(fromDual || fromBegin < 0 ? "FROM (SELECT 1" : "FROM (SELECT *");
        fromAndWhere();
        emit("LIMIT");
        emit(limit);
        out_ += ")";
        emit(wrapAlias);
    } else {
        fromAndWhere();
    }
    if (at[Group] >= 0) {
        emit("GROUP BY");
        // The +2 skips both GROUP and BY.
        expressions(at[Group] + 2, clauseEnd(Group));
    }
    if (at[Having] >= 0) {
        emit("HAVING");
        expressions(at[Having] + 1, clauseEnd(Having));
    }
    // The +2 skips both ORDER and BY.
    if (at[Order] >= 0) orderBy(at[Order] + 2, clauseEnd(Order), items);
    if (hasLimit && !wrapLimited) {
        emit("LIMIT");
        emit(limit);
    }
    if (wrapCompound) out_ += ")";
    // FOR UPDATE [OF ...] [NOWAIT | WAIT n | SKIP LOCKED] is dropped: the
    // write transaction the statement runs in holds SQLite's write lock.
    if (at[ForUpdate] >= 0) result_.locksRows = true;
}

void Translator::selectList(const std::vector<SelectItem>& items, bool topLevel) {
    for (std::size_t n = 0; n < items.size(); ++n) {
        const SelectItem& item = items[n];
        if (n > 0) emit(",");
        // The flag is set only while a select item is translated and is cleared after each one, so
        // ROWNUM elsewhere is treated otherwise.
        rownumIsRowNumber_ = true;
        expressions(item.begin, item.end);
        rownumIsRowNumber_ = false;

        std::string name;
        if (!item.alias.empty()) {
            const bool quoted = item.alias[0] == '"';
            // A quoted alias is emitted with its quotes and keeps its case; an unquoted alias is
            // upper-cased.
            name = quoted ? item.alias.substr(1, item.alias.size() - 2) : upper(item.alias);
            emit("AS");
            emit(quoted ? item.alias : name);
        } else {
            bool plainColumn = true;
            for (int k = item.begin; k < item.end && plainColumn; ++k) {
                const Token& t = tokens_[k];
                // A plain column alternates name and dot tokens, as in "t . col" or "t . *".
                plainColumn = (k - item.begin) % 2 == 0
                                  ? t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdent || isOperator(t, "*")
                                  : isOperator(t, ".");
            }
            const Token& last = tokens_[item.end - 1];
            if (plainColumn && item.end - item.begin == 1 && last.kind == TokenKind::Word) {
                // A lone NULL, SYSDATE, ROWNUM, or a word the context reports as a function taking
                // no arguments is an expression, not a column.
                plainColumn = !isWord(last, "NULL") && !isWord(last, "SYSDATE") && !isWord(last, "ROWNUM") &&
                              !(context_.isFunctionWithoutArgs && context_.isFunctionWithoutArgs(upper(last.text)));
            }
            // A sequence call such as s.NEXTVAL is named NEXTVAL, after its last token.
            if (isWord(last, "NEXTVAL") || isWord(last, "CURRVAL")) {
                name = upper(last.text);
                plainColumn = false;
            } else if (plainColumn) {
                // Star items get no alias.
                if (isOperator(last, "*")) continue;
                name = identifierName(last);
            } else {
                name = oracleColumnName(item.begin, item.end);
            }
            // Expression columns are aliased with the quoted Oracle-style name, so its case is
            // preserved, for example "A+B".
            if (!plainColumn) {
                emit("AS");
                emit(quoteIdentifier(name));
            }
        }
    }
}

// Oracle sorts NULL as the greatest value; SQLite as the least. Text sorts
// in GBK order: a plain column has it from its declaration, any other term
// (an expression, or the alias or position of one) is given it; it changes
// nothing for numbers and dates.
void Translator::orderBy(int begin, int end, const std::vector<SelectItem>& items) {
    // A plain column is an odd number of tokens alternating name and dot, so "t . c" qualifies and
    // "t ." does not.
    auto isPlainColumn = [this](int b, int e) {
        for (int k = b; k < e; ++k) {
            const Token& t = tokens_[k];
            const bool expected = (k - b) % 2 == 0 ? t.kind == TokenKind::Word || t.kind == TokenKind::QuotedIdent
                                                   : isOperator(t, ".");
            if (!expected) return false;
        }
        return (e - b) % 2 == 1;
    };
    auto itemIsExpression = [&](const SelectItem& item) { return !isPlainColumn(item.begin, item.end); };
    emit("ORDER BY");
    bool first = true;
    for (auto [b, e] : splitCommas(begin, end)) {
        if (!first) emit(",");
        first = false;
        int exprEnd = e;
        bool explicitNulls = false;
        // The term's expression ends at the first ASC, DESC or NULLS. Any explicit NULLS disables
        // the default null placement added below.
        for (int k = b; k < e; ++k) {
            if (isWord(tokens_[k], "NULLS")) explicitNulls = true;
            if ((isWord(tokens_[k], "ASC") || isWord(tokens_[k], "DESC") || isWord(tokens_[k], "NULLS")) && exprEnd == e)
                exprEnd = k;
        }
        bool gbk = !isPlainColumn(b, exprEnd);
        // A position refers to a select item. An out-of-range position is not collated.
        if (exprEnd - b == 1 && tokens_[b].kind == TokenKind::Number) {
            const std::size_t position = std::stoul(std::string(tokens_[b].text));
            gbk = position >= 1 && position <= items.size() && itemIsExpression(items[position - 1]);
        } else if (exprEnd - b == 1 && tokens_[b].kind == TokenKind::Word) {
            // An alias is matched case-insensitively against the select items; the last matching
            // item decides.
            for (const SelectItem& item : items)
                if (!item.alias.empty() && equalsNoCase(item.alias, tokens_[b].text)) gbk = itemIsExpression(item);
        }
        expressions(b, exprEnd);
        if (gbk) emit("COLLATE GBK");
        for (int k = exprEnd; k < e; ++k) emit(tokens_[k].text);
        // Without an explicit NULLS, a term ending in DESC sorts nulls first and any other term
        // sorts nulls last, so NULL orders as the greatest value.
        if (!explicitNulls) emit(isWord(tokens_[e - 1], "DESC") ? "NULLS FIRST" : "NULLS LAST");
    }
}

// Oracle names an unaliased expression column by its text, upper-cased,
// with blanks only where two words would otherwise run together.
std::string Translator::oracleColumnName(int begin, int end) const {
    // Quote characters count as word characters, so a string or quoted name next to a word is kept
    // separate. For example, "count ( * )" gives COUNT(*), and "a + b" gives A+B.
    auto wordish = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '\'' || c == '"'; };
    std::string name;
    for (int k = begin; k < end; ++k) {
        const std::string text = upper(tokens_[k].text);
        if (!name.empty() && wordish(name.back()) && wordish(text.front())) name += ' ';
        name += text;
    }
    return name;
}

// Each comma-separated FROM item becomes a source named by its last token. Conditions carrying (+)
// become ON terms of the marked table, which is emitted as a LEFT JOIN after the sources it refers
// to.
void Translator::fromWithOuterJoins(int fromBegin, int fromEnd, std::vector<std::pair<int, int>>& conjuncts) {
    struct Source {
        int begin, end;
        std::string ref;
        bool outer = false;
        bool placed = false;
        std::vector<std::pair<int, int>> on;
        std::set<std::string> needs;
    };
    std::vector<Source> sources;
    for (auto [b, e] : splitCommas(fromBegin, fromEnd)) {
        for (int k = b; k < e; ++k) {
            if (tokens_[k].kind == TokenKind::LParen) k = tokens_[k].match;
            else if (isWord(tokens_[k], "JOIN")) unsupported("(+) beside ANSI joins");
        }
        sources.push_back({b, e, identifierName(tokens_[e - 1]), false, false, {}, {}});
    }
    auto findSource = [&](const std::string& ref) -> Source* {
        for (Source& s : sources)
            if (s.ref == ref) return &s;
        return nullptr;
    };

    std::vector<std::pair<int, int>> remaining;
    for (auto [cb, ce] : conjuncts) {
        std::string outerRef;
        std::set<std::string> refs;
        bool hasOr = false, hasIn = false;
        for (int k = cb; k < ce; ++k) {
            const Token& t = tokens_[k];
            if (startsSubquery(tokens_, k)) { k = t.match; continue; }
            hasOr = hasOr || isWord(t, "OR");
            hasIn = hasIn || isWord(t, "IN");
            if (isOuterJoinMarker(k)) {
                // The marker must follow "table . column", so the token three places before it
                // names the outer table.
                if (k < cb + 3 || !isOperator(tokens_[k - 2], "."))
                    unsupported("(+) on a column without its table");
                const std::string ref = identifierName(tokens_[k - 3]);
                if (!outerRef.empty() && outerRef != ref) unsupported("(+) on two tables in one condition");
                outerRef = ref;
            } else if (isOperator(t, ".") && k > cb) {
                refs.insert(identifierName(tokens_[k - 1]));
            }
        }
        if (outerRef.empty()) {
            remaining.push_back({cb, ce});
            continue;
        }
        if (hasOr) unsupported("(+) with OR");
        if (hasIn) unsupported("(+) with IN");
        Source* outer = findSource(outerRef);
        if (!outer) unsupported("(+) on a table not in FROM");
        outer->outer = true;
        outer->on.push_back({cb, ce});
        // Other FROM tables referenced in the condition must be placed before this outer table.
        for (const std::string& ref : refs)
            if (ref != outerRef && findSource(ref)) outer->needs.insert(ref);
    }

    // Tables without a marker are emitted first, comma-separated in their original order.
    bool firstInner = true;
    for (Source& s : sources) {
        if (s.outer) continue;
        if (!firstInner) emit(",");
        firstInner = false;
        expressions(s.begin, s.end);
        s.placed = true;
    }
    if (firstInner) unsupported("(+) on every table");
    // Each pass takes the first unplaced source whose needs are all placed. For example, a.id =
    // b.id(+) AND b.x = c.x(+) gives a LEFT JOIN b ... LEFT JOIN c.
    for (;;) {
        Source* next = nullptr;
        for (Source& s : sources) {
            if (s.placed) continue;
            bool ready = true;
            // findSource cannot fail here, because needs holds only names that were found among
            // the sources.
            for (const std::string& ref : s.needs) ready = ready && findSource(ref)->placed;
            if (ready) { next = &s; break; }
        }
        if (!next) break;
        emit("LEFT JOIN");
        expressions(next->begin, next->end);
        // The flag is set only while ON terms are translated.
        inJoinCondition_ = true;
        for (std::size_t c = 0; c < next->on.size(); ++c) {
            emit(c == 0 ? "ON" : "AND");
            expressions(next->on[c].first, next->on[c].second);
        }
        inJoinCondition_ = false;
        next->placed = true;
    }
    // A source still unplaced has needs that never became ready, so the outer joins refer to each
    // other in a cycle.
    for (const Source& s : sources)
        if (!s.placed) unsupported("(+) joins in a cycle");
    // WHERE keeps only the conditions without a marker.
    conjuncts = std::move(remaining);
}

}  // namespace platform::db::oracle
