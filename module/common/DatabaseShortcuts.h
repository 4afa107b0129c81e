#pragma once

#include "platform/db/Database.h"

#include <QString>

// Runs sql on the data module's qryGeneral: empty when there is no row,
// otherwise the first column of the first row as text; "-1" on any error.
QString QueryFirstValue(const QString& sql, const platform::db::Params& params = {});
