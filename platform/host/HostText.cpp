/*
 * Converts between QString and the host's zero-terminated GBK texts, reading a null pointer as the
 * empty text.
 */
#include "platform/host/HostText.h"

#include "platform/text/Gbk.h"

#include <string>

namespace platform::host {

QString fromHostText(const char* gbk) {
    if (gbk == nullptr) return {};
    return platform::text::fromGbk(gbk);
}

QByteArray toHostText(const QString& text) {
    const std::string gbk = platform::text::toGbk(text);
    // The explicit size makes the QByteArray hold exactly the converted bytes.
    return QByteArray(gbk.data(), static_cast<qsizetype>(gbk.size()));
}

}  // namespace platform::host
