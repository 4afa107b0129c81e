/*
 * Runs the --print-template command. It first checks the arguments and builds a
 * PrintTemplateOptions. It then passes the module a template request through the module's show
 * entry point, with an off-screen panel as parent. A ModalDialogCatcher prints and closes every
 * dialog the module raises. Success needs the action to be found, no dialog to have appeared and
 * the PDF to exist afterwards.
 */
#include "host/PrintTemplateCommand.h"

#include "host/HostContext.h"
#include "host/ModalDialogCatcher.h"
#include "platform/host/HostText.h"
#include "platform/print/TemplateRequest.h"
#include "platform/ui/ModalScript.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QWidget>

#include <cstdio>

namespace host {

namespace {

// The text is printed in the local 8-bit encoding, with a trailing line break.
void printLine(std::FILE* stream, const QString& text)
{
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
}

// A dialog's message: the text message dialogs publish, else its labels.
QString dialogText(const QDialog& dialog)
{
    // The fallback order is the published property, then the non-empty label texts joined by
    // spaces, then the window title.
    const QString published = dialog.property(platform::ui::kModalTextProperty).toString();
    if (!published.isEmpty())
        return published;
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            labels << label->text();
    return labels.isEmpty() ? dialog.windowTitle() : labels.join(QLatin1Char(' '));
}

}  // namespace

// SYSID comes as the option's value, TEMPID as the first positional argument
// (taken from positional).
std::optional<PrintTemplateOptions> parsePrintTemplate(const QString& sysId, QStringList& positional,
                                                       const QStringList& params, const QString& pdf, QString& message)
{
    PrintTemplateOptions request;
    request.sysId = sysId.trimmed();
    bool ok = false;
    // takeFirst consumes TEMPID, so the caller is left with the remaining positional arguments.
    // With none, ok stays false. "12" passes, while "0", "-3" and "x" are all refused.
    request.tempId = positional.isEmpty() ? 0 : positional.takeFirst().trimmed().toInt(&ok);
    if (request.sysId.isEmpty() || !ok || request.tempId <= 0) {
        message = QStringLiteral("--print-template needs a system code and a positive template id: "
                                 "--print-template SYSID TEMPID\n");
        return std::nullopt;
    }
    for (const QString& pair : params) {
        // A position of -1 (no '=') or 0 (empty name) is refused, so "=5" fails while "a=" gives
        // name a with an empty value. The split is at the first '=', so "a=b=c" has value "b=c".
        // Only the name is trimmed.
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        // The request reaches the module as lines of text: a line break would start a line of its own.
        if (equals <= 0 || pair.startsWith(QLatin1Char('@')) || pair.contains(QLatin1Char('\n'))
            || pair.contains(QLatin1Char('\r'))) {
            message = QStringLiteral("--param needs NAME=VALUE, not \"%1\"\n").arg(pair);
            return std::nullopt;
        }
        request.params.append({pair.left(equals).trimmed(), pair.mid(equals + 1)});
    }
    // The path is trimmed, and an empty path or one holding a line break is refused with the same
    // message.
    request.pdfPath = pdf.trimmed();
    if (request.pdfPath.isEmpty() || request.pdfPath.contains(QLatin1Char('\n'))
        || request.pdfPath.contains(QLatin1Char('\r'))) {
        message = QStringLiteral("--print-template needs --pdf FILE\n");
        return std::nullopt;
    }
    return request;
}

int runPrintTemplate(const HostContext& context, const PrintTemplateOptions& options)
{
    platform::print::TemplateRequest request;
    request.sysId = options.sysId;
    request.tempId = options.tempId;
    // The path is made absolute against the host's current directory, so the removal, the module's
    // target and the final check all refer to the same file.
    request.pdfPath = QFileInfo(options.pdfPath).absoluteFilePath();
    request.values = options.params;
    // The file's presence afterwards tells that it was written.
    if (QFileInfo::exists(request.pdfPath) && !QFile::remove(request.pdfPath)) {
        printLine(stderr, QStringLiteral("ss_host: cannot replace %1").arg(request.pdfPath));
        return 1;
    }

    // Every caught dialog counts, and any count above zero makes the run fail even if the file was
    // written.
    int messages = 0;
    ModalDialogCatcher catcher([&messages](QDialog& dialog) {
        ++messages;
        printLine(stderr, QStringLiteral("ss_host: ") + dialogText(dialog));
    });
    // The form renders when it is shown: the panel counts as shown without
    // appearing on the screen.
    QWidget panel;
    panel.setAttribute(Qt::WA_DontShowOnScreen);
    panel.show();
    const QByteArray action = platform::host::toHostText(QString::fromLatin1(platform::print::kTemplateReportAction));
    const QByteArray param = platform::host::toHostText(platform::print::templateRequestText(request));
    const bool found = context.module.show(context.application, &panel, context.database, action.constData(),
                                           param.constData(), context.record);
    // Exit code 1 covers an action the module did not find, any dialog, or no regular file at the
    // path.
    if (!found || messages > 0 || !QFileInfo(request.pdfPath).isFile())
        return 1;
    printLine(stdout, QStringLiteral("ss_host: wrote %1").arg(QDir::toNativeSeparators(request.pdfPath)));
    return 0;
}

}  // namespace host
