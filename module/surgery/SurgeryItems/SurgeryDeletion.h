#pragma once

#include "module/framework/SessionValues.h"
#include "module/framework/Writing/Outcome.h"

#include <QString>
#include <QtGlobal>

// Inside a writing step: deletes a whole surgery so that nothing of it can
// be charged any more: the orders of its items through the order procedure
// (SP_YJ_YJSQWH, which also drops their link rows; a refusal ends the step
// with writing::Refusal), its items, any link row left, and the record, but
// the record only while it is still in listedState. Answers false when no
// record in that state was deleted (another workstation moved it on or
// deleted it); the caller then fails the step, so all is rolled back.
bool DeleteSurgeryRows(qint64 surgeryNumber, const QString& listedState, const SessionValues& who);

// The whole step: refused while an item is charged (or when that cannot be
// checked), else DeleteSurgeryRows in one transaction; a database error is
// "删除出错!" with the server's message behind it.
writing::Outcome DeleteSurgery(qint64 surgeryNumber, const QString& listedState, const SessionValues& who);
