/*
 * Builds the fee web service's XML message about one charge document. chargeDocumentXml picks the
 * inpatient or outpatient document table by request.kind, and reads either the charge document
 * itself or, for operation '2', the latest refund that names it. It writes the request's fields
 * and the document's columns, then adds one <MX> element per fee line of the document's order
 * through lineElements. Every value passes through element, which escapes markup; money columns
 * are converted to Cents and written by centsText.
 */
#include "schema/routines/ChargeDocumentXml.h"

#include "platform/db/Cents.h"
#include "platform/db/Query.h"
#include "schema/routines/RoutineSupport.h"

namespace schema::routines {

namespace {

QString money(const Value& amount) { return platform::db::centsText(platform::db::toCents(amount)); }

// <name>text</name>, the text's markup characters escaped.
QString element(const char* name, QString text) {
    // & is replaced first because replacing it after < or > would also turn the & of &lt; and &gt;
    // into &amp;.
    text.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    // %1 appears twice, so the name fills both tags: element("ID0000", "5") gives
    // <ID0000>5</ID0000>.
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), text);
}

QString lineElements(Database& db, const Value& order) {
    platform::db::Query lines(db);
    openQuery(lines,
              "select ID0000, SFXMID, JJJE00, SFCS00, SFXS00, ZJE000, ZFJE00 from YJ_YWJJ00 where YJDJH0=:YJDJH0"
              " order by ID0000",
              {{"YJDJH0", order}});
    QString xml;
    // Lines come in ID0000 order; an order with no fee lines yields an empty string, so its <DJ>
    // then holds no <MX>.
    for (; !lines.eof(); lines.next()) {
        xml += QStringLiteral("<MX>");
        for (const char* column : {"ID0000", "SFXMID", "JJJE00", "SFCS00", "SFXS00"})
            xml += element(column, lines.asString(column));
        xml += element("ZJE000", money(lines.field("ZJE000"))) + element("ZFJE00", money(lines.field("ZFJE00")));
        xml += QStringLiteral("</MX>");
    }
    return xml;
}

}  // namespace

Value chargeDocumentXml(Database& db, const ChargeMessageRequest& request) {
    // Any kind other than "1", an empty one included, reads the outpatient table.
    const std::string table = request.kind == QLatin1String("1") ? "ZY_BRJFB0" : "SF_BRJFB0";
    const Params key = {{"BRID00", Value(request.patient)}, {"DJH000", Value(request.chargeDocument)}};
    platform::db::Query document(db);
    // For a refund, the subquery takes the highest DJH000 among refund documents (JFLB00 '2')
    // whose YDJH00 is the requested charge, and the outer query also requires that row to be the
    // patient's. Any operation other than "2" reads the charge itself with JFLB00 '1'.
    if (request.operation == QLatin1String("2"))
        openQuery(document,
                  "select * from " + table + " where BRID00=:BRID00 and JFLB00='2' and DJH000=(select max(DJH000) from "
                      + table + " where YDJH00=:DJH000 and JFLB00='2')",
                  key);
    else openQuery(document, "select * from " + table + " where BRID00=:BRID00 and DJH000=:DJH000 and JFLB00='1'", key);
    // A single space, not an empty text, when no document matches.
    if (document.eof()) return Value(" ");

    QString text = QStringLiteral("<HISFY>") + element("CZLX00", request.operation)
                   + element("BRID00", QString::number(request.patient)) + element("MZZYBZ", request.kind)
                   + element("ZYGHID", request.visit) + element("CZY000", request.operatorId)
                   + element("CZYKS0", request.department) + QStringLiteral("<DJ>");
    for (const char* column : {"DJH000", "JFLB00", "YDJH00", "YJDJH0"})
        text += element(column, document.asString(column));
    text += element("JE0000", money(document.field("JE0000"))) + element("ZFJE00", money(document.field("ZFJE00")))
            + element("JFRQ00", document.asString("JFRQ00")) + element("JFSJ00", document.asString("JFSJ00"))
            + lineElements(db, document.field("YJDJH0")) + QStringLiteral("</DJ></HISFY>");
    return Value(text);
}

}  // namespace schema::routines
