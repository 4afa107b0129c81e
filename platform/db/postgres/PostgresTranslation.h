#pragma once

#include "platform/db/oracle/SqliteDialect.h"

#include <string_view>

namespace platform::db::postgres {

// The Oracle dialect translated for PostgreSQL (see PostgresTranslation.cpp
// for what differs from the embedded backend's translation).
oracle::Translation translateForPostgres(std::string_view oracleSql, const oracle::TranslationContext& context);

}  // namespace platform::db::postgres
