#pragma once

#include <QByteArray>
#include <QString>

namespace platform::host {

// Texts crossing the host boundary are GBK, zero-terminated; null is empty.
QString fromHostText(const char* gbk);
QByteArray toHostText(const QString& text);

}  // namespace platform::host
