// The pieces of the translation that PostgreSQL writes otherwise than the
// embedded backend. The runtime functions these call live on the server
// (platform/db/postgres/PostgresRuntime*.cpp).

#include "platform/db/oracle/Translator.h"

#include "platform/db/DatabaseError.h"

#include <algorithm>

namespace platform::db::oracle {
namespace {

bool isOperator(const Token& t, std::string_view op) { return t.kind == TokenKind::Operator && t.text == op; }

}  // namespace

// NVL keeps its first argument's type (ora_nvl's overloads), except that a
// bound value alone takes the type of what stands beside it, as coalesce
// gives it: nvl(:KDKSBH, KDKSBH) stays a number, and so does nvl(:N, 0)
// (a number, not an integer); WM_CONCAT joins
// texts; DECODE compares with NULL matching NULL; TRUNC and ROUND of a date
// or a number are told apart by the argument's type on the server; MAX and
// MIN compare text in GBK order.
bool Translator::postgresFunctionCall(const std::string& upperName, int open, int close) {
    static const std::pair<std::string_view, std::string_view> renamed[] = {{"NVL", "ora_nvl("},
                                                                            {"TRUNC", "ora_trunc("},
                                                                            {"ROUND", "ora_round("},
                                                                            {"MAX", "ora_max("},
                                                                            {"MIN", "ora_min("}};
    const auto rename =
        std::find_if(std::begin(renamed), std::end(renamed), [&](const auto& r) { return r.first == upperName; });
    if (rename != std::end(renamed)) {
        const std::vector<std::pair<int, int>> args = splitCommas(open + 1, close);
        const auto lone = [&](const std::pair<int, int>& arg, TokenKind kind) {
            return arg.second - arg.first == 1 && tokens_[arg.first].kind == kind;
        };
        if (upperName == "NVL" && args.size() == 2
            && (lone(args[0], TokenKind::Parameter) || lone(args[1], TokenKind::Parameter))) {
            emit("coalesce(");
            for (std::size_t k = 0; k < args.size(); ++k) {
                if (k > 0) out_ += ",";
                const bool number = lone(args[k], TokenKind::Number);
                if (number) emit("CAST(");
                expressions(args[k].first, args[k].second);
                if (number) out_ += " AS numeric)";
            }
            out_ += ")";
            return true;
        }
        emit(rename->second);
        expressions(open + 1, close);
        out_ += ")";
        return true;
    }
    if (upperName == "WM_CONCAT") {
        int first = open + 1;
        emit("string_agg(");
        if (first < close && isWord(tokens_[first], "DISTINCT")) {
            emit("DISTINCT");
            ++first;
        }
        emit("ora_text(");
        expressions(first, close);
        out_ += "), ',')";
        return true;
    }
    if (upperName != "DECODE") return false;
    const std::vector<std::pair<int, int>> args = splitCommas(open + 1, close);
    if (args.size() < 3) throw DatabaseError("ORA-00938: not enough arguments for function", std::string(sql_));
    const std::size_t base = out_.size();
    expressions(args[0].first, args[0].second);
    const std::string subject = "(" + out_.substr(base) + ")";
    out_.resize(base);
    emit("CASE");
    std::size_t k = 1;
    for (; k + 1 < args.size(); k += 2) {
        emit("WHEN");
        emit(subject);
        emit("IS NOT DISTINCT FROM (");
        expressions(args[k].first, args[k].second);
        out_ += ")";
        emit("THEN");
        expressions(args[k + 1].first, args[k + 1].second);
    }
    if (k < args.size()) {
        emit("ELSE");
        expressions(args[k].first, args[k].second);
    }
    emit("END");
    return true;
}

// Text compares in GBK order. Only a text that is not all ASCII orders
// otherwise in the server's own order, so only a comparison with such a
// literal compares sort keys; any other keeps its index.
bool Translator::postgresTextOrder(const std::vector<Operand>& operands) {
    const auto nonAsciiLiteral = [this](const Operand& o) {
        if (o.to - o.from < 2 || out_[o.from] != '\'' || out_[o.to - 1] != '\'') return false;
        for (std::size_t k = o.from; k < o.to; ++k)
            if (static_cast<unsigned char>(out_[k]) >= 0x80) return true;
        return false;
    };
    if (std::none_of(operands.begin(), operands.end(), nonAsciiLiteral)) return false;
    std::vector<Operand> sorted = operands;
    std::sort(sorted.begin(), sorted.end(), [](const Operand& a, const Operand& b) { return a.from > b.from; });
    for (const Operand& o : sorted) {
        out_.insert(o.to, ")");
        out_.insert(o.from, "ora_sort_key(");
    }
    return true;
}

// Whether the parenthesis at i opens an item of a FROM list or the operand of
// a JOIN: the nearest clause word before it, at its own depth, is FROM.
bool Translator::startsTableSource(int i) const {
    for (int k = i - 1; k >= 0; --k) {
        const Token& t = tokens_[k];
        if (t.kind == TokenKind::RParen) {
            k = t.match;
            continue;
        }
        if (t.kind == TokenKind::LParen) return false;
        if (isWord(t, "JOIN")) return k == i - 1;
        if (isWord(t, "FROM")) return true;
        if (t.kind == TokenKind::Comma) continue;
        if (k == i - 1) return false;  // an operator or a name: the parenthesis is inside an expression
        if (isWord(t, "SELECT") || isWord(t, "WHERE") || isWord(t, "ON") || isWord(t, "SET") || isWord(t, "VALUES")
            || isWord(t, "GROUP") || isWord(t, "ORDER") || isWord(t, "HAVING"))
            return false;
    }
    return false;
}

bool Translator::isAlias(const Token& t) {
    return t.kind == TokenKind::QuotedIdent || isWord(t, "AS") || (t.kind == TokenKind::Word && !isKeywordBoundary(t));
}

// PostgreSQL wants a name for every derived table; Oracle does not.
std::string Translator::derivedTableAlias() { return "ss_derived_" + std::to_string(++derivedTables_); }

// FOR UPDATE [OF t.col, ...] [NOWAIT | WAIT n | SKIP LOCKED]: PostgreSQL
// locks by table, and a wait is bounded by the session's lock timeout.
void Translator::postgresForUpdate(int begin, int end) {
    emit("FOR UPDATE");
    int k = begin + 2;
    if (k < end && isWord(tokens_[k], "OF")) {
        std::vector<std::string> tables;
        for (++k;
             k < end && !isWord(tokens_[k], "NOWAIT") && !isWord(tokens_[k], "WAIT") && !isWord(tokens_[k], "SKIP");
             ++k) {
            if (isOperator(tokens_[k], ".") && k > begin) {
                const std::string table(tokens_[k - 1].text);
                if (std::find(tables.begin(), tables.end(), table) == tables.end()) tables.push_back(table);
            }
        }
        for (std::size_t t = 0; t < tables.size(); ++t) {
            emit(t == 0 ? "OF" : ",");
            emit(tables[t]);
        }
    }
    for (; k < end; ++k) {
        if (isWord(tokens_[k], "NOWAIT")) emit("NOWAIT");
        else if (isWord(tokens_[k], "SKIP")) emit("SKIP LOCKED");
    }
}

// Text sorts in GBK order, by the runtime's ora_sort_key (the identity for
// numbers and dates, so their indexes still serve). A term naming a select
// item by position or alias sorts by that item's expression. A block with
// DISTINCT or of a compound query may sort by selected columns only: its
// terms stay as written, in the database's own text order.
void Translator::postgresOrderTerm(int begin, int end, const std::vector<SelectItem>& items) {
    int b = begin, e = end;
    if (e - b == 1 && tokens_[b].kind == TokenKind::Number) {
        const std::size_t position = std::stoul(std::string(tokens_[b].text));
        if (position >= 1 && position <= items.size()) b = items[position - 1].begin, e = items[position - 1].end;
    } else if (e - b == 1 && tokens_[b].kind == TokenKind::Word) {
        for (const SelectItem& item : items)
            if (!item.alias.empty() && isWord(tokens_[b], upper(item.alias))) b = item.begin, e = item.end;
    }
    bool keyed = sortKeysAllowed_;
    for (int k = b; k < e && keyed; ++k) keyed = !isWord(tokens_[k], "ROWNUM") && !isOperator(tokens_[k], "*");
    if (!keyed) {
        expressions(begin, end);
        return;
    }
    emit("ora_sort_key(");
    expressions(b, e);
    out_ += ")";
}

std::string postgresColumnType(const std::string& upperType, std::string_view sizeText) {
    if (upperType == "VARCHAR2" || upperType == "NVARCHAR2" || upperType == "VARCHAR" || upperType == "CHAR"
        || upperType == "NCHAR" || upperType == "LONG" || upperType == "CLOB" || upperType == "NCLOB")
        return "text";
    if (upperType == "LONG RAW" || upperType == "RAW" || upperType == "BLOB") return "bytea";
    if (upperType == "DATE" || upperType == "TIMESTAMP") return "timestamp(0)";
    if (upperType == "NUMBER" || upperType == "NUMERIC" || upperType == "DECIMAL")
        return sizeText.empty() || sizeText.find('*') != std::string_view::npos ? "numeric"
                                                                                : "numeric" + std::string(sizeText);
    if (upperType == "INTEGER" || upperType == "INT" || upperType == "SMALLINT") return "numeric(38,0)";
    if (upperType == "FLOAT" || upperType == "REAL" || upperType == "BINARY_DOUBLE" || upperType == "BINARY_FLOAT")
        return "numeric";
    return upperType + std::string(sizeText);
}

}  // namespace platform::db::oracle
