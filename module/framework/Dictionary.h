#pragma once

#include <QString>

// The name (MC) of the entry with the given code (DM) in the dictionary
// BM_TYZD00 named dictionaryName (ZDMC); defaultValue when there is no such
// entry or the lookup fails.
QString GetDictionaryName(const QString& dictionaryName, const QString& code, const QString& defaultValue);
