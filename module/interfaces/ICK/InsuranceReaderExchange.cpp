/*
 * Runs one insurance card read as a file exchange. ExchangeInsuranceRead removes any earlier
 * reply, writes the request and then polls the reply file every kReplyPollIntervalMs.
 * ReplyFileWatch keeps the previous poll's bytes and releases the values only when two polls in a
 * row read identical bytes that parse with a SUCCESS key. The values then map onto InsuranceReply
 * by upper-cased key.
 */
#include "module/interfaces/ICK/InsuranceReaderExchange.h"

#include "platform/text/Gbk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

namespace {

const QString kRequestFile = QStringLiteral("Request.txt");
const QString kReplyFile = QStringLiteral("reply.txt");

bool writeRequest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray request = "[control]\r\nRequest=true\r\n[mzghsk]\r\nrequest=true\r\n";
    // A short write or a failed flush counts as not written, so no read waits for a reply to a
    // partial request.
    return file.write(request) == request.size() && file.flush();
}

std::optional<QByteArray> fileContent(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

// The key=value lines of a reply, keys upper-cased; empty when the text is
// no GBK or holds no success line.
ReplyFileWatch::Values replyValues(const QByteArray& content) {
    QString text;
    try {
        text = platform::text::fromGbk(content.toStdString());
    } catch (const platform::text::EncodingError&) {
        return {};
    }
    ReplyFileWatch::Values values;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(u'=');
        // equals > 0 skips lines without "=" and lines starting with it. The value keeps any later
        // "=". A repeated key keeps its last value, since QHash insert replaces.
        if (equals > 0) values.insert(line.left(equals).trimmed().toUpper(), line.mid(equals + 1).trimmed());
    }
    if (!values.contains(QStringLiteral("SUCCESS"))) return {};
    return values;
}

void waitBriefly() {
    QEventLoop loop;
    QTimer::singleShot(kReplyPollIntervalMs, &loop, &QEventLoop::quit);
    // The loop keeps timers and other events running but ignores user input during the wait.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool isTrue(const QString& value) { return value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0; }

InsuranceReply notSent(const QString& why) {
    InsuranceReply reply;
    reply.status = InsuranceReply::Status::RequestNotWritten;
    reply.message = why;
    return reply;
}

}  // namespace

std::optional<ReplyFileWatch::Values> ReplyFileWatch::observe(const std::optional<QByteArray>& content) {
    // The first poll, and any poll after the file was missing, can never count as unchanged.
    // Example: poll 1 reads "success=TRUE\r\ncar", poll 2 the finished text, poll 3 the same: only
    // poll 3 answers values.
    const bool unchanged = content && previous_ && *content == *previous_;
    previous_ = content;
    if (!unchanged) return std::nullopt;
    Values values = replyValues(*content);
    if (values.isEmpty()) return std::nullopt;
    return values;
}

InsuranceReply ExchangeInsuranceRead(const QString& folder, int timeoutMs) {
    const QDir dir(folder);
    const QString requestPath = dir.filePath(kRequestFile);
    const QString replyPath = dir.filePath(kReplyFile);
    // Without a folder no request is written. The message is just the bare request file name.
    if (folder.isEmpty()) return notSent(requestPath);
    QFile::remove(replyPath);
    if (QFileInfo::exists(replyPath)) return notSent(QStringLiteral("上次的应答文件无法删除：") + replyPath);
    if (!writeRequest(requestPath)) return notSent(requestPath);

    QElapsedTimer clock;
    clock.start();
    ReplyFileWatch watch;
    std::optional<ReplyFileWatch::Values> values = watch.observe(fileContent(replyPath));
    while (!values) {
        // The default-constructed reply has status NoReply.
        if (clock.elapsed() >= timeoutMs) return {};  // NoReply
        waitBriefly();
        values = watch.observe(fileContent(replyPath));
    }
    // The reply is removed once read, so the next exchange starts without it.
    QFile::remove(replyPath);

    InsuranceReply reply;
    reply.cardNumber = values->value(QStringLiteral("CARDNO"));
    reply.insuranceId = values->value(QStringLiteral("ID0000"));
    reply.cardType = values->value(QStringLiteral("CARDTYPE"));
    reply.message = values->value(QStringLiteral("MESSAGE"));
    // A reply with no REPLY key counts as replied. Any success value other than TRUE, in any case,
    // gives Refused.
    const bool replied = !values->contains(QStringLiteral("REPLY")) || isTrue(values->value(QStringLiteral("REPLY")));
    reply.status = isTrue(values->value(QStringLiteral("SUCCESS"))) && replied ? InsuranceReply::Status::Read
                                                                               : InsuranceReply::Status::Refused;
    return reply;
}
