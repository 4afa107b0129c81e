#pragma once

#include <QString>
#include <QStringList>

// SS_MZKDKSPDYXGH ("departments|flag"): the departments whose outpatient
// registrations are judged by department, or none when the setting does not
// restrict (no list, the list "0", or the flag "1").
QStringList RegistrationDepartments(const QString& setting);
