// DDL: tables with Oracle types and enforced GBK byte widths, indexes,
// views, sequences (rows of ORA_SEQUENCES), comments.

#include "platform/db/oracle/Translator.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::db::oracle {
namespace {

bool isOperator(const Token& t, std::string_view op) { return t.kind == TokenKind::Operator && t.text == op; }

// A quoted identifier keeps its case and loses its quotes; a bare word is upper-cased. So "Emp" in
// quotes gives Emp, and emp gives EMP.
std::string nameText(const Token& t) {
    return t.kind == TokenKind::QuotedIdent ? std::string(t.text.substr(1, t.text.size() - 2)) : upper(t.text);
}

// Walks the tokens of one DDL statement with the cursor i_ up to end_, writing the translation
// into the translator's output. Statements that must run before it go to
// result_.leadingStatements, and statements that must run after it go to trailingStatements.
class DdlWriter {
public:
    DdlWriter(Translator& tr, int begin, int end, Translation& result)
        : tr_(tr), t_(tr.tokens()), i_(begin), end_(end), result_(result) {}

    // An unknown verb emits nothing.
    void run() {
        const std::string verb = word();
        if (verb == "CREATE") create();
        else if (verb == "DROP") drop();
        else if (verb == "ALTER") alter();
        else if (verb == "COMMENT") comment();
        else if (verb == "TRUNCATE") truncate();
    }

private:
    // Returns an empty string, without moving the cursor, at the end of the statement or at a
    // token that is not a word.
    std::string word() { return i_ < end_ && t_[i_].kind == TokenKind::Word ? upper(t_[i_++].text) : std::string(); }
    bool accept(std::string_view w) {
        if (i_ < end_ && isWord(t_[i_], w)) {
            ++i_;
            return true;
        }
        return false;
    }
    // [schema.]name, emitted as written; answers the object's own name
    std::string objectName() {
        if (i_ >= end_ || (t_[i_].kind != TokenKind::Word && t_[i_].kind != TokenKind::QuotedIdent))
            tr_.unsupported("DDL without an object name");
        int last = i_;
        tr_.emit(t_[i_++].text);
        while (i_ + 1 < end_ && isOperator(t_[i_], ".")) {
            tr_.emit(".");
            last = i_ + 1;
            tr_.emit(t_[i_ + 1].text);
            i_ += 2;
        }
        return nameText(t_[last]);
    }
    long long signedNumber() {
        bool negative = false;
        if (i_ < end_ && (isOperator(t_[i_], "-") || isOperator(t_[i_], "+"))) negative = t_[i_++].text == "-";
        if (i_ >= end_ || t_[i_].kind != TokenKind::Number) tr_.unsupported("sequence option without a number");
        const long long v = std::stoll(std::string(t_[i_++].text));
        return negative ? -v : v;
    }
    void flushLeading() {
        // Makes the text built so far a separate statement that runs first, then starts the
        // current statement fresh.
        result_.leadingStatements.push_back(std::move(tr_.out()));
        tr_.out().clear();
    }

    void create() {
        // OR REPLACE matters only for views; FORCE and NOFORCE are dropped.
        const bool orReplace = accept("OR") && accept("REPLACE");
        accept("FORCE");
        accept("NOFORCE");
        const bool unique = accept("UNIQUE");
        const std::string kind = word();
        if (kind == "TABLE") createTable();
        else if (kind == "INDEX") createIndex(unique);
        else if (kind == "VIEW") createView(orReplace);
        else if (kind == "SEQUENCE") createSequence();
        else if (kind == "GLOBAL") tr_.unsupported("GLOBAL TEMPORARY TABLE");
        else tr_.unsupported("CREATE " + kind);
    }

    // Comments document the server's schema; SQLite keeps none.
    void comment() {
        // On SQLite the statement becomes one that returns no rows, so it still runs but does
        // nothing. Otherwise the tokens are copied, starting from the COMMENT word that run()
        // consumed.
        if (tr_.target() == Target::Sqlite) return tr_.emit("SELECT 0 WHERE 0");
        for (int k = i_ - 1; k < end_; ++k) tr_.emit(t_[k].text);
    }

