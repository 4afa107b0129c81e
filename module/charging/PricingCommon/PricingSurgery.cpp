/*
 * Maps one list row to a PricingSurgery through an accessor the caller supplies. The same mapping
 * therefore serves any source that answers columns by name.
 */
#include "module/charging/PricingCommon/PricingSurgery.h"

namespace {

// Keeps a NULL department empty instead of turning it into a number.
std::optional<qint64> optionalNumber(const platform::db::Value& value) {
    if (value.isNull()) return std::nullopt;
    return value.asInt();
}

}  // namespace

PricingSurgery PricingSurgeryFromRow(const std::function<platform::db::Value(const char* field)>& field) {
    PricingSurgery s;
    // Code columns are trimmed so that outpatient() and custom() compare exactly against "0" and
    // "6"; names and dates are kept as stored.
    s.surgeryNumber = field("SSDH00").asInt();
    s.category = field("MZZYBZ").asQString().trimmed();
    s.stayId = field("ZYGHID").asInt();
    s.number = field("ZYHGHH").asQString().trimmed();
    s.patientId = field("BRID00").asInt();
    s.patientName = field("XM0000").asQString();
    s.state = field("SSZT00").asQString().trimmed();
    s.anaesthesiaArranged = field("MZAPBZ").asQString().trimmed();
    s.appliedAt = field("SQRQSJ").asQString();
    s.applyingDepartment = optionalNumber(field("SQKS00"));
    s.applyingDepartmentName = field("SQKSMC").asQString();
    s.currentDepartment = optionalNumber(field("GHZYKS"));
    s.currentDepartmentName = field("DQKSMC").asQString();
    s.applyingDoctor = field("SQYSX0").asQString();
    s.surgeon = field("SSYSX1").asQString();
    s.anaesthetist = field("MZYSX0").asQString();
    return s;
}
