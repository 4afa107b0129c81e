#pragma once

// Prescriptions as the pharmacy keeps them. An outpatient prescription is a
// header YF_MZCF00 (number CFLSH0, state CFZT00) with lines YF_MZCFMX; an
// inpatient one is the drug request lines YF_YZYPSQ sharing TQDJH0, each
// carrying the state QLZT00. States: 'a' saved, '0' with the pharmacy,
// '1' charged, '2' dispensed, '3' drug return requested, '4' refund
// requested. A confirmed refund or return writes reversal lines (CXBZ00 '-')
// with the negative quantities and the refund document, and puts the
// prescription back to '1' or '2'; a prescription takes one of them only.
// Line amounts are priced from the drug's retail price at entry; own-supplied
// drugs (ZBYBZ0 '1') cost nothing and never touch the stock.

#include "platform/db/Cents.h"
#include "schema/routines/RoutineSupport.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace schema::routines {

// The pharmacy's procedures answer a flag and a prompt, without a detail.
inline const OutcomeNames kFlagAndPrompt{"PZXCGBZ", "PTSXX00", ""};

struct PrescriptionKey {
    bool inpatient = false;
    QString number;  // CFLSH0, or TQDJH0 as text

    Value numberValue() const;  // bound as the column's type
};

// The side and number of PMZZYBZ ('0' outpatient, '1' inpatient) and
// `numberParam`; throws a Refusal for anything else.
PrescriptionKey prescriptionKeyArg(const ProcedureArgs& args, const std::string& numberParam);

struct DrugLine {
    std::int64_t id = 0;  // CFID00 or YPQLPC
    std::int64_t drug = 0;
    std::int64_t order = 0;  // YZID00 of an inpatient line
    Value quantity;          // YPZSL0
    Value returnCount;       // BCCXSL
    Value price;             // LSDJ00
    platform::db::Cents amount = 0;
    bool selfPaid = false;
    bool ownSupplied = false;
    std::int64_t chargeDocument = 0;
};

struct Prescription {
    PrescriptionKey key;
    QString state;  // of its ordinary lines; "" when they disagree
    std::int64_t patient = 0;
    std::int64_t visit = 0;  // registration or stay
    std::int64_t pharmacy = 0;
    std::int64_t chargeDocument = 0;  // outpatient header's DJH000
    bool hasReversal = false;
    std::vector<DrugLine> lines;  // ordinary lines (CXBZ00 'Z') in id order
};

std::optional<Prescription> findPrescription(Database& db, const PrescriptionKey& key);
QString unknownPrescription(const PrescriptionKey& key);  // "处方[n]不存在"

// Moves the ordinary lines' state from `from` to `to`; returns whether the
// whole prescription moved (false: another workstation moved it first).
bool moveState(Database& db, const PrescriptionKey& key, const QString& from, const QString& to);

// The condition (" and ...") that keeps a line table's ordinary lines: an
// inpatient request holds its reversal lines too, an outpatient reversal is
// a prescription of its own.
const char* ordinaryLinesOnly(bool inpatient);

// Table, number column and line id column of the side's lines.
const char* lineTable(bool inpatient);
const char* lineNumberColumn(bool inpatient);
const char* lineIdColumn(bool inpatient);

}  // namespace schema::routines
