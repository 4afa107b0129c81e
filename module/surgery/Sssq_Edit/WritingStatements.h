#pragma once

#include "platform/db/Database.h"

#include <QString>

// How the writing steps of the application form talk to DBHis: each
// statement on its own, every value bound; the transaction ends with the
// statement "Commit" or "Rollback". Database errors pass as DatabaseError.
namespace writing {

int Exec(const char* sql, const platform::db::Params& params = {});
platform::db::Value Scalar(const char* sql, const platform::db::Params& params = {});
void Commit();
// Never throws: a rollback that fails leaves nothing more to undo here.
void Rollback();

}  // namespace writing
