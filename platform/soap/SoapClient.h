#pragma once

#include "platform/soap/SoapEnvelope.h"

#include <QByteArray>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkRequest;

namespace platform::soap {

// A small SOAP 1.1 client over HTTP and HTTPS (TLS through Qt Network).
// Calls are synchronous for the caller, as the forms expect: the calling
// thread runs a local event loop until the answer is complete or the
// timeout has passed, whichever comes first. That loop keeps windows
// painted but holds back keyboard and mouse input, so no other handler of
// the form can start while the form's own step waits; a service that never
// answers costs the user at most the timeout. Errors throw SoapError.
class SoapClient {
public:
    static constexpr int kDefaultTimeoutMs = 15000;

    SoapClient();
    ~SoapClient();
    SoapClient(const SoapClient&) = delete;
    SoapClient& operator=(const SoapClient&) = delete;

    // The longest wait for one whole exchange; 0 or less means the default.
    void setTimeoutMs(int milliseconds);
    int timeoutMs() const { return timeoutMs_; }

    // Posts the operation's envelope (UTF-8, its SOAPAction) to endpoint and
    // answers the result text.
    QString call(const QUrl& endpoint, const SoapOperation& operation);

    // Gets a document, such as a WSDL.
    QByteArray fetch(const QUrl& url);

private:
    struct Answer {
        int status = 0;
        QByteArray body;
    };
    Answer exchange(const QNetworkRequest& request, const QByteArray* postBody);

    std::unique_ptr<QNetworkAccessManager> network_;
    int timeoutMs_ = kDefaultTimeoutMs;
};

}  // namespace platform::soap
