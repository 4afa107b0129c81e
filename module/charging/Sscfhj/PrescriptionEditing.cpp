/*
 * Deletes whole prescriptions or chosen lines, and checks whether a prescription may be copied.
 * Both deletions ask the user first and then work inside one writing::InTransaction. Each line
 * goes through the pharmacy's line procedure with POPFLAG 2 (deleteLine). A whole prescription
 * then also loses its outpatient header and its SS_SSCF00 link. Outpatient and inpatient
 * prescriptions differ in tables, procedure and parameter names, picked by
 * request.surgery.outpatient(). A failure in the transaction becomes a Failure carrying the step's
 * message and the server's text.
 */
#include "module/charging/Sscfhj/PrescriptionEditing.h"

#include "module/charging/Sscfhj/PrescriptionCalls.h"
#include "module/charging/Ssfyhj/FeeLineCalls.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/UnitDLLDM.h"
#include "module/framework/Writing/Statements.h"
#include "platform/db/Query.h"

using platform::db::Value;
using writing::Outcome;

namespace {

// Deletes a line through the pharmacy's line procedure (POPFLAG 2).
void deleteLine(const MoveRequest& request, qint64 line, const FeeSession& session, const QString& failed) {
    // The outpatient line procedure takes CFID00/CFLSH0, the inpatient one YPQLPC/TQDJH0, so the
    // parameter names follow the same test as the procedure name.
    const bool outpatient = request.surgery.outpatient();
    platform::db::StoredProc proc = PharmacyProcedure(outpatient ? "SP_YF_MZCFMX_EDIT" : "SP_YF_YZYPSQ_EDIT", session);
    proc.setParam("POPFLAG", Value(2));
    proc.setParam(outpatient ? "PCFID00" : "PYPQLPC", Value(line));
    proc.setParam(outpatient ? "PCFLSH0" : "PTQDJH0", PrescriptionKey(request.surgery, request.row.number));
    // failed is the message handed on if the procedure does not succeed.
    ExecOrRefuse(proc, failed);
}

// The prescription's line keys are read in key order into a list first, so the deleting loop works
// on a fixed list, not on an open query over rows it removes.
QList<qint64> linesOf(const MoveRequest& request) {
    platform::db::Query query(DLLDM().DBHis());
    query.setSql(request.surgery.outpatient() ? "select CFID00 from YF_MZCFMX where CFLSH0=:NUMBER order by CFID00"
                                              : "select YPQLPC from YF_YZYPSQ where TQDJH0=:NUMBER order by YPQLPC");
    query.setParam("NUMBER", PrescriptionKey(request.surgery, request.row.number));
    query.open();
    QList<qint64> lines;
    for (; !query.eof(); query.next()) lines << query.field(0).asInt();
    return lines;
}

}  // namespace

Outcome DeletePrescription(const MoveRequest& request, const FeeSession& session) {
    // Only a new prescription (state 'a') may be deleted whole; in any other state the user is
    // pointed to deleting lines.
    if (request.row.state != QLatin1String("a"))
        return Outcome::Failure(QStringLiteral("不是新开处方，不能删除主单，请尝试删除明细！"), {},
                                writing::Check::Warning);
    // Declining returns before anything is written.
    if (!AskYesNo(QStringLiteral("是否删除处方[") + request.row.number + QStringLiteral("]?"))) return writing::Outcome::Declined();
    const QString failed = QStringLiteral("删除处方出错");
    return writing::InTransaction(
        [&] {
            // Lines go first, then the header; an inpatient request has no header row here, so
            // only its lines and its link are removed.
            for (const qint64 line : linesOf(request)) deleteLine(request, line, session, failed);
            if (request.surgery.outpatient())
                writing::Exec("delete from YF_MZCF00 where CFLSH0=:CFLSH0", {{"CFLSH0", Value(request.row.number)}});
            // Only this prescription's link: the surgery's other prescriptions stay linked.
            writing::Exec("delete from SS_SSCF00 where SSDH00=:SSDH00 and CFLSH0=:CFLSH0",
                          {{"SSDH00", Value(request.surgery.surgeryNumber)}, {"CFLSH0", Value(request.row.number)}});
            return Outcome::Success();
        },
        [&](const QString& serverMessage) { return Outcome::Failure(failed, serverMessage); });
}

Outcome DeletePrescriptionLines(const MoveRequest& request, const QList<LineToDelete>& lines,
                                const FeeSession& session) {
    // An empty selection returns Declined without asking.
    if (lines.isEmpty()) return writing::Outcome::Declined();
    // One line is named in the question; several get a general question.
    const QString question = lines.size() == 1
                                 ? QStringLiteral("是否删除药品[") + lines.first().name + QStringLiteral("]?")
                                 : QStringLiteral("是否删除已选择药品");
    if (!AskYesNo(question)) return writing::Outcome::Declined();
    const QString failed = QStringLiteral("删除药品出错");
    return writing::InTransaction(
        [&] {
            for (const LineToDelete& line : lines) deleteLine(request, line.line, session, failed);
            return Outcome::Success();
        },
        [&](const QString& serverMessage) { return Outcome::Failure(failed, serverMessage); });
}

writing::Check CheckCopyable(bool outpatient, const QString& number) {
    const char* sql = outpatient ? "select count(1) from VW_SS_MZCFMX where CFH000=:CFH000 and CXBZ00='-'"
                                 : "select count(1) from VW_SS_YZYPSQ where CFH000=:CFH000 and CXBZ00='-'";
    // Any line of this number marked CXBZ00 '-' (a reversal) refuses the copy with an Info check;
    // a count of 0 allows it.
    if (writing::Scalar(sql, {{"CFH000", Value(number)}}).asInt() > 0)
        return writing::Check(writing::Check::Info, QStringLiteral("退费处方不能复制，只能复制正常处方。"));
    return {};
}
