/*
 * Loads one patient's master record into these fields by patient number, by active card or by
 * admission. The card and admission paths both end in LoadByPatientId, which goes through
 * LoadFromQuery, so each load starts from the defaults.
 */
#include "module/common/PatientRecord/TgtBaseBM_BRXXB0.h"

#include "module/common/PatientRecord/PatientFieldReader.h"
#include "module/framework/QueryFunctions.h"
#include "platform/db/Query.h"

// Assigning a fresh object reruns every member initializer, so CZY000 takes the session's operator
// at the time of the reset, not at construction.
void TgtBaseBM_BRXXB0::Reset() { *this = TgtBaseBM_BRXXB0(); }

void TgtBaseBM_BRXXB0::LoadFromQuery(const platform::db::Query& query) {
    Reset();
    // An empty result leaves the defaults rather than blanking every field.
    if (!query.isOpen() || query.eof()) return;
    ReadPatientFields(*this, query, PatientPartFields());
}

void TgtBaseBM_BRXXB0::LoadByPatientId(double patientId) {
    const auto query = OpenNewQuery(QStringLiteral("select * from VW_BM_BRXXB3 where BRID00 = :BRID00"),
                                    {{"BRID00", patientId}});
    LoadFromQuery(*query);
}

void TgtBaseBM_BRXXB0::LoadByCard(const QString& cardNumber) {
    Reset();
    const auto query = OpenNewQuery(QStringLiteral("select BRID00 from IC_YHXX00 where ZT0000='1' and ICKH00 = :ICKH00"),
                                    {{"ICKH00", cardNumber.trimmed()}});
    if (!query->eof()) LoadByPatientId(query->asDouble("BRID00"));
}

bool TgtBaseBM_BRXXB0::LoadByAdmission(double admissionId) {
    if (admissionId <= 0) return false;
    const auto query = OpenNewQuery(QStringLiteral("select * from VW_ZY_BRXXB0 where ZYID00 = :ZYID00"),
                                    {{"ZYID00", admissionId}});
    if (query->eof()) return false;
    // ZYID00 and the admission fields are set only after LoadByPatientId, because its reset would
    // otherwise wipe them.
    LoadByPatientId(query->asDouble("BRID00"));
    ZYID00 = admissionId;
    ReadPatientFields(*this, *query, AdmissionFields());
    return true;
}

bool TgtBaseBM_BRXXB0::OpenPatientQuery(platform::db::Query& query, double patientId) {
    // The default BRID00 of -1 fails here without touching the database.
    if (patientId <= 0) return false;
    OpenQuery(query, QStringLiteral("select * from VW_BM_BRXXB0 where BRID00 = :BRID00"), {{"BRID00", patientId}});
    return !query.eof();
}
