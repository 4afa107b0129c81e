// The workbench's cancellation and withdrawal of a schedule, and the
// performed-surgery rows of its companion dialog.

#include "schema/routines/RoutineGroups.h"

#include "platform/db/Query.h"
#include "schema/routines/ChargeRules.h"
#include "schema/routines/RoutineSupport.h"

namespace schema::routines {

namespace {

// The values are compared with the integer read from PFLAG00, so 0 takes the cancel path, 1 takes
// the withdraw path and any other number is refused below with that number in the message.
enum class CancelMode { Cancel = 0, WithdrawSchedule = 1 };

// Cancel moves an applied or scheduled surgery without open charges to '3'
// and records who cancelled it and when; withdrawing the schedule returns a
// scheduled or registered surgery to '0', where it can be scheduled again.
void cancelSurgery(Database& db, ProcedureArgs& args) {
    // Both the surgery number and the mode are read before the mode is examined, so whatever
    // intArg does with PSSDH00 happens even for an invalid mode.
    const std::int64_t surgery = intArg(args, "PSSDH00", QStringLiteral("手术单号"));
    const std::int64_t mode = intArg(args, "PFLAG00", QStringLiteral("操作标志"));
    if (mode == static_cast<int>(CancelMode::Cancel)) {
        // A non-empty result from cancellationRefusal is passed on unchanged as the refusal text,
        // with an empty second part; an empty result lets the cancellation go ahead.
        const QString refusal = cancellationRefusal(db, surgery);
        if (!refusal.isEmpty()) throw Refusal{refusal, {}};
        // The where clause repeats the allowed states '0' and '2', so a row changed by another
        // session after the refusal check is not touched and zero rows are reported. nvl keeps the
        // stored QXSM00 when the bound text is null. Date and time come from serverDate and
        // serverTime of the database, not from the caller.
        const int written =
            db.execute("update SS_YW0000 set SSZT00='3', QXSM00=nvl(:QXSM00,QXSM00), CXY000=:CXY000, CXKS00=:CXKS00,"
                       " CXRQ00=:CXRQ00, CXSJ00=:CXSJ00 where SSDH00=:SSDH00 and SSZT00 in ('0','2')",
                       {{"QXSM00", Value(textArg(args, "PQXSM00"))},
                        {"CXY000", args.in("PCZY000")},
                        {"CXKS00", args.in("PCZYKS0")},
                        {"CXRQ00", Value(serverDate(db))},
                        {"CXSJ00", Value(serverTime(db))},
                        {"SSDH00", Value(surgery)}});
        // Zero rows means the surgery is gone or has left '0' and '2' since the check, so the
        // caller gets a refusal instead of a silent success.
        if (written == 0) throw Refusal{stateChangedMeanwhile(surgery), {}};
        // Without this return the cancel path would go on into the withdraw checks and refuse with
        // the wrong message.
        return;
    }
    // Reached for any mode other than 0 and 1, for example 5, which appears in the message as [5].
    if (mode != static_cast<int>(CancelMode::WithdrawSchedule))
        throw Refusal{QStringLiteral("操作标志[%1]无效").arg(mode), {}};
    // nvl turns a null SSZT00 into a single space. A missing row then gives a null Value and the
    // missing-row refusal, while a row with no state gives ' ', which trims to empty and is
    // refused as being in the wrong state.
    const Value state = queryValue(db, "select nvl(SSZT00,' ') from SS_YW0000 where SSDH00=:SSDH00",
                                   {{"SSDH00", Value(surgery)}});
    if (state.isNull()) throw Refusal{QStringLiteral("手术单[%1]不存在").arg(surgery), {}};
    // Trimming makes a padded code such as "2 " compare equal to "2".
    const QString code = state.asQString().trimmed();
    // Only '2' and '4' may be withdrawn. A '0' row is already unscheduled and a '3' row is
    // cancelled, and both are refused here.
    if (code != QLatin1String("2") && code != QLatin1String("4"))
        throw Refusal{QStringLiteral("只有已安排或已登记的手术才能取消排台"), {}};
    // The state test is repeated in the update for the same reason as in the cancel path. Only
    // SSZT00 and CZY000 change, and the cancellation columns are left as they are.
    const int written = db.execute("update SS_YW0000 set SSZT00='0', CZY000=:CZY000 where SSDH00=:SSDH00"
                                   " and SSZT00 in ('2','4')",
                                   {{"CZY000", args.in("PCZY000")}, {"SSDH00", Value(surgery)}});
    // Zero rows here means another session moved the surgery out of '2' or '4' after the read at
    // the top of this path.
    if (written == 0) throw Refusal{stateChangedMeanwhile(surgery), {}};
}

// One performed surgery: a new row (id 0) for a filled field, a change of
// the row for a filled field with an id, removal for an emptied one.
void savePerformedSurgery(Database& db, ProcedureArgs& args) {
    // Only an empty or "0" POPFLAG passes. The actual insert, update or delete is chosen further
    // down from the id and the name, not from this flag.
    const QString operation = textArg(args, "POPFLAG");
    if (!operation.isEmpty() && operation != QLatin1String("0"))
        throw Refusal{QStringLiteral("操作标志[%1]无效").arg(operation), {}};
    const std::int64_t surgery = intArg(args, "PSSDH00", QStringLiteral("手术单号"));
    // An id above 0 addresses an existing row; 0 or less means no row yet.
    const std::int64_t id = intArg(args, "PID0000", QStringLiteral("实施手术ID"));
    const QString name = textArg(args, "PSSSSMC");
    // Only the exact text "1" marks a secondary surgery; anything else, including empty, is stored
    // as "0".
    const QString isSecondary = textArg(args, "PSFZSS0") == QLatin1String("1") ? QStringLiteral("1")
                                                                                : QStringLiteral("0");
    // The parent surgery must exist on every path, including a delete.
    if (!rowExists(db, "select 1 from SS_YW0000 where SSDH00=:SSDH00", {{"SSDH00", Value(surgery)}}))
        throw Refusal{QStringLiteral("手术单[%1]不存在").arg(surgery), {}};
    // The row must belong to this surgery. Because of this check the delete below, which filters
    // on ID0000 alone, cannot remove another surgery's row.
    if (id > 0 && !rowExists(db, "select 1 from SS_SSSSMX where ID0000=:ID0000 and SSDH00=:SSDH00",
                             {{"ID0000", Value(id)}, {"SSDH00", Value(surgery)}}))
        throw Refusal{QStringLiteral("实施手术记录[%1]不存在").arg(id), {}};

    // PXMLSTR carries four more columns, each taken by xmlElement from the element of the same
    // name.
    const QString details = textArg(args, "PXMLSTR");
    // The parameters are shared by the update and the insert. ID0000 is appended per branch
    // because the insert needs a new value from the sequence, while the delete uses its own
    // parameters.
    Params values = {{"SSDH00", Value(surgery)},
                     {"SFZSS0", Value(isSecondary)},
                     {"SSSSBH", Value(textArg(args, "PSSSSBH"))},
                     {"SSSSMC", Value(name)},
                     {"SSDJMC", Value(xmlElement(details, QStringLiteral("SSDJMC")))},
                     {"QKDJMC", Value(xmlElement(details, QStringLiteral("QKDJMC")))},
                     {"BWMC00", Value(xmlElement(details, QStringLiteral("BWMC00")))},
                     {"FWMC00", Value(xmlElement(details, QStringLiteral("FWMC00")))}};
    // rowId is what the caller gets back in POUTSTR: the kept id after an update, a new id after
    // an insert, 0 after a delete.
    std::int64_t rowId = id;
    // Clearing the name of an existing row deletes it, and reporting 0 tells the caller the row no
    // longer exists.
    if (id > 0 && name.isEmpty()) {
        db.execute("delete from SS_SSSSMX where ID0000=:ID0000", {{"ID0000", Value(id)}});
        rowId = 0;
    } else if (id > 0) {
        values.emplace_back("ID0000", Value(id));
        db.execute("update SS_SSSSMX set SFZSS0=:SFZSS0, SSSSBH=:SSSSBH, SSSSMC=:SSSSMC, SSDJMC=:SSDJMC,"
                   " QKDJMC=:QKDJMC, BWMC00=:BWMC00, FWMC00=:FWMC00 where ID0000=:ID0000 and SSDH00=:SSDH00",
                   values);
    } else if (!name.isEmpty()) {
        // The new id is drawn from a sequence before the insert, so it can be bound into the
        // insert and also returned in POUTSTR.
        rowId = queryValue(db, "select SQ_SS_SSSSMX_ID0000.NEXTVAL from DUAL").asInt();
        values.emplace_back("ID0000", Value(rowId));
        db.execute("insert into SS_SSSSMX (ID0000, SSDH00, SFZSS0, SSSSBH, SSSSMC, SSDJMC, QKDJMC, BWMC00, FWMC00)"
                   " values (:ID0000, :SSDH00, :SFZSS0, :SSSSBH, :SSSSMC, :SSDJMC, :QKDJMC, :BWMC00, :FWMC00)",
                   values);
    }
    args.setOut("POUTSTR", Value(rowId));
    // Without a commit request the changes stay in the caller's open transaction.
    if (commitRequested(args, "PCOMMIT")) db.commit();
}

}  // namespace

void registerSurgeryWorkbench(Database& db) {
    // The first list names the inputs and the second the outputs; cancelSurgery itself sets none
    // of these outputs.
    db.registerProcedure("SP_SS_YW0000_SSCX00",
                         flaggedProcedure({"PSSDH00", "PQXSM00", "PCZY000", "PCZYKS0", "PFLAG00"},
                                          {"PZXCGBZ", "PTSXX00", "PXXXX00"}, OutcomeNames{}, cancelSurgery));
    // POUTSTR is the only one of the outputs that savePerformedSurgery sets itself.
    db.registerProcedure("SP_SS_SSSSMX_INDLUP",
                         flaggedProcedure({"POPFLAG", "PID0000", "PSSDH00", "PSFZSS0", "PSSSSBH", "PSSSSMC", "PCZY000",
                                           "PCZYKS0", "PXMLSTR", "PCOMMIT"},
                                          {"PZXCGBZ", "PTSXX00", "PXXXX00", "POUTSTR"}, OutcomeNames{},
                                          savePerformedSurgery));
}

}  // namespace schema::routines
