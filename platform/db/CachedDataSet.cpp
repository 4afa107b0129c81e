/*
 * Keeps a query's rows in memory, each with a state, so a form can edit, append and delete rows
 * and write them back later. open runs the select and keeps each row twice: the editable values,
 * and the original that the modify and delete statements bind as :OLD_ fields. Callers' row
 * indexes pass through visible, which skips Deleted rows; those rows stay stored until
 * commitUpdates or cancelUpdates. applyUpdates writes every changed row inside one atomic unit of
 * the database. Only a later commitUpdates makes the values the new originals, so a failed apply
 * leaves every edit pending.
 */
#include "platform/db/CachedDataSet.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/ResultRows.h"
#include "platform/db/oracle/SqlTokenizer.h"

#include <stdexcept>

namespace platform::db {
namespace {

struct CachedRow {
    std::vector<Value> values;
    std::vector<Value> original;  // as read; what :OLD_FIELD binds
    // An appended row starts as Inserted with NULL originals; a read row starts Unchanged.
    RowState state = RowState::Unchanged;
};

}  // namespace

struct CachedDataSet::State {
    explicit State(Database& database) : db(database) {}

    Database& db;
    std::string selectSql, insertSql, modifySql, deleteSql;
    Params params;
    std::shared_ptr<const ResultColumns> columns;
    std::vector<CachedRow> rows;  // deleted rows stay until the edits are applied or cancelled
    std::vector<int> visible;     // indexes into rows of the rows the user sees
    bool open = false;

    // Rebuilt after every change to rows, because erasing shifts storage indexes; for example,
    // rows in states Unchanged, Deleted, Modified give visible {0, 2}.
    void reindex() {
        visible.clear();
        for (int i = 0; i < static_cast<int>(rows.size()); ++i)
            if (rows[static_cast<std::size_t>(i)].state != RowState::Deleted) visible.push_back(i);
    }

    // On a closed dataset visible is empty, so every index is out of range.
    CachedRow& row(int index) {
        if (index < 0 || index >= static_cast<int>(visible.size()))
            throw std::out_of_range("Row " + std::to_string(index) + " out of range");
        return rows[static_cast<std::size_t>(visible[static_cast<std::size_t>(index)])];
    }

    // Fails with the select's text both for an unknown field and when the dataset was never
    // opened.
    int column(const std::string& name) const {
        const int index = columns ? columns->indexOf(name) : -1;
        if (index < 0) throw DatabaseError("Field '" + name + "' not found", selectSql);
        return index;
    }

    // The row's fields as :FIELD and :OLD_FIELD, then the select's parameters.
    Params bindingsFor(const CachedRow& row) const {
        // For a field XM0000 this binds XM0000 and OLD_XM0000; the select's parameters come last,
        // so on a name clash Database's first-match lookup takes the row's field.
        Params bindings;
        for (int c = 0; c < columns->count(); ++c) {
            const std::string& name = columns->names[static_cast<std::size_t>(c)];
            bindings.emplace_back(name, row.values[static_cast<std::size_t>(c)]);
            bindings.emplace_back("OLD_" + name, row.original[static_cast<std::size_t>(c)]);
        }
        bindings.insert(bindings.end(), params.begin(), params.end());
        return bindings;
    }

    void applyRow(const CachedRow& row) {
        // applyUpdates never passes an Unchanged row, so the last branch is always Deleted.
        const char* action = row.state == RowState::Inserted ? "inserting" : row.state == RowState::Modified
                                                                                 ? "modifying"
                                                                                 : "deleting";
        const std::string& sql = row.state == RowState::Inserted   ? insertSql
                                 : row.state == RowState::Modified ? modifySql
                                                                   : deleteSql;
        // A missing statement fails the whole apply; rows written before it in the same apply are
        // undone with the atomic unit.
        if (sql.empty()) throw DatabaseError(std::string("No SQL statement for ") + action + " rows", selectSql);
        const int affected = db.execute(sql, bindingsFor(row));
        // A row that no longer matches its :OLD_ values was changed or removed
        // meanwhile; writing nothing must not pass for success.
        if (affected == 0 && row.state != RowState::Inserted)
            throw DatabaseError("Update failed: the record was changed or deleted by another user", sql);
    }
};

CachedDataSet::CachedDataSet(Database& db) : state_(std::make_unique<State>(db)) {}

CachedDataSet::~CachedDataSet() = default;

void CachedDataSet::setSelectSql(std::string_view sql) { state_->selectSql.assign(sql); }
void CachedDataSet::setInsertSql(std::string_view sql) { state_->insertSql.assign(sql); }
void CachedDataSet::setModifySql(std::string_view sql) { state_->modifySql.assign(sql); }
void CachedDataSet::setDeleteSql(std::string_view sql) { state_->deleteSql.assign(sql); }

void CachedDataSet::setParam(const std::string& name, Value value) {
    platform::db::setParam(state_->params, name, std::move(value));
}

// The result holds all values flat, row after row: with 3 columns, row 2 starts at value 6.
// Opening again discards every pending edit.
void CachedDataSet::open() {
    State& s = *state_;
    ResultRows result;
    s.db.run(s.selectSql, s.params, &result);
    const auto width = static_cast<std::size_t>(result.columns->count());
    std::vector<CachedRow> rows(static_cast<std::size_t>(result.rowCount));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto begin = result.values.begin() + static_cast<std::ptrdiff_t>(r * width);
        rows[r].values.assign(begin, begin + static_cast<std::ptrdiff_t>(width));
        rows[r].original = rows[r].values;
    }
    s.columns = result.columns;
    s.rows = std::move(rows);
    s.reindex();
    s.open = true;
}

