/*
 * Holds one caption per GridText in a function-local static array, empty until set; at() throws
 * std::out_of_range for Count or any value outside the enum.
 */
#include "platform/ui/GridTexts.h"

#include <array>

namespace platform::ui {

namespace {
std::array<QString, static_cast<std::size_t>(GridText::Count)>& texts() {
    static std::array<QString, static_cast<std::size_t>(GridText::Count)> all;
    return all;
}
}  // namespace

void setGridText(GridText which, const QString& text) { texts().at(static_cast<std::size_t>(which)) = text; }

QString gridText(GridText which) { return texts().at(static_cast<std::size_t>(which)); }

}  // namespace platform::ui
