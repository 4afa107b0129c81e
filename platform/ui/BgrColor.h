#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace platform::ui {

// The hospital's settings give colours as decimal numbers in BGR order
// (red in the low byte), 0 to 16777215.
QColor colorFromBgr(int bgr);

// A decimal BGR text as a colour; nothing when the text is not such a number.
std::optional<QColor> parseBgrColor(const QString& text);

}  // namespace platform::ui
