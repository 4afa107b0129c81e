// STUB until the drugs branch lands.
#include "module/charging/Sscfhj/PrescriptionDrugs.h"
std::optional<PrescriptionDrug> LoadPrescriptionDrug(qint64, qint64, bool) { return std::nullopt; }
writing::Check CheckDrugTaboo(qint64, const QList<qint64>&) { return {}; }
void UseDrugSearch(TInputEditBDE&, qint64) {}
QList<Choice> PharmacyChoices() { return {}; }
QList<Choice> FrequencyChoices() { return {}; }
QList<Choice> UsageChoices() { return {}; }
QList<Choice> DrugCategoryChoices() { return {}; }
