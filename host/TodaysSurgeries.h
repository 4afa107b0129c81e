#pragma once

#include <QString>

#include <vector>

namespace platform::db { class Database; }

namespace host {

// How many of today's surgeries of a department stand in one state.
struct SurgeryStateCount {
    QString state;  // SSZT00
    QString name;   // as the start page shows it
    int count = 0;
};

// Today's surgeries of the department by state, every state listed (zero
// included) in the order a surgery moves through them. "Today's" are those
// whose start date is the server's today: the day of application before
// scheduling, the planned day once scheduled, the day performed once
// registered. "Of the department": it applied, is the ward, operates or
// anaesthetises. Throws platform::db::DatabaseError.
std::vector<SurgeryStateCount> todaysSurgeryCounts(platform::db::Database& db, int departmentId);

}  // namespace host