// The statements and parameters stay, so open can run the same select again.
void CachedDataSet::close() {
    State& s = *state_;
    s.rows.clear();
    s.visible.clear();
    s.columns.reset();
    s.open = false;
}

bool CachedDataSet::isOpen() const { return state_->open; }

// 0 before open and after close.
int CachedDataSet::fieldCount() const { return state_->columns ? state_->columns->count() : 0; }

std::string CachedDataSet::fieldName(int index) const {
    if (index < 0 || index >= fieldCount()) throw std::out_of_range("Field index " + std::to_string(index) + " out of range");
    return state_->columns->names[static_cast<std::size_t>(index)];
}

int CachedDataSet::fieldIndex(const std::string& name) const {
    return state_->columns ? state_->columns->indexOf(name) : -1;
}

int CachedDataSet::rowCount() const { return static_cast<int>(state_->visible.size()); }

// The reference points into the stored row and goes stale when appendRow, deleteRow, commitUpdates
// or cancelUpdates change the rows.
const Value& CachedDataSet::value(int row, const std::string& field) const {
    const int column = state_->column(field);
    return state_->row(row).values[static_cast<std::size_t>(column)];
}

void CachedDataSet::setValue(int row, const std::string& field, Value value) {
    const int column = state_->column(field);
    CachedRow& target = state_->row(row);
    target.values[static_cast<std::size_t>(column)] = std::move(value);
    // An Inserted row stays Inserted and is still written by the insert statement; assigning an
    // equal value still marks an Unchanged row Modified.
    if (target.state == RowState::Unchanged) target.state = RowState::Modified;
}

int CachedDataSet::appendRow() {
    State& s = *state_;
    // The column count, which the new row needs, is known only once open has run.
    if (!s.open) throw DatabaseError("Cannot perform this operation on a closed dataset", s.selectSql);
    CachedRow row;
    row.values.resize(static_cast<std::size_t>(s.columns->count()));
    row.original = row.values;
    row.state = RowState::Inserted;
    s.rows.push_back(std::move(row));
    s.visible.push_back(static_cast<int>(s.rows.size()) - 1);
    // A new row is always the last visible one, because no Deleted row can follow it in storage.
    return static_cast<int>(s.visible.size()) - 1;
}

void CachedDataSet::deleteRow(int row) {
    State& s = *state_;
    CachedRow& target = s.row(row);
    // An appended row never reached the database, so it is dropped at once instead of kept for a
    // delete statement.
    if (target.state == RowState::Inserted) {
        s.rows.erase(s.rows.begin() + s.visible[static_cast<std::size_t>(row)]);
    } else {
        target.state = RowState::Deleted;
    }
    // Erasing shifts the later rows' storage indexes, so visible is rebuilt in both cases.
    s.reindex();
}

RowState CachedDataSet::rowState(int row) const { return state_->row(row).state; }

bool CachedDataSet::hasPendingUpdates() const {
    for (const CachedRow& row : state_->rows)
        if (row.state != RowState::Unchanged) return true;
    return false;
}

void CachedDataSet::applyUpdates() {
    State& s = *state_;
    // With nothing pending no unit of work starts, so no transaction or savepoint is opened.
    if (!hasPendingUpdates()) return;
    s.db.atomically([&s] {
        // Rows are written in storage order, so inserts, modifies and deletes interleave as they
        // sit; hidden Deleted rows are included because they are still stored.
        for (const CachedRow& row : s.rows)
            if (row.state != RowState::Unchanged) s.applyRow(row);
    });
}

void CachedDataSet::commitUpdates() {
    State& s = *state_;
    // After a successful apply, rows marked Deleted are gone from the database, and every other
    // row's values become the originals the next apply binds as :OLD_ fields.
    std::erase_if(s.rows, [](const CachedRow& row) { return row.state == RowState::Deleted; });
    for (CachedRow& row : s.rows) {
        row.original = row.values;
        row.state = RowState::Unchanged;
    }
    s.reindex();
}

void CachedDataSet::cancelUpdates() {
    State& s = *state_;
    // Appended rows are forgotten; modified and deleted rows get their values back from the
    // originals.
    std::erase_if(s.rows, [](const CachedRow& row) { return row.state == RowState::Inserted; });
    for (CachedRow& row : s.rows) {
        row.values = row.original;
        row.state = RowState::Unchanged;
    }
    s.reindex();
}

}  // namespace platform::db
