/*
 * Finds the patient for a new surgery record through SP_SS_GETBRXX and copies its output
 * parameters into a FoundPatient. A database error is shown to the user, and then no patient is
 * answered.
 */
#include "module/surgery/SurgeryPatient/SurgeryPatient.h"

#include "module/framework/MessageDialogs.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

using platform::db::Value;

std::optional<FoundPatient> FindSurgeryPatient(const QString& number, const QString& category, qint64 patientId) {
    platform::db::StoredProc proc(DLLDM().DBHis(), "SP_SS_GETBRXX");
    // The lookup uses either the patient id alone, when number is empty, or the number with its
    // category, and the other parameters are sent as NULL.
    proc.setParam("PBRID00", number.isEmpty() ? Value(patientId) : Value());
    proc.setParam("PZYHGHH", number.isEmpty() ? Value() : Value(number));
    proc.setParam("PMZZYBZ", number.isEmpty() ? Value() : Value(category));
    try {
        proc.exec();
    } catch (const platform::db::DatabaseError& error) {
        ShowDatabaseError(QString::fromUtf8(error.what()), {});
        return std::nullopt;
    }
    FoundPatient found;
    // Any category other than "0", an empty one included, is taken as inpatient "1".
    found.category = proc.param("PMZZYBZ").asQString() == QLatin1String("0") ? QStringLiteral("0")
                                                                              : QStringLiteral("1");
    found.number = proc.param("PZYHGHH").asQString();
    found.admissionId = proc.param("PZYGHID").asInt();
    found.patientId = proc.param("PBRID00").asInt();
    found.name = proc.param("PXM0000").asQString();
    found.sex = proc.param("PXB0000").asQString();
    found.age = proc.param("PNL0000").asQString();
    found.bed = proc.param("PCH0000").asQString();
    found.departmentName = proc.param("PKSMC00").asQString();
    // The department stays nullopt when the procedure returns NULL for it, rather than becoming 0.
    if (!proc.param("PKSBH00").isNull()) found.department = proc.param("PKSBH00").asInt();
    return found;
}
