/*
 * Shows the templates of one system code in a read-only grid and previews the current row's
 * template through PreviewTemplate; the grid can also be printed or reloaded. list_ is made and
 * bound to the grid on the first RefreshList, and TBtnPreviewClick reads its rows by the grid's
 * current row, so a refresh has to come first. On the first show only, ActionParam is parsed. A
 * request naming a PDF file skips the list entirely and renders through a TPrintTemplate engine.
 * Any other request loads the list, selects the named template when it belongs to this system, and
 * previews it one event-loop turn later.
 */
#include "module/printing/Zdybb/UnitSS_Zdybb.h"

#include "module/framework/HostMessages.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/printing/GridPrinting.h"
#include "module/printing/PrintEntry.h"
#include "module/printing/TemplateLoading.h"
#include "module/printing/UnattendedPrint.h"
#include "platform/db/CachedDataSet.h"
#include "platform/print/TemplateRequest.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/GridColumns.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Makes a button owned by parent with the caption and gives it the object name through
// platform::ui::named, whose result is handed back as the button.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return platform::ui::named(new QPushButton(caption, parent), QString::fromLatin1(name));
}

}  // namespace

TfrmSS_Zdybb::TfrmSS_Zdybb() {
    setObjectName(QStringLiteral("frmSS_Zdybb"));
    setWindowTitle(QStringLiteral("自定义报表"));
    TBtnPreview = button(pnlBaseFormContainer, "TBtnPreview", QStringLiteral("预览(&P)"));
    TBtnPrintList = button(pnlBaseFormContainer, "TBtnPrintList", QStringLiteral("打印列表(&L)"));
    TBtnRefresh = button(pnlBaseFormContainer, "TBtnRefresh", QStringLiteral("刷新(&R)"));
    TBtnExit = button(pnlBaseFormContainer, "TBtnExit", QStringLiteral("退出(&X)"));
    grdTemplates = new platform::ui::DataGrid(pnlBaseFormContainer);
    grdTemplates->setObjectName(QStringLiteral("grdTemplates"));
    grdTemplates->setReadOnly(true);
    // The field names must match the columns selected in RefreshList, or the grid shows empty
    // columns.
    grdTemplates->setColumns({platform::ui::Column(QStringLiteral("F_TEMPID"), QStringLiteral("模板号"), 70).asReadOnly(),
                              platform::ui::Column(QStringLiteral("F_NAMECN"), QStringLiteral("报表名称"), 320)
                                  .asReadOnly()});

    auto* buttons = new QHBoxLayout;
    // The buttons appear left to right in this order, and the stretch keeps them packed at the
    // left.
    for (QPushButton* b : {TBtnPreview, TBtnPrintList, TBtnRefresh, TBtnExit}) buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(pnlBaseFormContainer);
    layout->addLayout(buttons);
    layout->addWidget(grdTemplates, 1);

    // Each handler is wrapped in Guarded. Activating a row does the same as the preview button.
    connect(TBtnPreview, &QPushButton::clicked, this, Guarded([this] { TBtnPreviewClick(); }));
    connect(grdTemplates, &platform::ui::DataGrid::rowActivated, this, Guarded([this] { TBtnPreviewClick(); }));
    // Prints the grid's rows under the form's title.
    connect(TBtnPrintList, &QPushButton::clicked, this,
            Guarded([this] { PrintDataGrid(*grdTemplates, windowTitle()); }));
    connect(TBtnRefresh, &QPushButton::clicked, this, Guarded([this] { RefreshList(); }));
    // Exit is connected straight to close, without Guarded.
    connect(TBtnExit, &QPushButton::clicked, this, &QWidget::close);
}

TfrmSS_Zdybb::~TfrmSS_Zdybb() = default;

QString TfrmSS_Zdybb::systemCode() const {
    // Falls back to kModuleSystemCode when the session has no system code, so the list and the
    // previews always use some code.
    return Session().SystemCode.isEmpty() ? QString::fromLatin1(kModuleSystemCode) : Session().SystemCode;
}

