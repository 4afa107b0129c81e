#pragma once

// The hospital's card tables: card kinds (IC_KLDM00), the card register
// (IC_YHXX00), hospital identities (IC_YYID00) and the patients behind
// cards. Database errors end the operation (message, SilentAbort).

#include <QString>
#include <QStringList>

#include <optional>

// A card kind of IC_KLDM00.
struct CardKind {
    QString code;    // KLDH00
    QString prefix;  // KHQZBH, the number prefix of the kind's cards
};

// One row of the card register.
struct RegisterRow {
    QString cardNumber;      // ICKH00
    QString internalNumber;  // ICKNBH
    qint64 employeeId = 0;   // YGBH00
    qint64 patientId = 0;    // BRID00
    QString magneticNumber;  // KMH000
    QString state;           // ZT0000: '0' blank, '1' valid, '2' suspended, '3' void
};

namespace card_register {

// IC card kinds in use (not the pseudo-kinds nor the magnetic kinds), of the
// category KLLB00 when it is given, in the order of SYBZ00.
QStringList IcKinds(const QString& category = {});
// The magnetic kinds in use ("CK", "JMCK") with their prefixes.
QList<CardKind> MagneticKinds();
bool KindExists(const QString& kind);
bool HospitalKnown(const QString& hospitalCode);

std::optional<RegisterRow> FindByNumber(const QString& cardNumber, const QString& internalNumber);
std::optional<RegisterRow> FindByNumber(const QString& cardNumber);
std::optional<RegisterRow> FindByMagneticNumber(const QString& magneticNumber);
// The valid card of the patient whose insurance number (YBID00) is given.
std::optional<RegisterRow> FindValidByInsuranceId(const QString& insuranceId);

// Registers a card of an earlier card system as a blank card with
// SP_IC_ICKRK0 and commits; false (rolled back) when it is refused or fails.
bool RegisterOldCard(const QString& cardNumber, const QString& internalNumber, const QString& chipType);

// The record number (BRBLH0) of the patient; nullopt when no such patient.
std::optional<QString> PatientRecordNumber(qint64 patientId);

// The message for a card that is not valid, by its state.
QString StateMessage(const QString& state);

}  // namespace card_register
