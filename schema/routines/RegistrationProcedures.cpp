// Outpatient registration by the surgery and anaesthesia departments.

#include "schema/routines/RoutineGroups.h"

#include "platform/db/Query.h"
#include "schema/routines/RoutineSupport.h"

namespace schema::routines {

namespace {

// Registers a patient in a category at a department. The registration's id
// and its number are the same value, as the surgery forms use the number as
// the visit id of an outpatient.
void registerOutpatient(Database& db, ProcedureArgs& args) {
    const std::int64_t patientId = intArg(args, "PBRID00", QStringLiteral("病人ID"));
    const QString category = textArg(args, "PGHLB00");
    const std::int64_t department = intArg(args, "PGHKS00", QStringLiteral("挂号科室"));

    platform::db::Query patient(db);
    openQuery(patient, "select BRXM00, FBBH00, YBZXLB, YBBRLB from BM_BRXXB0 where BRID00=:BRID00",
              {{"BRID00", Value(patientId)}});
    // A patient id of zero or less, or one with no BM_BRXXB0 row, is refused before any other
    // check.
    if (patientId <= 0 || patient.eof()) throw Refusal{QStringLiteral("无效的病人，不能挂号"), {}};
    // The category is compared as text through to_char. It must be valid, and a null SFYX00 counts
    // as 'Y'.
    if (category.isEmpty() ||
        !rowExists(db, "select 1 from BM_GHLBB0 where to_char(LBBH00)=:LBBH00 and nvl(SFYX00,'Y')='Y'",
                   {{"LBBH00", Value(category)}}))
        throw Refusal{QStringLiteral("挂号类别[%1]无效").arg(category), {}};
    // The department must exist, and its CZBZ00 must not be '2'; a null CZBZ00 counts as '0'.
    if (!rowExists(db, "select 1 from BM_BMBM00 where BMBH00=:BMBH00 and nvl(CZBZ00,'0')<>'2'",
                   {{"BMBH00", Value(department)}}))
        throw Refusal{QStringLiteral("挂号科室[%1]无效").arg(department), {}};

    // The next id is one above the current maximum, or 1 on an empty table.
    const std::int64_t id = queryValue(db, "select nvl(max(GHID00),0)+1 from SF_BRXXB0").asInt();
    // THBZ00 is always '1'. SFCZ00 falls back to '0' when PSFZZ00 is empty, and the patient's name
    // and insurance fields are copied from the row read above.
    db.execute(
        "insert into SF_BRXXB0 (GHID00, GHH000, BRID00, XM0000, GHRQ00, GHSJ00, GHKS00, GHLB00, GHY000, JZYS00,"
        " SFCZ00, THBZ00, FBBH00, YBZXLB, YBBRLB)"
        " values (:GHID00, :GHH000, :BRID00, :XM0000, :GHRQ00, :GHSJ00, :GHKS00, :GHLB00, :GHY000, :JZYS00,"
        " :SFCZ00, '1', :FBBH00, :YBZXLB, :YBBRLB)",
        {{"GHID00", Value(id)},
         {"GHH000", Value(QString::number(id))},
         {"BRID00", Value(patientId)},
         {"XM0000", patient.field("BRXM00")},
         {"GHRQ00", Value(serverDate(db))},
         {"GHSJ00", Value(serverTime(db))},
         {"GHKS00", Value(department)},
         {"GHLB00", Value(category)},
         {"GHY000", args.in("PCZY000")},
         {"JZYS00", args.in("PJZYS00")},
         {"SFCZ00", Value(textArg(args, "PSFZZ00").isEmpty() ? QStringLiteral("0") : textArg(args, "PSFZZ00"))},
         {"FBBH00", patient.field("FBBH00")},
         {"YBZXLB", patient.field("YBZXLB")},
         {"YBBRLB", patient.field("YBBRLB")}});
    // The number is returned as text, the same text stored in GHH000.
    args.setOut("PGHH000", Value(QString::number(id)));
}

}  // namespace

// Registered as flagged, so a Refusal sets PZXCGBZ and PTSXX00, and PGHH000 carries the new number
// on success.
void registerRegistrationProcedures(Database& db) {
    db.registerProcedure(
        "SP_SF_BRXXB0_BRGH00",
        flaggedProcedure({"PBRID00", "PGHLB00", "PGHKS00", "PJZYS00", "PGHHBID", "PSFYD00", "PHZLB00", "PHZXH00",
                          "PSFZZ00", "PCZY000", "PCZYKS0"},
                         {"PZXCGBZ", "PGHH000", "PTSXX00"}, OutcomeNames{"PZXCGBZ", "PTSXX00", ""},
                         registerOutpatient));
}

}  // namespace schema::routines
