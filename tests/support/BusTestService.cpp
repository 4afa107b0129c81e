// A stand-in integration bus for trying the surgery event notifications by
// hand: listens on 127.0.0.1, answers every ServiceApply with an HL7
// acknowledgement (or the answer given), and prints each message received.
//
//   bus_test_service [PORT] [ANSWER]     default 8731 and "MSA|AA|<n>"

#include "tests/support/LoopbackSoapServer.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const quint16 port = arguments.size() > 1 ? arguments[1].toUShort() : 8731;
    const QString answer = arguments.value(2);

    test_support::LoopbackSoapServer bus(port);
    QTextStream out(stdout);
    if (!bus.listening()) {
        QTextStream(stderr) << "bus_test_service: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    int received = 0;
    bus.respond = [&](const test_support::LoopbackSoapServer::Request& request) {
        const test_support::LoopbackSoapServer::Call call = test_support::LoopbackSoapServer::parseCall(request.body);
        ++received;
        out << "--- " << call.operation << " (SOAPAction " << request.headers.value("soapaction") << ")\n";
        for (const auto& [name, value] : call.parameters)
            out << name << ": " << QString(value).replace(QLatin1Char('\r'), QLatin1Char('\n')) << "\n";
        out.flush();
        const QString text = answer.isEmpty() ? QStringLiteral("MSA|AA|%1").arg(received) : answer;
        return test_support::LoopbackSoapServer::Reply{test_support::LoopbackSoapServer::Reply::Answer, 200,
                                                       test_support::LoopbackSoapServer::resultEnvelope(call.operation,
                                                                                                        text)};
    };
    out << "bus_test_service: listening on " << bus.url(QStringLiteral("/")).toString() << "\n";
    out.flush();
    return application.exec();
}
