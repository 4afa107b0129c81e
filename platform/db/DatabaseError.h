#pragma once

#include <stdexcept>
#include <string>

namespace platform::db {

// A failure reported by the database. what() is the server's message text,
// which callers show to the user as it stands; sql() is the statement as the
// caller wrote it, for the log.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const std::string& serverMessage, std::string sql = {})
        : std::runtime_error(serverMessage), sql_(std::move(sql)) {}
    const std::string& sql() const { return sql_; }

private:
    std::string sql_;
};

// A statement uses a construct of the Oracle dialect that the layer cannot
// translate without changing its meaning; the message names the construct.
class UnsupportedSqlError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

}  // namespace platform::db
