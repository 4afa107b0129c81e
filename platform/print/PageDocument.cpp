/*
 * Builds a Page's list of drawing steps. Each add method appends one item tagged with the targets
 * it is drawn for, so painting follows the order of adding. texts reads the text items back for a
 * target.
 */
#include "platform/print/PageDocument.h"

#include <QStringList>

namespace platform::print {

void Page::addText(const QRectF& box, const QString& text, const TextStyle& style, unsigned targets) {
    // Empty texts and items with no target are dropped rather than stored, so texts() never lists
    // an empty string.
    if (text.isEmpty() || targets == 0) return;
    items.emplace_back(TextItem{box, text, style, targets});
}

void Page::addLine(const QPointF& from, const QPointF& to, const QColor& color, double width, unsigned targets) {
    if (targets == 0) return;
    items.emplace_back(LineItem{from, to, color, width, targets});
}

void Page::addFill(const QRectF& box, const QColor& color, unsigned targets) {
    // An invalid QColor, such as a default-constructed one, means no fill.
    if (targets == 0 || !color.isValid()) return;
    items.emplace_back(FillItem{box, color, targets});
}

void Page::addFrame(const QRectF& box, const QColor& color, double width, unsigned targets) {
    // A frame becomes four separate line items, each passing addLine's target check.
    addLine(box.topLeft(), box.topRight(), color, width, targets);
    addLine(box.bottomLeft(), box.bottomRight(), color, width, targets);
    addLine(box.topLeft(), box.bottomLeft(), color, width, targets);
    addLine(box.topRight(), box.bottomRight(), color, width, targets);
}

QStringList Page::texts(unsigned target) const {
    QStringList result;
    for (const PageItem& item : items)
        if (const auto* text = std::get_if<TextItem>(&item); text && (text->targets & target)) result << text->text;
    return result;
}

}  // namespace platform::print
