/*
 * Sends an order's charge document to the fee web service and reports an order's high-value
 * consumables to the consumables interface, turning every failure into a writing::Refusal thrown
 * by refuse. TellFeeService looks up the order's charge document number (sfdjh0 of yj_yw0000) and
 * passes it to TellFeeServiceDocument, which has the database function SF_SS_GETHISFYJKXML build
 * the XML and then posts it. Both consumables reports collect NBID00 ids of the order's lines
 * through consumablesOf, and they call the interface only when at least one id is found.
 */
#include "module/charging/Ssfyhj/FeeOutsideCalls.h"

#include "module/framework/UnitDLLDM.h"
#include "module/framework/Writing/Outcome.h"
#include "module/framework/Writing/Statements.h"
#include "module/framework/XmlTags.h"
#include "module/interfaces/PaymentLinks/ConsumablesInterface.h"
#include "module/interfaces/WebServices/WebServiceBindings.h"
#include "platform/db/Query.h"
#include "platform/soap/SoapError.h"

#include <QRegularExpression>

using platform::db::Value;

namespace {

// Never returns: callers can use it where a branch must end the step.
[[noreturn]] void refuse(const QString& text) { throw writing::Refusal{writing::Outcome::Failure(text)}; }

// The sql must bind :YJDJH0 and select NBID00; each row found adds one id, in query order.
QList<qint64> consumablesOf(const char* sql, qint64 order) {
    platform::db::Query query(DLLDM().DBHis());
    query.setSql(sql);
    query.setParam("YJDJH0", Value(order));
    query.open();
    QList<qint64> ids;
    for (; !query.eof(); query.next()) ids << query.asInt("NBID00");
    return ids;
}

// A non-ok answer refuses with the answer's own text.
void report(const ConsumablesAnswer& answer) {
    if (!answer.ok) refuse(answer.text);
}

}  // namespace

void TellFeeService(qint64 order, const QString& operation, const PricingSurgery& surgery, const FeeSession& session,
                    const FeeSettings& settings) {
    TellFeeServiceDocument(writing::Scalar("select sfdjh0 from yj_yw0000 where yjdjh0=:YJDJH0",
                                           {{"YJDJH0", Value(order)}}),
                           operation, surgery, session, settings);
}

void TellFeeServiceDocument(const Value& document, const QString& operation, const PricingSurgery& surgery,
                            const FeeSession& session, const FeeSettings& settings) {
    const QString xml = writing::Scalar("select SF_SS_GETHISFYJKXML(:BRID00,:MZZYBZ,:CZLX00,:ZYGHID,:CZY000,:CZYKS0,1,"
                                        ":SFDJH0) xml000 from dual",
                                        {{"BRID00", Value(surgery.patientId)},
                                         {"MZZYBZ", Value(surgery.category)},
                                         {"CZLX00", Value(operation)},
                                         {"ZYGHID", Value(surgery.stayId)},
                                         {"CZY000", Value(session.operatorId)},
                                         {"CZYKS0", Value(session.departmentId)},
                                         {"SFDJH0", document}})
                            .asQString();
    // A blank or whitespace-only document means there is nothing to tell: the service is not
    // called and the step goes on.
    if (xml.trimmed().isEmpty()) return;
    QString answer;
    try {
        answer = GetBaseDataService(false, settings.feeServiceAddress)->Zy_Op_Charge(xml);
    } catch (const platform::soap::SoapError& error) {
        refuse(QString::fromUtf8(error.what()));
    }
    // Upper-casing and removing all whitespace lets "<ResponseStatus> 1 </ResponseStatus>" match
    // in any case or spacing; the description is taken from this normalized text, so it is
    // upper-case with its spaces removed.
    const QString normalized = answer.toUpper().remove(QRegularExpression(QStringLiteral("\\s")));
    if (!normalized.contains(QLatin1String("<RESPONSESTATUS>1</RESPONSESTATUS>")))
        refuse(GetTagValue(normalized, QStringLiteral("RESPONSEDESCRIPTION")));
}

void ReportIssuedConsumables(qint64 order) {
    // Not yet issued: no CKRQ00 and CXBZ00 'Z'.
    const QList<qint64> ids = consumablesOf("select a.NBID00 from SS_GZHCJK a,YJ_YWJJ00 b where b.YJDJH0=:YJDJH0"
                                            " and b.ID0000=a.JJID00 and a.CKRQ00 IS NULL and a.CXBZ00='Z'",
                                            order);
    if (!ids.isEmpty()) report(ConsumablesInterface::Instance().ReportIssued(order, ids));
}

void ReportReturnedConsumables(qint64 order) {
    // Issued (CKRQ00 set), CXBZ00 'Z', and the line has a positive CXSL00.
    const QList<qint64> ids = consumablesOf("select a.NBID00 from SS_GZHCJK a,YJ_YWJJ00 b where b.YJDJH0=:YJDJH0"
                                            " and b.ID0000=a.JJID00 and a.CKRQ00 IS NOT NULL and a.CXBZ00='Z'"
                                            " and b.CXSL00>0",
                                            order);
    if (!ids.isEmpty()) report(ConsumablesInterface::Instance().ReportReturned(order, ids));
}
