#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace platform::print {

// What the host hands the module's custom report action (ACT_SS_ZDYBB) as its
// parameter text to open, or to render unattended, one print template. The
// text is lines: "SYSID,TEMPID" (or "TEMPID" for the module's own system),
// then "@PDF=FILE" to render into FILE without asking, and "NAME=VALUE" for
// each query parameter's value text (names as the template spells them,
// letter case ignored). Parameter names never start with "@".
struct TemplateRequest {
    QString sysId;  // empty: the module's system code
    int tempId = 0;
    QString pdfPath;  // empty: preview on screen
    QList<QPair<QString, QString>> values;
};

inline constexpr const char* kTemplateReportAction = "ACT_SS_ZDYBB";

QString templateRequestText(const TemplateRequest& request);

// Nothing for a text that names no template (blank, or no positive id).
std::optional<TemplateRequest> parseTemplateRequest(const QString& text);

}  // namespace platform::print
