/*
 * Compares a live database with the schema catalogue and returns one readable line per object or
 * column it cannot find. checkSchema walks ddl::schemaObjects() in creation order and dispatches
 * on kind: tables and views are probed by opening SELECTs against them, and sequences and triggers
 * are looked up by name in a catalogue table picked from db.backendName(). opens() turns a
 * DatabaseError into false, so a missing table, column or view becomes a report line, not an
 * exception.
 */
#include "schema/Schema.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "schema/ddl/Ddl.h"

#include <string>

namespace schema {

namespace {

using platform::db::Database;
using platform::db::DatabaseError;
using platform::db::Query;

// Names below come from the schema's own catalogue, never from input, so
// they may stand in the statement text.
bool opens(Database& db, const std::string& sql, std::string* error = nullptr) {
    // Only DatabaseError becomes false; other exceptions pass through to the caller.
    try {
        Query query(db);
        query.setSql(sql);
        query.open();
        return true;
    } catch (const DatabaseError& e) {
        if (error) {
            *error = e.what();
        }
        return false;
    }
}

void checkTable(Database& db, const ddl::DdlObject& table, std::vector<std::string>& problems) {
    const std::string name(table.name);
    // WHERE 1 = 0 resolves the table without fetching rows. A missing table returns here, so its
    // columns are not reported as well.
    if (!opens(db, "SELECT * FROM " + name + " WHERE 1 = 0")) {
        problems.push_back("table " + name + " is missing");
        return;
    }
    const auto columns = ddl::declaredColumns(table.sql);
    std::string list;
    for (const auto& column : columns) {
        list += (list.empty() ? "" : ", ") + column;
    }
    // E.g. SELECT MBID00, MBMC00, KSBH00, CZY000, CZRQ00 FROM SS_FYMB00 WHERE 1 = 0; only if this
    // fails are the columns probed one by one to name the missing ones.
    if (opens(db, "SELECT " + list + " FROM " + name + " WHERE 1 = 0")) {
        return;
    }
    for (const auto& column : columns) {
        if (!opens(db, "SELECT " + column + " FROM " + name + " WHERE 1 = 0")) {
            problems.push_back("column " + name + "." + column + " is missing");
        }
    }
}

void checkView(Database& db, const ddl::DdlObject& view, std::vector<std::string>& problems) {
    std::string error;
    // Opening the view runs its defining query, so an error in it is reported with the driver's
    // text; ROWNUM <= 1 limits the fetch to one row.
    if (!opens(db, "SELECT * FROM " + std::string(view.name) + " WHERE ROWNUM <= 1", &error)) {
        problems.push_back("view " + std::string(view.name) + " does not open: " + error);
    }
}

void checkSequence(Database& db, const ddl::DdlObject& sequence, std::vector<std::string>& problems) {
    Query query(db);
    query.setSql(db.backendName() == "sqlite" ? "SELECT 1 FROM ORA_SEQUENCES WHERE NAME = :NAME"
                                              : "SELECT 1 FROM USER_SEQUENCES WHERE SEQUENCE_NAME = :NAME");
    query.setParam("NAME", std::string(sequence.name));
    try {
        query.open();
        // An empty result reaches the report line below, just as an unreadable catalogue does.
        if (!query.eof()) {
            return;
        }
    } catch (const DatabaseError&) {
        // no sequence catalogue at all: every sequence is missing
    }
    problems.push_back("sequence " + std::string(sequence.name) + " is missing");
}

void checkTrigger(Database& db, const ddl::DdlObject& trigger, std::vector<std::string>& problems) {
    Query query(db);
    query.setSql(db.backendName() == "sqlite" ? "SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = :NAME"
                                              : "SELECT 1 FROM USER_TRIGGERS WHERE TRIGGER_NAME = :NAME");
    query.setParam("NAME", std::string(trigger.name));
    query.open();
    if (query.eof()) {
        problems.push_back("trigger " + std::string(trigger.name) + " is missing");
    }
}

}  // namespace

std::vector<std::string> checkSchema(Database& db) {
    std::vector<std::string> problems;
    for (const auto& object : ddl::schemaObjects()) {
        switch (object.kind) {
        case ddl::ObjectKind::Table: checkTable(db, object, problems); break;
        case ddl::ObjectKind::View: checkView(db, object, problems); break;
        case ddl::ObjectKind::Sequence: checkSequence(db, object, problems); break;
        case ddl::ObjectKind::Trigger: checkTrigger(db, object, problems); break;
        case ddl::ObjectKind::Index: break;  // an index changes speed, not what the module can do
        }
    }
    return problems;
}

}  // namespace schema
