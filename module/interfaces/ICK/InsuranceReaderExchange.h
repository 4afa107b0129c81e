#pragma once

// The file exchange with the insurance reader program: the module writes
// Request.txt into the program's folder and waits for reply.txt.
//
// Request.txt:            reply.txt (key=value lines, keys case ignored):
//   [control]               success=TRUE|FALSE
//   Request=true            reply=TRUE        (when present, must be TRUE)
//   [mzghsk]                cardno=<insurance card number>
//   request=true            id0000=<insurance number of the patient, YBID00>
//                           cardtype=<card kind>  (optional)
//                           message=<why the read failed>
//
// The reply has no end marker, and how the program writes it is its own
// affair. So a reply counts as whole once it holds its success line and has
// read the same on two polls in a row (kReplyPollIntervalMs apart): a reply
// still being written is not taken half.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

inline constexpr int kReplyPollIntervalMs = 100;

struct InsuranceReply {
    enum class Status {
        Read,
        Refused,
        NoReply,
        RequestNotWritten,  // the folder cannot be written, or an earlier reply cannot be removed
    };
    Status status = Status::NoReply;
    QString cardNumber;
    QString insuranceId;
    QString cardType;
    QString message;
};

// Watches the reply file poll by poll and says when it is whole.
class ReplyFileWatch {
public:
    using Values = QHash<QString, QString>;  // keys upper-cased

    // The file's bytes at this poll (nullopt while there is no file); the
    // reply's values once it is whole.
    std::optional<Values> observe(const std::optional<QByteArray>& content);

private:
    std::optional<QByteArray> previous_;
};

// Writes the request and waits up to timeoutMs for a whole reply, polling
// while the event loop goes on (user input excluded, so no second read
// starts). A reply left by an earlier read is removed first, and no request
// is sent while one remains (it would be taken for this read's reply); the
// reply read is removed after.
InsuranceReply ExchangeInsuranceRead(const QString& folder, int timeoutMs);
