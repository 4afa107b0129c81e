/*
 * Checks that printPages sends only the requested page range of a three-page document to a
 * QPrinter writing PDF, and reports each page through its callback before printing it. The
 * function returns an empty text on success and a failure text when no page is in range or the
 * callback stops it. Each case gets a fresh printer writing into its own temporary folder. The
 * test records every (done, total, page number) triple the callback receives and compares the
 * returned text and the triples with the case. The written PDF's pages are counted only when the
 * case expects some.
 */
#include "../ui/WidgetApplication.h"

#include "platform/print/PageRendering.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace platform::print {
namespace {

// A three-page sheet, each page saying its number.
PageDocument threePages() {
    PageDocument document;
    document.title = QStringLiteral("三页");
    for (int number = 1; number <= 3; ++number) {
        Page page;
        page.addText(QRectF(40, 40, 200, 30), QStringLiteral("第%1页").arg(number), TextStyle{});
        document.pages.push_back(page);
    }
    return document;
}

// Pages in a PDF the printer wrote: one page object each.
int pdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QString raw = QString::fromLatin1(file.readAll());
    // The lookahead rejects a following s or word character, so the /Pages tree node is not
    // counted. A three-page PDF therefore gives 3, not 4. A file that cannot be opened gives -1.
    return int(raw.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

using Progress = std::tuple<int, int, int>;  // done, total, page number

TEST(PagePrinting, ARangePrintsOnlyItsPagesAndReportsEachBeforeItGoes) {
    EnsureWidgetApplication();
    struct Case {
        const char* what;
        int first;
        int last;
        int stopBeforePage;  // 0: never
        const char* failure;
        std::vector<Progress> progress;
        // A pages value of -1 marks a case whose PDF is not checked, because printing failed or
        // was cancelled.
        int pages;
    };
    // Totals count only the pages left after the range is clamped to the document. A range of 3 to
    // 9 on three pages gives a total of 1. A range of 4 to 9 leaves nothing in range, so the
    // callback is never called.
    const Case cases[] = {
        {"pages two to three", 2, 3, 0, "", {{0, 2, 2}, {1, 2, 3}}, 2},
        {"a range past the end stops at the last page", 3, 9, 0, "", {{0, 1, 3}}, 1},
        {"a range after the last page prints nothing", 4, 9, 0, "没有可打印的页", {}, -1},
        {"stopped before the second page", 1, 3, 2, "打印已取消", {{0, 3, 1}, {1, 3, 2}}, -1},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("printed.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        std::vector<Progress> seen;
        const QString failure =
            printPages(threePages(), printer, c.first, c.last, [&](int done, int total, int number) {
                seen.emplace_back(done, total, number);
                // Returning false for page stopBeforePage halts printing. The triple (1, 3, 2) is
                // still recorded before the refusal, which is why the cancelled case expects it.
                return number != c.stopBeforePage;
            });
        EXPECT_EQ(failure, QString::fromUtf8(c.failure)) << c.what;
        EXPECT_EQ(seen, c.progress) << c.what;
        if (c.pages > 0) {
            EXPECT_EQ(pdfPageCount(path), c.pages) << c.what;
        }
    }
}

}  // namespace
}  // namespace platform::print
