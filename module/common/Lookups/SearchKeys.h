#pragma once

#include <QString>

class QKeyEvent;

// The keys that open a code search over a field or a grid cell: a letter,
// digit or space typed without Alt, Ctrl or Shift.
bool OpensSearch(const QKeyEvent& key);
// The text the search opens with: the key lower-cased; empty for space.
QString SearchTextOf(const QKeyEvent& key);
