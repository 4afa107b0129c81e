#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace host {

struct HostContext;

// ss_host --print-template SYSID TEMPID [--param NAME=VALUE ...] --pdf FILE:
// an administrator tries a print template without a printer. The module's
// custom report action renders it into FILE without asking; parameters not
// given are an error that names them.
struct PrintTemplateOptions {
    QString sysId;
    int tempId = 0;
    QList<QPair<QString, QString>> params;  // in the order given
    QString pdfPath;
};

// The request from the option's value (SYSID), the first positional argument
// (TEMPID, taken from positional), the --param values and --pdf. Nothing, and
// message says why, when a part is missing or malformed.
std::optional<PrintTemplateOptions> parsePrintTemplate(const QString& sysId, QStringList& positional,
                                                       const QStringList& params, const QString& pdf,
                                                       QString& message);

// Asks the logged-in module to render the template. Every message the module
// shows is printed on standard error and closed. Answers the exit code: 0
// when the file was written and nothing went wrong.
int runPrintTemplate(const HostContext& context, const PrintTemplateOptions& options);

}  // namespace host
