/*
 * Finds the n-th entry by skipping n - 1 separators, then takes text up to the next ';' or the end
 * and trims it. With "a; b ;", n = 2 gives "b", while n = 3 reaches the empty tail and gives no
 * value.
 */
#include "schema/ListItem.h"

namespace schema {

namespace {

std::string_view trimmed(std::string_view text) {
    // Only spaces and tabs count as blanks; an all-blank entry trims to empty.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<std::string> listItem(std::string_view list, long long n) {
    if (n < 1) {
        return std::nullopt;
    }
    std::size_t start = 0;
    for (long long index = 1; index < n; ++index) {
        const auto separator = list.find(';', start);
        if (separator == std::string_view::npos) {
            return std::nullopt;
        }
        start = separator + 1;
    }
    const auto end = list.find(';', start);
    const auto entry = trimmed(list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (entry.empty()) {
        return std::nullopt;
    }
    return std::string(entry);
}

}  // namespace schema
