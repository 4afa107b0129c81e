#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Shows a patient's medical-record page in the web page viewer, captioned
// "电子病历", as a modal window. False when url is not an address the viewer
// opens (the caller says which setting is wrong); when the browser engine
// cannot start here, the user is told so and the answer is true.
bool ShowMedicalRecord(const QUrl& url);

// The medical-record page of a surgery's patient: the address in the first
// "|" field of the setting YJ_Medicalinfo, with the record's MZZYBZ,
// JZBZ00, ZYHGHH, ZYGHID, KDKSBH (the applying department SQKS00) and BRID00
// as query items. field answers a column of the record.
QUrl MedicalInfoAddress(const QString& setting, const std::function<QString(const char* field)>& field);
