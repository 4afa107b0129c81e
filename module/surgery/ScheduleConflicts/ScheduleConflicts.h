#pragma once

#include "module/common/CodeNameList.h"
#include "platform/db/Value.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Clashes between scheduled surgeries: the same theatre table, the same
// table order in a theatre on one day, one member of staff or one patient
// in two surgeries whose times overlap. Without widgets, shared by every
// form that schedules.

// A surgery as the check sees it: where, when and who.
struct ScheduledSlot {
    // A surgery without a planned duration (SSJCSJ) is taken to last two
    // hours, a common elective operation with its changeover.
    static constexpr int kDefaultMinutes = 120;

    qint64 surgeryNumber = 0;
    qint64 patientId = 0;
    QString patientName;
    QDateTime start;
    int minutes = kDefaultMinutes;
    QString theatre, table;         // SSJH00, SSTBH0
    std::optional<int> tableOrder;  // SSTC00
    // Surgeons, assistants, anaesthetists, instrument, circulating and scrub
    // nurses, in that order.
    std::vector<CodeNameList> staff;

    QDateTime end() const { return start.addSecs(qint64(minutes) * 60); }
};

struct ScheduleClash {
    enum Kind { SameTable, SameTableOrder, SameStaff, SamePatient };
    Kind kind;
    qint64 otherSurgery = 0;
    QString text;  // one line for the scheduler: what clashes with which surgery
};

// A slot from a row holding SS_YW0000's columns (a query or a list's row);
// nullopt when the row has no readable start.
std::optional<ScheduledSlot> ReadSlot(const std::function<platform::db::Value(const char* column)>& field);

// What makes two slots clash; empty when they do not. Slots that only touch
// (one ends when the other starts) do not overlap.
std::vector<ScheduleClash> ClashesBetween(const ScheduledSlot& slot, const ScheduledSlot& other);

// The clashes of slot with the surgeries already scheduled or registered
// (states "2", "4") around its day, through the date index. Throws
// DatabaseError.
std::vector<ScheduleClash> FindScheduleClashes(const ScheduledSlot& slot);

// The surgeries among listed that clash with another of them (a list's rows
// to mark).
std::vector<qint64> ClashingSurgeries(const std::vector<ScheduledSlot>& listed);

// The warning that lists the clashes and asks whether to schedule anyway.
QString ClashQuestion(const std::vector<ScheduleClash>& clashes);
