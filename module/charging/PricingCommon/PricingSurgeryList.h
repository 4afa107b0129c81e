#pragma once

#include "module/charging/PricingCommon/PricingSettings.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

// The statement of the pricing forms' surgery list, without widgets.

enum class PricingListMode { Outpatients = 0, Inpatients = 1, All = 3 };

struct PricingListRequest {
    PricingListMode mode = PricingListMode::All;
    QDate from, to;        // on the planned (or started) surgery date YYSSRQ
    qint64 stayId = 0;     // ZYGHID; used in mode Inpatients, 0 none
    qint64 patientId = 0;  // BRID00 when no stay narrows the list; 0 none
};

struct PricingListStatement {
    QString sql;
    platform::db::Params params;
};

// Every row of the side's list view (VW_SS_SSFYLB on the surgery side,
// VW_SS_MZFYLB on the anaesthesia side) with XH0000 (row number) and WSFSL0
// (the surgery's uncharged orders on this side): the surgeries of the period
// priced by the login department (or by none yet), of the mode's patients,
// those with uncharged orders first. With hospital branches kept apart
// (XT_SFQYBRAFYFKCZMS "1") only surgeries of the login hospital's
// departments.
PricingListStatement PricingSurgeryListStatement(const PricingListRequest& request, const PricingSettings& settings,
                                                 const PricingContext& context);
