/*
 * Turns decimal BGR setting numbers into colours, red from the low byte: 255 gives pure red,
 * 16711680 pure blue.
 */
#include "platform/ui/BgrColor.h"

namespace platform::ui {

QColor colorFromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

std::optional<QColor> parseBgrColor(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 0 || value > 0xFFFFFF) return std::nullopt;
    return colorFromBgr(value);
}

}  // namespace platform::ui
