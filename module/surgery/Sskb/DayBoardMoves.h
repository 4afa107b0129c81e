#pragma once

#include "module/framework/SessionValues.h"
#include "module/framework/Writing/Outcome.h"
#include "module/surgery/Ssap/SchedulingWriting.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// Re-scheduling from the day board, without widgets: a block dropped on
// another theatre or time becomes the surgery's schedule as the record holds
// it with the new place and time, written through the scheduling step
// (ScheduleSurgery), so every check and refusal of the scheduling form
// applies unchanged.

// Where a block was dropped, and the surgery's state as the board showed it.
struct BoardMove {
    qint64 surgeryNumber = 0;
    QString listedState;  // SSZT00 on the board
    QString theatre;      // SSJH00 of the target row
    QDateTime start;
};

// The board's drop time: minutes after the day's midnight rounded to the
// nearest quarter hour.
QDateTime SnappedStart(const QDate& day, int minute);

// The theatre's first open table (SS_SST000.SSTBH0); empty when it has
// none. Throws DatabaseError.
QString FirstTableOf(const QString& theatre);

// The record's schedule moved as asked: theatre, start, the theatre's first
// open table and, when the theatre changes, the table order the
// server proposes for it that day (kept when it proposes none); everything
// else as stored, but the part of the day (TimeSlotAfterMove). nullopt when
// the surgery no longer exists. Throws DatabaseError.
std::optional<SurgerySchedule> MovedSchedule(const BoardMove& move);

// The part of the day (SSSD00) of a surgery moved to start: one of
// "上午" (before noon), "下午" (before six) and "晚上" follows the new start;
// any other stored text stays.
QString TimeSlotAfterMove(const QString& stored, const QTime& start);

// The patient's name, for the clash texts. Throws DatabaseError.
QString PatientNameOf(qint64 surgeryNumber);

// Whether the operator may re-schedule: the workbench's right for
// "安排调整" (control btnAdjust of TFrmSS_SSXXWH). A failed read is a
// DatabaseError check, a missing right a warning.
writing::Check MoveRight(const SessionValues& who);
