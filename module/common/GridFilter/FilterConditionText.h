#pragma once

#include "module/common/GridFilter/FilterLine.h"

#include <QString>

// The filter written out as a condition, for display on the grid and for
// templates: "(A=1 or B is null ) and (instr(C,x)>0)". Values appear as
// typed, without quotes: the text is never run as SQL. An empty list gives
// an empty text.
QString FilterConditionText(const FilterLines& lines);
