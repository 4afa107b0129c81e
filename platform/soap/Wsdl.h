#pragma once

#include <QByteArray>
#include <QString>

namespace platform::soap {

// Where a WSDL document says a service's port is reached, and the namespace
// its operations are in.
struct WsdlPort {
    QString address;          // the port's soap:address location
    QString targetNamespace;  // the definitions' targetNamespace
};

// Reads the port of the service named service (SOAP 1.1 or 1.2 address).
// Throws SoapError (BadResponse) when the document is no WSDL or lacks that
// service, port or address.
WsdlPort FindWsdlPort(const QByteArray& wsdl, const QString& service, const QString& port);

}  // namespace platform::soap
