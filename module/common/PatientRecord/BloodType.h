#pragma once

#include <QString>
#include <QtGlobal>

// The patient's blood type as the blood bank recorded it (ZDXX00 of the
// first VW_BM_XKBRXX row); empty when none is recorded. Throws
// DatabaseError.
QString RecordedBloodType(qint64 patientId);
