#pragma once

#include <QtGlobal>

#include <optional>

// Reads a patient card: the patient id, or nothing when the card reader
// refused (it has said why) or the card names no patient ("无效卡" shown).
std::optional<qint64> PatientIdOfCard();