    void createTable() {
        tr_.emit("CREATE TABLE");
        const std::string table = objectName();
        // CREATE TABLE ... AS takes its columns from the query, so no width checks or rounding
        // triggers are added.
        if (accept("AS")) {
            tr_.emit("AS");
            tr_.query(i_, end_, false);
            return;
        }
        if (i_ >= end_ || t_[i_].kind != TokenKind::LParen) tr_.unsupported("CREATE TABLE without columns");
        const int close = t_[i_].match;
        tr_.emit("(");
        bool first = true;
        // Each top-level comma-separated piece is either a table constraint or a column.
        for (auto [b, e] : tr_.splitCommas(i_ + 1, close)) {
            if (!first) tr_.emit(",");
            first = false;
            element(table, b, e);
        }
        tr_.out() += ")";
        // storage options after the column list (TABLESPACE ...) mean nothing here
        roundScaledColumnsOnStore(table, "ORA_SCALE_" + table);
    }

    void element(const std::string& table, int b, int e) {
        const Token& head = t_[b];
        if (isWord(head, "CONSTRAINT") || isWord(head, "PRIMARY") || isWord(head, "UNIQUE") ||
            isWord(head, "FOREIGN") || isWord(head, "CHECK")) {
            // Table constraints are passed through expression translation unchanged in form.
            tr_.expressions(b, e);
            return;
        }
        column(table, b, e);
    }

