#pragma once

#include "module/printing/ParameterTexts.h"
#include "module/printing/TPrintTemplate.h"
#include "platform/print/TemplateRequest.h"

#include <QString>

#include <optional>

// A parameter's texts from the value text an administrator gave without the
// dialog: dates as "yyyyMMdd" or "yyyy-MM-dd" (date and time also followed by
// "HH:mm:ss"), list values shown as their list entries (a list entry is also
// taken for its value), a code shown as its name. Nothing when a date is
// unreadable; error then says why.
std::optional<ParameterTexts> GivenParameterTexts(TPrintTemplate& engine, const TSqlParam& param,
                                                  const QString& valueText, QString* error);

// Renders the loaded template of engine into request.pdfPath with the values
// of the request, asking nothing. Every parameter the dialog would ask for
// must be given: the error names those missing, and names given that are no
// parameter of the template. Answers an empty text, or the error.
QString RenderTemplatePdf(TPrintTemplate& engine, const platform::print::TemplateRequest& request);
