#pragma once

#include "module/surgery/Sskb/DayBoardLayout.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

// What the day board reads, every value bound. Each throws DatabaseError.

struct Campus {
    QString id;  // XT_YYXX00.YYID00
    QString name;
};

// The hospital's campuses in their order.
std::vector<Campus> Campuses();
// The campus of the department; empty when it has none.
QString CampusOf(qint64 department);

// The campus's theatres: the open entries of the dictionary "手术间" (by
// name, as SSJH00 holds them) that have a table of an operating department
// of the campus, in the dictionary's display order.
QStringList CampusTheatres(const QString& campus);

// The day's scheduled and registered surgeries in the campus's theatres.
std::vector<BoardSurgery> DaySurgeries(const QDate& day, const QString& campus);

// An approved surgery still waiting for its schedule.
struct WaitingSurgery {
    qint64 surgeryNumber = 0;
    QString patientName, surgeryName, department;  // XM0000, SSMC00, SSKSMC
    QDate applied;                                 // SQRQ00
    bool emergency = false;
};

// The approved surgeries (state "0") asked for the day, of the campus's
// departments, emergencies first.
std::vector<WaitingSurgery> UnscheduledSurgeries(const QDate& day, const QString& campus);

struct ProgressState {
    QString code, name;
};
// The open entries of the dictionary "手术进行状态", in display order.
std::vector<ProgressState> ProgressStates();