    // name type [DEFAULT expr] [constraints]
    void column(const std::string& table, int b, int e) {
        const std::string columnName = nameText(t_[b]);
        tr_.emit(t_[b].text);
        int k = b + 1;
        if (k >= e || t_[k].kind != TokenKind::Word) tr_.unsupported("column without a type");
        const std::string type = upper(t_[k].text);
        ++k;
        long long width = 0;
        bool charSemantics = false;
        bool numeric = false;
        std::optional<std::pair<long long, long long>> precision;  // of a number column: digits, scale
        const bool postgres = tr_.target() == Target::Postgres;
        if (postgres) {
            const int sizeBegin = k;
            // On Postgres the size tokens, such as "(10 CHAR)", are joined without spaces and
            // handed to postgresColumnType along with the type.
            if (k < e && t_[k].kind == TokenKind::LParen) k = t_[k].match + 1;
            if (type == "LONG" && k < e && isWord(t_[k], "RAW")) ++k;
            std::string size;
            for (int a = sizeBegin; a < k; ++a) size += t_[a].text;
            tr_.emit(postgresColumnType(type == "LONG" && k > sizeBegin && isWord(t_[k - 1], "RAW") ? "LONG RAW" : type,
                                        size));
            const bool sized =
                type == "VARCHAR2" || type == "NVARCHAR2" || type == "VARCHAR" || type == "CHAR" || type == "NCHAR";
            if (sized) {
                // CHAR and NCHAR without a size are one wide; VARCHAR2 without a size gets width 0
                // and so no check.
                width = type == "CHAR" || type == "NCHAR" ? 1 : 0;
                for (int a = sizeBegin; a < k; ++a) {
                    if (t_[a].kind == TokenKind::Number) width = std::stoll(std::string(t_[a].text));
                    if (isWord(t_[a], "CHAR")) charSemantics = true;
                }
                // N types always measure characters; other types do so only when CHAR appears
                // inside the size.
                charSemantics = charSemantics || type[0] == 'N';
            }
        } else if (type == "VARCHAR2" || type == "NVARCHAR2" || type == "VARCHAR" || type == "CHAR"
                   || type == "NCHAR") {
            if (k < e && t_[k].kind == TokenKind::LParen) {
                const int close = t_[k].match;
                for (int a = k + 1; a < close; ++a) {
                    if (t_[a].kind == TokenKind::Number) width = std::stoll(std::string(t_[a].text));
                    if (isWord(t_[a], "CHAR")) charSemantics = true;
                }
                k = close + 1;
            } else if (type == "CHAR" || type == "NCHAR") {
                width = 1;
            }
            charSemantics = charSemantics || type[0] == 'N';
            tr_.emit(type + (width > 0 ? "(" + std::to_string(width) + ")" : std::string()));
            tr_.emit("COLLATE GBK");
        } else if (type == "LONG") {
            if (k < e && isWord(t_[k], "RAW")) {
                ++k;
                tr_.emit("BLOB");
            } else {
                tr_.emit("LONG TEXT COLLATE GBK");  // a plain LONG would get numeric affinity and rewrite digit-only texts
            }
        } else if (type == "CLOB" || type == "NCLOB") {
            tr_.emit(type + " COLLATE GBK");
        } else {
            numeric = type == "NUMBER" || type == "INTEGER" || type == "INT" || type == "SMALLINT" ||
                      type == "DECIMAL" || type == "NUMERIC" || type == "FLOAT";
            std::string declared = type;
            std::vector<long long> sizes;
            if (k < e && t_[k].kind == TokenKind::LParen) {
                const int close = t_[k].match;
                for (; k <= close; ++k) {
                    declared += t_[k].text;
                    if (t_[k].kind == TokenKind::Number) sizes.push_back(std::stoll(std::string(t_[k].text)));
                }
            }
            tr_.emit(declared);
            // NUMBER(p[,s]), DECIMAL and NUMERIC likewise; INTEGER is NUMBER(38).
            if (type == "INTEGER" || type == "INT" || type == "SMALLINT") precision = {38, 0};
            else if (type != "FLOAT" && !sizes.empty()) precision = {sizes[0], sizes.size() > 1 ? sizes[1] : 0};
        }
        if (k < e && isWord(t_[k], "DEFAULT")) {
            // the default runs up to the first constraint keyword (its own first token may be NULL)
            int stop = k + 1;
            // Parenthesized groups are skipped whole. NULL as the first token is the default
            // itself (DEFAULT NULL), while a later NULL starts a constraint (DEFAULT 0 NULL).
            for (bool first = true; stop < e; ++stop, first = false) {
                const Token& t = t_[stop];
                if (t.kind == TokenKind::LParen) { stop = t.match; continue; }
                if ((!first && isWord(t, "NULL")) || isWord(t, "NOT") || isWord(t, "PRIMARY") || isWord(t, "UNIQUE") ||
                    isWord(t, "CHECK") || isWord(t, "CONSTRAINT") || isWord(t, "REFERENCES"))
                    break;
            }
            tr_.emit("DEFAULT (");
            tr_.expressions(k + 1, stop);
            tr_.out() += ")";
            k = stop;
        }
        // Whatever follows the type and default, such as NOT NULL or PRIMARY KEY, is translated as
        // written.
        tr_.expressions(k, e);
        if (width > 0) {
            tr_.emit("CHECK (");
            // On the server NULL and a text whose UTF-8 bytes (or characters)
            // already fit, nearly every value, pass without a function call:
            // one per column of every row written would cost more than the row.
            if (postgres)
                tr_.out() += std::string("coalesce(") + (charSemantics ? "length(" : "octet_length(")
                             + std::string(t_[b].text) + "), 0) <= " + std::to_string(width) + " OR ";
            // The width, the table name and the column name are passed to the check function as
            // literals.
            tr_.out() += charSemantics ? "ora_check_chars(" : "ora_check_width(";
            tr_.out() += t_[b].text;
            tr_.out() += "," + std::to_string(width) + "," + quoteSqlString(table) + "," +
                         quoteSqlString(columnName) + "))";
        }
        // SQLite would keep a non-numeric text in a number column, and any
        // number of digits; Oracle refuses both, and so does a numeric column.
        if (numeric && !postgres) {
            // Example: NUMBER(8,2) gives ora_check_number(C,8,2), and INTEGER gives
            // ora_check_number(C,38,0).
            tr_.emit("CHECK (ora_check_number(");
            tr_.emit(t_[b].text);
            if (precision) tr_.out() += "," + std::to_string(precision->first) + "," + std::to_string(precision->second);
            tr_.out() += "))";
        }
        // precision is set only on the SQLite path, so scaled_ stays empty for Postgres and no
        // triggers are made there.
        if (precision) scaled_.push_back({std::string(t_[b].text), precision->second});
    }

