/*
 * Moves a prescription through its states and runs the charging and return steps that go with
 * them. Each public function asks for confirmation where it needs to, then does its writes inside
 * writing::InTransaction, and helpers end a step by throwing a writing::Refusal. Submitting moves
 * state 'a' to '0', may charge and may add brought-along items; taking back moves '0' to 'a'.
 * Return and refund requests mark BCCXSL on lines and call SP_SS_YZTFSQ with the operation's
 * number; refund confirmation calls SP_SS_YZTFQR. With quick charging the fee web service is told
 * the charge or refund document.
 */
#include "module/charging/Sscfhj/PrescriptionMoving.h"

#include "module/charging/Sscfhj/PrescriptionCalls.h"
#include "module/charging/Ssfyhj/FeeCharging.h"
#include "module/charging/Ssfyhj/FeeLineCalls.h"
#include "module/charging/Ssfyhj/FeeOutsideCalls.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/UnitDLLDM.h"
#include "module/framework/Writing/Statements.h"

#include <QDateTime>
#include <QStringList>

using platform::db::Cents;
using platform::db::Value;
using writing::Outcome;

namespace {

const char* const kChargeFailed = "调用扣费过程出错";

// Moves the prescription from one state to the next; a prescription no
// longer in state from (changed by someone else) ends the step.
void moveState(const MoveRequest& request, const char* from, const char* to) {
    // The FROM condition makes the update a compare-and-set: if another user already moved the
    // prescription, e.g. it was charged to '1' before a take-back from '0', no row matches and the
    // Refusal is thrown.
    const Value key = PrescriptionKey(request.surgery, request.row.number);
    const int moved = request.surgery.outpatient()
                          ? writing::Exec("update YF_MZCF00 set CFZT00=:TO where CFLSH0=:CFLSH0 and CFZT00=:FROM",
                                          {{"TO", Value(to)}, {"CFLSH0", key}, {"FROM", Value(from)}})
                          : writing::Exec("update YF_YZYPSQ set QLZT00=:TO where TQDJH0=:TQDJH0 and QLZT00=:FROM",
                                          {{"TO", Value(to)}, {"TQDJH0", key}, {"FROM", Value(from)}});
    if (moved == 0)
        throw writing::Refusal{
            Outcome::Failure(QStringLiteral("处方状态已改变，请刷新后再操作！"), {}, writing::Check::Warning)};
}

// Charges the prescription: an inpatient request order by order (its
// own-supplied lines stay uncharged), an outpatient prescription at once;
// with quick charging the fee web service is told of the charge document.
void charge(const MoveRequest& request, bool arrearsAllowed, const FeeSession& session, const FeeSettings& fees) {
    const PricingSurgery& surgery = request.surgery;
    const Value key = PrescriptionKey(surgery, request.row.number);
    // Holds the charge document number found after charging, which quick charging passes to the
    // fee web service.
    Value document;
    if (surgery.outpatient()) {
        platform::db::StoredProc proc(DLLDM().DBHis(), "SP_YF_MZCFCL");
        proc.setParam("P_CFLSH0", key);
        proc.setParam("P_CFJSZT", Value("1"));
        proc.setParam("P_YFBMBH", Value(request.row.pharmacy));
        proc.setParam("P_CZYBH0", Value(session.operatorId));
        // Each outpatient charge draws a new document number from the sequence.
        proc.setParam("P_DJH000", NextValue("SQ_SF_BRJFB0_DJH000"));
        ExecOrRefuse(proc, QString::fromUtf8(kChargeFailed));
        // The document is read back from the header the procedure just charged.
        document = writing::Scalar("select djh000 from yf_mzcf00 where CFLSH0=:CFLSH0", {{"CFLSH0", key}});
    } else {
        platform::db::Query orders(DLLDM().DBHis());
        // Only orders that have lines not own-supplied (ZBYBZ0 null or '0') are charged, each
        // order once because of distinct.
        orders.setSql("select distinct YZID00 from YF_YZYPSQ where TQDJH0=:TQDJH0 and nvl(ZBYBZ0,'0')='0'");
        orders.setParam("TQDJH0", key);
        orders.open();
        for (; !orders.eof(); orders.next()) {
            platform::db::StoredProc proc = PharmacyProcedure("SP_YF_ZYYZJZ_NEW", session);
            proc.setParam("PZYID00", Value(surgery.stayId));
            // The date comes from the server's clock, formatted as yyyyMMdd.
            proc.setParam("PYYRQ00", Value(ServerNow().toString(QStringLiteral("yyyyMMdd"))));
            proc.setParam("PYZID00", orders.field("YZID00"));
            // arrearsAllowed becomes "Y" or "N" for the procedure.
            proc.setParam("psfqfjz", Value(arrearsAllowed ? "Y" : "N"));
            ExecOrRefuse(proc, QString::fromUtf8(kChargeFailed));
        }
        // Only lines that received a document number are read.
        document = writing::Scalar("select djh000 from YF_YZYPSQ where TQDJH0=:TQDJH0 and djh000 is not null",
                                   {{"TQDJH0", key}});
    }
    // "1" tells the fee service of a charge; refund confirmation sends "2".
    if (fees.quickCharge) TellFeeServiceDocument(document, QStringLiteral("1"), surgery, session, fees);
}

// The items an inpatient request brings along, for the departments listed.
void addBroughtItems(const MoveRequest& request, bool charged, const FeeSession& session) {
    platform::db::StoredProc proc(DLLDM().DBHis(), "SP_SS_CFHJDCXM");
    proc.setParam("AS_YZCFID", Value(request.row.number));
    proc.setParam("AD_ZYGHID", Value(request.surgery.stayId));
    proc.setParam("AS_LRXM00", Value(session.operatorId));
    proc.setParam("AS_JZBZ00", Value(charged ? "1" : "0"));
    // Category "3" (草药 in DrugCategoryChoices) is passed as "1", every other category as "0".
    proc.setParam("AS_ZYCFPD", Value(request.row.drugCategory == QLatin1String("3") ? "1" : "0"));
    ExecOrRefuse(proc, QStringLiteral("处方带出项目出错"));
}

// "可用余额[..元]不足，扣费[..元]，需补缴[..元]" when the balance falls short of
// the self-pay total; empty otherwise.
QString shortfallText(const MoveRequest& request) {
    // For example a self-pay of 120.00 against 100.00 available leaves 20.00 short and the text is
    // built; at zero or less it is empty.
    const Cents shortfall = request.row.selfPayCents - request.availableCents;
    if (shortfall <= 0) return {};
    return QStringLiteral("可用余额[") + platform::db::centsText(request.availableCents)
           + QStringLiteral("元]不足，扣费[") + platform::db::centsText(request.row.selfPayCents)
           + QStringLiteral("元]，需补缴[") + platform::db::centsText(shortfall) + QStringLiteral("元]");
}

// Indexed by ReturnOperation's integer value, the same number runReturnProcedure sends as POPFLAG,
// so the order here must follow the enumeration's.
const char* const kReturnCaptions[] = {"退费申请", "退费撤销", "退药申请", "退药撤销"};

QString captionOf(ReturnOperation operation) { return QString::fromUtf8(kReturnCaptions[static_cast<int>(operation)]); }

// A second drug return of one prescription is refused.
bool alreadyReturned(const QString& number) {
    // An earlier return shows as a YF_MZCF00 row whose BCCFH0 names this number; one such row is
    // enough to refuse.
    return writing::Scalar("select count(1) from YF_MZCF00 where bccfh0=:CFLSH0", {{"CFLSH0", Value(number)}}).asInt()
           > 0;
}

Outcome alreadyReturnedRefusal() {
    return Outcome::Failure(QStringLiteral("你选定的处方已经做了退药申请!"), {}, writing::Check::Warning);
}

void runReturnProcedure(const MoveRequest& request, ReturnOperation operation, const FeeSession& session) {
    // One server time supplies both date and time, so the two parts agree.
    const QDateTime now = ServerNow();
    platform::db::StoredProc proc = PharmacyProcedure("SP_SS_YZTFSQ", session);
    proc.setParam("POPFLAG", Value(static_cast<int>(operation)));
    proc.setParam("PMZZYBZ", Value(request.surgery.category));
    proc.setParam("PTQDJH0", PrescriptionKey(request.surgery, request.row.number));
    proc.setParam("PSRRQ00", Value(now.toString(QStringLiteral("yyyyMMdd"))));
    proc.setParam("PSRSJ00", Value(now.toString(QStringLiteral("HH:mm:ss"))));
    // No failure text of its own is given here.
    ExecOrRefuse(proc, {});
}

}  // namespace

