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

#include <QString>

struct InsuranceReply {
    enum class Status { Read, Refused, NoReply, RequestNotWritten };
    Status status = Status::NoReply;
    QString cardNumber;
    QString insuranceId;
    QString cardType;
    QString message;
};

// Writes the request and waits up to timeoutMs for the reply, polling while
// the event loop goes on (user input excluded, so no second read starts). A
// reply left by an earlier read is removed first; the reply read is removed
// after. The program is expected to write reply.txt whole (for instance
// under another name, then renamed).
InsuranceReply ExchangeInsuranceRead(const QString& folder, int timeoutMs);
