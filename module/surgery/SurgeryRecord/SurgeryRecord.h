#pragma once

#include "module/common/CodeNameList.h"

#include <QString>
#include <QtGlobal>

// The surgery record (a row of SS_YW0000) as the forms share it: its state
// codes, the guards of its transitions, its number and the database's
// checks on it. Its staff and method columns hold CodeNameLists.

namespace SurgeryState {
inline const QString Applied = QStringLiteral("0");
inline const QString Returned = QStringLiteral("1");
inline const QString Scheduled = QStringLiteral("2");
inline const QString Cancelled = QStringLiteral("3");
inline const QString Registered = QStringLiteral("4");
inline const QString AwaitingAudit = QStringLiteral("6");

// The state's name as the lists show it ("已申请", "已退回", ...); empty for
// a code that is no state.
QString StateName(const QString& code);
}  // namespace SurgeryState

// Which states each operation may start from.
bool CanApprove(const QString& state);            // "6", "1"
bool CanSchedule(const QString& state);           // "0", "2"
bool CanReturn(const QString& state);             // "0", "2"
bool CanCancel(const QString& state);             // "0", "2"
bool CanRegister(const QString& state);           // "0", "2", "4"
bool CanModifyApplication(const QString& state);  // "0"

// The next surgery number from SQ_SS_YW0000_SSDH00. Throws DatabaseError.
qint64 NextSurgeryNumber();

// Why a step changed nothing because its surgery is no longer in the state
// the form listed (another workstation moved it on or deleted it since):
// "该手术当前状态为“已安排”，不能退回！" or "该手术已被删除，不能退回！"; what
// names what did not happen. Throws DatabaseError.
QString MovedOnMessage(qint64 surgeryNumber, const char* what);

// Why a return or cancellation reason (trimmed) does not fit QXSM00, 60
// bytes in the hospital's GBK: "撤销原因太长：...", kind naming the step
// ("退回", "撤销"); empty when it fits.
QString ReasonTooLongMessage(const QString& reason, const char* kind);

// SP_SS_YSFXMJC: empty, or why the surgery's items may no longer be removed.
// Throws DatabaseError.
QString ChargedItemsMessage(qint64 surgeryNumber);

// SP_SS_SSDFY: empty, or why the surgery may not be cancelled. Throws
// DatabaseError.
QString CancelBlockMessage(qint64 surgeryNumber);

// SF_SS_GETFYBZ: "0" when the surgery has no surgery (kind 0) resp.
// anaesthesia (kind 1) charges. Throws DatabaseError.
QString FeeFlag(qint64 surgeryNumber, int kind);