Outcome SubmitPrescription(const MoveRequest& request, const FeeSession& session, const FeeSettings& fees,
                           const PrescriptionSettings& settings) {
    // Declining returns before any check or write.
    if (!ConfirmPrescriptionAction(QStringLiteral("提交药房"))) return writing::Outcome::Declined();
    const bool outpatient = request.surgery.outpatient();
    // Rule "N" only warns of a shortfall and goes on without charging. Rule "Y" charges with
    // arrears allowed. Rule "M" for inpatients stops on a shortfall and otherwise charges without
    // arrears. Rule "M" for outpatients charges without a shortfall check, except category "3".
    // Any other value neither warns nor charges.
    const QString& rule = outpatient ? settings.outpatientBalanceRule : settings.inpatientBalanceRule;
    const bool stopsShort = !outpatient && rule == QLatin1String("M");
    if (rule == QLatin1String("N") || stopsShort) {
        const QString shortfall = shortfallText(request);
        if (!shortfall.isEmpty()) {
            // Inpatient rule "M": self-pay 500.00 against 300.00 available returns this warning
            // before anything is written.
            if (stopsShort) return Outcome::Failure(shortfall, {}, writing::Check::Warning);
            ShowWarning(shortfall);
        }
    }
    const bool charged = outpatient
                             ? rule == QLatin1String("Y")
                                   || (rule == QLatin1String("M") && request.row.drugCategory != QLatin1String("3"))
                             : rule == QLatin1String("Y") || rule == QLatin1String("M");
    return writing::InTransaction([&] {
        moveState(request, "a", "0");
        // Arrears are allowed only under rule "Y"; under "M" the charge goes in without them.
        if (charged) charge(request, rule == QLatin1String("Y"), session, fees);
        // Items are brought along only for inpatient requests whose session department number is
        // listed, e.g. department 12 with the list "12,15".
        if (!outpatient && settings.itemDepartments.contains(QString::number(session.departmentId)))
            addBroughtItems(request, charged, session);
        return Outcome::Success();
    });
}

