/*
 * Carries out the charging side's steps on fee orders: charging and executing, refund requests for
 * whole orders or single lines, withdrawing and confirming those requests, and marking items
 * executed. Each public step that changes data runs its stored procedures inside
 * writing::InTransaction, and a helper that throws writing::Refusal ends the step with the failure
 * it carries. procedure presets the order, operator and login department used by most procedure
 * calls. For outpatients, a prepaid card can be topped up before charging and receives the card
 * refunds on confirmation; ChargeResult hands back the last pending amount. With quickCharge or
 * consumablesReported set, each handled order also notifies the fee service or reports
 * consumables.
 */
#include "module/charging/Ssfyhj/FeeCharging.h"

#include "module/charging/Ssfyhj/FeeLineCalls.h"
#include "module/charging/Ssfyhj/FeeOutsideCalls.h"
#include "module/common/FloatCompare.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/UnitDLLDM.h"
#include "module/framework/Writing/Statements.h"
#include "module/interfaces/PaymentLinks/PrepaidPlatform.h"
#include "platform/db/Cents.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

using platform::db::Cents;
using platform::db::Value;
using writing::Outcome;

namespace {

// A count above one asks the several-items question, otherwise the single one.
bool confirmed(qsizetype count, const QString& one, const QString& several) {
    return AskYesNo(count > 1 ? several : one);
}

// A procedure of the charging side with the operator and login department set.
platform::db::StoredProc procedure(const char* name, qint64 order, const FeeSession& session) {
    // Presets the order, operator and login department; the caller adds its own parameters and
    // calls exec.
    platform::db::StoredProc proc(DLLDM().DBHis(), name);
    proc.setParam("PYJDJH0", Value(order));
    proc.setParam("PCZY000", Value(session.operatorId));
    proc.setParam("PCZYKS0", Value(session.departmentId));
    return proc;
}

// A procedure with a success flag: "0" ends the step with message (the
// procedure's text when message is empty) and the procedure's text as detail.
void requireFlag(const platform::db::StoredProc& proc, const QString& message = {}) {
    // Any flag other than "0", empty included, lets the step go on.
    if (proc.param("PZXCGBZ").asQString() != QLatin1String("0")) return;
    const QString prompt = proc.param("PTSXX00").asQString();
    throw writing::Refusal{message.isEmpty() ? Outcome::Failure(prompt) : Outcome::Failure(message, prompt)};
}

// The self-pay amount of the orders' uncharged lines.
Cents selfPayCents(const QList<FeeOrderRow>& orders) {
    // Runs one scalar query per order, summing the self-pay of its lines whose item state is '0'
    // or '1'. nvl makes an order without such lines add 0, and an empty list gives 0.
    Cents sum = 0;
    for (const FeeOrderRow& order : orders)
        sum += platform::db::toCents(
            writing::Scalar("select nvl(sum(a.zfje00),0) from yj_ywjj00 a,yj_yw0000 b where a.yjdjh0=b.yjdjh0"
                            " and b.yjdjh0=:YJDJH0 and b.xmzt00 in ('0','1')",
                            {{"YJDJH0", Value(order.order)}}));
    return sum;
}

// A prepaid platform answer: its pending amount, or the refusal of its error.
Cents pendingAfter(const PrepaidAnswer& answer) {
    // A failed answer ends the step with the platform's error text.
    if (answer.failed) throw writing::Refusal{Outcome::Failure(answer.errorText)};
    return answer.pendingCents();
}

// An order with no treatment item and a negative quantity goes through the JJCXCX and JJGZ
// procedures instead of the usual ones.
bool isNegativeWithoutItem(const FeeOrderRow& order) { return order.treatmentItem == 0 && order.quantity < 0; }

// Keeps only the orders that carry a refund request, in their given order.
QList<FeeOrderRow> refundRequested(const QList<FeeOrderRow>& orders) {
    QList<FeeOrderRow> requested;
    for (const FeeOrderRow& order : orders)
        if (order.isRefundRequested()) requested << order;
    return requested;
}

const char* const kNoRefundRequested = "所选项目没有退费申请！";

}  // namespace

