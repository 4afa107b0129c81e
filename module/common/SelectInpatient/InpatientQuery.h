#pragma once

#include "module/common/SelectInpatient/InpatientScope.h"
#include "module/common/SelectInpatient/WardTree.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The patient categories of the dialog's category box, by index.
QStringList InpatientCategoryCaptions();
// Categories whose lists are limited by discharge dates (已出院, 欠费出院 and both).
bool CategoryHasDischargeDates(int category);
// 在院+已摆药: limited by the dates drugs were dispensed to the ward.
bool CategoryHasDispensingDates(int category);

enum class InpatientSearchKind { Name, InpatientNumber, Bed, Certificate };

struct InpatientFilter {
    std::optional<WardNode> node;  // the tree's selected node
    int category = 0;
    int feeCategory = -1;  // FBBH00; -1 any
    QDate dischargeFrom, dischargeTo;
    QDate dispensedFrom, dispensedTo;
    QString searchText;
    InpatientSearchKind searchKind = InpatientSearchKind::InpatientNumber;
    QString insuranceNumber;  // YBZYH0
    int rowLimit = 100;
};

struct InpatientQuerySession : InpatientSession {
    bool dispensingKeepsCancelled = false;  // system parameter YF_BYDCZSFXSTYD "1"
};

// The patient list of VW_ZY_BRXXB0_PUB for the filter within the scope,
// every value bound.
InpatientStatement BuildInpatientQuery(const InpatientFilter& filter, const InpatientScope& scope,
                                       const InpatientQuerySession& session);
