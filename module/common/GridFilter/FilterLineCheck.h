#pragma once

#include "module/common/GridFilter/FilterLine.h"

// Checks the lines before they are used, in order: a line without a field
// is refused ("第n 过滤项的<列名>不能为空"); for a line with an empty value the
// operator is asked whether to go on. True when every line may be used.
bool CheckFilterLines(const FilterLines& lines);
