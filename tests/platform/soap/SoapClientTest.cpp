/*
 * Tests SoapClient against a loopback SOAP server that records each request and answers as each
 * test tells it. A successful call posts a SOAP envelope with a quoted SOAPAction header built
 * from the operation's namespace and name, and returns the result text. Every failure is thrown as
 * a SoapError whose kind tells faults, transport problems, malformed answers and timeouts apart.
 * The fixture creates the application object before the server and client, and errorOf turns a
 * throwing call into an optional error. The last test checks FindWsdlPort reading a port address
 * out of a WSDL document.
 */
#include "../ui/WidgetApplication.h"
#include "platform/soap/SoapClient.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/Wsdl.h"
#include "tests/support/LoopbackSoapServer.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include <optional>

using platform::soap::SoapClient;
using platform::soap::SoapError;
using platform::soap::SoapOperation;
using test_support::LoopbackSoapServer;

namespace {

SoapOperation applyOperation() {
    SoapOperation operation;
    operation.ns = QStringLiteral("http://bus.example/");
    operation.name = QStringLiteral("ServiceApply");
    // The empty messageName, the \r segment separator and the characters <, > and & test escaping
    // and whitespace handling in both directions.
    operation.parameters = {{QStringLiteral("messageName"), QString()},
                            {QStringLiteral("messageContent"), QStringLiteral("MSH|^~\\&|王<小>&明\rPID|||1")},
                            {QStringLiteral("messageType"), QStringLiteral("HL7")}};
    return operation;
}

class SoapClientTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so this initializer runs before server and client
    // are constructed.
    const bool applicationReady = (EnsureWidgetApplication(), true);  // before any network object
    LoopbackSoapServer server;
    SoapClient client;

    // The error a call to url throws; nullopt when it answered.
    std::optional<SoapError> errorOf(const QUrl& url) {
        try {
            client.call(url, applyOperation());
        } catch (const SoapError& error) {
            return error;
        }
        return std::nullopt;
    }
};

TEST_F(SoapClientTest, PostsADocumentEnvelopeWithTheActionAndAnswersTheResultText) {
    server.answerResult(QStringLiteral("MSA|AA|1 <成功> & \"好\""));
    EXPECT_EQ(client.call(server.url(), applyOperation()), QStringLiteral("MSA|AA|1 <成功> & \"好\""));

    ASSERT_EQ(server.requests.size(), 1u);
    const LoopbackSoapServer::Request& request = server.requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/service");
    EXPECT_EQ(request.headers.value("content-type"), "text/xml; charset=utf-8");
    // A namespace that already ends in a slash is joined to the name without adding another one.
    EXPECT_EQ(request.headers.value("soapaction"), "\"http://bus.example/ServiceApply\"");

    const LoopbackSoapServer::Call call = LoopbackSoapServer::parseCall(request.body);
    EXPECT_EQ(call.operation, QStringLiteral("ServiceApply"));
    EXPECT_EQ(call.ns, QStringLiteral("http://bus.example/"));
    // Qualified parameters, the default, put each parameter element in the operation's namespace.
    EXPECT_EQ(call.parameterNamespace, QStringLiteral("http://bus.example/"));
    // The segment separator survives the XML parser; markup characters and
    // Chinese arrive as they were sent.
    const std::vector<std::pair<QString, QString>> expected = applyOperation().parameters;
    EXPECT_EQ(call.parameters, expected);
}

TEST_F(SoapClientTest, UnqualifiedParametersAreInNoNamespaceAndTheActionGetsASlash) {
    server.answerResult(QStringLiteral("ok"));
    SoapOperation operation;
    operation.ns = QStringLiteral("urn:consumables");
    operation.name = QStringLiteral("forHisServices");
    operation.parameters = {{QStringLiteral("arg0"), QStringLiteral("<xml/>")}};
    operation.qualifiedParameters = false;
    EXPECT_EQ(client.call(server.url(), operation), QStringLiteral("ok"));

    EXPECT_EQ(server.requests[0].headers.value("soapaction"), "\"urn:consumables/forHisServices\"");
    const LoopbackSoapServer::Call call = LoopbackSoapServer::parseCall(server.requests[0].body);
    EXPECT_EQ(call.ns, QStringLiteral("urn:consumables"));
    // With qualifiedParameters off, the parameter elements are in no namespace, so parseCall
    // reports an empty one.
    EXPECT_EQ(call.parameterNamespace, QString());
    EXPECT_EQ(call.parameters[0].second, QStringLiteral("<xml/>"));
}