// Unattended (ss_host --print-template): the sheet goes to the requested PDF
// file without a dialog; what goes wrong is shown, for the host to report.
void TfrmSS_Zdybb::RenderRequestedPdf(const platform::print::TemplateRequest& request) {
    TPrintTemplate engine(DLLDM().DBHis(), SessionPrintValues());
    // SQL errors met while loading are shown with their detail instead of being raised.
    engine.SetBadSqlHandler([](const QString& message, const QString& detail) { ShowErrorDetail(message, detail); });
    try {
        // An empty sysId in the request means this form's own system code. A load failure is shown
        // and stops the render.
        engine.Load(request.sysId.isEmpty() ? systemCode() : request.sysId, request.tempId);
    } catch (const TemplateLoadError& error) {
        ShowError(QString::fromUtf8(error.what()));
        return;
    }
    // A non-empty result of RenderTemplatePdf is taken as the failure text.
    if (const QString failure = RenderTemplatePdf(engine, request); !failure.isEmpty()) ShowError(failure);
}

void TfrmSS_Zdybb::showEvent(QShowEvent* event) {
    TBaseDLLForm::showEvent(event);
    // showEvent runs again each time the page is shown; shown_ lets FormShow run only the first
    // time.
    if (shown_) return;
    shown_ = true;
    RunGuarded([this] { FormShow(); });
}

// The action's parameter is known once the form is shown (it is set after
// the form is made): a request with a PDF file is rendered at once, one
// without opens the template's preview.
void TfrmSS_Zdybb::FormShow() {
    const std::optional<platform::print::TemplateRequest> request = platform::print::parseTemplateRequest(ActionParam);
    // A request with a PDF path returns before RefreshList, so the grid stays empty for an
    // unattended render.
    if (request && !request->pdfPath.isEmpty()) {
        RenderRequestedPdf(*request);
        return;
    }
    RefreshList();
    // Without a parsed request the page just shows the list.
    if (!request) return;
    const QString sysId = request->sysId.isEmpty() ? systemCode() : request->sysId;
    // Only this system's templates are in the list, so a row is selected only when the codes
    // match, ignoring case. If several rows carry the tempId, the last one stays current. A
    // template of another system is still previewed by the timer below. The timer lambda captures
    // sysId and tempId by value, so it does not depend on request.
    if (sysId.compare(systemCode(), Qt::CaseInsensitive) == 0)
        for (int i = 0; i < grdTemplates->shownRowCount(); ++i)
            if (list_->value(grdTemplates->shownRow(i), "F_TEMPID").asInt() == request->tempId)
                grdTemplates->setCurrentRow(grdTemplates->shownRow(i));
    // After the page is docked and painted.
    QTimer::singleShot(0, this, Guarded([sysId, tempId = request->tempId] { PreviewTemplate(sysId, tempId); }));
}

void TfrmSS_Zdybb::RefreshList() {
    // The dataset is made and bound once; later calls reopen the same one, so the grid keeps its
    // binding.
    if (!list_) {
        list_ = std::make_unique<platform::db::CachedDataSet>(DLLDM().DBHis());
        grdTemplates->setDataSet(list_.get());
    }
    // Only templates with F_MENUSHOW '1' for the current system code are listed, ordered by
    // template number.
    OpenDataSet(*list_,
                QStringLiteral("select F_TEMPID, F_NAMECN from t_ctltemp where f_sysid = :F_SYSID and "
                               "F_MENUSHOW = '1' order by F_TEMPID"),
                {{"F_SYSID", platform::db::Value(systemCode())}});
    grdTemplates->refresh();
    // A current row that survives the reload is kept. The first shown row is selected only when
    // there is none, for example on the first load.
    if (grdTemplates->currentRow() < 0 && grdTemplates->shownRowCount() > 0)
        grdTemplates->setCurrentRow(grdTemplates->shownRow(0));
}

void TfrmSS_Zdybb::TBtnPreviewClick() {
    // A negative current row means nothing is selected, which also covers an empty list.
    const int row = grdTemplates->currentRow();
    if (row < 0) {
        ShowInfo(QStringLiteral("请先选择要预览的报表。"));
        return;
    }
    // The grid's current row indexes list_ directly, so this assumes the grid is bound to list_.
    PreviewTemplate(systemCode(), static_cast<int>(list_->value(row, "F_TEMPID").asInt()));
}
