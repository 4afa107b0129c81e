#pragma once

#include <QString>

// Tags of the flat XML texts exchanged with the hospital's services.

// xml + "<tag>" + value + "</tag>".
QString AppendTag(const QString& xml, const QString& tag, const QString& value);
// The same with the tag in upper case and the value trimmed.
QString AppendUpperTag(const QString& xml, const QString& tag, const QString& value);

// The text between "<tag>" and the following "</tag>" (tag trimmed); empty
// when either is missing or the value is "null" in any letter case.
QString GetTagValue(const QString& xml, const QString& tag);
// GetTagValue with the tag in upper case, then in lower case, then as given:
// the first non-empty value.
QString GetTagValueAnyCase(const QString& xml, const QString& tag);
