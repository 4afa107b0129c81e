#pragma once

#include "module/surgery/Sskb/DayBoardLayout.h"

#include <QString>

#include <vector>

// What the screen in the families' waiting area shows, without widgets:
// per patient of the day only a masked name and how far the surgery is.

// The name's first character and one "*", whatever the length, so that the
// screen gives away neither the rest of the name nor its length. A first
// character outside the basic plane (two UTF-16 units) stays whole. Blank
// names give an empty text.
QString MaskedName(const QString& name);

struct WaitingEntry {
    QString maskedName;
    QString progress;  // the progress state's name; "等待手术" before any
};

// One entry per surgery, in the order of their starts.
std::vector<WaitingEntry> WaitingRoomEntries(const std::vector<BoardSurgery>& surgeries);
