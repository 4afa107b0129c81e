#pragma once

#include "platform/print/PageDocument.h"

#include <QPageLayout>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;

namespace platform::print {

// Paints page onto painter, whose device has `scale` device pixels per page
// unit, with the page's top-left at origin; only the items meant for target.
// Fonts are sized for the device, not scaled, so text is as crisp on a
// 600-dpi printer as on the screen.
void paintPage(QPainter& painter, const Page& page, double scale, unsigned target, const QPointF& origin = {});

// The paper for the document's pages: its size in points (sizes within a few
// points of a standard paper are taken as that paper), landscape when the page
// is wider than high, no margins (positions count from the paper's edge, as
// the layout was designed).
QPageLayout paperLayout(const PageDocument& document);

// Writes pages first..last (0-based, inclusive; last -1: to the end) as a
// PDF, exactly as they print. Answers an empty text, or why it failed.
QString exportPdf(const PageDocument& document, const QString& path, int first = 0, int last = -1);

// Called before each page goes to the printer: pages done so far, pages in
// the job, and the page's number in the document (1-based). Answering false
// stops the job.
using PrintProgress = std::function<bool(int done, int total, int pageNumber)>;

// Prints pages first..last (1-based, inclusive) on printer. Answers an empty
// text, or why it failed.
QString printPages(const PageDocument& document, QPrinter& printer, int first, int last,
                   const PrintProgress& progress = {});

}  // namespace platform::print
