/*
 * Attaches the schema's helpers to a connection and builds the schema. attach registers the
 * routines, marks a column as secret and adds two SQL functions wrapping listItem and ageText.
 * They give NULL for a NULL argument or when no value comes out. createSchema attaches, runs each
 * object's statement in order and commits once at the end.
 */
#include "schema/Schema.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "schema/AgeText.h"
#include "schema/ListItem.h"
#include "schema/ddl/Ddl.h"
#include "schema/routines/Routines.h"

namespace schema {

namespace {

platform::db::Value listItemFunction(platform::db::Database&, const std::vector<platform::db::Value>& args) {
    // A NULL list or position gives NULL without calling listItem.
    if (args[0].isNull() || args[1].isNull()) {
        return {};
    }
    const auto item = listItem(args[0].asString(), args[1].asInt());
    return item ? platform::db::Value(*item) : platform::db::Value();
}

// The age against the server's date, for the lists' age columns.
platform::db::Value ageTextFunction(platform::db::Database& db, const std::vector<platform::db::Value>& args) {
    if (args[0].isNull()) return {};
    const auto age = ageText(args[0].asString(), db.serverNow().date());
    return age ? platform::db::Value(*age) : platform::db::Value();
}

}  // namespace

void attach(platform::db::Database& db) {
    routines::registerAll(db);
    db.addSecretColumn("MM0000");  // the staff's passwords (BM_YGBM00)
    db.registerFunction("SS_LIST_ITEM", {2, listItemFunction});
    db.registerFunction("SS_AGE_TEXT", {1, ageTextFunction});
}

void createSchema(platform::db::Database& db) {
    attach(db);
    // Triggers run natively, and only on the sqlite backend; other backends skip them.
    const bool nativeTriggers = db.backendName() == "sqlite";
    try {
        for (const auto& object : ddl::schemaObjects()) {
            if (object.kind != ddl::ObjectKind::Trigger) {
                db.execute(object.sql);
            } else if (nativeTriggers) {
                db.executeNative(object.sql);
            }
        }
        db.commit();
    } catch (const platform::db::DatabaseError&) {
        db.rollback();
        throw;
    }
}

}  // namespace schema
