/*
 * Prepares one named server statement and runs it through the session's pipeline rules. The
 * constructor numbers the :NAME parameters and prepares the text. When the server cannot infer a
 * parameter's type, it retries with that parameter typed as text. It records the result columns
 * from the describe step. Values are converted when bound. step() executes on its first call and
 * then walks the held result row by row. reset() drops the result, so the next step() runs again
 * with the current bindings.
 */
#include "platform/db/postgres/PostgresStatement.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/postgres/PostgresSqlText.h"

#include <libpq-fe.h>

#include <strings.h>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace platform::db::postgres {
namespace {

constexpr Oid kText = 25;

StatementAction actionOf(const std::string& sql) {
    std::size_t i = 0;
    while (i < sql.size() && (std::isspace(static_cast<unsigned char>(sql[i])) || sql[i] == '(')) ++i;
    // Leading spaces and parentheses are skipped and case is ignored, so "(insert ..." counts as
    // an Insert. The action is passed to run() with every send.
    auto startsWith = [&](const char* word) { return strncasecmp(sql.c_str() + i, word, std::strlen(word)) == 0; };
    if (startsWith("INSERT")) return StatementAction::Insert;
    if (startsWith("UPDATE")) return StatementAction::Update;
    return StatementAction::Other;
}

// The parameter whose type the server could not tell: "... of parameter $3".
int indeterminateParameter(const std::string& message) {
    const auto at = message.find("parameter $");
    // 11 is the length of "parameter $", and atoi reads the digits after it. When the phrase is
    // missing the answer is 0, which stops the retry in prepare().
    return at == std::string::npos ? 0 : std::atoi(message.c_str() + at + 11);
}

}  // namespace

PostgresStatement::PostgresStatement(PostgresSession& session, std::string name, const std::string& backendSql)
    : session_(session), name_(std::move(name)), sql_(backendSql), action_(actionOf(backendSql)) {
    NumberedSql numbered = numberParameters(backendSql);
    parameterNames_ = std::move(numbered.parameterNames);
    readOnly_ = numbered.readOnly;
    parameters_.resize(parameterNames_.size());
    // Needs parameterNames_ already set, because prepare() sizes its type list from it.
    prepare(numbered.sql);
}

PostgresStatement::~PostgresStatement() {
    // DEALLOCATE is skipped when the connection is down or busy, and its result is discarded.
    if (PQstatus(session_.connection()) != CONNECTION_OK || PQisBusy(session_.connection())) return;
    // Not inside an aborted transaction: statements only fail inside their savepoint.
    Result(PQexec(session_.connection(), ("DEALLOCATE " + name_).c_str()));
}

// A parameter the server cannot type from where it stands (select :A from
// dual, :A is null) is sent as text, one at a time, as Oracle would bind it.
void PostgresStatement::prepare(const std::string& sql) {
    std::vector<Oid> types(parameterNames_.size(), 0);
    // Each pass returns, rethrows, or sets one more parameter to kText, so there is at most one
    // retry per parameter. Example: select :A from dual fails naming $1, types[0] becomes kText,
    // and the second pass prepares.
    for (;;) {
        try {
            const std::vector<Result> results =
                session_.run({[&](PGconn* c) {
                                  return PQsendPrepare(c, name_.c_str(), sql.c_str(), static_cast<int>(types.size()),
                                                       types.data());
                              },
                              [&](PGconn* c) { return PQsendDescribePrepared(c, name_.c_str()); }},
                             action_, sql_);
            // results[1] is the describe step's answer, listing the result columns; a command has
            // none.
            const PGresult* description = results[1].get();
            for (int i = 0; i < PQnfields(description); ++i)
                columns_.push_back({PQfname(description, i), PQftype(description, i), PQfmod(description, i)});
            return;
        } catch (const DatabaseError& e) {
            const int number = indeterminateParameter(e.what());
            if (number < 1 || number > static_cast<int>(types.size())
                || types[static_cast<std::size_t>(number - 1)] == kText)
                throw;
            types[static_cast<std::size_t>(number - 1)] = kText;
        }
    }
}

void PostgresStatement::bind(int index, const Value& value) {
    parameters_[static_cast<std::size_t>(index)] = parameterOf(value);
}

std::string PostgresStatement::columnDeclaredType(int index) const {
    const Column& column = columns_[static_cast<std::size_t>(index)];
    return declaredTypeOf(column.type, column.modifier);
}

bool PostgresStatement::step() {
    // Executes only when no result is held; later calls just advance through its rows.
    if (!result_) {
        const int count = static_cast<int>(parameters_.size());
        std::vector<const char*> values(parameters_.size());
        std::vector<int> lengths(parameters_.size()), formats(parameters_.size());
        for (std::size_t i = 0; i < parameters_.size(); ++i) {
            const ParameterText& p = parameters_[i];
            values[i] = p.isNull ? nullptr : p.text.data();
            lengths[i] = static_cast<int>(p.text.size());
            formats[i] = p.binary ? 1 : 0;
        }
        std::vector<Result> results =
            session_.run({[&](PGconn* c) {
                             return PQsendQueryPrepared(c, name_.c_str(), count, values.data(), lengths.data(),
                                                        formats.data(), 0);
                         }},
                         action_, sql_);
        result_ = std::move(results[0]);
        const char* affected = PQcmdTuples(result_.get());
        // PQcmdTuples gives an empty string for commands without a row count, which is taken as 0.
        changes_ = affected && *affected ? std::atoi(affected) : 0;
        row_ = -1;
    }
    // row_ starts at -1, so the first call moves to row 0, and it returns false at once on an
    // empty result.
    return ++row_ < PQntuples(result_.get());
}

void PostgresStatement::appendRow(std::vector<Value>& out) const {
    const PGresult* r = result_.get();
    // Space for every row is reserved once, on the first row.
    if (row_ == 0) out.reserve(out.size() + static_cast<std::size_t>(PQntuples(r)) * columns_.size());
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const int column = static_cast<int>(c);
        if (PQgetisnull(r, row_, column)) out.emplace_back();
        else out.push_back(valueOf(PQgetvalue(r, row_, column), PQgetlength(r, row_, column), columns_[c].type));
    }
}

void PostgresStatement::reset() {
    result_.reset();
    row_ = -1;
}

}  // namespace platform::db::postgres
