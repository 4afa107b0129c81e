/*
 * Sends a surgery's event to the receiver system over the service bus, backed by a queue row.
 * NotifySurgeryEvent first checks that the login department takes part. It then reuses or creates
 * a queue row, builds the message in the database, sends it through sendToBus and passes the
 * answer to recordAnswer, which logs the exchange and either acknowledges the row or marks it
 * failed. Each database step commits on its own, so a row created before a send failure stays and
 * later carries the failure reason. ResendSurgeryEvent puts the latest failed row back to unsent
 * and runs the same path.
 */
#include "module/interfaces/WebServices/SurgeryEventNotification.h"

#include "module/common/TextUtilities.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/HostParameters.h"
#include "module/framework/UnitDLLDM.h"
#include "module/framework/Writing/Statements.h"
#include "module/interfaces/WebServices/WebServiceBindings.h"
#include "module/interfaces/WebServices/WebServiceSettings.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/soap/SoapClient.h"
#include "platform/text/Gbk.h"

#include <stdexcept>

namespace {

using platform::db::Value;

// Used as JSXT00 in every query and insert, so rows kept for other receivers are never touched.
const QString kReceiver = QStringLiteral("OAMS");
// fittedReason chops one character off the end at a time until the GBK length is within this
// limit.
constexpr std::size_t kReasonWidth = 500;  // BZ0000, in GBK bytes

// The reason cut to what BZ0000 holds: a long service error must not make
// the failure mark itself fail.
QString fittedReason(QString reason) {
    while (platform::text::gbkLength(reason.toStdString()) > kReasonWidth) reason.chop(1);
    return reason;
}

// Builds a Failed result without touching the database.
SurgeryEventResult failed(qint64 queueId, const QString& reason) {
    return {SurgeryEventResult::Failed, queueId, reason};
}

// Marks the row failed with the reason and commits: through the queue, or,
// after the acknowledgement failed, through its write-back view BM_DFSBR0.
// A database failure here leaves the row unsent, for the next notification.
enum class MarkThrough { Queue, WriteBack };

// The fitted reason is both stored and returned, so the caller sees the same text that was
// written. A database error while marking is rolled back and swallowed; the result is still
// Failed.
SurgeryEventResult markFailed(qint64 queueId, const QString& reason, MarkThrough through = MarkThrough::Queue) {
    const QString stored = fittedReason(reason);
    try {
        writing::Exec(through == MarkThrough::Queue
                          ? "update YJ_DFSSQD set FSBZ00='2',BZ0000=:BZ0000 where ID0000=:ID0000"
                          : "update BM_DFSBR0 set FSBZ00='2',BZ0000=:BZ0000 where ID0000=:ID0000",
                      {{"BZ0000", Value(stored)}, {"ID0000", Value(queueId)}});
        writing::Commit();
    } catch (const platform::db::DatabaseError&) {
        writing::Rollback();
    }
    return failed(queueId, stored);
}

// The unsent row of the surgery, or a new one ("Surgery_Arrage", or the
// update event once an event was sent), committed.
qint64 queueRow(qint64 surgeryNumber, const QString& operationKind) {
    const platform::db::Params surgery = {{"SSDH00", Value(surgeryNumber)}, {"JSXT00", Value(kReceiver)}};
    const Value unsent = writing::Scalar(
        "select max(ID0000) from YJ_YFSSQD where YJDJH0=:SSDH00 and JSXT00=:JSXT00 and FSBZ00='0' and rownum=1",
        surgery);
    // An existing unsent row is reused, and it keeps the XMZT00 it was created with, even if a
    // different operationKind is passed now.
    if (!unsent.isNull()) return unsent.asInt();
    // When any row was sent before, the new row gets the update event and CZBZ00 "1".
    const bool sentBefore =
        writing::Scalar(
            "select count(1) from YJ_YFSSQD where YJDJH0=:SSDH00 and JSXT00=:JSXT00 and FSBZ00='1' and rownum=1",
            surgery)
            .asInt()
        == 1;
    const qint64 id = NextSequenceValue(QStringLiteral("SQ_YJ_DFSSQD_ID0000"));
    writing::Exec("insert into YJ_DFSSQD(ID0000,YJDJH0,XMZT00,FSBZ00,FSCJ00,JSXT00,JSMK00,CZBZ00)"
                  " VALUES (:ID0000,:YJDJH0,:XMZT00,'0',:FSCJ00,:JSXT00,:JSMK00,:CZBZ00)",
                  {{"ID0000", Value(id)},
                   {"YJDJH0", Value(surgeryNumber)},
                   {"XMZT00", Value(operationKind)},
                   {"FSCJ00", Value(sentBefore ? "Surgery_Arrage_Update" : "Surgery_Arrage")},
                   {"JSXT00", Value(kReceiver)},
                   {"JSMK00", Value()},
                   {"CZBZ00", Value(sentBefore ? "1" : "0")}});
    // Committed at once, so the row survives the rollbacks NotifySurgeryEvent may do later.
    writing::Commit();
    return id;
}

// One call of the bus's ServiceApply through the binding the mode chooses.
// An address ending in "?wsdl" is read as the bus's WSDL.
QString sendToBus(const SurgeryEventSettings& settings, const QString& address, const QString& message) {
    platform::soap::SoapClient client;
    client.setTimeoutMs(settings.timeoutMs);
    const bool wsdl = address.endsWith(QLatin1String("?wsdl"), Qt::CaseInsensitive);
    // When the part at index 1 of bindingMode equals "1", the newer binding is used; its
    // ServiceApply takes one extra empty argument.
    if (GetDelimitedPart(settings.bindingMode, QLatin1Char('|'), 1) == QLatin1String("1"))
        return GetBusServiceNew(wsdl, address, &client)
            ->ServiceApply(QString(), message, QStringLiteral("HL7"), QString(), QStringLiteral("HIS"), QString());
    return GetBusService(wsdl, address, &client)
        ->ServiceApply(QString(), message, QStringLiteral("HL7"), QString(), QStringLiteral("HIS"));
}

// What the bus's answer means for the row: the exchange logged, the row
// marked sent through SP_YJ_ESPFSJLBF on "|AA|", failed otherwise.
SurgeryEventResult recordAnswer(qint64 queueId, qint64 surgeryNumber, const QString& operationKind,
                                const QString& message, const QString& answer, const SessionValues& who) {
    // The log row reuses the queue id as its ID. It is committed together with whichever outcome
    // follows; if marking the row failed hits a database error, the log row is rolled back too.
    writing::Exec("insert into YJ_ESBRZ0(ID0000,YJDJH0,CZY000,FSXX00,JSXX00,CZLX00,XXLYB0,JSXT00) "
                  "VALUES (:ID0000,:YJDJH0,:CZY000,:FSXX00,:JSXX00,:CZLX00,'YJ_DFSSQD',:JSXT00 )",
                  {{"ID0000", Value(queueId)},
                   {"YJDJH0", Value(surgeryNumber)},
                   {"CZY000", Value(who.operatorId)},
                   {"FSXX00", Value(message)},
                   {"JSXX00", Value(answer)},
                   {"CZLX00", Value(operationKind)},
                   {"JSXT00", Value(kReceiver)}});
    // An answer without "|AA|" fails. The text after "error:" up to "</NS2:Message>", or to the
    // end, becomes the reason: "...error:timeout</NS2:Message>" gives the prefix followed by
    // "timeout".
    if (!answer.contains(QLatin1String("|AA|"))) {
        const int error = answer.indexOf(QLatin1String("error:"));
        if (error < 0) {
            // With no "error:" in the answer, the row is marked failed with no reason stored, and
            // an empty reason is returned.
            writing::Exec("update YJ_DFSSQD set FSBZ00='2' where ID0000=:ID0000", {{"ID0000", Value(queueId)}});
            writing::Commit();
            return failed(queueId, {});
        }
        const int from = error + int(qstrlen("error:"));
        const int to = answer.indexOf(QLatin1String("</NS2:Message>"), from);
        return markFailed(queueId, QStringLiteral("返回错误信息：") + answer.mid(from, to < 0 ? -1 : to - from));
    }
    try {
        // The acknowledgement passes the queue id and "0". If it throws, the row is marked failed
        // through BM_DFSBR0 instead of the queue table.
        platform::db::StoredProc acknowledge(DLLDM().DBHis(), "SP_YJ_ESPFSJLBF");
        acknowledge.setParam("Pid0000", Value(queueId));
        acknowledge.setParam("Plb0000", Value("0"));
        acknowledge.exec();
    } catch (const platform::db::DatabaseError& error) {
        return markFailed(queueId,
                          QStringLiteral("发送成功后状态回写(执行过程SP_YJ_ESPFSJLBF)异常！错误信息如下：")
                              + QString::fromStdString(error.what()),
                          MarkThrough::WriteBack);
    }
    // Commits the log row and the acknowledgement together.
    writing::Commit();
    return {SurgeryEventResult::Accepted, queueId, {}};
}

}  // namespace

