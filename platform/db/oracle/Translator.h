#pragma once

// The rewriting engine behind translateForSqlite. It walks the token list
// with a small recursive-descent reader: statements, query blocks and their
// clauses, and expressions down to the precedence levels where Oracle and
// SQLite differ (|| and /). Output goes to one string; token ranges are
// half-open [begin, end) indexes into the token list.

#include "platform/db/oracle/SqlTokenizer.h"
#include "platform/db/oracle/SqliteDialect.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::db::oracle {

// What the translator can tell of an operand from its text alone.
struct Shape {
    bool column = false;   // a bare column reference
    bool number = false;   // a number literal, maybe signed
    bool numeric = false;  // surely a number: a literal, arithmetic, a numeric function
};

class Translator {
public:
    Translator(std::string_view sql, std::vector<Token> tokens, const TranslationContext& context);

    Translation run();

    // Pieces the statement translators share.
    [[noreturn]] void unsupported(std::string_view construct) const;
    void emit(std::string_view text);
    // Any run of expressions, keywords and punctuation; answers the shape of
    // the run when it is a single operand.
    Shape expressions(int begin, int end);
    void query(int begin, int end, bool topLevel);  // a full query (WITH, compound members, blocks)

    std::vector<std::pair<int, int>> splitCommas(int begin, int end) const;
    const std::vector<Token>& tokens() const { return tokens_; }
    std::string& out() { return out_; }

private:
    struct Operand {
        std::size_t from, to;  // its text in out_
        Shape shape;
    };
    struct Piece {
        std::string_view function;  // joining it to what comes before
        std::size_t from, to;
    };
    struct SelectItem {
        int begin, end;          // the expression
        std::string alias;       // as written (without AS), or empty
    };

    void statement(int begin, int end);
    void insertStatement(int begin, int end);
    void updateOrDelete(int begin, int end, bool isDelete);

    void block(int begin, int end, bool topLevel, bool compoundMember);
    void selectList(const std::vector<SelectItem>& items, bool topLevel);
    void orderBy(int begin, int end, const std::vector<SelectItem>& items);
    void fromWithOuterJoins(int fromBegin, int fromEnd, std::vector<std::pair<int, int>>& conjuncts);

    Operand operand(int begin, int end, int& next);
    void convertWhereNumbersMeetText(std::vector<Operand> operands);
    Shape chain(int begin, int end, int& next);
    Shape term(int begin, int end, int& next);
    Shape factor(int begin, int end, int& next);
    Shape primary(int begin, int end, int& next);
    Shape functionCall(int nameIndex, int& next);
    void nestCalls(std::size_t base, const std::vector<Piece>& pieces);
    bool startsOperand(int i, int end) const;

    std::vector<SelectItem> splitSelectItems(int begin, int end) const;
    std::vector<std::pair<int, int>> splitConjuncts(int begin, int end) const;
    std::string oracleColumnName(int begin, int end) const;
    bool isOuterJoinMarker(int i) const;

    std::string_view sql_;
    std::vector<Token> tokens_;
    const TranslationContext& context_;
    std::string out_;
    Translation result_;
    bool rownumIsRowNumber_ = false;  // inside a select list, ROWNUM numbers the rows
    std::size_t chainStart_ = 0;      // where the last operand chain begins in out_
    bool inJoinCondition_ = false;    // writing the ON of a rebuilt (+) join, where markers are dropped
};

// Whether two pieces of SQL text need a blank between them to stay apart.
bool needsSpace(std::string_view before, std::string_view after);

// DDL has its own small grammar; it writes through the translator.
void translateDdl(Translator& translator, int begin, int end, Translation& result);

// A keyword that separates operands (AND, FROM, WHEN ...) rather than being one.
bool isKeywordBoundary(const Token& token);

}  // namespace platform::db::oracle
