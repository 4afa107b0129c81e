#pragma once

// The module's card reader: hospital IC cards, magnetic cards, insurance
// cards through the insurance reader program and the electronic health card.
//
// For a form that only needs the patient behind a card:
//
//     const qint64 patientId = ReadPatientCard();
//     if (patientId == 0) { ShowWarning(QStringLiteral("无效卡")); return; }
//
// ReadPatientCard has already shown why a card was refused; 0 means "no
// usable card". Forms that need the card number call
// CardReader().ReadCard(kPatientCardKind, cardNumber, patient).
//
// Every refusal shows its message, leaves the last-card data empty and
// answers false (0). Database errors end the operation as every module
// statement does (message, then SilentAbort).

#include "module/interfaces/ICK/CardLibrary.h"
#include "module/interfaces/ICK/CardReaderSettings.h"
#include "module/interfaces/ICK/CardRegister.h"

#include <QColor>
#include <QString>

class QLineEdit;
class QWidget;

// The one card category a read accepts: KLLB00 of IC_KLDM00.
inline const QString kPatientCardKind = QStringLiteral("0");
inline const QString kStaffCardKind = QStringLiteral("1");

// What a card gives through the card register (IC_YHXX00) and BM_BRXXB0.
struct CardPatient {
    qint64 patientId = 0;         // BRID00; 0 when the card has no patient
    qint64 employeeId = 0;        // YGBH00
    QString recordNumber;         // BRBLH0
    QString internalNumber;       // ICKNBH
    QString magneticNumber;       // KMH000
};

// The last card read; kept until the next read or ClearCardData.
struct LastCardData {
    QString cardNumber;
    QString cardKind = QStringLiteral("01");
    QString texts[6];
    double patientValue = -1;
    CardPatient patient;
};

class TgtICKParam {
public:
    TgtICKParam();
    ~TgtICKParam();
    TgtICKParam(const TgtICKParam&) = delete;
    TgtICKParam& operator=(const TgtICKParam&) = delete;

    // Takes the reader settings from the host configuration (sections ICK,
    // YBJK, TLJK, NHJK). lookup(section, key) answers as GetHostConfigValue.
    void ApplyConfiguration(const ConfigurationLookup& lookup) {
        settings_ = CardReaderSettings::fromConfiguration(lookup);
    }
    // The same from the current host record.
    void ApplyHostConfiguration();

    CardReaderSettings& settings() { return settings_; }
    const CardReaderSettings& settings() const { return settings_; }

    // Shows readButton only when IC card kinds are in use and sets how
    // cardEdit takes a number after the magnetic card kinds in use: none:
    // read-only (masked when IC cards exist); 'JMCK': masked; 'CK': typed
    // when the system parameter XT_SGLRKH is not "N", else masked and
    // read-only. colour is the card field's background. Either control may
    // be null.
    void BindCardControls(QWidget* readButton, QLineEdit* cardEdit, const QColor& colour);

    // Reads a card of the category kind (kPatientCardKind or kStaffCardKind):
    // first the electronic health card questions when that card is offered,
    // then the hospital IC card when IC kinds are in use, else the magnetic
    // card. True with cardNumber and patient filled; false after a message.
    bool ReadCard(const QString& kind, QString& cardNumber, CardPatient& patient);

    // The separate paths, for forms that know which card they expect.
    bool ReadHospitalCard(const QString& kind, QString& cardNumber, CardPatient& patient);
    bool ReadMagneticCard(QString& cardNumber, CardPatient& patient);
    bool ReadInsuranceCard(QString& cardNumber, CardPatient& patient);
    bool ReadHealthCard(bool qrCode, QString& cardNumber, CardPatient& patient);

    const LastCardData& lastCard() const { return last_; }
    void ClearCardData();

private:
    // Keeps a card that was read; always true.
    bool remember(const QString& cardNumber, const QString& cardKind, const CardPatient& patient);
    // A register row found for the card read: its holder completed, then remembered.
    bool accept(const RegisterRow& row, const QString& holderKind, const QString& number, const QString& cardKind,
                QString& cardNumber, CardPatient& patient);

    CardReaderSettings settings_;
    CardLibrary library_;
    LastCardData last_;
};

// The module's card reader, created with the module and fed the host
// configuration on every ShowDLLNormalForm.
TgtICKParam& CardReader();

// ReadCard of a patient card on the module's reader; the patient id, 0 when
// the card gives no patient (the reason has been shown).
qint64 ReadPatientCard();
