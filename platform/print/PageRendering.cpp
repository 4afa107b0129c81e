/*
 * Paints Pages with QPainter and sends them to PDF or a printer. paintPage multiplies page units
 * by scale, the device dots per unit, and shifts them by origin. This lets one Page serve the
 * preview at any zoom and paper at the device's resolution. exportPdf and printPages apply
 * paperLayout, paint the chosen pages for OnPaper, and return an empty string or a message.
 * exportPdf takes 0-based page indices; printPages takes 1-based page numbers.
 */
#include "platform/print/PageRendering.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace platform::print {

namespace {

QFont deviceFont(const TextStyle& style, double scale) {
    QFont font;
    if (!style.fontName.isEmpty()) font.setFamily(style.fontName);
    // The size is in device pixels: 9 pt is 9 × 96 / 72 = 12 units, which at the PDF scale of 6.25
    // becomes 75 pixels. The minimum is 1.
    font.setPixelSize(std::max(1, qRound(style.pointSize * kUnitsPerInch / kPointsPerInch * scale)));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QRectF scaled(const QRectF& box, double scale, const QPointF& origin) {
    return {origin.x() + box.x() * scale, origin.y() + box.y() * scale, box.width() * scale, box.height() * scale};
}

// Spreads the characters over the box: the first at its left edge, the last
// at its right edge, equal gaps between. Too long a text starts at the left.
void drawDispersed(QPainter& painter, const QRectF& box, const QString& text, Qt::Alignment vertical) {
    // The metrics are measured for the painter's device, so the widths match what drawText
    // produces there.
    const QFontMetricsF metrics(painter.font(), painter.device());
    std::vector<qreal> widths;
    qreal total = 0;
    for (const QChar c : text) {
        widths.push_back(metrics.horizontalAdvance(c));
        total += widths.back();
    }
    // A single character has no gap to spread, and the divisor size - 1 would be zero, so the
    // character is centred instead.
    if (text.size() == 1) {
        painter.drawText(box, int(Qt::AlignHCenter | vertical), text);
        return;
    }
    // A box 100 wide holding three characters 20 wide gives a gap of (100 - 60) / 2 = 20, so the
    // characters start at 0, 40 and 80. A negative gap is clamped to 0, so the text runs past the
    // right edge.
    const qreal gap = std::max<qreal>(0, (box.width() - total) / (text.size() - 1));
    qreal x = box.left();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QRectF cell(x, box.top(), widths[static_cast<std::size_t>(i)], box.height());
        // Each cell is exactly one character's advance, so clipping is left to the clip rectangle
        // set by paintText.
        painter.drawText(cell, int(Qt::AlignLeft | vertical | Qt::TextDontClip), QString(text[i]));
        x += widths[static_cast<std::size_t>(i)] + gap;
    }
}

void paintText(QPainter& painter, const TextItem& item, double scale, const QPointF& origin) {
    const QRectF box = scaled(item.box, scale, origin);
    painter.save();
    painter.setFont(deviceFont(item.style, scale));
    painter.setPen(item.style.color);
    // IntersectClip keeps any clip the caller set. restore undoes the font, pen and clip
    // afterwards.
    if (item.style.clip) painter.setClipRect(box, Qt::IntersectClip);
    const Qt::Alignment vertical = item.style.alignment & Qt::AlignVertical_Mask;
    if (item.style.disperse) {
        drawDispersed(painter, box, item.text, vertical ? vertical : Qt::AlignVCenter);
    } else {
        int flags = int(item.style.alignment);
        if (item.style.wrap) flags |= Qt::TextWordWrap;
        if (!item.style.clip) flags |= Qt::TextDontClip;
        painter.drawText(box, flags, item.text);
    }
    painter.restore();
}

void paintLine(QPainter& painter, const LineItem& item, double scale, const QPointF& origin) {
    QPen pen(item.color);
    // The width is floored at one device pixel: 0.75 at scale 1 draws as 1.
    pen.setWidthF(std::max(1.0, item.width * scale));
    // Square caps reach half the width past each end point, so lines meeting at a corner close
    // without a notch.
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.drawLine(origin + item.from * scale, origin + item.to * scale);
}

}  // namespace

