/*
 * Collects a procedure call's parameters by name and runs the call through the database; output
 * values land in the same arguments, where param reads them.
 */
#include "platform/db/Query.h"

namespace platform::db {

StoredProc::StoredProc(Database& db, std::string name) : db_(db), name_(std::move(name)) {}

void StoredProc::setParam(const std::string& name, Value value) { args_[name] = std::move(value); }

const Value& StoredProc::param(const std::string& name) const { return args_.in(name); }

void StoredProc::exec() { db_.callProcedure(name_, args_); }

}  // namespace platform::db