// What is free is the balance minus the pending amount. If that covers the self-pay, nothing is
// topped up; otherwise the shortfall is, capped by the pending amount and never below zero.
// Example: balance 10000, pending 3000 and self-pay 9000 give free 7000, shortfall 2000 and top-up
// 2000; with pending 1000, the free 9000 covers it and the top-up is 0.
Cents PrepaidTopUpCents(Cents selfPayCents, const PrepaidCard& card) {
    const Cents available = card.balanceCents - card.pendingCents;
    if (available >= selfPayCents) return 0;
    return std::max<Cents>(0, std::min(card.pendingCents, selfPayCents - available));
}

ChargeResult ChargeAndExecute(const ChargeRequest& request, const FeeSession& session, const FeeSettings& settings) {
    // Nothing to do, or a declined question, returns Declined before any transaction starts, with
    // no pending amount.
    if (request.orders.isEmpty()
        || !confirmed(request.orders.size(), QStringLiteral("您确定要执行选定项目吗？"),
                      QStringLiteral("您确定要一次执行多个项目吗？")))
        return {writing::Outcome::Declined(), {}};
    ChargeResult result;
    result.outcome = writing::InTransaction([&] {
        // Only an outpatient with a card is topped up, once for all orders and before any order
        // executes, inside the same transaction.
        if (request.card && request.surgery.outpatient()) {
            const Cents topUp = PrepaidTopUpCents(selfPayCents(request.orders), *request.card);
            if (topUp > 0) {
                const PrepaidRequest topUpRequest{request.surgery.patientId, request.card->cardNumber, topUp,
                                                  request.card->pendingCents};
                // The platform's pending amount after the top-up becomes the result's.
                result.pendingCents = pendingAfter(PrepaidPlatform::Instance().TopUp(topUpRequest));
            }
        }
        for (const FeeOrderRow& order : request.orders) {
            // Orders in state "3" are passed over with no procedure, notification or report.
            if (order.state == QLatin1String("3")) continue;
            // With the setting on, category "4" orders run in their own executing department; all
            // others run in the login department.
            const bool ownDepartment =
                settings.labOrdersExecutedByOwnDepartment && order.itemCategory == QLatin1String("4");
            platform::db::StoredProc proc = procedure("SP_YJ_YWZX00", order.order, session);
            proc.setParam("PXKH000", Value(session.operatorCode));
            proc.setParam("PZXKS00", Value(ownDepartment ? order.executingDepartment : session.departmentId));
            proc.setParam("PZXSL00", Value(order.quantity));
            proc.setParam("PZLXMID", Value());
            proc.setParam("PZXMBZ0", Value(0));
            proc.exec();
            // Quick charge tells the fee service with "1" after each executed order; ConfirmRefund
            // sends "2".
            if (settings.quickCharge)
                TellFeeService(order.order, QStringLiteral("1"), request.surgery, session, settings);
            if (settings.consumablesReported) ReportIssuedConsumables(order.order);
        }
        return Outcome::Success(QStringLiteral("执行成功！"));
    });
    return result;
}

writing::Outcome RequestRefund(const QList<FeeOrderRow>& orders, const FeeSession& session) {
    if (orders.isEmpty()
        || !confirmed(orders.size(), QStringLiteral("您确定要退选定项目吗？"),
                      QStringLiteral("您确定要一次退多个项目吗？")))
        return writing::Outcome::Declined();
    return writing::InTransaction([&] {
        int requested = 0;
        for (const FeeOrderRow& order : orders) {
            // An order with nothing executed or returned asks back its whole quantity; otherwise
            // only executed minus returned. An order whose returns already reach its executions is
            // skipped. Example: executed 5 and returned 2 asks 3; executed 5 and returned 5 is
            // skipped.
            const bool noneMoved = order.executed == 0 && order.returned == 0;
            if (!noneMoved && !FloatLess(order.returned, order.executed)) continue;
            platform::db::StoredProc proc = procedure("SP_YJ_YWCX", order.order, session);
            proc.setParam("PSFZJTF", Value("N"));
            proc.setParam("PCXSL00", Value(noneMoved ? order.quantity : order.executed - order.returned));
            proc.exec();
            ++requested;
        }
        // Nothing requested is no success.
        if (requested == 0)
            return Outcome::Failure(QStringLiteral("所选项目已全部退费，没有可退的数量！"), {},
                                    writing::Check::Warning);
        return Outcome::Success(QStringLiteral("退费申请成功！"));
    });
}