Outcome TakeBackPrescription(const MoveRequest& request, const FeeSession&) {
    if (!ConfirmPrescriptionAction(QStringLiteral("取回"))) return writing::Outcome::Declined();
    return writing::InTransaction([&] {
        moveState(request, "0", "a");
        return Outcome::Success();
    });
}

Outcome ChargePrescription(const MoveRequest& request, const FeeSession& session, const FeeSettings& fees,
                           const PrescriptionSettings& settings) {
    // Only an inpatient prescription under rule "M" is charged without arrears.
    const bool arrearsAllowed = request.surgery.outpatient() || settings.inpatientBalanceRule != QLatin1String("M");
    return writing::InTransaction([&] {
        charge(request, arrearsAllowed, session, fees);
        return Outcome::Success(QStringLiteral("扣费完成"));
    });
}

Outcome RequestPrescriptionReturn(const MoveRequest& request, ReturnOperation operation, const FeeSession& session) {
    // A second return of the prescription is refused before the confirmation question.
    if (operation == ReturnOperation::ReturnRequest && alreadyReturned(request.row.number))
        return alreadyReturnedRefusal();
    const QString caption = captionOf(operation);
    if (!ConfirmPrescriptionAction(caption)) return writing::Outcome::Declined();
    return writing::InTransaction([&] {
        // A whole prescription is returned: every line's full quantity.
        if (operation == ReturnOperation::RefundRequest || operation == ReturnOperation::ReturnRequest) {
            const Value key = PrescriptionKey(request.surgery, request.row.number);
            if (request.surgery.outpatient())
                writing::Exec("update YF_MZCFMX set BCCXSL=YPZSL0 where cflsh0=:CFLSH0 and YPZSL0>0",
                              {{"CFLSH0", key}});
            else
                writing::Exec("update YF_YZYPSQ set BCCXSL=YPZSL0 where TQDJH0=:TQDJH0 and YPZSL0>0"
                              " and QLZT00 in ('1','2','4')",
                              {{"TQDJH0", key}});
        }
        runReturnProcedure(request, operation, session);
        return Outcome::Success(caption + QStringLiteral("成功！"));
    });
}

