/*
 * Compares doubles with kFloatTolerance as the boundary. Each non-strict or negated variant is
 * built from a strict one, so 1.00001 and 1 count as equal and neither is greater.
 */
#include "module/common/FloatCompare.h"

#include <cmath>

bool FloatEqual(double a, double b) { return std::fabs(a - b) < kFloatTolerance; }
bool FloatNotEqual(double a, double b) { return !FloatEqual(a, b); }
bool FloatGreater(double a, double b) { return a - b >= kFloatTolerance; }
bool FloatGreaterOrEqual(double a, double b) { return !FloatLess(a, b); }
bool FloatLess(double a, double b) { return b - a >= kFloatTolerance; }
bool FloatLessOrEqual(double a, double b) { return !FloatGreater(a, b); }
