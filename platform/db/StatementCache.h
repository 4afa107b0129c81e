#pragma once

#include "platform/db/Backend.h"
#include "platform/db/ResultRows.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::db {

// A statement translated and prepared once, ready to be bound and run again.
struct PreparedStatement {
    oracle::Translation translation;
    std::unique_ptr<BackendStatement> statement;
    std::shared_ptr<const ResultColumns> columns;
    std::vector<std::string> parameterNames;  // by backend index, upper-case
    bool writes = false;            // answers the rows it changed
    bool needsTransaction = false;  // writes, or locks rows
    bool busy = false;  // running now; a nested run of the same text prepares its own copy
};

// Prepared statements by their Oracle-dialect text, least recently used
// dropped first. A statement being run is kept alive by its runner even
// when dropped here.
class StatementCache {
public:
    explicit StatementCache(std::size_t capacity) : capacity_(capacity) {}

    std::shared_ptr<PreparedStatement> find(std::string_view sql);
    void insert(std::string sql, std::shared_ptr<PreparedStatement> statement);
    void clear();
    std::size_t size() const { return map_.size(); }

private:
    using Entry = std::pair<std::string, std::shared_ptr<PreparedStatement>>;

    std::size_t capacity_;
    std::list<Entry> recent_;  // most recently used first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> map_;  // keys view the list's texts
};

}  // namespace platform::db
