#pragma once

#include <QString>

// True for a name that may be spliced into SQL text: an Oracle identifier
// (a letter, then letters, digits, "_", "$" or "#", at most 30 characters),
// optionally qualified by an owner the same way ("HIS.SQ_SS_YW0000_SSDH00").
// Table, column and sequence names that come from code or configuration pass
// this check; values never go into SQL text at all.
bool IsSqlIdentifier(const QString& name);
