/*
 * Runs the print preview window: a toolbar for printing, page moves, zoom, refresh, PDF export and
 * closing sits over a PreviewView that shows document_. The pages come from the PageBuilder
 * callback, once at construction and again on each refresh. The view keeps a pointer to document_,
 * so each rebuild replaces that member in place. showPageState runs after every rebuild, page
 * change and range toggle, and keeps the page label, the enabled actions and the page-range boxes
 * in step with the document and the current page. Printing and export both read document_ as it is
 * at that moment.
 */
#include "module/printing/Tpl_Preview/UnitTpl_Preview.h"

#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleGuard.h"
#include "platform/print/PageRendering.h"
#include "platform/print/PreviewView.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/ModalSeam.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

struct ZoomChoice {
    const char* caption;
    // Fit entries carry percent 0 and are told apart by fit; every other entry has Fit::None and a
    // real percent.
    double percent;  // 0: fit
    platform::print::PreviewView::Fit fit;
};

const ZoomChoice kZoomChoices[] = {
    {"整页", 0, platform::print::PreviewView::Fit::WholePage}, {"页宽", 0, platform::print::PreviewView::Fit::Width},
    {"50%", 50, platform::print::PreviewView::Fit::None},      {"75%", 75, platform::print::PreviewView::Fit::None},
    {"100%", 100, platform::print::PreviewView::Fit::None},    {"125%", 125, platform::print::PreviewView::Fit::None},
    {"150%", 150, platform::print::PreviewView::Fit::None},    {"200%", 200, platform::print::PreviewView::Fit::None},
};

// An empty key sequence leaves the action without a shortcut.
QAction* toolAction(QToolBar* bar, const QString& name, const QString& caption, const QKeySequence& key = {}) {
    QAction* action = platform::ui::addToolAction(*bar, name, caption);
    if (!key.isEmpty()) action->setShortcut(key);
    return action;
}

}  // namespace

