#pragma once

#include "platform/db/Database.h"

#include <memory>

namespace host::test_support {

// A fresh in-memory hospital database: the reference schema, no rows, plus
// the host's rights and personal-settings tables where the schema does not
// bring them yet.
std::unique_ptr<platform::db::Database> emptyHospitalDatabase();

}  // namespace host::test_support
