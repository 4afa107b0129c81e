// The workbench's database steps through the surgery procedures, and its
// small look-ups.

#include "module/surgery/Ssxxwh/WorkbenchAnaesthesia.h"

#include "module/framework/UnitDLLDM.h"
#include "module/framework/Writing/Statements.h"
#include "module/surgery/SurgeryRecord/SurgeryRecord.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

namespace {

using platform::db::StoredProc;
using platform::db::Value;
using writing::Check;
using writing::Outcome;

// The procedures' refusal: their prompt, with the detail behind it.
Outcome procedureRefusal(const StoredProc& proc) {
    // With no prompt, the detail becomes the message and nothing is left behind it. For example,
    // prompt "" with detail "X" gives Failure("X", ""), while prompt "P" gives Failure("P", "X").
    const QString prompt = proc.param("PTSXX00").asQString().trimmed();
    const QString detail = proc.param("PXXXX00").asQString().trimmed();
    return Outcome::Failure(prompt.isEmpty() ? detail : prompt, prompt.isEmpty() ? QString() : detail);
}

// The procedures report success through PZXCGBZ; zero means refused.
bool succeeded(const StoredProc& proc) { return proc.param("PZXCGBZ").asInt() != 0; }

void setSchedule(StoredProc& proc, const WorkbenchSchedule& s) {
    // A blank end date sends both the end date and the end time empty, even when an end time was
    // entered.
    const bool ended = !s.endDate.trimmed().isEmpty();
    const std::pair<const char*, QString> texts[] = {
        {"PYYSSRQ", s.plannedDate},
        {"PYYSSSJ", s.plannedTime},
        {"PSSQSRQ", s.startDate},
        {"PSSQSSJ", s.startTime},
        {"PSSJSRQ", ended ? s.endDate : QString()},
        {"PSSJSSJ", ended ? s.endTime : QString()},
        {"PSSJH00", s.room},
        {"PSSTC00", s.tableOrder.trimmed()},
        {"PSSTCZF", s.tableOrderText},
        {"PMZKS00", s.anaesthesiaDepartment.trimmed().isEmpty() ? QStringLiteral("-1") : s.anaesthesiaDepartment},
        {"PJZBZ00", s.type},
        {"PSSLXMC", s.classification},
        {"PSQBQSM", s.preCondition},
        {"PSHZD00", s.postDiagnosis},
        {"PSSYS00", s.surgeon},
        {"PSXYS00", s.transfusionDoctor},
        {"PSSZS01", s.assistants[0]},
        {"PSSZS02", s.assistants[1]},
        {"PSSZS03", s.assistants[2]},
        {"PSSZS04", s.assistants[3]},
        {"PXHHS01", s.circulatingNurses[0]},
        {"PXHHS02", s.circulatingNurses[1]},
        {"PTSHS01", s.onTableNurses[0]},
        {"PTSHS02", s.onTableNurses[1]},
        {"PXSHS01", s.scrubNurses[0]},
        {"PXSHS02", s.scrubNurses[1]},
        {"PSSMC00", SecondarySurgeriesParameter(s)},
        {"PSSDJMC", s.grade},
        {"PGLDJMC", s.isolation},
        {"PQKDJMC", s.incision},
        {"PSSFXDJ", s.risk},
        {"PSSSLMC", s.smoothness},
        {"PZCL000", s.totalOutput},
        {"PZRL000", s.totalInput},
        {"PCXL000", s.bloodLoss},
        {"PSXL000", s.transfusion},
        {"PBZ0000", s.remark},
    };
    // Every parameter is set by name, so the table's order carries no meaning.
    for (const auto& [name, text] : texts) proc.setParam(name, Value(text));
}

// "|" and "^" separate the secondary surgeries in the procedure's list: a
// name holding one would be split into other surgeries.
QString secondaryNameRefusal(const WorkbenchSchedule& schedule) {
    // Only the first offending name is reported, trimmed.
    for (const WorkbenchSchedule::Secondary& secondary : schedule.secondaries)
        if (secondary.name.contains(QLatin1Char('|')) || secondary.name.contains(QLatin1Char('^')))
            return QStringLiteral("副手术名称[%1]不能含有“|”或“^”").arg(secondary.name.trimmed());
    return {};
}

}  // namespace

Outcome SaveSchedule(const WorkbenchSchedule& schedule, const ScheduleSave& save, const SessionValues& who) {
    // The name check runs before the transaction, so this refusal reaches no database step.
    const QString badName = secondaryNameRefusal(schedule);
    if (!badName.isEmpty()) return Outcome::Failure(badName);
    return writing::InTransaction(
        [&] {
            if (save.anaesthesia) {
                // The anaesthesia check comes before the procedure, so a failed check returns
                // before anything is executed.
                const FieldCheck check = CheckAnaesthesia(*save.anaesthesia, save.painPumpRequired);
                if (!check.ok()) return Outcome::Failure(check.check.message, check.check.detail, check.check.kind);
            }
            StoredProc proc(DLLDM().DBHis(), "SP_SS_YW0000_SSAP");
            proc.setParam("POPFLAG", Value(save.popflag));
            proc.setParam("PSSDH00", Value(schedule.surgeryNumber));
            setSchedule(proc, schedule);
            proc.setParam("PCZY000", Value(who.operatorId));
            proc.setParam("PCZYKS0", Value(who.departmentId));
            proc.setParam("PCOMMIT", Value("N"));
            proc.exec();
            if (!succeeded(proc)) return procedureRefusal(proc);
            // The anaesthesia is written only after the procedure succeeded, inside the same
            // transaction.
            if (save.anaesthesia)
                WriteAnaesthesia(schedule.surgeryNumber, *save.anaesthesia, AnaesthesiaWrite::Arrangement);
            return Outcome::Success(save.successMessage);
        },
        PromptedDatabaseFailure);
}

