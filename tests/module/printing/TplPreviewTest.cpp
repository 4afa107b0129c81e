/*
 * Drives the print preview form through its actions and checks what it shows, what it rebuilds and
 * what it exports. The form is built around a callback that returns a PageDocument, and the first
 * test counts how often that callback runs. PrintingFixture supplies the temporary folder and the
 * dialogs helper, which queues answers for the modal dialogs the form opens and records their
 * texts. The exported PDF is then read back with pdf_tools, to check that the export holds the
 * same three pages the preview shows.
 */
#include "PdfTools.h"
#include "PrintingFixture.h"

#include "module/printing/Tpl_Preview/UnitTpl_Preview.h"
#include "platform/print/PreviewView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrinterInfo>
#include <QSpinBox>

namespace {

using TplPreview = PrintingFixture;

// Each of the three pages carries its own number as text, so a page found in the exported PDF can
// be identified by the text it contains.
platform::print::PageDocument threePages() {
    platform::print::PageDocument document;
    document.title = QStringLiteral("测试");
    for (int i = 1; i <= 3; ++i) {
        platform::print::Page page;
        page.addText({40, 40, 300, 30}, QStringLiteral("第%1张").arg(i), {});
        page.addLine({40, 80}, {400, 80}, Qt::black, 1);
        document.pages.push_back(page);
    }
    return document;
}

TEST_F(TplPreview, PagesZoomsRefreshesAndExportsWhatPrints) {
    int built = 0;
    // The builder counts its calls: once in InitializeForm and once per refresh, which is why the
    // count is 2 after one refresh.
    TFrm_Tpl_Preview preview([&built] {
        ++built;
        return threePages();
    });
    preview.InitializeForm();
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("打印预览"));
    EXPECT_EQ(preview.lblPage->text(), QStringLiteral("第1页/共3页"));
    EXPECT_FALSE(preview.actPrior->isEnabled());

    preview.actNext->trigger();
    EXPECT_EQ(preview.View->currentPage(), 1);
    preview.actLast->trigger();
    EXPECT_EQ(preview.lblPage->text(), QStringLiteral("第3页/共3页"));
    EXPECT_FALSE(preview.actNext->isEnabled());
    preview.actFirst->trigger();
    EXPECT_EQ(preview.View->currentPage(), 0);

    // Setting the combo's text is enough to change the view. A percentage sets the zoom, and "整页"
    // switches to the whole-page fit mode.
    preview.cbZoom->setCurrentText(QStringLiteral("200%"));
    EXPECT_DOUBLE_EQ(preview.View->zoomPercent(), 200);
    preview.cbZoom->setCurrentText(QStringLiteral("整页"));
    EXPECT_EQ(preview.View->fit(), platform::print::PreviewView::Fit::WholePage);

    preview.actLast->trigger();
    preview.actRefresh->trigger();
    EXPECT_EQ(built, 2);
    EXPECT_EQ(preview.View->currentPage(), 2) << "a refresh keeps the page";

    const QString path = folder.filePath(QStringLiteral("preview.pdf"));
    // The queued handler answers the file dialog by choosing the PDF path and accepting it. The
    // button click queued next dismisses the message box that reports the export.
    dialogs.then([&path](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.selectFile(path);
        static_cast<QDialog&>(files).accept();  // as the dialog's own button does
    });
    dialogs.clickButton(QStringLiteral("确定(&Q)"));
    preview.actExport->trigger();
    // The second recorded text is the export confirmation, which names the page count and the
    // chosen path.
    ASSERT_EQ(dialogs.shownTexts().size(), 2u);
    EXPECT_EQ(dialogs.shownTexts()[1], QStringLiteral("已导出3页到 %1").arg(path));
    EXPECT_EQ(pdf_tools::pageCount(path), 3);
    EXPECT_TRUE(pdf_tools::text(path, 2).contains(QStringLiteral("第2张")));
}

TEST_F(TplPreview, WithoutAPrinterItPreviewsAndSaysSo) {
    // The test is only meaningful on a machine with no printer installed, because it checks the
    // disabled print action and the notice label.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    TFrm_Tpl_Preview preview(threePages);
    preview.InitializeForm();
    EXPECT_FALSE(preview.actPrint->isEnabled());
    EXPECT_FALSE(preview.lblPrinterState->isHidden());
    EXPECT_EQ(preview.lblPrinterState->text(), QStringLiteral("未安装打印机：可以预览和导出PDF文件，不能打印。"));
    // PrintPages returns the refusal message instead of printing when no printer exists.
    EXPECT_EQ(preview.PrintPages(1, 3), QStringLiteral("未安装打印机，不能打印。"));
    EXPECT_TRUE(preview.actExport->isEnabled());
}

TEST_F(TplPreview, TheCaptionTellsThePrintingProgress) {
    // The expected percentages match (current − 1) × 100 / total, truncated: (2 − 1) × 100 / 3
    // gives 33, and page 1 of 4 gives 0.
    EXPECT_EQ(TFrm_Tpl_Preview::PrintingCaption(3, 2), QStringLiteral("打印预览 - 打印共3页，当前正在打印第2页。（完成%33）..."));
    EXPECT_EQ(TFrm_Tpl_Preview::PrintingCaption(4, 1), QStringLiteral("打印预览 - 打印共4页，当前正在打印第1页。（完成%0）..."));
}

}  // namespace
