#pragma once

#include "platform/native/NativeLibrary.h"

#include <QString>

struct CardReaderSettings;

// What the card library read from a hospital IC card.
struct IcCardReply {
    QString kind;
    QString number;
    QString hospitalCode;
    QString internalNumber;
    QString chipType;
    QString origin;  // "OLD", "OLDSYS" or empty
};

// The hospital card library (CardLibraryAbi.h), loaded on first use and
// kept until its configured path changes.
class CardLibrary {
public:
    enum class Outcome { Read, Failed, Unavailable };

    // Unavailable: the library or its function could not be loaded, and the
    // message has been shown. Failed: the reader found no card; reply.number
    // holds the reader's status text.
    Outcome readIcCard(const CardReaderSettings& settings, const QStringList& acceptedKinds, IcCardReply& reply);
    Outcome readMagneticCard(const CardReaderSettings& settings, QString& number);

private:
    void* function(const CardReaderSettings& settings, const char* symbol);

    platform::native::NativeLibrary library_;
};
