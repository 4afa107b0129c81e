#pragma once

#include <string_view>

namespace platform::text {

// Compares two UTF-8 texts as their GBK bytes compare: the order of the
// hospital's server, which keeps its texts in GBK (common Chinese characters
// come in pinyin order there). Characters GBK lacks sort after all others,
// by code point; texts that differ only in characters GBK gives one code
// still compare unequal. Answers negative, 0 or positive.
int compareGbkOrder(std::string_view a, std::string_view b);

}  // namespace platform::text