TFrm_Tpl_Preview::TFrm_Tpl_Preview(PageBuilder builder, int zoomPercent) : builder_(std::move(builder)) {
    setObjectName(QStringLiteral("Frm_Tpl_Preview"));
    setWindowTitle(PreviewCaption());
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    tbPreview = platform::ui::named(new QToolBar(pnlBaseFormContainer), QStringLiteral("tbPreview"));
    tbPreview->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actPrint = toolAction(tbPreview, QStringLiteral("actPrint"), QStringLiteral("打印(&P)"), QKeySequence::Print);
    // Widgets created without a parent here are parented by the toolbar when addWidget takes them.
    cbPrinter = platform::ui::named(new QComboBox, QStringLiteral("cbPrinter"));
    cbPrinter->setMinimumWidth(160);
    cbPrinter->setToolTip(QStringLiteral("打印机"));
    tbPreview->addWidget(cbPrinter);
    chkRange = platform::ui::named(new QCheckBox(QStringLiteral("指定打印页码范围")), QStringLiteral("chkRange"));
    tbPreview->addWidget(chkRange);
    spnFrom = platform::ui::named(new QSpinBox, QStringLiteral("spnFrom"));
    spnTo = platform::ui::named(new QSpinBox, QStringLiteral("spnTo"));
    tbPreview->addWidget(spnFrom);
    tbPreview->addWidget(new QLabel(QStringLiteral(" 至 ")));
    tbPreview->addWidget(spnTo);
    tbPreview->addSeparator();
    actFirst = toolAction(tbPreview, QStringLiteral("actFirst"), QStringLiteral("首页"), Qt::Key_Home);
    actPrior = toolAction(tbPreview, QStringLiteral("actPrior"), QStringLiteral("上页"), Qt::Key_PageUp);
    actNext = toolAction(tbPreview, QStringLiteral("actNext"), QStringLiteral("下页"), Qt::Key_PageDown);
    actLast = toolAction(tbPreview, QStringLiteral("actLast"), QStringLiteral("末页"), Qt::Key_End);
    lblPage = platform::ui::named(new QLabel, QStringLiteral("lblPage"));
    lblPage->setMinimumWidth(90);
    lblPage->setAlignment(Qt::AlignCenter);
    tbPreview->addWidget(lblPage);
    cbZoom = platform::ui::named(new QComboBox, QStringLiteral("cbZoom"));
    for (const ZoomChoice& choice : kZoomChoices) cbZoom->addItem(QString::fromUtf8(choice.caption));
    cbZoom->setToolTip(QStringLiteral("缩放"));
    tbPreview->addWidget(cbZoom);
    tbPreview->addSeparator();
    actRefresh = toolAction(tbPreview, QStringLiteral("actRefresh"), QStringLiteral("刷新(&R)"), Qt::Key_F5);
    actExport = toolAction(tbPreview, QStringLiteral("actExport"), QStringLiteral("导出(&E)"));
    actExport->setToolTip(QStringLiteral("导出为PDF文件"));
    actClose = toolAction(tbPreview, QStringLiteral("actClose"), QStringLiteral("关闭(&X)"));

    lblPrinterState = platform::ui::named(new QLabel(pnlBaseFormContainer), QStringLiteral("lblPrinterState"));
    lblPrinterState->setStyleSheet(QStringLiteral("color: #b04f00; padding: 2px 6px;"));
    View = new platform::print::PreviewView(pnlBaseFormContainer);

    auto* layout = new QVBoxLayout(pnlBaseFormContainer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbPreview);
    layout->addWidget(lblPrinterState);
    layout->addWidget(View, 1);

    // Print, refresh and export go through Guarded, while page moves connect straight to the
    // view's slots.
    connect(actPrint, &QAction::triggered, this, Guarded([this] { TactPrintExecute(); }));
    connect(actFirst, &QAction::triggered, View, &platform::print::PreviewView::firstPage);
    connect(actPrior, &QAction::triggered, View, &platform::print::PreviewView::priorPage);
    connect(actNext, &QAction::triggered, View, &platform::print::PreviewView::nextPage);
    connect(actLast, &QAction::triggered, View, &platform::print::PreviewView::lastPage);
    connect(actRefresh, &QAction::triggered, this, Guarded([this] { RefreshPages(); }));
    connect(actExport, &QAction::triggered, this, Guarded([this] { TactExportExecute(); }));
    connect(actClose, &QAction::triggered, this, &QDialog::accept);
    connect(cbZoom, &QComboBox::currentIndexChanged, this, [this] { TcbZoomChange(); });
    connect(chkRange, &QCheckBox::toggled, this, [this] { showPageState(); });
    connect(View, &platform::print::PreviewView::currentPageChanged, this, [this] { showPageState(); });

    // Printers are listed before anything can print, so actPrint is enabled or disabled from the
    // start.
    fillPrinters();
    // A zoom of 0 or less becomes "100%". A value not in the list, such as 110, is added as "110%"
    // so that setCurrentText can select it.
    const QString zoomText = QStringLiteral("%1%").arg(zoomPercent > 0 ? zoomPercent : 100);
    if (cbZoom->findText(zoomText) < 0) cbZoom->addItem(zoomText);
    cbZoom->setCurrentText(zoomText);
    // Called directly as well, because setCurrentText fires currentIndexChanged only when the
    // index actually changes.
    TcbZoomChange();
    resize(1024, 768);
    // Runs last, once View and every control that showPageState touches exist.
    RefreshPages();
}

TFrm_Tpl_Preview::~TFrm_Tpl_Preview() = default;

QString TFrm_Tpl_Preview::PrintingCaption(int total, int current) {
    // Progress counts finished pages: with 4 pages while printing page 3 this is (3 - 1) * 100 / 4
    // = 50.
    const int percent = total > 0 ? (current - 1) * 100 / total : 0;
    return QStringLiteral("%1 - 打印共%2页，当前正在打印第%3页。（完成%%4）...")
        .arg(PreviewCaption())
        .arg(total)
        .arg(current)
        .arg(percent);
}

void TFrm_Tpl_Preview::fillPrinters() {
    cbPrinter->clear();
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    cbPrinter->addItems(printers);
    const QString preferred = QPrinterInfo::defaultPrinterName();
    // With no default printer, the first listed printer stays selected.
    if (!preferred.isEmpty()) cbPrinter->setCurrentText(preferred);
    const bool canPrint = !printers.isEmpty();
    actPrint->setEnabled(canPrint);
    cbPrinter->setEnabled(canPrint);
    // The warning label shows only when no printer exists; the preview and export still work.
    lblPrinterState->setText(canPrint ? QString() : QStringLiteral("未安装打印机：可以预览和导出PDF文件，不能打印。"));
    lblPrinterState->setVisible(!canPrint);
}

void TFrm_Tpl_Preview::RefreshPages() {
    setWindowTitle(PreviewCaption() + QStringLiteral(" - 创建打印页..."));
    // Lets the new caption paint before a possibly long build, without taking clicks or keys
    // meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The current page is taken before the rebuild so the view can return to it afterwards.
    const int page = View->currentPage();
    // Without a builder the preview holds an empty document.
    document_ = builder_ ? builder_() : platform::print::PageDocument();
    View->setDocument(&document_);
    View->setCurrentPage(page);
    setWindowTitle(PreviewCaption());
    showPageState();
}

