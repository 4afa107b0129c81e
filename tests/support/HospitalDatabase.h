#pragma once

// The reference hospital schema on the backend under test (TestDatabase.h).
// On PostgreSQL prepared schemas are handed out again, so the key names the
// statements that build one, as the server receives them: any change to
// them, or to their translation, builds afresh.

#include "platform/db/Database.h"
#include "platform/db/postgres/PostgresTranslation.h"
#include "schema/Schema.h"
#include "schema/ddl/Ddl.h"
#include "schema/postgres/ServerObjects.h"
#include "tests/support/TestDatabase.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace test_support {

inline std::string hospitalSchemaKey() {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    const auto add = [&](std::string_view text) {
        for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    };
    for (const auto& object : schema::ddl::schemaObjects())
        add(object.kind == schema::ddl::ObjectKind::Trigger
                ? object.sql
                : platform::db::postgres::translateForPostgres(object.sql, {}).sql);
    add(schema::postgres::serverFunctionsSql());
    add(schema::postgres::triggersSql());
    char key[13];
    std::snprintf(key, sizeof key, "%012llx", static_cast<unsigned long long>(hash & 0xFFFFFFFFFFFFull));
    return key;
}

// An empty hospital database: the reference schema, no rows.
inline std::unique_ptr<TestDatabase> hospitalTestDatabase(bool severalConnections = false) {
    return std::make_unique<TestDatabase>(
        hospitalSchemaKey(), [](platform::db::Database& db) { schema::createSchema(db); }, severalConnections);
}

}  // namespace test_support
