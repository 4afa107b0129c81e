#pragma once

#include "module/framework/Writing/Outcome.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

class TInputEditBDE;

// The drug side of the prescription line editor: a drug as the chosen
// pharmacy gives it, the taboo check when a drug is entered, the drug
// column's code search and the choices of the header and line fields.

// A drug as a prescription line takes it, in the chosen pharmacy.
struct PrescriptionDrug {
    qint64 drug = 0;              // YPNM00
    QString name;                 // YPMC00
    QString specification;        // YPGG00
    QString doseUnit;             // JLDW00
    QString unit;                 // MZFYDW for outpatients, ZYFYDW for inpatients
    double price = 0;             // LSJ000, per unit
    double packContent = 1;       // ZHL000
    std::optional<double> stock;  // YKKCSL of the pharmacy; unset when it keeps none of it
    int narcoticClass = 0;        // DMJSLB: 0 none, 1, 2, 3
    bool narcotic() const { return narcoticClass == 1; }
};

// The drug in the pharmacy; nullopt for an unknown drug. Throws DatabaseError.
std::optional<PrescriptionDrug> LoadPrescriptionDrug(qint64 drug, qint64 pharmacy, bool outpatient);

// SP_BM_YPJJPD for drug against the drugs already on the prescription: a
// taboo answers a warning "<names> 药品禁忌，请重新输药品名称" (the names the
// procedure gives); a failed call answers the server's message as a database
// error; Ok otherwise, and at once for an empty list.
writing::Check CheckDrugTaboo(qint64 drug, const QList<qint64>& onPrescription);

// The code search of the line editor's drug column over VW_SS_YPCF00,
// narrowed to the pharmacy (bound); returns YPNM00 first, then name,
// specification, unit (the outpatient or the inpatient dispensing unit),
// price and stock, the columns shown, then the pinyin and wubi codes.
void UseDrugSearch(TInputEditBDE& edit, qint64 pharmacy, bool outpatient = false);

// Choices of the prescription header and line editor, as (code, name) pairs
// in display order. Database errors pass as DatabaseError.
struct Choice {
    QString code;
    QString name;
};
QList<Choice> PharmacyChoices();      // departments of kind '2' (pharmacies) in use, by number
QList<Choice> FrequencyChoices();     // BM_PC0000: PCMC00 as both code and name, by PCBH00
QList<Choice> UsageChoices();         // BM_YPYF00: YPYFBH, YPYFMC, by YPYFBH
QList<Choice> DrugCategoryChoices();  // YPDLBH of prescriptions: "1" 西药, "2" 中成药, "3" 草药
