#include "module/interfaces/ICK/PatientCard.h"

#include "module/framework/MessageDialogs.h"
#include "module/interfaces/ICK/TgtICKParam.h"

std::optional<qint64> PatientIdOfCard(QString* cardNumber) {
    QString number;
    CardPatient card;
    if (!CardReader().ReadCard(kPatientCardKind, number, card)) return std::nullopt;
    if (card.patientId == 0) {
        ShowWarning(QStringLiteral("无效卡"));
        return std::nullopt;
    }
    if (cardNumber) *cardNumber = number;
    return card.patientId;
}
