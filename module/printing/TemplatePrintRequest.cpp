/*
 * Builds a print request from a system parameter and the workstation's print mode, and passes such
 * a request to PrintTemplateWithValues.
 */
#include "module/printing/TemplatePrintRequest.h"

#include "module/framework/HostParameters.h"
#include "module/printing/PrintEntry.h"
#include "module/printing/PrintMode.h"

std::optional<TemplatePrintRequest> TemplatePrintRequestFor(const char* templateParameter, const char* defaultTemplate,
                                                            std::vector<TemplateBindValue> values,
                                                            const QString& printMode) {
    const std::optional<QString> flag = PrintFlagForMode(printMode);
    // A mode that PrintFlagForMode gives no flag for yields no request at all.
    if (!flag) return std::nullopt;
    return TemplatePrintRequest{GetSystemParameter(QString::fromLatin1(templateParameter),
                                                   QString::fromLatin1(defaultTemplate)),
                                *flag, std::move(values)};
}

bool PrintRequested(const std::optional<TemplatePrintRequest>& request) {
    // Without a request nothing is printed and the result is false.
    return request && PrintTemplateWithValues(request->values, request->printFlag, request->templateId);
}
