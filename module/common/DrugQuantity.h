#pragma once

#include <QString>

#include <cstdint>

namespace platform::db {
class Query;
}

// The stock of a drug in a pharmacy in units of unitFactor, rounded to four
// decimals, read on query; empty when the pharmacy holds no row for the drug
// (or unitFactor is 0). A database error shows the query error dialog and
// aborts (OpenQuery).
QString GetStockQuantity(platform::db::Query& query, std::int64_t drugId, std::int64_t pharmacyId,
                         double unitFactor);

// The quantity of a prescription line. factorA and factorB are whole numbers
// (the line's count fields); with q = dose / unitDose:
//   mode "0": ceil(q) * factorA * factorB
//   mode "1": ceil(q * factorA) * factorB
//   mode "2": q * factorA * factorB, not rounded
//   other:    ceil(q * factorA * factorB)
// defaultValue when an argument is empty or not a number, a factor is not a
// whole number, or unitDose is 0.
QString CalcDrugQuantity(const QString& dose, const QString& factorA, const QString& factorB,
                         const QString& defaultValue, const QString& mode, const QString& unitDose);
