/*
 * Reads a patient card through the module's reader and reduces the outcome to a patient id,
 * warning when the card names no patient.
 */
#include "module/interfaces/ICK/PatientCard.h"

#include "module/framework/MessageDialogs.h"
#include "module/interfaces/ICK/TgtICKParam.h"

std::optional<qint64> PatientIdOfCard() {
    QString cardNumber;
    CardPatient card;
    if (!CardReader().ReadCard(kPatientCardKind, cardNumber, card)) return std::nullopt;
    if (card.patientId == 0) {
        ShowWarning(QStringLiteral("无效卡"));
        return std::nullopt;
    }
    return card.patientId;
}
