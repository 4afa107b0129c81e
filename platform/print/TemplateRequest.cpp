/*
 * Writes and reads the line-based text of a TemplateRequest: a key line, an optional @PDF line,
 * then one NAME=VALUE line per value.
 */
#include "platform/print/TemplateRequest.h"

#include <QStringList>

namespace platform::print {

namespace {

const QString kPdfKey = QStringLiteral("@PDF");

}  // namespace

QString templateRequestText(const TemplateRequest& request) {
    QStringList lines;
    // sysId "AB" with tempId 7 gives "AB,7"; an empty sysId gives just "7".
    lines << (request.sysId.isEmpty() ? QString::number(request.tempId)
                                      : request.sysId + QLatin1Char(',') + QString::number(request.tempId));
    if (!request.pdfPath.isEmpty()) lines << kPdfKey + QLatin1Char('=') + request.pdfPath;
    for (const auto& [name, value] : request.values) lines << name + QLatin1Char('=') + value;
    return lines.join(QLatin1Char('\n'));
}

std::optional<TemplateRequest> parseTemplateRequest(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    TemplateRequest request;
    const QStringList key = lines.takeFirst().trimmed().split(QLatin1Char(','));
    bool ok = false;
    request.tempId = key.last().trimmed().toInt(&ok);
    // Rejects a blank or non-numeric id, an id of 0 or less, and a key such as "A,B,3".
    if (!ok || request.tempId <= 0 || key.size() > 2) return std::nullopt;
    if (key.size() == 2) request.sysId = key.first().trimmed();
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line without '=' or with nothing before it is ignored.
        if (equals <= 0) continue;
        const QString name = line.left(equals).trimmed();
        // Values keep their spaces; only names and the PDF path are trimmed.
        const QString value = line.mid(equals + 1);
        if (name.compare(kPdfKey, Qt::CaseInsensitive) == 0)
            request.pdfPath = value.trimmed();
        else
            request.values.append({name, value});
    }
    return request;
}

}  // namespace platform::print
