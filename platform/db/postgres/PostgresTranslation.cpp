#include "platform/db/postgres/PostgresTranslation.h"

#include "platform/db/oracle/Translator.h"

#include <cctype>

namespace platform::db::postgres {
namespace {

// PostgreSQL folds unquoted names to lower case where Oracle folds them to
// upper case: a quoted upper-case name ("SSDH00") means the same object only
// when written in lower case.
std::string withFoldedQuotedNames(std::string_view sql, const std::vector<oracle::Token>& tokens) {
    std::string out(sql);
    for (const oracle::Token& t : tokens) {
        if (t.kind != oracle::TokenKind::QuotedIdent) continue;
        const std::string_view name = t.text.substr(1, t.text.size() - 2);
        bool folds = !name.empty();
        for (char c : name)
            folds = folds
                    && (std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c))
                        || c == '_' || c == '$' || c == '#');
        if (!folds) continue;
        const std::size_t at = static_cast<std::size_t>(t.text.data() - sql.data());
        for (std::size_t k = 1; k + 1 < t.text.size(); ++k)
            out[at + k] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[at + k])));
    }
    return out;
}

}  // namespace

oracle::Translation translateForPostgres(std::string_view oracleSql, const oracle::TranslationContext& context) {
    const std::string sql = withFoldedQuotedNames(oracleSql, oracle::tokenize(oracleSql));
    oracle::Translator translator(sql, oracle::tokenize(sql), context, oracle::Target::Postgres);
    return translator.run();
}

}  // namespace platform::db::postgres
