/*
 * Builds the two order-list queries of the prescription form, voids inpatient order lines through
 * the pharmacy procedure, and decides whether a new prescription may be opened. The inpatient
 * query binds one parameter per ticked order kind and can hide take-home orders; the outpatient
 * one filters by registration and department. Voiding scans every line before writing anything,
 * then calls SP_SS_ZFYZYPSQ once per chosen line in a single transaction. The opening check
 * returns the first refusal it meets and ends with the surgery-age check.
 */
#include "module/charging/Sscfhj/PrescriptionOrders.h"

#include "module/charging/PricingCommon/PricingChecks.h"
#include "module/charging/PricingCommon/PricingPatient.h"
#include "module/charging/Sscfhj/PrescriptionCalls.h"
#include "module/charging/Ssfyhj/FeeLineCalls.h"
#include "module/framework/Writing/Statements.h"

using platform::db::Value;
using writing::Check;
using writing::Outcome;

ListStatement InpatientOrdersStatement(qint64 stayId, const QStringList& kinds, bool takeHome) {
    ListStatement statement{QStringLiteral("select * from VW_SS_BRSYYZ where ZYID00=:ZYID00"),
                            {{"ZYID00", Value(stayId)}}};
    QStringList names;
    // Names run YZLX0, YZLX1 and so on; kinds {"临时","手术"} give " and YZLXMC in (:YZLX0,:YZLX1)".
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        const std::string name = "YZLX" + std::to_string(i);
        names << QLatin1Char(':') + QString::fromStdString(name);
        statement.params.push_back({name, Value(kinds.at(i))});
    }
    // Nothing ticked shows nothing.
    statement.sql += names.isEmpty()
                         ? QStringLiteral(" and 1=0")
                         : QStringLiteral(" and YZLXMC in (") + names.join(QLatin1Char(',')) + QLatin1Char(')');
    // Take-home orders are those whose YZXX00 contains "(出)"; they stay hidden unless takeHome is
    // set.
    if (!takeHome) statement.sql += QStringLiteral(" and YZXX00 not like '%(出)%'");
    return statement;
}

ListStatement OutpatientOrdersStatement(qint64 registrationId, qint64 department) {
    return {QStringLiteral("select * from VW_SS_MZBRYZ where GHID00=:GHID00 and KSBH00=:KSBH00"),
            {{"GHID00", Value(registrationId)}, {"KSBH00", Value(department)}}};
}

Outcome VoidOrderLines(const PricingSurgery& surgery, const QList<OrderLineToVoid>& lines, const FeeSession& session) {
    if (surgery.outpatient())
        return Outcome::Failure(QStringLiteral("所选择的病人不是住院类型，不允许操作！"), {}, writing::Check::Warning);
    QList<qint64> voided;
    for (const OrderLineToVoid& line : lines) {
        // Lines in any other state are skipped without complaint.
        if (line.state != QStringLiteral("新开")) continue;
        // One "新开" line whose surgery is not cancelled refuses the whole step, even after earlier
        // lines qualified, and nothing is written.
        if (!line.surgeryCancelled)
            return Outcome::Failure(QStringLiteral("  对应的手术单未撤销，请去【医嘱操作】页操作医嘱删除"), {},
                                    writing::Check::Warning);
        voided << line.line;
    }
    // An empty list, or one with no "新开" line, declines without opening a transaction.
    if (voided.isEmpty()) return writing::Outcome::Declined();
    const QString failed = QStringLiteral("操作失败");
    return writing::InTransaction(
        [&] {
            for (const qint64 line : voided) {
                // ExecOrRefuse ends the loop at the first failing call, and the second lambda
                // turns the server's message into "操作失败".
                platform::db::StoredProc proc = PharmacyProcedure("SP_SS_ZFYZYPSQ", session);
                proc.setParam("PYPQLPC", Value(line));
                proc.setParam("Pcommit", Value("N"));
                ExecOrRefuse(proc, failed);
            }
            return Outcome::Success(QStringLiteral("操作完成"));
        },
        [&](const QString& serverMessage) { return Outcome::Failure(failed, serverMessage); });
}

Check CheckBeforePrescription(const PricingSurgery& surgery, int surgeryAgeDays, const QDate& today) {
    if (surgery.state == QLatin1String("3"))
        return Check(Check::Info, QStringLiteral("当前手术已被撤销，不能再进行开单！"));
    if (surgery.outpatient()) {
        if (!IsRegistrationValid(surgery.number)) return Check(Check::Info, QStringLiteral("挂号已经失效！"));
    } else {
        // Only the first character of BRZT00 counts; "3" and "4" block a new order.
        const QString state = writing::Scalar("select substr(BRZT00,1,1) from ZY_BRXXB0 where ZYID00=:ZYID00",
                                              {{"ZYID00", Value(surgery.stayId)}})
                                  .asQString();
        if (state == QLatin1String("3") || state == QLatin1String("4"))
            return Check(Check::Info, QStringLiteral("病人当前是出科或出院状态,不允许开新嘱"));
    }
    return CheckSurgeryAge(surgery.appliedAt, surgeryAgeDays, today);
}
