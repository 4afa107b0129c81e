/*
 * Finds a service port's address in a WSDL in one pass over its tokens, tracking the nesting
 * depth. Only service elements directly under definitions, and their direct port and address
 * children, count.
 */
#include "platform/soap/Wsdl.h"

#include "platform/soap/SoapError.h"

#include <QXmlStreamReader>

namespace platform::soap {

WsdlPort FindWsdlPort(const QByteArray& wsdl, const QString& service, const QString& port) {
    QXmlStreamReader xml(wsdl);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("definitions"))
        throw SoapError(SoapError::BadResponse, QStringLiteral("the document is no WSDL"));
    WsdlPort found;
    found.targetNamespace = xml.attributes().value(QLatin1String("targetNamespace")).toString();

    // definitions > service[name] > port[name] > address[location]
    int depth = 1;
    bool inService = false, inPort = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // Leaving a port or a service clears its flag, so an address under a later port is not
            // taken for the wanted one.
            if (depth == 3) inPort = false;
            if (depth == 2) inService = false;
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        ++depth;
        const QString name = xml.attributes().value(QLatin1String("name")).toString();
        // Names compare exactly, letter case included. xml.name() is the local name, so
        // soap:address and soap12:address both match.
        if (depth == 2 && xml.name() == QLatin1String("service")) inService = name == service;
        else if (depth == 3 && inService && xml.name() == QLatin1String("port")) inPort = name == port;
        else if (depth == 4 && inPort && xml.name() == QLatin1String("address")) {
            found.address = xml.attributes().value(QLatin1String("location")).toString().trimmed();
            // An address with an empty location does not end the search.
            if (!found.address.isEmpty()) return found;
        }
    }
    if (xml.hasError())
        throw SoapError(SoapError::BadResponse,
                        QStringLiteral("the WSDL is no well-formed XML: %1").arg(xml.errorString()));
    // The search also ends here when the service and port exist but no address under them has a
    // location.
    throw SoapError(SoapError::BadResponse,
                    QStringLiteral("the WSDL has no address for service %1, port %2").arg(service, port));
}

}  // namespace platform::soap