    // NUMBER(p,s) columns keep values rounded to s decimals, as Oracle stores
    // them: one trigger per change of the table rounds whatever arrived with
    // more (a fraction in a column is rare, so the trigger mostly tests
    // typeof and returns).
    void roundScaledColumnsOnStore(const std::string& table, const std::string& name) {
        // Example for PRICE with scale 2: the WHEN part is (typeof(NEW.PRICE) = 'real' AND
        // NEW.PRICE <> ora_round(NEW.PRICE,2)). Once a value is rounded the test is false, so the
        // trigger's own UPDATE gives it nothing more to change.
        if (scaled_.empty()) return;
        std::string when, set, columns;
        for (const auto& [column, scale] : scaled_) {
            const std::string rounded = "ora_round(NEW." + column + "," + std::to_string(scale) + ")";
            when += std::string(when.empty() ? "" : " OR ") + "(typeof(NEW." + column + ") = 'real' AND NEW." + column +
                    " <> " + rounded + ")";
            set += std::string(set.empty() ? "" : ", ") + column + " = " + rounded;
            columns += std::string(columns.empty() ? "" : ", ") + column;
        }
        const std::string body = " FOR EACH ROW WHEN " + when + " BEGIN UPDATE " + table + " SET " + set +
                                 " WHERE rowid = NEW.rowid; END";
        result_.trailingStatements.push_back("CREATE TRIGGER " + name + "_I AFTER INSERT ON " + table + body);
        result_.trailingStatements.push_back("CREATE TRIGGER " + name + "_U AFTER UPDATE OF " + columns + " ON " + table + body);
        // Cleared so that a later call on the same writer does not repeat these columns.
        scaled_.clear();
    }

    // The index and table names are emitted as written; the column list goes through expression
    // translation.
    void createIndex(bool unique) {
        tr_.emit(unique ? "CREATE UNIQUE INDEX" : "CREATE INDEX");
        objectName();
        if (!accept("ON")) tr_.unsupported("CREATE INDEX without ON");
        tr_.emit("ON");
        objectName();
        if (i_ >= end_ || t_[i_].kind != TokenKind::LParen) tr_.unsupported("CREATE INDEX without columns");
        const int close = t_[i_].match;
        tr_.emit("(");
        tr_.expressions(i_ + 1, close);
        tr_.out() += ")";
    }

    void createView(bool orReplace) {
        const int nameAt = i_;
        // The DROP becomes a leading statement, and the cursor is moved back to the name so it is
        // emitted again for CREATE VIEW.
        if (orReplace) {
            tr_.emit("DROP VIEW IF EXISTS");
            objectName();
            flushLeading();
            i_ = nameAt;
        }
        tr_.emit("CREATE VIEW");
        objectName();
        if (i_ < end_ && t_[i_].kind == TokenKind::LParen) {
            const int close = t_[i_].match;
            for (; i_ <= close; ++i_) tr_.emit(t_[i_].text);
        }
        if (!accept("AS")) tr_.unsupported("CREATE VIEW without AS");
        tr_.emit("AS");
        int stop = end_;
        // Only a top-level WITH READ or WITH CHECK ends the query; parentheses are skipped, so a
        // WITH inside a subquery is kept.
        for (int k = i_; k < end_; ++k) {
            if (t_[k].kind == TokenKind::LParen) k = t_[k].match;
            else if (isWord(t_[k], "WITH") && k + 1 < end_ && (isWord(t_[k + 1], "READ") || isWord(t_[k + 1], "CHECK")))
                stop = k;  // a view's read-only flag has no SQLite form; its query is what counts
        }
        tr_.query(i_, stop, false);
    }

    // The name is read before the target is known, and its tokens are re-emitted only for
    // Postgres. Word options not listed here (NOCYCLE, NOCACHE, ORDER) pass through every branch
    // and are skipped; only a token that is not a word is refused.
    void createSequence() {
        if (i_ >= end_) tr_.unsupported("CREATE SEQUENCE without a name");
        const int nameAt = i_;
        int last = i_++;
        while (i_ + 1 < end_ && isOperator(t_[i_], ".")) {
            last = i_ + 1;
            i_ += 2;
        }
        const int nameEnd = i_;
        const std::string name = nameText(t_[last]);
        long long start = 1, increment = 1, minValue = 1;
        bool startGiven = false;
        while (i_ < end_) {
            const std::string option = word();
            if (option == "START") {
                accept("WITH");
                start = signedNumber();
                startGiven = true;
            } else if (option == "INCREMENT") {
                accept("BY");
                increment = signedNumber();
            } else if (option == "MINVALUE") {
                minValue = signedNumber();
            } else if (option == "MAXVALUE" || option == "CACHE") {
                signedNumber();
            } else if (option.empty()) {
                tr_.unsupported("CREATE SEQUENCE option " + std::string(t_[i_].text));
            }
        }
        // An ascending sequence without START WITH starts at MINVALUE.
        if (!startGiven && increment > 0) start = minValue;
        if (tr_.target() == Target::Postgres) {
            tr_.emit("CREATE SEQUENCE");
            for (int k = nameAt; k < nameEnd; ++k) tr_.emit(t_[k].text);
            tr_.emit("START WITH " + std::to_string(start) + " INCREMENT BY " + std::to_string(increment)
                     + (increment > 0 ? " MINVALUE " + std::to_string(std::min(minValue, start)) : std::string()));
            return;
        }
        tr_.emit("INSERT INTO ORA_SEQUENCES(NAME,LAST_NUMBER,INCREMENT_BY) VALUES (");
        // The row stores one step before START WITH as LAST_NUMBER; for example, START WITH 100
        // INCREMENT BY 10 stores 90.
        tr_.out() += quoteSqlString(name) + "," + std::to_string(start - increment) + "," + std::to_string(increment) + ")";
    }

