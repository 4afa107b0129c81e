#pragma once

// Oracle sequences on SQLite, kept in ORA_SEQUENCES. As on Oracle a number
// once handed out is never handed out again: numbers taken inside a write
// transaction are re-applied when it rolls back.

#include <map>
#include <string>

struct sqlite3;

namespace platform::db::sqlite {

class SqliteSequences {
public:
    explicit SqliteSequences(sqlite3* connection);

    static void createTable(sqlite3* connection);

    long long nextval(const std::string& upperName);  // ORA-02289 for an unknown sequence
    long long currval(const std::string& upperName) const;

    bool hasNumbersToKeep() const { return !taken_.empty(); }
    void forgetTaken() { taken_.clear(); }
    // Call after work of the transaction was undone, still holding the write
    // lock, so the numbers taken stay taken.
    void reapplyTaken();

private:
    sqlite3* connection_;
    std::map<std::string, long long> current_;  // currval per sequence, this connection only
    std::map<std::string, long long> taken_;    // last number taken in the open transaction
};

}  // namespace platform::db::sqlite
