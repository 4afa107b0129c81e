#pragma once

#include "module/printing/TemplateSql.h"

#include <QString>

#include <optional>
#include <vector>

// A form's print of a template with the values its statements receive, as a
// widget-free step answers it; the form passes it to PrintTemplateWithValues.
struct TemplatePrintRequest {
    QString templateId;
    QString printFlag;
    std::vector<TemplateBindValue> values;
};

// The request for the template named by the system parameter (defaultTemplate
// when it is not set) under the workstation's print mode; nothing for the
// mode "D" (PrintFlagForMode says why).
std::optional<TemplatePrintRequest> TemplatePrintRequestFor(const char* templateParameter, const char* defaultTemplate,
                                                            std::vector<TemplateBindValue> values,
                                                            const QString& printMode);

// Prints the request through PrintTemplateWithValues; false without one, or
// when nothing was shown or printed.
bool PrintRequested(const std::optional<TemplatePrintRequest>& request);