void paintPage(QPainter& painter, const Page& page, double scale, unsigned target, const QPointF& origin) {
    // Items paint in list order, so a fill added before a text lies beneath it.
    for (const PageItem& item : page.items) {
        if (const auto* text = std::get_if<TextItem>(&item)) {
            if (text->targets & target) paintText(painter, *text, scale, origin);
        } else if (const auto* line = std::get_if<LineItem>(&item)) {
            if (line->targets & target) paintLine(painter, *line, scale, origin);
        } else if (const auto* fill = std::get_if<FillItem>(&item)) {
            if (fill->targets & target) painter.fillRect(scaled(fill->box, scale, origin), fill->color);
        }
    }
}

QPageLayout paperLayout(const PageDocument& document) {
    // The ratio 72/96 = 0.75 turns 794 × 1123 units into about 595.5 × 842.25 points.
    const double toPoints = kPointsPerInch / kUnitsPerInch;
    const QSizeF points(document.pageSize.width() * toPoints, document.pageSize.height() * toPoints);
    // The size is passed upright with a separate orientation, and FuzzyMatch lets the near-A4 size
    // count as A4. The margins are zero because layouts place their own margins.
    const bool landscape = points.width() > points.height();
    const QPageSize size(landscape ? points.transposed() : points, QPageSize::Point, QString(),
                         QPageSize::FuzzyMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Point);
}

QString exportPdf(const PageDocument& document, const QString& path, int first, int last) {
    // A negative or too large last means through the final page.
    if (last < 0 || last >= document.pageCount()) last = document.pageCount() - 1;
    if (document.pageCount() == 0 || first > last) return QStringLiteral("没有可导出的页");
    QPdfWriter writer(path);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("ss_host"));
    // 600 dpi gives a scale of 600 / 96 = 6.25 device dots per page unit.
    writer.setResolution(600);
    writer.setPageLayout(paperLayout(document));
    QPainter painter;
    if (!painter.begin(&writer)) return QStringLiteral("不能写入文件 %1").arg(path);
    const double scale = writer.resolution() / kUnitsPerInch;
    for (int i = first; i <= last; ++i) {
        // The writer starts with one page open, so newPage comes before every page except the
        // first.
        if (i > first) writer.newPage();
        paintPage(painter, document.pages[static_cast<std::size_t>(i)], scale, OnPaper);
    }
    // The file's existence is checked after end(), so a write that produced no file is reported as
    // a failure.
    if (!painter.end() || !QFileInfo(path).isFile()) return QStringLiteral("不能写入文件 %1").arg(path);
    return {};
}

QString printPages(const PageDocument& document, QPrinter& printer, int first, int last,
                   const PrintProgress& progress) {
    // Clamps the range to 1..pageCount. A last of 0 yields the "no pages" message rather than
    // every page.
    first = std::max(1, first);
    last = std::min(last, document.pageCount());
    if (first > last) return QStringLiteral("没有可打印的页");
    // Full-page mode puts the origin at the paper's edge, matching the zero margins of
    // paperLayout.
    printer.setFullPage(true);
    printer.setPageLayout(paperLayout(document));
    printer.setDocName(document.title);
    QPainter painter;
    if (!painter.begin(&printer)) return QStringLiteral("打印机 %1 不能打印").arg(printer.printerName());
    const double scale = printer.resolution() / kUnitsPerInch;
    const int total = last - first + 1;
    for (int number = first; number <= last; ++number) {
        // progress receives the pages done, the total and the number about to print, and returning
        // false aborts the job. For pages 2 to 4 the calls are (0,3,2), (1,3,3) and (2,3,4).
        if (progress && !progress(number - first, total, number)) {
            printer.abort();
            return QStringLiteral("打印已取消");
        }
        if (number > first) printer.newPage();
        paintPage(painter, document.pages[static_cast<std::size_t>(number - 1)], scale, OnPaper);
    }
    painter.end();
    return {};
}

}  // namespace platform::print
