#pragma once

// Comparisons of amounts and quantities that ignore differences below
// kFloatTolerance, so that sums of prices compare as the user sees them.
inline constexpr double kFloatTolerance = 0.0001;

bool FloatEqual(double a, double b);         // |a - b| < tolerance
bool FloatNotEqual(double a, double b);
bool FloatGreater(double a, double b);       // a exceeds b by at least the tolerance
bool FloatGreaterOrEqual(double a, double b);
bool FloatLess(double a, double b);          // b exceeds a by at least the tolerance
bool FloatLessOrEqual(double a, double b);
