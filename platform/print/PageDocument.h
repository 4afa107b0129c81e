#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace platform::print {

// Page units are 1/96 inch: one screen pixel at 100 % zoom. Layouts are
// placed in them because sheet designers lay a page out on the screen, where
// a 96-dpi pixel is the unit they see. An A4 page is 794 x 1123 units.
inline constexpr double kUnitsPerInch = 96.0;
inline constexpr double kPointsPerInch = 72.0;
inline constexpr QSizeF kA4Portrait{794, 1123};

// Where an item is drawn: in the preview on screen, on paper (printer and
// PDF), or both. Sheets for pre-printed forms show their background on screen
// without printing it.
enum Target : unsigned { OnScreen = 1u, OnPaper = 2u, Everywhere = OnScreen | OnPaper };

struct TextStyle {
    QString fontName;  // empty: the application's font family
    double pointSize = 9;
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;      // breaks lines at the box's width
    bool disperse = false;  // one line, its characters spread evenly over the box's width
    bool clip = true;       // nothing drawn outside the box

    // The usual style of a laid-out list: this size, weight and alignment.
    static TextStyle Of(double pointSize, bool bold, Qt::Alignment alignment) {
        TextStyle style;
        style.pointSize = pointSize;
        style.bold = bold;
        style.alignment = alignment;
        return style;
    }
};

struct TextItem {
    QRectF box;
    QString text;
    TextStyle style;
    unsigned targets = Everywhere;
};

struct LineItem {
    QPointF from;
    QPointF to;
    QColor color = Qt::black;
    double width = 1;  // page units
    unsigned targets = Everywhere;
};

struct FillItem {
    QRectF box;
    QColor color;
    unsigned targets = Everywhere;
};

using PageItem = std::variant<TextItem, LineItem, FillItem>;

// One page as a list of drawing steps in page units, painted in order. Built
// once, it is drawn at any zoom on screen and at the device's resolution on
// paper, so preview, printout and PDF come from the same steps.
struct Page {
    std::vector<PageItem> items;

    void addText(const QRectF& box, const QString& text, const TextStyle& style, unsigned targets = Everywhere);
    void addLine(const QPointF& from, const QPointF& to, const QColor& color, double width,
                 unsigned targets = Everywhere);
    void addFill(const QRectF& box, const QColor& color, unsigned targets = Everywhere);
    // The four sides of box as lines.
    void addFrame(const QRectF& box, const QColor& color, double width, unsigned targets = Everywhere);

    // Texts drawn for target, in drawing order (for tests and searches).
    QStringList texts(unsigned target = Everywhere) const;
};

struct PageDocument {
    QString title;                 // the print job's and the PDF's title
    QSizeF pageSize = kA4Portrait;  // page units, as laid out (wider than high: landscape paper)
    QColor screenPaper = Qt::white;  // the page's colour in the preview
    QColor screenBorder = Qt::darkGray;
    std::vector<Page> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
};

}  // namespace platform::print
