#pragma once

#include "platform/db/Database.h"

namespace platform::db {
class Query;
}

// How the writing steps of the forms talk to DBHis: each statement on its
// own, every value bound; the transaction ends with the statement "Commit"
// or "Rollback". Database errors pass as DatabaseError (see InTransaction in
// Outcome.h for the usual frame around a step).
namespace writing {

int Exec(const char* sql, const platform::db::Params& params = {});
// The first column of the first row; NULL when there is no row.
platform::db::Value Scalar(const char* sql, const platform::db::Params& params = {});
// Makes sql the only statement of query, with these values, and opens it.
void Open(platform::db::Query& query, const char* sql, const platform::db::Params& params = {});
void Commit();
// Never throws: answers what to tell the user when the rollback failed,
// empty when it succeeded.
QString Rollback();

}  // namespace writing
