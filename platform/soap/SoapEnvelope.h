#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// SOAP 1.1 document/literal envelopes: the request of one operation and the
// result or fault of its answer. No transport here (SoapClient.h).
namespace platform::soap {

struct SoapOperation {
    QString ns;    // the service's namespace
    QString name;  // the operation: the request's body element
    // Parameters in order, as child elements of the operation element.
    std::vector<std::pair<QString, QString>> parameters;
    // Whether the parameter elements are in the service's namespace (as
    // services generated from .NET classes expect) or unqualified (as
    // services generated from Java classes with arg0, arg1 ... expect).
    bool qualifiedParameters = true;

    // The SOAPAction header's value: the namespace followed by the name
    // (a "/" between them when the namespace ends in none).
    QString soapAction() const;
};

// The request as UTF-8 bytes. Carriage returns in values are written as
// character references: an XML parser turns a bare one into a line feed,
// and the HL7 messages the bus receives separate their segments by them.
QByteArray RequestEnvelope(const SoapOperation& operation);

// The answer's result: the text of the first child element of the body's
// response element (empty when it has none). Throws SoapError: Fault with
// the fault string for a fault, BadResponse when the bytes are no SOAP
// envelope with a body.
QString ResponseResult(const QByteArray& envelope);

}  // namespace platform::soap