TEST_F(SoapClientTest, EveryFailureOfTheServiceThrowsWithItsKindAndText) {
    struct Case {
        const char* name;
        LoopbackSoapServer::Reply reply;
        SoapError::Kind kind;
        QString textHolds;
    };
    const QByteArray html = "<html><body>maintenance</body></html>";
    // A reply is one of three things: Answer with a status and body, Close to drop the connection
    // unanswered, or Silent to never answer. textHolds is a fragment that the error message must
    // contain.
    const std::vector<Case> cases = {
        {"a fault gives the fault string",
         {LoopbackSoapServer::Reply::Answer, 500,
          LoopbackSoapServer::faultEnvelope(QStringLiteral("无效的'消息' <MSH>"))},
         SoapError::Fault,
         QStringLiteral("无效的'消息' <MSH>")},
        {"an HTTP error without a fault gives the status",
         {LoopbackSoapServer::Reply::Answer, 404, html},
         SoapError::Transport,
         QStringLiteral("HTTP status 404")},
        {"an answer that is no envelope",
         {LoopbackSoapServer::Reply::Answer, 200, html},
         SoapError::BadResponse,
         QStringLiteral("no SOAP envelope")},
        {"a truncated envelope",
         {LoopbackSoapServer::Reply::Answer, 200,
          LoopbackSoapServer::resultEnvelope(QStringLiteral("ServiceApply"), QStringLiteral("x")).left(150)},
         SoapError::BadResponse,
         QStringLiteral("well-formed")},
        {"a connection closed without an answer",
         {LoopbackSoapServer::Reply::Close, 0, {}},
         SoapError::Transport,
         QStringLiteral("127.0.0.1")},
        {"no answer within the timeout",
         {LoopbackSoapServer::Reply::Silent, 0, {}},
         SoapError::Timeout,
         QStringLiteral("no answer from http://127.0.0.1")},
    };
    // The client is shared by every case, so the short timeout keeps the Silent case quick and
    // applies to all of them.
    client.setTimeoutMs(300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The responder is replaced on each pass so that the call that follows gets this case's
        // reply.
        server.respond = [&](const LoopbackSoapServer::Request&) { return c.reply; };
        const std::optional<SoapError> error = errorOf(server.url());
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->kind(), c.kind);
        EXPECT_TRUE(error->message().contains(c.textHolds)) << error->message().toStdString();
    }
}

TEST_F(SoapClientTest, ARefusedConnectionIsATransportError) {
    QTcpServer closed;
    // Port 0 lets the system choose a free port. Closing it straight away leaves an address that
    // nothing listens on.
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 port = closed.serverPort();
    closed.close();
    const std::optional<SoapError> error = errorOf(QUrl(QStringLiteral("http://127.0.0.1:%1/service").arg(port)));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), SoapError::Transport);
    EXPECT_TRUE(error->message().contains(QStringLiteral("refused"), Qt::CaseInsensitive))
        << error->message().toStdString();
}

TEST_F(SoapClientTest, AnHttpsAddressSpeaksTls) {
    client.setTimeoutMs(300);
    QUrl url = server.url();
    url.setScheme(QStringLiteral("https"));
    const std::optional<SoapError> error = errorOf(url);
    ASSERT_TRUE(error.has_value());
    // A plain HTTP server cannot complete the handshake, but it saw one.
    ASSERT_FALSE(server.firstBytesOfConnection.isEmpty());
    // 0x16 is the TLS handshake record type, so the client opened TLS instead of sending plain
    // HTTP.
    EXPECT_EQ(server.firstBytesOfConnection.at(0), char(0x16));
    // No HTTP request was parsed because the handshake never completed.
    EXPECT_TRUE(server.requests.empty());
}

TEST_F(SoapClientTest, AnythingButAWebAddressIsRefusedBeforeAnyRequest) {
    // An empty address, file and ftp schemes and a relative path all fail as Transport errors, and
    // nothing reaches the server.
    for (const char* address : {"", "file:///etc/passwd", "ftp://127.0.0.1/x", "service.asmx"}) {
        SCOPED_TRACE(address);
        const std::optional<SoapError> error = errorOf(QUrl(QString::fromLatin1(address)));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->kind(), SoapError::Transport);
    }
    EXPECT_TRUE(server.requests.empty());
}

TEST(WsdlTest, FindsTheAddressOfTheNamedServiceAndPort) {
    // The document holds a decoy service with the same port name, a SOAP 1.2 port listed first and
    // a schema element named port. The wanted address is padded with spaces.
    const QByteArray wsdl = R"(<?xml version="1.0"?>
<wsdl:definitions xmlns:wsdl="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/"
    xmlns:soap12="http://schemas.xmlsoap.org/wsdl/soap12/" targetNamespace="http://bus.example/">
  <wsdl:types><s:schema xmlns:s="http://www.w3.org/2001/XMLSchema"><s:element name="port"/></s:schema></wsdl:types>
  <wsdl:service name="Other"><wsdl:port name="ServiceSoap"><soap:address location="http://other/"/></wsdl:port></wsdl:service>
  <wsdl:service name="Service">
    <wsdl:port name="ServiceSoap12"><soap12:address location="http://host/12"/></wsdl:port>
    <wsdl:port name="ServiceSoap"><soap:address location=" http://host/service.asmx "/></wsdl:port>
  </wsdl:service>
</wsdl:definitions>)";
    const platform::soap::WsdlPort port =
        platform::soap::FindWsdlPort(wsdl, QStringLiteral("Service"), QStringLiteral("ServiceSoap"));
    // The location comes back trimmed, and the target namespace is read from the definitions
    // element.
    EXPECT_EQ(port.address, QStringLiteral("http://host/service.asmx"));
    EXPECT_EQ(port.targetNamespace, QStringLiteral("http://bus.example/"));

    // An unknown port of a known service and an unknown service both throw BadResponse.
    // ADD_FAILURE records any lookup that returns instead.
    for (const auto& [service, portName] :
         {std::pair{"Service", "ServiceHttpSoap11Endpoint"}, {"Missing", "ServiceSoap"}}) {
        try {
            platform::soap::FindWsdlPort(wsdl, QString::fromLatin1(service), QString::fromLatin1(portName));
            ADD_FAILURE() << service << "/" << portName << " found";
        } catch (const SoapError& error) {
            EXPECT_EQ(error.kind(), SoapError::BadResponse);
        }
    }
}

}  // namespace
