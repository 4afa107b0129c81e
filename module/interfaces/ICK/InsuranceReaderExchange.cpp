#include "module/interfaces/ICK/InsuranceReaderExchange.h"

#include "platform/text/Gbk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTimer>

namespace {

constexpr int kPollIntervalMs = 100;

const QString kRequestFile = QStringLiteral("Request.txt");
const QString kReplyFile = QStringLiteral("reply.txt");

bool writeRequest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray request = "[control]\r\nRequest=true\r\n[mzghsk]\r\nrequest=true\r\n";
    return file.write(request) == request.size() && file.flush();
}

// The key=value lines of the reply, keys upper-cased; empty while the file
// is missing or does not hold its success line yet.
QHash<QString, QString> readReply(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text;
    try {
        text = platform::text::fromGbk(file.readAll().toStdString());
    } catch (const platform::text::EncodingError&) {
        // Still being written, or not the program's reply: wait on.
        return {};
    }
    QHash<QString, QString> values;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0) values.insert(line.left(equals).trimmed().toUpper(), line.mid(equals + 1).trimmed());
    }
    if (!values.contains(QStringLiteral("SUCCESS"))) return {};
    return values;
}

void waitBriefly() {
    QEventLoop loop;
    QTimer::singleShot(kPollIntervalMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool isTrue(const QString& value) { return value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0; }

}  // namespace

InsuranceReply ExchangeInsuranceRead(const QString& folder, int timeoutMs) {
    InsuranceReply reply;
    const QDir dir(folder);
    const QString replyPath = dir.filePath(kReplyFile);
    QFile::remove(replyPath);
    if (folder.isEmpty() || !writeRequest(dir.filePath(kRequestFile))) {
        reply.status = InsuranceReply::Status::RequestNotWritten;
        reply.message = dir.filePath(kRequestFile);
        return reply;
    }

    QElapsedTimer clock;
    clock.start();
    QHash<QString, QString> values = readReply(replyPath);
    while (values.isEmpty()) {
        if (clock.elapsed() >= timeoutMs) return reply;  // NoReply
        waitBriefly();
        values = readReply(replyPath);
    }
    QFile::remove(replyPath);

    reply.cardNumber = values.value(QStringLiteral("CARDNO"));
    reply.insuranceId = values.value(QStringLiteral("ID0000"));
    reply.cardType = values.value(QStringLiteral("CARDTYPE"));
    reply.message = values.value(QStringLiteral("MESSAGE"));
    const bool replied = !values.contains(QStringLiteral("REPLY")) || isTrue(values.value(QStringLiteral("REPLY")));
    reply.status = isTrue(values.value(QStringLiteral("SUCCESS"))) && replied ? InsuranceReply::Status::Read
                                                                              : InsuranceReply::Status::Refused;
    return reply;
}
