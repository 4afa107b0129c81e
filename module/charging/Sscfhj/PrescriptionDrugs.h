#pragma once

#include "module/framework/Writing/Outcome.h"

#include <QList>
#include <QString>

#include <optional>

class TInputEditBDE;

// A drug as a prescription line takes it, in the chosen pharmacy.
struct PrescriptionDrug {
    qint64 drug = 0;            // YPNM00
    QString name;               // YPMC00
    QString specification;      // YPGG00
    QString doseUnit;           // JLDW00
    QString unit;               // MZFYDW for outpatients, ZYFYDW for inpatients
    double price = 0;           // LSJ000, per unit
    double packContent = 1;     // ZHL000
    std::optional<double> stock;  // YKKCSL of the pharmacy; unset when it keeps none of it
    int narcoticClass = 0;      // DMJSLB: 0 none, 1, 2, 3
    bool narcotic() const { return narcoticClass == 1; }
};
// The drug in the pharmacy; nullopt for an unknown drug. Throws DatabaseError.
std::optional<PrescriptionDrug> LoadPrescriptionDrug(qint64 drug, qint64 pharmacy, bool outpatient);
// SP_BM_YPJJPD for drug against the drugs already on the prescription: a taboo answers a warning
// "<names> 药品禁忌，请重新输药品名称" (the names the procedure gives, then the spec's text); Ok otherwise.
writing::Check CheckDrugTaboo(qint64 drug, const QList<qint64>& onPrescription);
// The code search of the line editor's drug column over the view, narrowed to the pharmacy (bound);
// returns YPNM00 first, then name, specification, unit, price, stock.
void UseDrugSearch(TInputEditBDE& edit, qint64 pharmacy);
// Choices of the prescription header and line editor, as (code, name) pairs in display order:
struct Choice { QString code; QString name; };
QList<Choice> PharmacyChoices();     // departments that are pharmacies (see how the demo marks them)
QList<Choice> FrequencyChoices();    // BM_PC0000: PCMC00 as both code and name
QList<Choice> UsageChoices();        // BM_YPYF00: YPYFBH, YPYFMC
QList<Choice> DrugCategoryChoices(); // YPDLBH values of prescriptions: "1" 西药, "2" 中成药, "3" 中草药 (or what the schema has)
