#pragma once

#include <QString>

// xml + "<tag>" + value + "</tag>".
QString AppendTag(const QString& xml, const QString& tag, const QString& value);
