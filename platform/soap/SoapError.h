#pragma once

#include <QString>

#include <stdexcept>

namespace platform::soap {

// Why a call to a web service gave no answer. The message is the text stored
// with a failed call or shown to the user: for a fault the service's own
// fault string, otherwise what went wrong on the way.
class SoapError : public std::runtime_error {
public:
    enum Kind {
        Transport,    // no connection, refused, TLS failure, an HTTP error without a fault
        Timeout,      // no complete answer within the client's timeout
        Fault,        // the service answered with a SOAP fault
        BadResponse,  // an answer that is no SOAP envelope (or a WSDL without the service)
    };

    SoapError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message) {}

    Kind kind() const { return kind_; }
    const QString& message() const { return message_; }

private:
    Kind kind_;
    QString message_;
};

}  // namespace platform::soap
