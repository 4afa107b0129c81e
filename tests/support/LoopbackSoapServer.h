#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <utility>
#include <vector>

namespace test_support {

// A web service on the loopback interface for tests: a QTcpServer on
// 127.0.0.1 that reads one HTTP request per connection, keeps it, and
// answers as the test tells it (an envelope, a fault, an HTTP error, no
// answer at all, or a closed connection). It runs on the test's thread: the
// client's waiting loop serves it.
class LoopbackSoapServer : public QObject {
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
    };
    // One parsed SOAP request: the body's operation element and its children.
    struct Call {
        QString operation;
        QString ns;
        std::vector<std::pair<QString, QString>> parameters;  // local name, text
        QString parameterNamespace;                           // of the first parameter
    };
    struct Reply {
        enum Mode { Answer, Silent, Close };
        Mode mode = Answer;
        int status = 200;
        QByteArray body;
    };

    // On a free port unless one is given.
    explicit LoopbackSoapServer(quint16 port = 0);
    bool listening() const { return server_.isListening(); }

    QUrl url(const QString& path = QStringLiteral("/service")) const;

    // How every request is answered; by default an empty 200 answer.
    std::function<Reply(const Request&)> respond;

    // Answers each SOAP request with a result element holding text (and a
    // GET with wsdl, when set).
    void answerResult(const QString& text);
    void answerFault(const QString& faultString);
    QByteArray wsdl;

    std::vector<Request> requests;
    // The first bytes any connection sent (a TLS handshake starts with 0x16).
    QByteArray firstBytesOfConnection;

    static Call parseCall(const QByteArray& envelope);
    static QByteArray resultEnvelope(const QString& operation, const QString& text);
    static QByteArray faultEnvelope(const QString& faultString);

private:
    void onConnection();
    QTcpServer server_;
};

}  // namespace test_support
