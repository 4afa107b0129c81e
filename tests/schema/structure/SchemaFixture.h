#pragma once

// A fresh in-memory database with the reference schema and a fixed server
// clock, and small helpers to write rows and read one value back.

#include "../SchemaDatabaseTest.h"

#include <memory>
#include <string>

namespace schema_structure_test {

using platform::db::Database;
using platform::db::Params;
using platform::db::Value;

class SchemaFixture : public schema_test::SchemaDatabaseTest {
protected:
    // Rows of a query rendered as "a|b\n" lines.
    std::string rows(const std::string& sql, const Params& params = {}) { return test_support::rowsOf(*db, sql, params); }
};

}  // namespace schema_structure_test