Outcome CancelOrWithdraw(qint64 surgeryNumber, CancelKind kind, const SessionValues& who) {
    return writing::InTransaction([&] {
        StoredProc proc(DLLDM().DBHis(), "SP_SS_YW0000_SSCX00");
        proc.setParam("PSSDH00", Value(surgeryNumber));
        // The reason text is always bound empty.
        proc.setParam("PQXSM00", Value(QString()));
        proc.setParam("PCZY000", Value(who.operatorId));
        proc.setParam("PCZYKS0", Value(who.departmentId));
        proc.setParam("PFLAG00", Value(int(kind)));
        proc.exec();
        if (!succeeded(proc)) return procedureRefusal(proc);
        // Only a cancellation carries a success message; a withdrawal succeeds with an empty one.
        return Outcome::Success(kind == CancelKind::Cancel ? QStringLiteral("手术撤销成功！") : QString());
    });
}

Outcome SaveProgressState(qint64 surgeryNumber, const QString& stateCode) {
    return writing::InTransaction(
        [&] {
            const int changed =
                writing::Exec("update SS_YW0000 set SSJXZT=:SSJXZT where SSDH00=:SSDH00",
                              {{"SSJXZT", Value(stateCode.trimmed())}, {"SSDH00", Value(surgeryNumber)}});
            // No updated row means SS_YW0000 has no row with that number, and the failure text
            // comes from MovedOnMessage.
            if (changed == 0) return Outcome::Failure(MovedOnMessage(surgeryNumber, "不能修改手术进行状态"));
            return Outcome::Success(QStringLiteral("手术进行状态修改成功"));
        },
        [](const QString& serverMessage) {
            return Outcome::Failure(QStringLiteral("手术进行状态修改保存失败"), serverMessage);
        });
}

std::optional<int> ProposedTableOrder(const QString& room, const QDate& startDate) {
    // A blank room or an invalid date answers nullopt without querying; a null result also gives
    // nullopt.
    if (room.trimmed().isEmpty() || !startDate.isValid()) return std::nullopt;
    const Value proposed = writing::Scalar("select SF_SS_GETSSTCBYSSJH(:SSJH00,:SSQSRQ,'') as SSTC00 from dual",
                                           {{"SSJH00", Value(room.trimmed())},
                                            {"SSQSRQ", Value(startDate.toString(QStringLiteral("yyyyMMdd")))}});
    if (proposed.isNull()) return std::nullopt;
    return int(proposed.asInt());
}

bool ControlRightVisible(const SessionValues& who, const QString& formClass, const QString& controlName,
                         QString* error) {
    try {
        const Value right =
            writing::Scalar("select SF_XT_GETYHKJQX(:YGBH00,:XTDM00,:CTNAME,:KJNAME) as KJQX00 from dual",
                            {{"YGBH00", Value(who.operatorId)},
                             {"XTDM00", Value(who.systemCode)},
                             {"CTNAME", Value(formClass)},
                             {"KJNAME", Value(controlName)}});
        // A null right counts as visible, and only a returned 0 hides the control.
        return right.isNull() || right.asInt() != 0;
    } catch (const platform::db::DatabaseError& failure) {
        // On a database error the control stays visible, and the message is written only when
        // error is given.
        if (error) *error = QStringLiteral("查询模块功能权限时出错，错误信息：") + QString::fromUtf8(failure.what());
        return true;
    }
}

bool HasSurgeryCode(qint64 itemCode) {
    // True only when the item's cm3000 is not null.
    return !writing::Scalar("select cm3000 from bm_zlzd00 where zlxmid=:zlxmid and cm3000 is not null",
                            {{"zlxmid", Value(itemCode)}})
                .isNull();
}

Outcome MapSurgeryCode(qint64 itemCode, const QString& surgeryCode) {
    const QString code = surgeryCode.trimmed();
    // A blank code is refused as a warning before any transaction starts.
    if (code.isEmpty()) return Outcome::Failure(QStringLiteral("请选择手术码"), {}, Check::Warning);
    return writing::InTransaction([&] {
        // The code must exist in VW_XT_CM3000 before bm_zlzd00 is changed.
        if (writing::Scalar("select CM3000 from VW_XT_CM3000 where CM3000=:CM3000", {{"CM3000", Value(code)}}).isNull())
            return Outcome::Failure(QStringLiteral("手术码[%1]不存在").arg(code), {}, Check::Warning);
        const int changed = writing::Exec("update bm_zlzd00 set cm3000=:cm3000 where zlxmid=:zlxmid",
                                          {{"cm3000", Value(code)}, {"zlxmid", Value(itemCode)}});
        // An update of zero rows means no bm_zlzd00 row with that zlxmid.
        if (changed == 0) return Outcome::Failure(QStringLiteral("手术项目[%1]不存在").arg(itemCode));
        return Outcome::Success();
    });
}
