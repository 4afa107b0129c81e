#pragma once

#include "module/surgery/Sskb/DayBoardLayout.h"
#include "platform/print/PageDocument.h"

#include <QDate>
#include <QString>

#include <vector>

// The day's schedule as a printable day list, without widgets.

struct CampusDayList {
    QString campusName;
    QStringList theatres;  // in the board's order
    std::vector<BoardSurgery> surgeries;
};

// One page per campus (more when its list runs over): a line per surgery,
// theatre by theatre in the given order and by start within a theatre,
// emergencies marked "[急]"; theatres without surgeries are left out, the
// surgeries of a theatre not listed follow at the end. Every page carries
// the title with campus and day, printedAt and "第n页 共m页".
platform::print::PageDocument DayListPages(const std::vector<CampusDayList>& campuses, const QDate& day,
                                           const QString& printedAt);