writing::Outcome WithdrawRefund(const QList<FeeOrderRow>& orders, const FeeSession& session) {
    if (orders.isEmpty()
        || !confirmed(orders.size(), QStringLiteral("您确定要撤销选定项目吗？"),
                      QStringLiteral("您确定要一次撤销多个项目退费吗？")))
        return writing::Outcome::Declined();
    // The question comes before the filter, so the user may confirm and then get the warning that
    // nothing was requested.
    const QList<FeeOrderRow> requested = refundRequested(orders);
    if (requested.isEmpty())
        return Outcome::Failure(QString::fromUtf8(kNoRefundRequested), {}, writing::Check::Warning);
    // Given to InTransaction as the form a server message takes: a failure prefixed with 提示：.
    const auto shownAsPrompt = [](const QString& serverMessage) {
        return Outcome::Failure(QStringLiteral("提示：") + serverMessage);
    };
    return writing::InTransaction(
        [&] {
            for (const FeeOrderRow& order : requested) {
                platform::db::StoredProc proc =
                    procedure(isNegativeWithoutItem(order) ? "SP_YJ_JJCXCX" : "SP_YJ_CXCX00", order.order, session);
                proc.setParam("PCOMMIT", Value("N"));
                proc.exec();
            }
            return Outcome::Success(QStringLiteral("退费撤销成功！"));
        },
        shownAsPrompt);
}

// Empty text accepts. A negative original count is refused, and so is a request whose size plus
// what is already back exceeds the count. Example: with count 10 and returned 4, entry -7 gives 11
// and is refused; entry 6 gives 10 and passes, since the comparison is strict.
QString LineRefundRefusal(const QString& name, double count, double returned, double entry) {
    if (count < 0) return QStringLiteral("不允许对负单申请退费！");
    if (FloatGreater(std::abs(entry) + returned, count))
        return name + QStringLiteral(" 本次申退数量+已退数量 不能超过 原数量,请重新录入!");
    return {};
}

writing::Outcome RequestLineRefund(qint64 order, const QList<LineRefund>& lines, const FeeSession& session) {
    QStringList ids;
    QStringList counts;
    QStringList listed;
    for (const LineRefund& line : lines) {
        // Lines without a count are skipped; the first refusal ends the step before anything is
        // asked or written.
        if (line.entry == 0) continue;
        const QString refusal = LineRefundRefusal(line.name, line.count, line.returned, line.entry);
        if (!refusal.isEmpty()) return Outcome::Failure(refusal, {}, writing::Check::Warning);
        // The sign is dropped, so -3 and 3 ask the same.
        const double entry = std::abs(line.entry);
        ids << QString::number(line.line);
        counts << Value(entry).asQString();
        listed << line.name + QStringLiteral(",申退数量:") + Value(entry).asQString();
    }
    // If no line has a count at all, a warning asks for one.
    if (ids.isEmpty())
        return Outcome::Failure(QStringLiteral("请在”申退数“一列中输入\"申退数量\""), {}, writing::Check::Warning);
    // The question lists each line and its count, one per row.
    if (!AskYesNo(listed.join(QLatin1Char('\n')))) return writing::Outcome::Declined();
    return writing::InTransaction([&] {
        platform::db::StoredProc proc = procedure("SP_YJ_YWJJCX", order, session);
        // Ids and counts are joined in the same order, so the n-th count belongs to the n-th line.
        proc.setParam("PID0000", Value(ids.join(QLatin1Char(','))));
        proc.setParam("PCXSL00", Value(counts.join(QLatin1Char(','))));
        proc.setParam("PSFCXFY", Value("0"));
        proc.exec();
        // A flag of "0" ends the step with the procedure's own text.
        requireFlag(proc);
        return Outcome::Success(QStringLiteral("退费申请成功！"));
    });
}