    void drop() {
        const std::string kind = word();
        if (kind == "SEQUENCE" && tr_.target() == Target::Postgres) {
            tr_.emit("DROP SEQUENCE");
            objectName();
            return;
        }
        if (kind == "SEQUENCE") {
            int last = i_;
            while (i_ < end_) last = i_++;
            tr_.emit("DELETE FROM ORA_SEQUENCES WHERE NAME=");
            tr_.out() += quoteSqlString(nameText(t_[last]));
            return;
        }
        if (kind != "TABLE" && kind != "VIEW" && kind != "INDEX") tr_.unsupported("DROP " + kind);
        tr_.emit("DROP " + kind);
        objectName();
        // CASCADE CONSTRAINTS / PURGE: SQLite has no constraints to cascade and no recycle bin
    }

    // Only ALTER TABLE ... ADD of columns is handled. A parenthesized list becomes one ALTER TABLE
    // ... ADD COLUMN per column, because every statement but the last is moved into the leading
    // statements.
    void alter() {
        if (!accept("TABLE")) tr_.unsupported("ALTER " + (i_ < end_ ? upper(t_[i_].text) : std::string()));
        const int nameAt = i_;
        tr_.emit("ALTER TABLE");
        const std::string table = objectName();
        const int nameEnd = i_;
        if (!accept("ADD")) tr_.unsupported("ALTER TABLE " + (i_ < end_ ? upper(t_[i_].text) : std::string()));
        if (i_ < end_ && (isWord(t_[i_], "CONSTRAINT") || isWord(t_[i_], "PRIMARY") || isWord(t_[i_], "UNIQUE") ||
                          isWord(t_[i_], "FOREIGN") || isWord(t_[i_], "CHECK")))
            tr_.unsupported("ALTER TABLE ADD CONSTRAINT");
        std::vector<std::pair<int, int>> columns;
        if (i_ < end_ && t_[i_].kind == TokenKind::LParen) columns = tr_.splitCommas(i_ + 1, t_[i_].match);
        else columns.push_back({i_, end_});
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0) {
                flushLeading();
                tr_.emit("ALTER TABLE");
                for (int k = nameAt; k < nameEnd; ++k) tr_.emit(t_[k].text);
            }
            tr_.emit("ADD COLUMN");
            column(table, columns[c].first, columns[c].second);
        }
        // The trigger name includes the first added column, so it differs from the CREATE TABLE
        // triggers of the same table.
        if (!scaled_.empty()) roundScaledColumnsOnStore(table, "ORA_SCALE_" + table + "_" + nameText(t_[columns[0].first]));
    }

    // Becomes DELETE FROM table; any tokens after the name are not emitted.
    void truncate() {
        if (!accept("TABLE")) tr_.unsupported("TRUNCATE");
        tr_.emit("DELETE FROM");
        objectName();
    }

    Translator& tr_;
    // The translator's token list; i_ indexes it, and end_ is one past the statement's last token.
    const std::vector<Token>& t_;
    int i_;
    int end_;
    Translation& result_;
    std::vector<std::pair<std::string, long long>> scaled_;  // columns as written, scale
};

}  // namespace

void translateDdl(Translator& translator, int begin, int end, Translation& result) {
    DdlWriter(translator, begin, end, result).run();
}

}  // namespace platform::db::oracle
