#pragma once

#include "module/common/PatientRecord/TgtBaseBM_BRXXB0.h"

#include <vector>
#include <variant>

namespace platform::db {
class Query;
}

// How a field of TgtBaseBM_BRXXB0 is read from the column of its name.
struct PatientField {
    using Text = QString TgtBaseBM_BRXXB0::*;
    using Integer = int TgtBaseBM_BRXXB0::*;
    using Number = double TgtBaseBM_BRXXB0::*;

    const char* column;
    std::variant<Text, Integer, Number> member;
    bool trimmed = false;
};

// The fields of the patient part, in the record's order.
const std::vector<PatientField>& PatientPartFields();
// The fields an admission adds (ZYID00 is set by the caller).
const std::vector<PatientField>& AdmissionFields();

// Reads fields in order from the current row of query into record. A missing
// column or a non-numeric value for a number field shows the error dialog
// "取病人基本信息时出错" and stops, keeping what was read; answers whether
// all fields were read.
bool ReadPatientFields(TgtBaseBM_BRXXB0& record, const platform::db::Query& query,
                       const std::vector<PatientField>& fields);
