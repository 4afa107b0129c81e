#pragma once

#include "module/printing/TemplateDefinition.h"

#include <QString>

#include <stdexcept>

namespace platform::db {
class Database;
}

// A template could not be read; what() is the message for the user.
class TemplateLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads template tempId of system sysId in three steps: the header
// (t_ctltemp), the element tables by F_Sequence, and the query parameters,
// one row per distinct name (the one with the smallest sequence and id).
// Columns a hospital's older tables lack take their defaults. Throws
// TemplateLoadError with the database's message, or when there is no such
// template.
TemplateDefinition LoadTemplate(platform::db::Database& db, const QString& sysId, int tempId);

// Detail rows that fit on a page of grid: floor((F_HEIGHT - F_FIXROWS x
// F_FIXHEIGHT) / F_DETAILHEIGHT); 20 without a grid or when that is no
// positive number.
int RowsPerGridPage(const TxxGrid* grid);

inline constexpr int kDefaultRowsPerPage = 20;
