#pragma once

#include "module/printing/TPrintTemplate.h"

#include <QString>

#include <vector>

// The session values variables show, from the module's session.
PrintSession SessionPrintValues();

// The print entry of the forms (the schedule sheet first): prints template
// templateId of system sysId (empty: the module's system code) with the
// form's master and detail statements (the template's own when a statement
// is empty). printFlag "0" opens the preview modally, anything else prints at
// once on the default printer (with none installed: says so and opens the
// preview, from which the sheet can be exported). callback may set each
// page's print values. The template's parameters that the statements name are
// asked for first; cancelling cancels the print.
//
// A templateId that is not a positive number shows
// "自定义报表的模板ID设置有错，请与系统管理员联系！" and prints nothing; a template
// that cannot be read shows why. Answers true when the pages were shown or
// printed.
bool PrintTemplate(const PrintSource& master, const PrintSource& detail, const QString& printFlag,
                   const QString& sysId, const TemplatePageCallback& callback, const QString& templateId);

// The same for a sheet printed from the template's own statements, with the
// values the form gives for their :names (bound, never written into the
// statement; a parameter of that name is not asked). The template's other
// parameters are asked for; printFlag and the answer as above.
bool PrintTemplateWithValues(const std::vector<TemplateBindValue>& values, const QString& printFlag,
                             const QString& templateId);

// Asks for the template's parameters and previews it with its own
// statements (the custom report list). Answers false when it could not be
// read or the user cancelled.
bool PreviewTemplate(const QString& sysId, int tempId);

inline constexpr const char* kBadTemplateIdMessage = "自定义报表的模板ID设置有错，请与系统管理员联系！";