Outcome RequestLineReturn(const MoveRequest& request, const QList<LineReturn>& lines, const FeeSession& session) {
    QList<LineReturn> entered;
    QStringList listed;
    for (const LineReturn& line : lines) {
        // Lines with no entered quantity are skipped; the first refused line ends the request
        // before anything is written.
        if (line.entry == 0) continue;
        const QString refusal = LineRefundRefusal(line.name, line.quantity, line.returned, line.entry);
        if (!refusal.isEmpty()) return Outcome::Failure(refusal, {}, writing::Check::Warning);
        entered << line;
        // The count is listed as an absolute value, so an entry of -2 shows as 2.
        listed << line.name + QStringLiteral(",申退数量:") + Value(std::abs(line.entry)).asQString();
    }
    // With no line entered the request stops with a warning.
    if (entered.isEmpty())
        return Outcome::Failure(QStringLiteral("请在药品明细中输入\"申退数量\""), {}, writing::Check::Warning);
    if (alreadyReturned(request.row.number)) return alreadyReturnedRefusal();
    if (!AskYesNo(listed.join(QLatin1Char('\n')))) return writing::Outcome::Declined();
    return writing::InTransaction([&] {
        for (const LineReturn& line : entered) {
            // The absolute value is stored, so an entry's sign does not change the count written.
            const Value count(std::abs(line.entry));
            if (request.surgery.outpatient())
                writing::Exec("update YF_MZCFMX set BCCXSL=:BCCXSL where CFID00=:CFID00",
                              {{"BCCXSL", count}, {"CFID00", Value(line.line)}});
            else
                writing::Exec("update YF_YZYPSQ set BCCXSL=:BCCXSL where YPQLPC=:YPQLPC",
                              {{"BCCXSL", count}, {"YPQLPC", Value(line.line)}});
        }
        // Line returns always go to the procedure as a return request.
        runReturnProcedure(request, ReturnOperation::ReturnRequest, session);
        return Outcome::Success(QStringLiteral("退药申请成功！"));
    });
}

Outcome ConfirmPrescriptionRefund(const MoveRequest& request, const FeeSession& session, const FeeSettings& fees) {
    if (!ConfirmPrescriptionAction(QStringLiteral("退费确认"))) return writing::Outcome::Declined();
    const QString failed = QStringLiteral("退费确认出错");
    return writing::InTransaction(
        [&] {
            platform::db::StoredProc proc = PharmacyProcedure("SP_SS_YZTFQR", session);
            proc.setParam("PMZZYBZ", Value(request.surgery.category));
            proc.setParam("PTQDJH0", PrescriptionKey(request.surgery, request.row.number));
            ExecOrRefuse(proc, failed);
            if (fees.quickCharge) {
                const Value key = PrescriptionKey(request.surgery, request.row.number);
                // The outpatient document comes from the header; the inpatient one from the
                // reversing lines (cxbz00 '-').
                const Value document =
                    request.surgery.outpatient()
                        ? writing::Scalar("select djh000 from yf_mzcf00 where CFLSH0=:CFLSH0", {{"CFLSH0", key}})
                        : writing::Scalar("select djh000 from YF_YZYPSQ where TQDJH0=:TQDJH0 and cxbz00='-'",
                                          {{"TQDJH0", key}});
                TellFeeServiceDocument(document, QStringLiteral("2"), request.surgery, session, fees);
            }
            return Outcome::Success(QStringLiteral("退费确认成功！"));
        },
        [&](const QString& serverMessage) { return Outcome::Failure(failed, serverMessage); });
}