namespace {

// Confirms one order's refund request. Negative orders without an item go through SP_YJ_YWJJGZ
// with a fresh document number, the rest through SP_SF_YJGZ00_YJD000; neither commits on its own.
void confirmOrderRefund(const FeeOrderRow& order, const PricingSurgery& surgery, const FeeSession& session) {
    if (isNegativeWithoutItem(order)) {
        // The number comes from the outpatient or inpatient payment sequence, chosen by the
        // surgery.
        const char* sequence = surgery.outpatient() ? "select SQ_SF_BRJFB0_DJH000.nextval from dual"
                                                    : "select SQ_ZY_BRJFB0_DJH000.nextval from dual";
        platform::db::StoredProc proc = procedure("SP_YJ_YWJJGZ", order.order, session);
        proc.setParam("PID0000", Value());
        proc.setParam("PDJH000", writing::Scalar(sequence));
        proc.setParam("PSFYDJ0", Value("0"));
        proc.setParam("PCOMMIT", Value("N"));
        proc.exec();
        // The early return keeps the ordinary confirmation from running as well.
        return;
    }
    platform::db::StoredProc proc(DLLDM().DBHis(), "SP_SF_YJGZ00_YJD000");
    proc.setParam("AD_YJDJH0", Value(order.order));
    proc.setParam("AD_CZY000", Value(session.operatorId));
    proc.setParam("AS_CZYXM0", Value(session.operatorName));
    proc.setParam("AD_CZYKS0", Value(session.departmentId));
    proc.setParam("AS_SHRXM0", Value(QString::number(session.departmentId)));
    proc.setParam("AS_SHRYY0", Value());
    proc.setParam("Pcommit", Value("N"));
    proc.exec();
}

// The medical-card payments of the order's charge document given back
// through SP_SF_YBJSFHMST, which gives back what its refunds wait for.
void refundCardPaymentsThroughHospital(qint64 order, const FeeSession& session) {
    // Gives one row per patient, card and document of the order's charge document that holds card
    // payments of type '2'; each row gets one SP_SF_YBJSFHMST call.
    platform::db::Query payments(DLLDM().DBHis());
    payments.setSql(
        "select BRID00,YKTID0,DJH000,-sum(MSTZF0) MSTTH0 from SF_DJZFFS where DJH000 in (select SFDJH0"
        " from YJ_YW0000 where YJDJH0=:YJDJH0 ) and DJLX00='2' and MSTZF0<>0 group by BRID00,YKTID0,DJH000");
    payments.setParam("YJDJH0", Value(order));
    payments.open();
    for (; !payments.eof(); payments.next()) {
        platform::db::StoredProc proc(DLLDM().DBHis(), "SP_SF_YBJSFHMST");
        proc.setParam("PBRID00", payments.field("BRID00"));
        proc.setParam("PJZDH00", payments.field("DJH000"));
        proc.setParam("PMZZYBZ", Value("0"));
        proc.setParam("PFLAG00", Value("3"));
        // The step's transaction holds the refund with the confirmation.
        proc.setParam("PCOMMIT", Value("N"));
        proc.setParam("PCZY000", Value(session.operatorId));
        proc.setParam("PCZYKS0", Value(session.departmentId));
        // A database error becomes a refusal naming the procedure, with the error text as detail.
        try {
            proc.exec();
        } catch (const platform::db::DatabaseError& error) {
            throw writing::Refusal{
                Outcome::Failure(QStringLiteral("过程 SP_SF_YBJSFHMST 执行失败"), QString::fromUtf8(error.what()))};
        }
        // A flag of "0" ends the step with the prompt and its detail text.
        if (proc.param("PZXCGBZ").asQString() == QLatin1String("0"))
            throw writing::Refusal{
                Outcome::Failure(proc.param("PTSXX00").asQString(), proc.param("PXXXX00").asQString())};
    }
}

// The refunds of the order that wait for the medical card, given to the
// card read for the patient through the prepaid platform and marked given.
// Only what this order's refund documents wait for goes back: its own (a
// confirmed line request) or those giving its charge document back (a
// confirmed whole-order request). The charge document's whole payment would
// give back again what a line refund already did. Answers the card's
// pending amount after the last refund; nothing when none waited.
std::optional<Cents> refundCardPaymentsToCard(qint64 order, PrepaidCard& card) {
    platform::db::Query payments(DLLDM().DBHis());
    // Only negative card payments not yet marked given (YKTHBZ empty or '0') are selected, so a
    // payment already refunded to the card is not found again.
    writing::Open(payments,
                  "select p.BRID00,p.DJH000,-sum(p.MSTZF0) MSTTH0 from SF_DJZFFS p, SF_BRJFB0 r, YJ_YW0000 o"
                  " where o.YJDJH0=:YJDJH0 and (r.DJH000=o.SFDJH0 or r.YDJH00=o.SFDJH0) and p.DJH000=r.DJH000"
                  " and p.DJLX00='2' and p.MSTZF0<0 and nvl(p.YKTHBZ,'0')='0' group by p.BRID00,p.DJH000",
                  {{"YJDJH0", Value(order)}});
    struct Waiting {
        qint64 patient = 0;
        Value document;
        Cents amount = 0;
    };
    std::vector<Waiting> waiting;
    // All waiting refunds are read before the first platform call or update.
    for (; !payments.eof(); payments.next())
        waiting.push_back({payments.asInt("BRID00"), payments.field("DJH000"),
                           std::abs(platform::db::toCents(payments.field("MSTTH0")))});
    std::optional<Cents> pending;
    for (const Waiting& refund : waiting) {
        // Each refund sends the card's current pending amount and stores the answer, so the next
        // refund and the caller see the new value.
        card.pendingCents = pendingAfter(
            PrepaidPlatform::Instance().Refund({refund.patient, card.cardNumber, refund.amount, card.pendingCents}));
        pending = card.pendingCents;
        // A payment is marked given only after the platform accepted it; a failure throws before
        // this line.
        writing::Exec("update SF_DJZFFS set YKTHBZ='1' where DJH000=:DJH000 and DJLX00='2'",
                      {{"DJH000", refund.document}});
    }
    return pending;
}

}  // namespace

