/*
 * Turns a form's print request into a loaded, filled template engine, and then into a preview or a
 * printout. Each public entry first checks the template id; PreviewTemplate is the exception and
 * takes the id as a number. openTemplate then builds a TPrintTemplate from the session's values
 * and runs its steps in a fixed order: sources, load, preset dates, given values, the parameter
 * dialog, variables. A null engine means an error was already shown or the dialog was cancelled,
 * and the entry answers false. previewOrPrint then chooses by the print flag and by whether any
 * printer is installed.
 */
#include "module/printing/PrintEntry.h"

#include "module/framework/HostParameters.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/printing/ParameterTexts.h"
#include "module/printing/TemplateLoading.h"
#include "module/printing/Tpl_ParamValue/UnitTpl_ParamValue.h"
#include "module/printing/Tpl_Preview/UnitTpl_Preview.h"
#include "platform/print/PageRendering.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <memory>
#include <optional>
#include <vector>

namespace {

// Builds an engine ready to draw, or answers null after showing why. Order matters here: dates are
// preset before the form's values are given, so a given value overrides a preset date. Variables
// are filled only after the dialog, because they read the answered display texts.
std::unique_ptr<TPrintTemplate> openTemplate(const QString& sysId, int tempId, const PrintSource* master,
                                             const PrintSource* detail,
                                             const std::vector<TemplateBindValue>& given = {}) {
    auto engine = std::make_unique<TPrintTemplate>(DLLDM().DBHis(), SessionPrintValues());
    // Statements that fail while pages are built are shown to the user, with the server's message
    // as the detail.
    engine->SetBadSqlHandler([](const QString& message, const QString& detail) { ShowErrorDetail(message, detail); });
    // A form that gives no statement prints the template as it stands.
    if (master != nullptr && (!master->sql.trimmed().isEmpty() || !detail->sql.trimmed().isEmpty()))
        engine->SetSources(*master, *detail);
    try {
        // The system code is the given sysId; if that is empty, the session's code; if that is
        // also empty, kModuleSystemCode.
        engine->Load(sysId.isEmpty() ? (Session().SystemCode.isEmpty() ? QString::fromLatin1(kModuleSystemCode)
                                                                       : Session().SystemCode)
                                     : sysId,
                     tempId);
    } catch (const TemplateLoadError& error) {
        // Only load errors are caught here, and the text shown comes from the error itself.
        ShowError(QString::fromUtf8(error.what()));
        return nullptr;
    }
    // The parameter's text, or "-1" when it is not set, feeds both the preset dates and the
    // dialog's first date, so the two agree.
    const QString yesterdayTemplates =
        GetSystemParameter(QLatin1String(kYesterdayTemplatesParameter), QStringLiteral("-1"));
    engine->PresetDates(yesterdayTemplates);
    engine->GiveValues(given);
    const std::vector<TSqlParam*> asked = engine->AskedParameters();
    if (!asked.empty()) {
        const TemplateHeader& header = engine->Definition().header;
        const QDate first = FirstParameterDate(engine->Now().date(), header.sysId, header.tempId, yesterdayTemplates);
        // A false answer from the dialog counts as cancelling, and nothing is previewed or
        // printed.
        if (!TFrm_Tpl_ParamValue::Execute(engine->Database(), asked, engine->Definition().sqlLists, first))
            return nullptr;
    }
    engine->FillVariables();
    return engine;
}

void preview(TPrintTemplate& engine, const TemplatePageCallback& callback) {
    // The preview gets a page builder rather than pages. The lambda holds the engine by reference,
    // so the engine has to stay alive for as long as the preview may call it.
    ShowPrintPreview([&engine, callback] { return engine.BuildPages(callback); }, engine.Definition().header.zoom);
}

// The template id as a number; nothing (and the message shown) when it is no
// positive number.
std::optional<int> templateNumber(const QString& templateId) {
    bool numeric = false;
    // Blanks are trimmed first, so " 12 " gives 12, while "0", "-3" and "12a" all show the
    // message.
    const int tempId = templateId.trimmed().toInt(&numeric);
    if (numeric && tempId > 0) return tempId;
    ShowError(QString::fromUtf8(kBadTemplateIdMessage));
    return std::nullopt;
}

// Answers true when the pages were handed to the preview, or were printed with no failure text.
bool previewOrPrint(TPrintTemplate& engine, const QString& printFlag, const TemplatePageCallback& callback) {
    if (printFlag == QLatin1String("0")) {
        preview(engine, callback);
        return true;
    }
    // With no printer installed, any flag other than "0" still falls back to the preview and
    // answers true.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        ShowWarning(QStringLiteral("未安装打印机，不能直接打印；请在打印预览中导出PDF文件。"));
        preview(engine, callback);
        return true;
    }
    const platform::print::PageDocument document = engine.BuildPages(callback);
    // A default QPrinter targets the system's default printer, and every page from 1 to the page
    // count is sent to it.
    QPrinter printer(QPrinter::HighResolution);
    // An empty failure text means the print succeeded.
    const QString failure = platform::print::printPages(document, printer, 1, document.pageCount());
    if (!failure.isEmpty()) ShowError(failure);
    return failure.isEmpty();
}

}  // namespace

// The operator and department ids become decimal text beside their names.
PrintSession SessionPrintValues() {
    const SessionContext& s = Session();
    return {QString::number(s.OperatorId), s.OperatorName, QString::number(s.DepartmentId), s.DepartmentName,
            s.HospitalName};
}

bool PrintTemplate(const PrintSource& master, const PrintSource& detail, const QString& printFlag, const QString& sysId,
                   const TemplatePageCallback& callback, const QString& templateId) {
    const std::optional<int> tempId = templateNumber(templateId);
    if (!tempId) return false;
    // openTemplate sets the form's sources on the engine only when at least one of the two
    // statements is not blank.
    const std::unique_ptr<TPrintTemplate> engine = openTemplate(sysId, *tempId, &master, &detail);
    return engine && previewOrPrint(*engine, printFlag, callback);
}

bool PrintTemplateWithValues(const std::vector<TemplateBindValue>& values, const QString& printFlag,
                             const QString& templateId) {
    const std::optional<int> tempId = templateNumber(templateId);
    if (!tempId) return false;
    // An empty sysId here means the session's system code is used, or the module's own code when
    // the session has none.
    const std::unique_ptr<TPrintTemplate> engine = openTemplate({}, *tempId, nullptr, nullptr, values);
    return engine && previewOrPrint(*engine, printFlag, {});
}

bool PreviewTemplate(const QString& sysId, int tempId) {
    const std::unique_ptr<TPrintTemplate> engine = openTemplate(sysId, tempId, nullptr, nullptr);
    if (!engine) return false;
    // Answers true even when the preview shows no rows; only a load error or a cancelled dialog
    // gives false.
    preview(*engine, {});
    return true;
}