SurgeryEventSettings SurgeryEventSettings::Current() {
    SurgeryEventSettings settings;
    // With the default "N" there is no '|', so SendsSurgeryEvents refuses and nothing is sent
    // until the parameter is set.
    settings.busAndDepartments = GetSystemParameter(QStringLiteral("SS_ESBFWDZKS"), QStringLiteral("N"));
    settings.bindingMode = GetSystemParameter(QStringLiteral("SF_ESBFWDZKS_MODE"), QStringLiteral("0|1"));
    settings.timeoutMs = WebServiceSettings::current().timeoutMs;
    return settings;
}

SurgeryEventResult NotifySurgeryEvent(qint64 surgeryNumber, const QString& operationKind,
                                      const SurgeryEventSettings& settings, const SessionValues& who) {
    // For a department that does not take part, the default result is returned and nothing is
    // written.
    if (!SendsSurgeryEvents(settings.busAndDepartments, who.departmentId)) return {};
    qint64 queueId = 0;
    QString message;
    try {
        queueId = queueRow(surgeryNumber, operationKind);
        message = writing::Scalar("select SF_SS_ESBSMXT(:YJDJH0,:ID0000) from dual",
                                  {{"YJDJH0", Value(surgeryNumber)}, {"ID0000", Value(queueId)}})
                      .asQString();
    } catch (const platform::db::DatabaseError& error) {
        writing::Rollback();
        // A queueId of 0 means queueRow failed before returning an id, so there is no row to mark.
        // Otherwise the row committed by queueRow stays and is marked failed.
        if (queueId == 0) return failed(0, QString::fromStdString(error.what()));
        return markFailed(queueId, QString::fromStdString(error.what()));
    }
    // The row is left unsent and NoMessage is returned.
    if (message.isEmpty()) return {SurgeryEventResult::NoMessage, queueId, {}};

    // The address is the text before the first '|'. For "addr?wsdl|12,15" it is "addr?wsdl", read
    // as a WSDL.
    const QString address = settings.busAndDepartments.section(QLatin1Char('|'), 0, 0).trimmed();
    RememberBusAddress(address);
    QString answer;
    try {
        // Any std::exception from the send marks the row failed, and no log row is written to
        // YJ_ESBRZ0.
        answer = sendToBus(settings, address, message);
    } catch (const std::exception& error) {
        return markFailed(queueId,
                          QStringLiteral("发送ESB消息异常！错误信息如下：") + QString::fromStdString(error.what()));
    }
    try {
        // Database errors in recordAnswer roll back its uncommitted work, then mark the row failed
        // through the queue.
        return recordAnswer(queueId, surgeryNumber, operationKind, message, answer, who);
    } catch (const platform::db::DatabaseError& error) {
        writing::Rollback();
        return markFailed(queueId, QString::fromStdString(error.what()));
    }
}

