#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QString>

// The statement of the registration list, without widgets: the toggle, the
// two dates (in either order) and the settings give the statement and its
// bound values.

struct RegistrationListSettings {
    bool onlyScheduled = false;               // SS_SSDJSFBXSWAPSQD "Y": unregistered means scheduled only
    bool withAnaesthesiaApplications = true;  // SS_KSSFXT != "N"
};

// Registered surgeries ("4") when registered, else those waiting for their
// registration ("0" and "2", or "2" alone), whose start lies between the
// earlier and the later of the two dates, in surgery-number order. Rows carry
// every column of vw_ss_yw0000 and QKYHDJ (incision class/healing grade).
QString RegistrationListStatement(bool registered, const QDate& oneDate, const QDate& otherDate,
                                  const RegistrationListSettings& settings, platform::db::Params& params);
