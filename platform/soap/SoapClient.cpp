/*
 * Runs SOAP posts and plain GETs to completion on the calling thread. exchange does the transport
 * part for both call and fetch: it checks the address, waits in a local event loop against a
 * deadline and turns a timeout, or a failure without an HTTP status, into SoapError. call and
 * fetch then judge the status and the body.
 */
#include "platform/soap/SoapClient.h"

#include "platform/soap/SoapError.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>
#include <QTimer>

namespace platform::soap {

namespace {

// Only plain web addresses: anything else (file:, ftp:, a bare name) is
// refused before any request is made.
void requireWebAddress(const QUrl& url) {
    // The scheme is compared lowercased, so HTTPS passes like https.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw SoapError(SoapError::Transport, QStringLiteral("not a web service address: \"%1\"").arg(url.toString()));
    if (scheme == QLatin1String("https") && !QSslSocket::supportsSsl())
        throw SoapError(SoapError::Transport, QStringLiteral("TLS is not available on this workstation for %1")
                                                  .arg(url.toString(QUrl::RemoveUserInfo)));
}

}  // namespace

SoapClient::SoapClient() : network_(std::make_unique<QNetworkAccessManager>()) {}

SoapClient::~SoapClient() = default;

void SoapClient::setTimeoutMs(int milliseconds) { timeoutMs_ = milliseconds > 0 ? milliseconds : kDefaultTimeoutMs; }

SoapClient::Answer SoapClient::exchange(const QNetworkRequest& request, const QByteArray* postBody) {
    requireWebAddress(request.url());
    // The unique_ptr deletes the reply on every return and every throw from here on.
    std::unique_ptr<QNetworkReply> reply(postBody != nullptr ? network_->post(request, *postBody)
                                                             : network_->get(request));
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The flag lets the code after the loop tell a deadline from a normal finish.
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
        loop.quit();
    });
    deadline.start(timeoutMs_);
    // A reply that has already finished has already emitted finished, so the loop would sit until
    // the deadline.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    const QString where = request.url().toString(QUrl::RemoveUserInfo);
    if (timedOut)
        throw SoapError(SoapError::Timeout,
                        QStringLiteral("no answer from %1 within %2 s").arg(where).arg(timeoutMs_ / 1000.0));
    Answer answer;
    // This stays 0 when no HTTP response arrived.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    // An HTTP error status comes with its body (a fault, usually): the
    // caller decides. Anything else that failed has no answer to look at.
    if (reply->error() != QNetworkReply::NoError && answer.status == 0)
        throw SoapError(SoapError::Transport, QStringLiteral("%1: %2").arg(where, reply->errorString()));
    return answer;
}

QString SoapClient::call(const QUrl& endpoint, const SoapOperation& operation) {
    QNetworkRequest request(endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    request.setRawHeader("SOAPAction", '"' + operation.soapAction().toUtf8() + '"');
    const QByteArray body = RequestEnvelope(operation);
    const Answer answer = exchange(request, &body);
    // The body of any 2xx answer goes to ResponseResult, which can still throw Fault or
    // BadResponse.
    if (answer.status >= 200 && answer.status < 300) return ResponseResult(answer.body);
    // A fault travels with status 500; its own text says more than the status.
    try {
        ResponseResult(answer.body);
    } catch (const SoapError& error) {
        // Only a fault is passed on. A 404 page that is no envelope, or a 500 with a well-formed
        // envelope that holds no fault, ends in the Transport error below, which names the status.
        if (error.kind() == SoapError::Fault) throw;
    }
    throw SoapError(
        SoapError::Transport,
        QStringLiteral("%1: HTTP status %2").arg(endpoint.toString(QUrl::RemoveUserInfo)).arg(answer.status));
}

QByteArray SoapClient::fetch(const QUrl& url) {
    // A null body makes exchange send a GET.
    const Answer answer = exchange(QNetworkRequest(url), nullptr);
    if (answer.status < 200 || answer.status >= 300)
        throw SoapError(
            SoapError::Transport,
            QStringLiteral("%1: HTTP status %2").arg(url.toString(QUrl::RemoveUserInfo)).arg(answer.status));
    return answer.body;
}

}  // namespace platform::soap
