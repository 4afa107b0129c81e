#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Reads a patient card: the patient id, or nothing when the card reader
// refused (it has said why) or the card names no patient ("无效卡" shown).
// cardNumber, when given, receives the number of the card read.
std::optional<qint64> PatientIdOfCard(QString* cardNumber = nullptr);
