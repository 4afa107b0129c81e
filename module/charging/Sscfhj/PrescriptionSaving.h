#pragma once

#include "module/charging/PricingCommon/PricingSettings.h"
#include "module/charging/PricingCommon/PricingSurgery.h"
#include "module/charging/Sscfhj/PrescriptionContext.h"
#include "module/framework/Writing/Outcome.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Saving a prescription: checks in the order the user meets them, then the
// surgery (for loose prescriptions), the link to the surgery, the header and
// lines through the pharmacy's procedures and the closing checks, all in
// one transaction.

struct PrescriptionHeader {
    QString number;              // CFLSH0 / TQDJH0; empty for a new prescription
    qint64 pharmacy = 0;         // YFBMBH; 0: none chosen
    QString drugCategory;        // YPDLBH; "3" herbal
    QString kind;                // CFXZ00
    QString ownDepartmentStock;  // SFKSLY
    QString herbalDoses;         // ZYTS00
    QString decoctions;          // ZYDJS0; empty becomes "0"
    qint64 doctor = 0;           // KDYS00; 0: none
    QString diagnosis;           // ZDMC00
    QString diagnosisCode;       // ZDM000
    QString orderKind;           // YZXZ00 of inpatient requests
    QString babyName;            // YEXM00
    bool herbal() const { return drugCategory == QLatin1String("3"); }
};

struct PrescriptionLine {
    qint64 line = 0;                        // CFID00 / YPQLPC; 0 for a new line
    qint64 orderLine = 0;                   // YZMXID of an inpatient line; 0 for a new line
    QString group;                          // ZB0000
    qint64 drug = 0;                        // YPNM00
    QString name;                           // YPMC00
    QString specification;                  // YPGG00
    QString dose;                           // CSL000
    QString doseUnit;                       // JLDW00
    QString frequency;                      // PCMC00
    qint64 usage = 0;                       // YPYFBH
    QString usageName;                      // YPYFMC
    QString detailedUsage;                  // XMYFMC
    QString period;                         // YYSJ00
    QString quantity;                       // YPZSL0
    QString unit;                           // CFDW00
    QString usageNote;                      // YFSMMC
    QString selfPay = QStringLiteral("N");  // ZFFSBZ
    QString nationalCode;                   // GJBZBM
    bool ownSupplied = false;               // ZBYBZ0
    bool supplementary = false;             // BLBZ00
    std::optional<double> stock;            // what the pharmacy holds; unset: not known
    bool narcotic = false;
};

struct SavePrescriptionRequest {
    PricingSurgery surgery;   // no surgery (loose prescriptions): one is made
    PricingSettings pricing;  // for the surgery made
    PrescriptionHeader header;
    QList<PrescriptionLine> lines;
};

// The certificate step for narcotic prescriptions: runs inside the save's
// transaction before anything is written; a refusal stops the save.
using CertificateStep = std::function<writing::Check(const PricingSurgery& surgery)>;

struct SaveResult {
    writing::Outcome outcome;
    QString number;            // the prescription saved
    qint64 surgeryNumber = 0;  // its surgery (the one made for a loose prescription)
};

// "保存(&S)". Before anything is written: the outpatient line limit, the
// header (doctor, diagnosis, decoctions, own-supplied with supplementary),
// the lines (each field, ungroupable usages) and stock (a narcotic short of
// stock refuses; other shortages are asked). Then in one transaction: a new
// number confirmed ("处方流水号为..."), the certificate step for narcotics
// when asked for, the surgery of a loose prescription, the surgery link
// (once), the header and lines through the pharmacy's procedures
// ("调用处方存储过程出错" on failure), SF_SS_CHECKCFSFHF and the cost-control
// link (scene 0).
SaveResult SavePrescription(const SavePrescriptionRequest& request, const FeeSession& session,
                            const PrescriptionSettings& settings, const CertificateStep& certificate = {});