ChargeResult ConfirmRefund(const RefundConfirmation& request, const FeeSession& session, const FeeSettings& settings) {
    // No question is asked here; without any requested order, a warning comes back at once.
    const QList<FeeOrderRow> requested = refundRequested(request.orders);
    if (requested.isEmpty())
        return {Outcome::Failure(QString::fromUtf8(kNoRefundRequested), {}, writing::Check::Warning), {}};
    ChargeResult result;
    // A local copy that the card refunds update, so each order's refunds start from the pending
    // amount the last one left.
    std::optional<PrepaidCard> card = request.card;
    result.outcome = writing::InTransaction([&] {
        for (const FeeOrderRow& order : requested) {
            confirmOrderRefund(order, request.surgery, session);
            // Outpatients with a card get their refunds on the card, outpatients without one get
            // them through the hospital procedure, and inpatients get neither.
            if (request.surgery.outpatient() && card) {
                // Only an order that refunded something replaces the result's pending amount, so
                // the last such amount stays.
                if (const std::optional<Cents> pending = refundCardPaymentsToCard(order.order, *card))
                    result.pendingCents = pending;
            } else if (request.surgery.outpatient()) {
                refundCardPaymentsThroughHospital(order.order, session);
            }
            if (settings.quickCharge)
                TellFeeService(order.order, QStringLiteral("2"), request.surgery, session, settings);
            if (settings.consumablesReported) ReportReturnedConsumables(order.order);
        }
        return Outcome::Success(QStringLiteral("退费确认成功！"));
    });
    return result;
}

writing::Outcome ExecuteItems(const QList<FeeOrderRow>& orders, const FeeSession& session) {
    // No question is asked here; an empty list is simply declined.
    if (orders.isEmpty()) return writing::Outcome::Declined();
    return writing::InTransaction([&] {
        for (const FeeOrderRow& order : orders) {
            platform::db::StoredProc proc = procedure("SP_YJ_YW0000_XMBZX0", order.order, session);
            proc.setParam("PCZYXM0", Value(session.operatorName));
            // The step's transaction holds all orders together.
            proc.setParam("Pcommit", Value("N"));
            proc.exec();
            // A flag of "0" ends the step with this fixed message, with the procedure's text as
            // detail.
            requireFlag(proc, QStringLiteral("过程 SP_YJ_YW0000_XMBZX0 执行失败"));
        }
        return Outcome::Success(QStringLiteral("执行成功！"));
    });
}
