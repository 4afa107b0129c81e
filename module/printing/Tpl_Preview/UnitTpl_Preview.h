#pragma once

#include "module/framework/UnitBaseDLLForm.h"
#include "platform/print/PageDocument.h"

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QToolBar;
namespace platform::print {
class PreviewView;
}

// The print preview "打印预览": the pages of one print, paged and zoomed on
// screen, printed whole or by a page range on the chosen printer, refreshed
// (the statements run again) or exported as PDF exactly as they print.
// Without a printer installed it still previews and exports, and says so.
class TFrm_Tpl_Preview : public TBaseDLLForm {
    Q_OBJECT
public:
    using PageBuilder = std::function<platform::print::PageDocument()>;

    // builder makes the pages, now and on every refresh; zoomPercent is the
    // first zoom (0 or less: 100).
    explicit TFrm_Tpl_Preview(PageBuilder builder, int zoomPercent = 100);
    ~TFrm_Tpl_Preview() override;

    // Builds the pages again; the caption says so meanwhile.
    void RefreshPages();
    const platform::print::PageDocument& Document() const { return document_; }

    // Pages first..last (1-based) to the chosen printer, the caption showing
    // the progress. Answers an empty text or why nothing (or not all) printed.
    QString PrintPages(int first, int last);
    // Every page as a PDF file; an empty text or why it failed.
    QString ExportPdf(const QString& path) const;

    static QString PreviewCaption() { return QStringLiteral("打印预览"); }
    // The caption while pages are printed.
    static QString PrintingCaption(int total, int current);

    platform::print::PreviewView* View;
    QToolBar* tbPreview;
    QAction* actPrint;
    QAction* actFirst;
    QAction* actPrior;
    QAction* actNext;
    QAction* actLast;
    QAction* actRefresh;
    QAction* actExport;
    QAction* actClose;
    QComboBox* cbZoom;
    QComboBox* cbPrinter;
    QCheckBox* chkRange;
    QSpinBox* spnFrom;
    QSpinBox* spnTo;
    QLabel* lblPage;
    QLabel* lblPrinterState;

private:
    void TactPrintExecute();
    void TactExportExecute();
    void TcbZoomChange();
    void showPageState();
    void fillPrinters();

    PageBuilder builder_;
    platform::print::PageDocument document_;
};

// Shows the pages of builder in the preview, modally through the seam.
void ShowPrintPreview(const TFrm_Tpl_Preview::PageBuilder& builder, int zoomPercent = 100);
