#include "platform/soap/SoapEnvelope.h"

#include "platform/soap/SoapError.h"

#include <QXmlStreamReader>

namespace platform::soap {

namespace {

constexpr auto kEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

// Text as XML character data or an attribute value in double quotes.
// Characters XML 1.0 cannot carry at all (other control characters than
// tab, line feed and carriage return) are left out rather than making the
// whole request unreadable to the service.
QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        case '\t':
        case '\n': out += c; break;
        default:
            if (c.unicode() >= 0x20 && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) out += c;
        }
    }
    return out;
}

bool isSoapElement(const QXmlStreamReader& xml, QLatin1String localName) {
    return xml.name() == localName && xml.namespaceUri() == QLatin1String(kEnvelopeNamespace);
}

// The text of the current element and of everything inside it; leaves the
// reader on its end element.
QString elementText(QXmlStreamReader& xml) { return xml.readElementText(QXmlStreamReader::IncludeChildElements); }

[[noreturn]] void throwFault(QXmlStreamReader& xml) {
    QString code, text;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("faultstring")) text = elementText(xml).trimmed();
        else if (xml.name() == QLatin1String("faultcode")) code = elementText(xml).trimmed();
        else xml.skipCurrentElement();
    }
    if (text.isEmpty()) text = code.isEmpty() ? QStringLiteral("SOAP fault without a fault string") : code;
    throw SoapError(SoapError::Fault, text);
}

}  // namespace

QString SoapOperation::soapAction() const {
    if (ns.isEmpty() || ns.endsWith(QLatin1Char('/'))) return ns + name;
    return ns + QLatin1Char('/') + name;
}

QByteArray RequestEnvelope(const SoapOperation& operation) {
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                 "<soap:Envelope xmlns:soap=\"%1\"><soap:Body><m:%2 xmlns:m=\"%3\">")
                      .arg(QLatin1String(kEnvelopeNamespace), operation.name, escaped(operation.ns));
    const QString prefix = operation.qualifiedParameters ? QStringLiteral("m:") : QString();
    for (const auto& [name, value] : operation.parameters)
        xml += QStringLiteral("<%1%2>%3</%1%2>").arg(prefix, name, escaped(value));
    xml += QStringLiteral("</m:%1></soap:Body></soap:Envelope>").arg(operation.name);
    return xml.toUtf8();
}

QString ResponseResult(const QByteArray& envelope) {
    QXmlStreamReader xml(envelope);
    if (!xml.readNextStartElement() || !isSoapElement(xml, QLatin1String("Envelope")))
        throw SoapError(SoapError::BadResponse, QStringLiteral("the answer is no SOAP envelope"));
    bool hasBody = false;
    QString result;  // empty for an empty body or a response without a result element
    while (!hasBody && xml.readNextStartElement()) {
        if (!isSoapElement(xml, QLatin1String("Body"))) {
            xml.skipCurrentElement();
            continue;
        }
        hasBody = true;
        if (!xml.readNextStartElement()) break;
        if (isSoapElement(xml, QLatin1String("Fault"))) throwFault(xml);
        if (xml.readNextStartElement()) result = elementText(xml);
    }
    while (!xml.atEnd()) xml.readNext();  // a cut-off answer is no answer
    if (xml.hasError())
        throw SoapError(SoapError::BadResponse,
                        QStringLiteral("the answer is no well-formed XML: %1").arg(xml.errorString()));
    if (!hasBody) throw SoapError(SoapError::BadResponse, QStringLiteral("the SOAP answer has no body"));
    return result;
}

}  // namespace platform::soap