SurgeryEventResult NotifySurgeryEvent(qint64 surgeryNumber, const QString& operationKind) {
    return NotifySurgeryEvent(surgeryNumber, operationKind, SurgeryEventSettings::Current(), SessionValues::Current());
}

SurgeryEventResult ResendSurgeryEvent(qint64 surgeryNumber, const SurgeryEventSettings& settings,
                                      const SessionValues& who) {
    if (!SendsSurgeryEvents(settings.busAndDepartments, who.departmentId)) return {};
    const platform::db::Params surgery = {{"SSDH00", Value(surgeryNumber)}, {"JSXT00", Value(kReceiver)}};
    QString operationKind;
    try {
        Value row =
            writing::Scalar("select max(ID0000) from YJ_YFSSQD where YJDJH0=:SSDH00 and JSXT00=:JSXT00 and FSBZ00='0'",
                            surgery);
        // With no unsent row, the latest failed row is reset to unsent with its reason cleared.
        if (row.isNull()) {
            row = writing::Scalar(
                "select max(ID0000) from YJ_YFSSQD where YJDJH0=:SSDH00 and JSXT00=:JSXT00 and FSBZ00='2'", surgery);
            // Neither an unsent nor a failed row exists, so there is nothing to resend.
            if (row.isNull()) return {SurgeryEventResult::NothingFailed, 0, {}};
            writing::Exec("update YJ_DFSSQD set FSBZ00='0',BZ0000=null where ID0000=:ID0000 and FSBZ00='2'",
                          {{"ID0000", row}});
        }
        operationKind =
            writing::Scalar("select XMZT00 from YJ_DFSSQD where ID0000=:ID0000", {{"ID0000", row}}).asQString();
        // The reset is committed before sending, so a failure later in NotifySurgeryEvent does not
        // undo it.
        writing::Commit();
    } catch (const platform::db::DatabaseError& error) {
        writing::Rollback();
        return failed(0, QString::fromStdString(error.what()));
    }
    return NotifySurgeryEvent(surgeryNumber, operationKind, settings, who);
}

SurgeryEventResult ResendSurgeryEvent(qint64 surgeryNumber) {
    return ResendSurgeryEvent(surgeryNumber, SurgeryEventSettings::Current(), SessionValues::Current());
}

bool SendsSurgeryEvents(const QString& busAndDepartments, qint64 department) {
    const int bar = busAndDepartments.indexOf(QLatin1Char('|'));
    if (bar < 0) return false;
    const QString departments = busAndDepartments.mid(bar + 1).trimmed();
    // "Y" after the first '|' admits every department. Otherwise each comma-separated entry is
    // trimmed and compared with the department number: "addr|12, 15" admits 15 but not 1.
    if (departments == QLatin1String("Y")) return true;
    for (const QString& listed : departments.split(QLatin1Char(',')))
        if (listed.trimmed() == QString::number(department)) return true;
    return false;
}
