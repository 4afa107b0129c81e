/*
 * Query keeps a statement text, its parameters and, once opened, the whole result in a State
 * behind a pointer. open and exec pass the text and parameters to Database::run; navigation only
 * moves an index over rows already held. Field access and navigation throw on a closed query, so
 * open must come first. setSql, open and exec all close first, so a new run never sees the
 * previous cursor.
 */
#include "platform/db/Query.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/ResultRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/oracle/SqlTokenizer.h"

#include <algorithm>
#include <optional>

namespace platform::db {
namespace {

// This lives at namespace scope so that field() can return a reference that outlives the call.
// With an empty result, every valid column reads as this null.
const Value kNull;  // the fields of an empty result

}  // namespace

struct Query::State {
    explicit State(Database& database) : db(database) {}

    Database& db;
    std::string sql;
    Params params;                                        // upper-case names
    std::optional<std::vector<std::string>> statementParams;  // read from the text when first asked
    ResultRows rows;
    bool open = false;
    int position = 0;
    bool bof = true;
    bool eof = true;
    int rowsAffected = 0;
    int columnCount = 0;    // of the open result
    // The hint makes reading a row's fields in column order cost one name comparison each.
    int nextFieldHint = 0;  // rows are mostly read field after field: try the next column first

    // noinline keeps the linear search and the throw out of field(name)'s fast path.
    [[gnu::noinline]] int lookUp(std::string_view name) const {
        requireOpen();
        const int index = rows.columns->indexOf(name);
        if (index < 0) throw DatabaseError("Field '" + std::string(name) + "' not found", sql);
        return index;
    }

    // Values are stored row after row. For example, row 2 and column 3 with 5 columns is element
    // 2*5+3 = 13.
    const Value& at(int column) const {
        if (rows.rowCount == 0) return kNull;
        return rows.values[static_cast<std::size_t>(position * columnCount + column)];
    }

    void requireOpen() const {
        if (!open) throw DatabaseError("Cannot perform this operation on a closed dataset", sql);
    }
    void requireField(int index) const {
        requireOpen();
        if (index < 0 || index >= rows.columns->count())
            throw DatabaseError("Field index " + std::to_string(index) + " out of range", sql);
    }
    const std::vector<std::string>& namedParams() {
        // The text is parsed at most once until setSql changes it.
        if (!statementParams) statementParams = parameterNamesOf(sql);
        return *statementParams;
    }
};

Query::Query(Database& db) : state_(std::make_unique<State>(db)) {}

Query::~Query() = default;

Database& Query::database() const { return state_->db; }

void Query::setSql(std::string_view sql) {
    close();
    // Setting the same text again keeps the parsed parameter names. Parameter values are never
    // cleared here.
    if (sql == state_->sql) return;
    state_->sql.assign(sql);
    state_->statementParams.reset();
}

const std::string& Query::sql() const { return state_->sql; }

void Query::setParam(const std::string& name, Value value) {
    platform::db::setParam(state_->params, name, std::move(value));
}

bool Query::hasParam(const std::string& name) const {
    const auto& names = state_->namedParams();
    // This tells whether the statement text names the parameter, not whether a value has been set.
    return std::find(names.begin(), names.end(), oracle::upper(name)) != names.end();
}

std::vector<std::string> Query::paramNames() const { return state_->namedParams(); }

void Query::clearParams() { state_->params.clear(); }

void Query::open() {
    State& s = *state_;
    close();
    // If run throws, the query stays closed, because close() has already run.
    s.rowsAffected = s.db.run(s.sql, s.params, &s.rows);
    s.open = true;
    // columnCount is cached for at() and the fast path of field(name).
    s.columnCount = s.rows.columns->count();
    s.nextFieldHint = 0;
    s.position = 0;
    s.bof = true;
    s.eof = s.rows.rowCount == 0;
}

int Query::exec() {
    State& s = *state_;
    close();
    s.rowsAffected = s.db.run(s.sql, s.params, nullptr);
    return s.rowsAffected;
}

void Query::close() {
    State& s = *state_;
    s.open = false;
    s.rows.values.clear();  // keeps its capacity for the next open
    s.rows.rowCount = 0;
    s.position = 0;
    s.bof = s.eof = true;
}

bool Query::isOpen() const { return state_->open; }

bool Query::eof() const { return state_->eof; }

bool Query::bof() const { return state_->bof; }

void Query::next() {
    State& s = *state_;
    s.requireOpen();
    // On the last row, next sets eof without moving, so the fields still read that row. With 3
    // rows at position 2, eof becomes true and position stays 2.
    if (s.position + 1 < s.rows.rowCount) {
        ++s.position;
        s.bof = false;
    } else {
        s.eof = true;
    }
}

void Query::prior() {
    State& s = *state_;
    s.requireOpen();
    // prior mirrors next: on the first row it only sets bof.
    if (s.position > 0) {
        --s.position;
        s.eof = false;
    } else {
        s.bof = true;
    }
}

void Query::first() {
    State& s = *state_;
    s.requireOpen();
    s.position = 0;
    s.bof = true;
    s.eof = s.rows.rowCount == 0;
}

void Query::last() {
    State& s = *state_;
    s.requireOpen();
    // With no rows, position stays 0 and bof and eof are both true.
    s.position = std::max(s.rows.rowCount - 1, 0);
    s.eof = true;
    s.bof = s.rows.rowCount == 0;
}

int Query::recordNo() const { return state_->rows.rowCount == 0 ? -1 : state_->position; }

int Query::recordCount() const { return state_->rows.rowCount; }

int Query::rowsAffected() const { return state_->rowsAffected; }

int Query::fieldCount() const { return state_->open ? state_->rows.columns->count() : 0; }

std::string Query::fieldName(int index) const {
    state_->requireField(index);
    return state_->rows.columns->names[static_cast<std::size_t>(index)];
}

bool Query::hasField(std::string_view name) const { return fieldIndex(name) >= 0; }

int Query::fieldIndex(std::string_view name) const {
    // Unlike fieldName, this answers -1 on a closed query instead of throwing.
    return state_->open ? state_->rows.columns->indexOf(name) : -1;
}

ValueType Query::fieldType(int index) const {
    const State& s = *state_;
    s.requireField(index);
    const ValueType declared = s.rows.columns->declaredTypes[static_cast<std::size_t>(index)];
    // A Null declared type marks an expression column. Its first non-null value decides the type,
    // and Text is used when every value is null or there are no rows.
    if (declared != ValueType::Null) return declared;
    // An expression has no declaration: its values tell.
    for (int row = 0; row < s.rows.rowCount; ++row)
        if (const Value& value = s.rows.at(row, index); !value.isNull()) return value.type();
    return ValueType::Text;
}

const Value& Query::field(int index) const {
    const State& s = *state_;
    s.requireField(index);
    return s.at(index);
}

// Read for every field of every row: the next column is tried first, and
// the rest kept out of that path.
const Value& Query::field(std::string_view name) const {
    State& s = *state_;
    int index = s.nextFieldHint;
    // The open check comes first, so a closed query never touches the column names; lookUp then
    // throws for it.
    if (!s.open || index >= s.columnCount || !isSameName(s.rows.columns->names[static_cast<std::size_t>(index)], name))
        index = s.lookUp(name);
    // After the last column the hint wraps to 0. With 3 columns, reading index 2 sets the hint to
    // 0 for the next row.
    s.nextFieldHint = index + 1 == s.columnCount ? 0 : index + 1;
    return s.at(index);
}

}  // namespace platform::db
