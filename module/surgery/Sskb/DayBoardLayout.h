#pragma once

#include "module/surgery/ScheduleConflicts/ScheduleConflicts.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The theatre day board without widgets: the day's surgeries as blocks on
// one row per theatre along a time axis, overlapping blocks of a row in
// lanes, clashing blocks flagged. The board widget only draws it.

// A scheduled or registered surgery as the board shows it.
struct BoardSurgery {
    // Where and when: a scheduled surgery from its start for its planned
    // duration (ScheduledSlot's default without one), a registered one from
    // its actual start to its actual end.
    ScheduledSlot slot;
    QString state;                 // SSZT00
    QString progressCode;          // SSJXZT, of the dictionary "手术进行状态"
    QString progressName;          // SSJXMC
    QString surgeryName;           // SSMC00
    QString surgeons;              // SSYSXM
    bool emergency = false;        // JZBZ00 "Y"
    bool withoutDuration = false;  // drawn with the default duration
};

// A surgery from a row holding vw_ss_yw0000's columns; nullopt when the row
// has no readable start.
std::optional<BoardSurgery> ReadBoardSurgery(const std::function<platform::db::Value(const char* column)>& field);

// The board's time axis in minutes after the day's midnight.
struct BoardAxis {
    int fromMinute = 7 * 60;
    int toMinute = 22 * 60;
};

struct BoardBlock {
    int surgery = 0;  // index into the surgeries laid out
    int row = 0;
    int lane = 0;         // 0 .. the row's lanes - 1
    int startMinute = 0;  // after the day's midnight; negative for the day before
    int minutes = 0;
    bool clashing = false;  // clashes with another listed surgery (ClashingSurgeries)
};

struct BoardRow {
    QString theatre;
    int lanes = 1;
};

struct DayBoardLayout {
    QDate day;
    BoardAxis axis;  // the asked axis, widened to whole hours covering every block within the day
    std::vector<BoardRow> rows;
    std::vector<BoardBlock> blocks;
    std::vector<int> offBoard;  // surgeries whose theatre has no row
};

// Lays out surgeries on one row per theatre, in the order given. Within a
// row each block takes the first lane free at its start, so blocks that
// overlap in time never share a lane; blocks that only touch do.
DayBoardLayout LayOutDay(const QDate& day, const QStringList& theatres, const std::vector<BoardSurgery>& surgeries,
                         const BoardAxis& axis = {});

// The text of a block: table order, patient, surgery and surgeons.
QString BlockText(const BoardSurgery& surgery);