// View pages are 0-based, while the label and the range boxes are 1-based.
void TFrm_Tpl_Preview::showPageState() {
    const int count = document_.pageCount();
    lblPage->setText(count ? QStringLiteral("第%1页/共%2页").arg(View->currentPage() + 1).arg(count)
                           : QStringLiteral("无打印页"));
    actFirst->setEnabled(View->currentPage() > 0);
    actPrior->setEnabled(View->currentPage() > 0);
    actNext->setEnabled(View->currentPage() + 1 < count);
    actLast->setEnabled(View->currentPage() + 1 < count);
    actExport->setEnabled(count > 0);
    for (QSpinBox* box : {spnFrom, spnTo}) {
        // Even an empty document keeps a range of 1..1, so the boxes never get an empty range.
        box->setRange(1, std::max(1, count));
        box->setEnabled(chkRange->isChecked());
    }
    // With the range unchecked the boxes are reset to the whole document, 1..count.
    if (!chkRange->isChecked()) {
        spnFrom->setValue(1);
        spnTo->setValue(std::max(1, count));
    }
}

void TFrm_Tpl_Preview::TcbZoomChange() {
    const QString text = cbZoom->currentText();
    // Preset captions are matched first, and fit presets switch the view to fitting rather than to
    // a percent.
    for (const ZoomChoice& choice : kZoomChoices) {
        if (text != QString::fromUtf8(choice.caption)) continue;
        if (choice.fit != platform::print::PreviewView::Fit::None) View->setFit(choice.fit);
        else View->setZoomPercent(choice.percent);
        return;
    }
    // Otherwise the text is read as a number after removing '%', so "110%" gives 110; unreadable
    // text leaves the zoom as it was.
    QString number = text;
    number.remove(QLatin1Char('%'));
    bool ok = false;
    const double percent = number.toDouble(&ok);
    if (ok) View->setZoomPercent(percent);
}

QString TFrm_Tpl_Preview::PrintPages(int first, int last) {
    // Without a printer this answers the reason at once and builds no QPrinter.
    if (cbPrinter->count() == 0) return QStringLiteral("未安装打印机，不能打印。");
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(cbPrinter->currentText());
    const QString result =
        platform::print::printPages(document_, printer, first, last, [this](int done, int total, int page) {
            Q_UNUSED(page);
            setWindowTitle(PrintingCaption(total, done + 1));
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return true;
        });
    // The normal caption comes back whatever printPages answered.
    setWindowTitle(PreviewCaption());
    return result;
}

void TFrm_Tpl_Preview::TactPrintExecute() {
    const int first = chkRange->isChecked() ? spnFrom->value() : 1;
    // Without a range this prints 1..pageCount; an empty document then gives 1..0 and gets the
    // range warning, so nothing prints.
    const int last = chkRange->isChecked() ? spnTo->value() : document_.pageCount();
    if (first > last) {
        ShowWarning(QStringLiteral("打印页码范围不对：起始页大于结束页。"));
        return;
    }
    const QString failure = PrintPages(first, last);
    if (!failure.isEmpty()) ShowError(failure);
}

QString TFrm_Tpl_Preview::ExportPdf(const QString& path) const { return platform::print::exportPdf(document_, path); }

void TFrm_Tpl_Preview::TactExportExecute() {
    QFileDialog dialog(this, QStringLiteral("导出PDF文件"));
    dialog.setObjectName(QStringLiteral("dlgExport"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF文件 (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The suggested file name is the document title plus ".pdf", or "打印.pdf" when the title is
    // empty.
    dialog.selectFile(document_.title.isEmpty() ? QStringLiteral("打印.pdf")
                                                : document_.title + QStringLiteral(".pdf"));
    // A cancelled dialog or an empty selection exports nothing and shows no message.
    if (platform::ui::execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    const QString failure = ExportPdf(path);
    // Success reports the page count and the path; a failure shows the text that exportPdf
    // answered.
    if (failure.isEmpty()) ShowInfo(QStringLiteral("已导出%1页到 %2").arg(document_.pageCount()).arg(path));
    else ShowError(failure);
}

void ShowPrintPreview(const TFrm_Tpl_Preview::PageBuilder& builder, int zoomPercent) {
    TFrm_Tpl_Preview preview(builder, zoomPercent);
    // InitializeForm runs before the modal loop, as in the parameter dialog's Execute.
    preview.InitializeForm();
    platform::ui::execModal(preview);
}
