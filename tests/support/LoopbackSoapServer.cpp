/*
 * Serves HTTP on the loopback address and answers SOAP calls for tests. Each connection's bytes
 * are buffered until parseRequest sees the headers and Content-Length bytes of body. The request
 * is then appended to requests and handed to the replaceable respond function, whose Reply decides
 * whether to answer, stay silent or just close. answerResult and answerFault replace respond with
 * common behaviours, and parseCall, resultEnvelope and faultEnvelope read and build the SOAP XML.
 */
#include "tests/support/LoopbackSoapServer.h"

#include <QTcpSocket>
#include <QXmlStreamReader>

namespace test_support {

namespace {

// As a service's XML writer escapes text: markup, and carriage returns,
// which a parser would otherwise read as line feeds.
QByteArray xmlEscaped(const QString& text) {
    // toHtmlEscaped covers &, <, > and quotes; \r becomes &#13; so it survives parsing, which
    // turns a literal CR into LF.
    return text.toHtmlEscaped().replace(QLatin1Char('\r'), QLatin1String("&#13;")).toUtf8();
}

// The request once its headers and Content-Length bytes of body are in;
// false while more is to come.
bool parseRequest(const QByteArray& bytes, LoopbackSoapServer::Request& request) {
    // The headers end at the first blank line; -1 means it has not arrived yet.
    const int headerEnd = bytes.indexOf("\r\n\r\n");
    if (headerEnd < 0) return false;
    // Lines are split on \n, and trimming drops the \r of each CRLF.
    const QList<QByteArray> lines = bytes.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        // Lines with no colon, or starting with one, are skipped. Names are lower-cased, so
        // lookups use "content-length" and "soapaction".
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // A request with no Content-Length is taken to have an empty body.
    const int length = request.headers.value("content-length", "0").toInt();
    // The body starts 4 bytes past headerEnd. E.g. headerEnd 100 and length 50 need 154 bytes
    // before the request is complete.
    if (bytes.size() < headerEnd + 4 + length) return false;
    request.body = bytes.mid(headerEnd + 4, length);
    return true;
}

}  // namespace

LoopbackSoapServer::LoopbackSoapServer(quint16 port) {
    respond = [](const Request&) { return Reply{}; };
    server_.listen(QHostAddress::LocalHost, port);
    QObject::connect(&server_, &QTcpServer::newConnection, this, &LoopbackSoapServer::onConnection);
}

QUrl LoopbackSoapServer::url(const QString& path) const {
    // serverPort is the port actually bound, so a caller gets a usable URL from it.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
}

void LoopbackSoapServer::answerResult(const QString& text) {
    respond = [this, text](const Request& request) {
        // A GET serves the wsdl text, or 404 while none is set.
        if (request.method == "GET") return Reply{Reply::Answer, wsdl.isEmpty() ? 404 : 200, wsdl};
        return Reply{Reply::Answer, 200, resultEnvelope(parseCall(request.body).operation, text)};
    };
}

void LoopbackSoapServer::answerFault(const QString& faultString) {
    respond = [faultString](const Request&) { return Reply{Reply::Answer, 500, faultEnvelope(faultString)}; };
}

void LoopbackSoapServer::onConnection() {
    // Drains every pending connection, since one signal can stand for several.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // One buffer per socket, freed when that socket disconnects.
        auto* received = new QByteArray;
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, received] {
            delete received;
            socket->deleteLater();
        });
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
            const bool firstRead = received->isEmpty();
            received->append(socket->readAll());
            // Only the opening 8 bytes of a connection are recorded, before any further reads
            // append more.
            if (firstRead) firstBytesOfConnection = received->left(8);
            Request request;
            if (!parseRequest(*received, request)) return;
            // Cleared once a full request is taken, so a later request on the same socket starts
            // from empty.
            received->clear();
            requests.push_back(request);
            const Reply reply = respond(request);
            // A Silent reply leaves the connection open with nothing written.
            if (reply.mode == Reply::Silent) return;
            if (reply.mode == Reply::Answer) {
                // Any status below 300 gets the reason " OK", otherwise " Error". Connection:
                // close matches the disconnect that follows.
                socket->write("HTTP/1.1 " + QByteArray::number(reply.status) + (reply.status < 300 ? " OK" : " Error")
                              + "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: "
                              + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
            }
            // Modes other than Silent always close. A mode other than Answer closes without
            // writing.
            socket->disconnectFromHost();
        });
    }
}

LoopbackSoapServer::Call LoopbackSoapServer::parseCall(const QByteArray& envelope) {
    Call call;
    QXmlStreamReader xml(envelope);
    // Envelope > Body > operation > parameters
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("Envelope")) return call;
    while (xml.readNextStartElement()) {
        // Elements before Body, such as a Header, are skipped whole.
        if (xml.name() != QLatin1String("Body")) {
            xml.skipCurrentElement();
            continue;
        }
        if (!xml.readNextStartElement()) return call;
        call.operation = xml.name().toString();
        call.ns = xml.namespaceUri().toString();
        while (xml.readNextStartElement()) {
            // The namespace is taken from the first parameter only.
            if (call.parameters.empty()) call.parameterNamespace = xml.namespaceUri().toString();
            const QString name = xml.name().toString();
            call.parameters.emplace_back(name, xml.readElementText());
        }
        // Only the first Body is read, and only its first child as the operation.
        return call;
    }
    return call;
}

QByteArray LoopbackSoapServer::resultEnvelope(const QString& operation, const QString& text) {
    // The reply is <operation>Response in urn:test wrapping <operation>Result, holding the escaped
    // text.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
           "<"
           + operation.toUtf8() + "Response xmlns=\"urn:test\"><" + operation.toUtf8() + "Result>" + xmlEscaped(text)
           + "</" + operation.toUtf8() + "Result></" + operation.toUtf8() + "Response></s:Body></s:Envelope>";
}

QByteArray LoopbackSoapServer::faultEnvelope(const QString& faultString) {
    // A fixed s:Server faultcode, and the escaped faultString.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
           "<faultcode>s:Server</faultcode><faultstring>"
           + xmlEscaped(faultString) + "</faultstring></s:Fault></s:Body></s:Envelope>";
}

}  // namespace test_support
