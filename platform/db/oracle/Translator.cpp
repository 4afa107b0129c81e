// Statements: dispatch on the first keyword, INSERT, UPDATE and DELETE.

#include "platform/db/oracle/Translator.h"

#include "platform/db/DatabaseError.h"

#include <cctype>

namespace platform::db::oracle {
namespace {

// Counts as part of a word any ASCII letter or digit, underscore, dollar, hash, either quote,
// colon, and every byte from 0x80 up, so UTF-8 letters stay attached to their word.
bool isWordish(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c == '\'' || c == '"' || c == ':' || c >= 0x80;
}

}  // namespace

// Decides from the last character written and the first character coming. For example, "COUNT"
// then "(" gives no blank because T is wordish, giving "COUNT(", while "=" then "(" gives "= (".
bool needsSpace(std::string_view before, std::string_view after) {
    if (before.empty() || after.empty()) return false;
    const char a = before.back(), b = after.front();
    // No blank after an opening parenthesis, a dot or a blank, nor before a closing parenthesis,
    // comma or dot. So "t.col" and "f(a, b)" come out tight.
    if (a == '(' || a == '.' || a == ' ' || b == ')' || b == ',' || b == '.') return false;
    if (b == '(') return !isWordish(static_cast<unsigned char>(a)) && a != ')';  // a call: name(
    return true;
}

Translator::Translator(std::string_view sql, std::vector<Token> tokens, const TranslationContext& context)
    : sql_(sql), tokens_(std::move(tokens)), context_(context) {
    // Reserves one and a half times the input length; translation mostly lengthens text.
    out_.reserve(sql.size() + sql.size() / 2);
}

void Translator::emit(std::string_view text) {
    // Empty text is dropped, so it cannot bring in a stray blank.
    if (text.empty()) return;
    if (needsSpace(out_, text)) out_ += ' ';
    out_ += text;
}

void Translator::unsupported(std::string_view construct) const {
    throw UnsupportedSqlError("unsupported Oracle construct: " + std::string(construct), std::string(sql_));
}

Translation Translator::run() {
    int end = static_cast<int>(tokens_.size());
    while (end > 0 && tokens_[end - 1].kind == TokenKind::Semicolon) --end;
    if (end == 0) throw DatabaseError("ORA-00900: invalid SQL statement", std::string(sql_));
    // BEGIN alone (or BEGIN TRANSACTION, BEGIN IMMEDIATE) is the engine's, not Oracle's.
    if ((isWord(tokens_[0], "BEGIN") && end > 2) || isWord(tokens_[0], "DECLARE")) unsupported("PL/SQL block");
    // Any semicolon left inside the range must separate statements.
    for (int k = 0; k < end; ++k)
        if (tokens_[k].kind == TokenKind::Semicolon) unsupported("several statements in one text");
    statement(0, end);
    // Both out_ and result_ are moved out, so the translator holds no usable output after run.
    result_.sql = std::move(out_);
    return std::move(result_);
}

void Translator::statement(int begin, int end) {
    const Token& first = tokens_[begin];
    // A token that is not a word gives an empty keyword, so of those only an opening parenthesis,
    // as in "(SELECT ...) UNION ...", reaches a query; the rest end in ORA-00900.
    const std::string keyword = first.kind == TokenKind::Word ? upper(first.text) : std::string();
    if (keyword == "SELECT" || keyword == "WITH" || first.kind == TokenKind::LParen) {
        result_.kind = StatementKind::Select;
        query(begin, end, true);
    } else if (keyword == "INSERT") {
        result_.kind = StatementKind::Insert;
        insertStatement(begin, end);
    } else if (keyword == "UPDATE" || keyword == "DELETE") {
        result_.kind = keyword == "UPDATE" ? StatementKind::Update : StatementKind::Delete;
        updateOrDelete(begin, end, keyword == "DELETE");
    } else if (keyword == "CREATE" || keyword == "DROP" || keyword == "ALTER" || keyword == "COMMENT" ||
               keyword == "TRUNCATE") {
        result_.kind = StatementKind::Ddl;
        translateDdl(*this, begin, end, result_);
    } else if (keyword == "MERGE" || keyword == "SAVEPOINT" || keyword == "LOCK" || keyword == "CALL") {
        unsupported(keyword);
    } else if (keyword == "COMMIT" || keyword == "ROLLBACK") {
        // Only the plain words end a transaction (Database handles them); an
        // option would be lost here.
        unsupported(keyword + " with options");
    } else {
        // The engine's own statements (PRAGMA, ATTACH, VACUUM, BEGIN, END ...)
        // would change the connection behind the layer's back.
        throw DatabaseError("ORA-00900: invalid SQL statement", std::string(sql_));
    }
}

namespace {

// table, schema.table
int nameEnd(const std::vector<Token>& tokens, int i, int end) {
    // Steps past the first name token, then past each ". name" pair. With hr . emp e and i on hr,
    // it returns the index of e.
    ++i;
    while (i + 1 < end && tokens[i].kind == TokenKind::Operator && tokens[i].text == "." &&
           (tokens[i + 1].kind == TokenKind::Word || tokens[i + 1].kind == TokenKind::QuotedIdent))
        i += 2;
    return i;
}

}  // namespace

void Translator::insertStatement(int begin, int end) {
    int i = begin + 1;
    // INTO must follow INSERT directly; the INSERT ALL or FIRST forms land here.
    if (i >= end || !isWord(tokens_[i], "INTO")) unsupported("multi-table INSERT");
    emit("INSERT INTO");
    const int tableEnd = nameEnd(tokens_, ++i, end);
    for (; i < tableEnd; ++i) emit(tokens_[i].text);
    // A non-keyword word after the table is an alias and gets the AS SQLite needs.
    if (i < end && tokens_[i].kind == TokenKind::Word && !isKeywordBoundary(tokens_[i])) {
        emit("AS");
        emit(tokens_[i++].text);
    }
    // A parenthesised column list is copied verbatim up to its matching parenthesis; a parenthesis
    // opening with SELECT is the source query instead.
    if (i < end && tokens_[i].kind == TokenKind::LParen && !(i + 1 < end && isWord(tokens_[i + 1], "SELECT"))) {
        const int close = tokens_[i].match;
        for (; i <= close; ++i) emit(tokens_[i].text);
    }
    // When nothing follows the table, only the head is written.
    if (i < end && isWord(tokens_[i], "VALUES")) {
        emit("VALUES");
        expressions(i + 1, end);
    } else if (i < end) {
        query(i, end, false);
    }
}

// Oracle allows DELETE without FROM and a bare alias after the table name;
// SQLite needs FROM and AS.
void Translator::updateOrDelete(int begin, int end, bool isDelete) {
    int i = begin + 1;
    if (isDelete) {
        if (i < end && isWord(tokens_[i], "FROM")) ++i;
        emit("DELETE FROM");
    } else {
        emit("UPDATE");
    }
    // A bare DELETE or UPDATE with no table reports ORA-00903.
    if (i >= end) throw DatabaseError("ORA-00903: invalid table name", std::string(sql_));
    const int tableEnd = nameEnd(tokens_, i, end);
    for (; i < tableEnd; ++i) emit(tokens_[i].text);
    // Unlike INSERT, a quoted identifier is also taken as an alias here.
    if (i < end && (tokens_[i].kind == TokenKind::QuotedIdent ||
                    (tokens_[i].kind == TokenKind::Word && !isKeywordBoundary(tokens_[i])))) {
        emit("AS");
        emit(tokens_[i++].text);
    }
    // DELETE, and UPDATE without SET, hand the whole rest (WHERE and so on) to expressions.
    if (isDelete || i >= end || !isWord(tokens_[i], "SET")) {
        expressions(i, end);
        return;
    }
    // SQLite takes no table prefix on the columns being set
    emit("SET");
    int whereAt = end;
    for (int k = i + 1; k < end; ++k) {
        // Parentheses are jumped via their match, so a WHERE inside a subquery value is not taken
        // as the statement's WHERE.
        if (tokens_[k].kind == TokenKind::LParen) k = tokens_[k].match;
        else if (isWord(tokens_[k], "WHERE")) { whereAt = k; break; }
    }
    bool first = true;
    for (auto [b, e] : splitCommas(i + 1, whereAt)) {
        if (!first) emit(",");
        first = false;
        // For "e.sal = 1" the tokens are e . sal =, so b+3 is "=" and the column starts at b+2,
        // writing "sal = 1"; at least one value token must follow.
        const bool prefixed = e - b > 3 && tokens_[b].kind == TokenKind::Word && tokens_[b + 1].text == "." &&
                              tokens_[b + 3].text == "=";
        const int column = prefixed ? b + 2 : b;
        // "col = value" assigns: emitted as is, so that a number value is not
        // mistaken for a comparison and the column wrapped in a conversion.
        if (e - column > 2 && tokens_[column + 1].text == "=" &&
            (tokens_[column].kind == TokenKind::Word || tokens_[column].kind == TokenKind::QuotedIdent)) {
            emit(tokens_[column].text);
            emit("=");
            expressions(column + 2, e);
        } else {
            expressions(column, e);
        }
    }
    // With no WHERE, whereAt equals end and the range is empty.
    expressions(whereAt, end);
}

Translation translateForSqlite(std::string_view oracleSql, const TranslationContext& context) {
    // Each call tokenizes the whole text and uses a fresh translator.
    Translator translator(oracleSql, tokenize(oracleSql), context);
    return translator.run();
}

}  // namespace platform::db::oracle
