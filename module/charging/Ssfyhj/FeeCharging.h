#pragma once

#include "platform/db/Cents.h"

#include "module/charging/Ssfyhj/FeeContext.h"
#include "module/charging/Ssfyhj/FeeOrderList.h"
#include "module/framework/Writing/Outcome.h"

#include <QList>
#include <QString>

#include <optional>

// The money side of fee pricing: charging and executing orders, refund
// requests and their withdrawal, line refunds, refund confirmation and item
// execution. Each step asks its confirmation, then writes in one
// transaction: a procedure's refusal or error, a refusing link or a fee web
// service that does not accept rolls the whole step back and is shown.
// Amounts are whole cents.

// The top-up before charging an outpatient's orders from a prepaid card:
// when the shown balance minus the pending amount falls short of the
// self-pay sum, the smaller of the pending amount and the shortage; else 0.
platform::db::Cents PrepaidTopUpCents(platform::db::Cents selfPayCents, const PrepaidCard& card);

struct ChargeRequest {
    PricingSurgery surgery;
    QList<FeeOrderRow> orders;        // the selected orders
    std::optional<PrepaidCard> card;  // read for the surgery's patient
};

// What a step with the prepaid platform answers: the outcome and, once the
// platform has answered, the card's new pending amount: set even when the
// step failed afterwards, because the platform's move is not rolled back.
struct ChargeResult {
    writing::Outcome outcome;
    std::optional<platform::db::Cents> pendingCents;
};

// "扣费执行": asks "您确定要执行选定项目吗？" (several: "您确定要一次执行多个项目吗？");
// tops the card up; each order not yet executed through SP_YJ_YWZX00; with
// quickCharge the fee web service; with consumablesReported the issued
// consumables. "执行成功！".
ChargeResult ChargeAndExecute(const ChargeRequest& request, const FeeSession& session, const FeeSettings& settings);

// "退费申请": asks "您确定要退选定项目吗？" (several: "您确定要一次退多个项目吗？");
// SP_YJ_YWCX for each order with something left to return. "退费申请成功！".
writing::Outcome RequestRefund(const QList<FeeOrderRow>& orders, const FeeSession& session);

// "退费撤销": asks "您确定要撤销选定项目吗？" (several:
// "您确定要一次撤销多个项目退费吗？"); SP_YJ_CXCX00, or SP_YJ_JJCXCX for a
// negative order without treatment item, for each order whose refund is
// requested. "退费撤销成功！".
writing::Outcome WithdrawRefund(const QList<FeeOrderRow>& orders, const FeeSession& session);

// A line of the line grid with the count entered under "申退数".
struct LineRefund {
    qint64 line = 0;      // ID0000
    QString name;         // SFXMMC
    double count = 0;     // SFXS00
    double returned = 0;  // CXSL00
    double entry = 0;     // BCCXSL
};

// The refusal of a line's entry to return, empty when it may be requested:
// "不允许对负单申请退费！" for a negative line, and name with
// " 本次申退数量+已退数量 不能超过 原数量,请重新录入!" for more than is left.
QString LineRefundRefusal(const QString& name, double count, double returned, double entry);

// "子单退费申请": the lines with an entry, checked, listed in a confirmation
// and passed to SP_YJ_YWJJCX together. "退费申请成功！".
writing::Outcome RequestLineRefund(qint64 order, const QList<LineRefund>& lines, const FeeSession& session);

struct RefundConfirmation {
    PricingSurgery surgery;
    QList<FeeOrderRow> orders;        // the selected orders
    std::optional<PrepaidCard> card;  // read for the surgery's patient
};

// "退费确认": each order whose refund is requested through
// SP_SF_YJGZ00_YJD000 (SP_YJ_YWJJGZ for a negative order without treatment
// item); an outpatient's medical-card payments refunded to the card or
// through SP_SF_YBJSFHMST; the fee web service and the consumables
// interface told. "退费确认成功！".
ChargeResult ConfirmRefund(const RefundConfirmation& request, const FeeSession& session, const FeeSettings& settings);

// "项目执行": SP_YJ_YW0000_XMBZX0 for each charged order.
writing::Outcome ExecuteItems(const QList<FeeOrderRow>& orders, const FeeSession& session);
