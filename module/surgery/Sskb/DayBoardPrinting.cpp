/*
 * Lays out the day's schedule as print pages, one run of pages per campus. DayListPages works out
 * how many surgery rows fit between the heading row and the footer, then, for each campus, orders
 * its surgeries with inOrder and slices them into pages of that many rows. Every page gets the
 * title, the date and print-time line, a shaded heading row and its slice of rows; addRow draws
 * each row from the texts that cells builds. All positions are in the page's own units, measured
 * from its top left corner.
 */
#include "module/surgery/Sskb/DayBoardPrinting.h"

#include <algorithm>
#include <cmath>

namespace {

using platform::print::Page;
using platform::print::PageDocument;
using platform::print::TextStyle;

constexpr double kMargin = 38;
constexpr double kTitleHeight = 34;
constexpr double kInfoHeight = 20;
constexpr double kRowHeight = 22;
constexpr double kFooterHeight = 24;
constexpr double kPadding = 3;
const QColor kLineColor(96, 96, 96);
const QColor kHeadingFill(232, 232, 232);

struct Column {
    const char* caption;
    double width;
};
// Together as wide as a portrait A4 page between its margins.
constexpr Column kColumns[] = {{"手术间", 80},    {"台次", 40},      {"时间", 90},    {"患者", 70},
                               {"手术名称", 240}, {"手术医生", 120}, {"进行状态", 78}};

// One text per column, in the order of kColumns: the table order is blank when the slot has none,
// the time is start-end as HH:mm, and an emergency gets "[急]" before its surgery name. A new
// column here needs a matching kColumns entry, because addRow reads each width by index.
QStringList cells(const BoardSurgery& s) {
    const QString when = s.slot.start.toString(QStringLiteral("HH:mm")) + QLatin1Char('-')
                         + s.slot.end().toString(QStringLiteral("HH:mm"));
    return {s.slot.theatre,     s.slot.tableOrder ? QString::number(*s.slot.tableOrder) : QString(), when,
            s.slot.patientName, (s.emergency ? QStringLiteral("[急]") : QString()) + s.surgeryName,  s.surgeons,
            s.progressName};
}

// The campus's surgeries in print order.
std::vector<const BoardSurgery*> inOrder(const CampusDayList& campus) {
    std::vector<const BoardSurgery*> ordered;
    for (const BoardSurgery& s : campus.surgeries) ordered.push_back(&s);
    // A theatre's position in campus.theatres; a theatre not listed gets theatres.size(), so its
    // surgeries sort after all listed ones. For example, with theatres {"1","2"}, a surgery in "9"
    // ranks 2.
    const auto rank = [&](const BoardSurgery* s) {
        const qsizetype at = campus.theatres.indexOf(s->slot.theatre);
        return at < 0 ? campus.theatres.size() : at;
    };
    // Stable, so surgeries with the same theatre and the same start keep the order they had in
    // campus.surgeries.
    std::stable_sort(ordered.begin(), ordered.end(), [&](const BoardSurgery* a, const BoardSurgery* b) {
        return rank(a) != rank(b) ? rank(a) < rank(b) : a->slot.start < b->slot.start;
    });
    return ordered;
}

// Draws the texts left to right from kMargin, each inset by kPadding inside a framed cell of its
// column's width. texts must not have more entries than kColumns, since entry i reads kColumns[i].
void addRow(Page& page, double top, const QStringList& texts, const TextStyle& textStyle) {
    double left = kMargin;
    for (int i = 0; i < texts.size(); ++i) {
        const double width = kColumns[i].width;
        page.addText(QRectF(left + kPadding, top, width - 2 * kPadding, kRowHeight), texts[i], textStyle);
        page.addFrame(QRectF(left, top, width, kRowHeight), kLineColor, 0.5);
        left += width;
    }
}

}  // namespace

PageDocument DayListPages(const std::vector<CampusDayList>& campuses, const QDate& day, const QString& printedAt) {
    PageDocument document;
    document.title = QStringLiteral("手术安排表 ") + day.toString(QStringLiteral("yyyy-MM-dd"));
    // The first surgery row sits below the title, the info line and the heading row: 38+34+20+22 =
    // 114.
    const double bodyTop = kMargin + kTitleHeight + kInfoHeight + kRowHeight;
    const double footerTop = document.pageSize.height() - kMargin - kFooterHeight;
    // Whole rows that fit above the footer, at least one. For example, with footerTop at 780,
    // (780-114)/22 = 30.27, which floors to 30 rows.
    const int rowsPerPage = std::max(1, int(std::floor((footerTop - bodyTop) / kRowHeight)));
    const QStringList headings = [] {
        QStringList texts;
        for (const Column& c : kColumns) texts << QString::fromUtf8(c.caption);
        return texts;
    }();

    for (const CampusDayList& campus : campuses) {
        const std::vector<const BoardSurgery*> ordered = inOrder(campus);
        // A ceiling division with at least one page, so a campus without surgeries still prints
        // its title and headings. For example, 61 rows at 30 per page give (61+29)/30 = 3 pages.
        const int pages = std::max(1, int((ordered.size() + std::size_t(rowsPerPage) - 1) / std::size_t(rowsPerPage)));
        for (int p = 0; p < pages; ++p) {
            Page page;
            page.addText(QRectF(kMargin, kMargin, document.pageSize.width() - 2 * kMargin, kTitleHeight),
                         campus.campusName + QStringLiteral(" 手术安排表"), TextStyle::Of(16, true, Qt::AlignCenter));
            const QRectF info(kMargin, kMargin + kTitleHeight, document.pageSize.width() - 2 * kMargin, kInfoHeight);
            page.addText(info, QStringLiteral("手术日期：") + day.toString(QStringLiteral("yyyy-MM-dd")),
                         TextStyle::Of(9, false, Qt::AlignLeft | Qt::AlignVCenter));
            page.addText(info, QStringLiteral("打印时间：") + printedAt,
                         TextStyle::Of(9, false, Qt::AlignRight | Qt::AlignVCenter));
            // The heading row is the row just above bodyTop. Its fill is drawn before addRow, so
            // the frames and captions lie on top of it.
            const double headingTop = bodyTop - kRowHeight;
            page.addFill(QRectF(kMargin, headingTop, document.pageSize.width() - 2 * kMargin, kRowHeight),
                         kHeadingFill);
            addRow(page, headingTop, headings, TextStyle::Of(9, true, Qt::AlignCenter));
            const std::size_t first = std::size_t(p) * std::size_t(rowsPerPage);
            // The last page of a campus takes only the rows that remain.
            const std::size_t last = std::min(ordered.size(), first + std::size_t(rowsPerPage));
            for (std::size_t i = first; i < last; ++i)
                addRow(page, bodyTop + double(i - first) * kRowHeight, cells(*ordered[i]),
                       TextStyle::Of(9, false, Qt::AlignLeft | Qt::AlignVCenter));
            // pages is counted per campus, so "第n页 共m页" numbers the campus's own run and starts
            // again at 1 for the next campus.
            page.addText(QRectF(kMargin, footerTop, document.pageSize.width() - 2 * kMargin, kFooterHeight),
                         QStringLiteral("第%1页 共%2页").arg(p + 1).arg(pages),
                         TextStyle::Of(9, false, Qt::AlignCenter));
            document.pages.push_back(std::move(page));
        }
    }
    return document;
}
