#pragma once

#include <QString>

struct CardReaderSettings;

// One read through the electronic health card library (HisVornReadCardAbi.h).
struct HealthCardReply {
    enum class Status { Read, Failed, Unavailable };
    Status status = Status::Unavailable;
    QString cardNumber;   // virtual card
    QString orderNumber;  // QR code: DDLSH0 of BM_JKFHZ0
    QString message;
};

// Loads the library for this read only, as it is used rarely. Unavailable:
// the message has been shown ("不能加载HisVornReadCard.dll..." or the
// system's error for a missing function).
HealthCardReply ReadThroughHealthCardLibrary(const CardReaderSettings& settings, bool qrCode);
