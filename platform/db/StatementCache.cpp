/*
 * Least-recently-used cache. A list holds the entries newest first, and a hash map finds each list
 * node by its text. A hit moves to the front by splice, which keeps the nodes, and with them the
 * map's views of their texts, valid.
 */
#include "platform/db/StatementCache.h"

namespace platform::db {

std::shared_ptr<PreparedStatement> StatementCache::find(std::string_view sql) {
    const auto found = map_.find(sql);
    if (found == map_.end()) return nullptr;
    recent_.splice(recent_.begin(), recent_, found->second);
    return found->second->second;
}

void StatementCache::insert(std::string sql, std::shared_ptr<PreparedStatement> statement) {
    if (capacity_ == 0) return;
    const auto found = map_.find(sql);
    if (found != map_.end()) {
        found->second->second = std::move(statement);
        recent_.splice(recent_.begin(), recent_, found->second);
        return;
    }
    if (map_.size() >= capacity_) {
        // The map entry goes first, because its key views the text inside the node that pop_back
        // frees.
        map_.erase(recent_.back().first);
        recent_.pop_back();
    }
    recent_.emplace_front(std::move(sql), std::move(statement));
    map_.emplace(recent_.front().first, recent_.begin());
}

void StatementCache::clear() {
    map_.clear();
    recent_.clear();
}

}  // namespace platform::db
