#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace schema {

// The n-th (1-based) entry of a ';'-joined list, as the surgery record keeps
// staff and anaesthesia methods, with surrounding blanks removed. No value
// when the list is shorter or the entry is empty.
std::optional<std::string> listItem(std::string_view list, long long n);

}  // namespace schema
