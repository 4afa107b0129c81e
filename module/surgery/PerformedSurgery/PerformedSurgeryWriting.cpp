/*
 * Reads, checks and writes the performed surgeries of one surgery as five fields: a main one and
 * four secondary ones. LoadPerformedSurgeries fills the fields from VW_SS_SSSSMX, and
 * CheckPerformedSurgeries validates an edited set. SavePerformedSurgeries then makes one
 * SP_SS_SSSSMX_INDLUP call per field inside writing::InTransaction. savePerformedSurgery turns a
 * database error or a refusal by the procedure into a thrown writing::Refusal, which stops the
 * loop at that field.
 */
#include "module/surgery/PerformedSurgery/PerformedSurgeryWriting.h"

#include "module/framework/UnitDLLDM.h"
#include "module/framework/XmlTags.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QSet>

namespace {

using platform::db::Value;
using writing::Check;
using writing::Outcome;

// Copies the current row of the query; the query is not advanced.
PerformedSurgery fieldOf(const platform::db::Query& row) {
    PerformedSurgery field;
    field.rowId = row.asInt("ID0000");
    field.code = row.asString("SSSSBH");
    field.name = row.asString("SSSSMC");
    field.grade = row.asString("SSDJMC");
    field.incision = row.asString("QKDJMC");
    field.site = row.asString("BWMC00");
    field.side = row.asString("FWMC00");
    return field;
}

// One call of the procedure; a refusal ends the save.
void savePerformedSurgery(qint64 surgeryNumber, int index, const PerformedSurgery& field, const SessionValues& who) {
    platform::db::StoredProc proc(DLLDM().DBHis(), "SP_SS_SSSSMX_INDLUP");
    proc.setParam("POPFLAG", Value(QStringLiteral("0")));
    // 0 for a field with no stored row.
    proc.setParam("PID0000", Value(field.rowId));
    proc.setParam("PSSDH00", Value(surgeryNumber));
    // Index 0 is sent as main "0" and the rest as secondary "1", the same values
    // LoadPerformedSurgeries sorts by.
    proc.setParam("PSFZSS0", Value(index == 0 ? QStringLiteral("0") : QStringLiteral("1")));
    proc.setParam("PSSSSBH", Value(field.code.trimmed()));
    proc.setParam("PSSSSMC", Value(field.name.trimmed()));
    proc.setParam("PCZY000", Value(who.operatorId));
    proc.setParam("PCZYKS0", Value(who.departmentId));
    proc.setParam("PXMLSTR", Value(PerformedSurgeryDetails(field)));
    // "N" keeps the procedure from committing, so the enclosing transaction decides.
    proc.setParam("PCOMMIT", Value(QStringLiteral("N")));
    try {
        proc.exec();
    } catch (const platform::db::DatabaseError& error) {
        throw writing::Refusal{
            Outcome::Failure(QStringLiteral("执行实施手术信息操作过程出错"), QString::fromUtf8(error.what()))};
    }
    // A nonzero PZXCGBZ is success. Otherwise the prompt becomes the message, and the detail is
    // dropped when it only repeats the prompt.
    if (proc.param("PZXCGBZ").asInt() != 0) return;
    const QString prompt = proc.param("PTSXX00").asQString().trimmed();
    const QString detail = proc.param("PXXXX00").asQString().trimmed();
    throw writing::Refusal{Outcome::Failure(prompt, detail == prompt ? QString() : detail)};
}

}  // namespace

PerformedSurgeries LoadPerformedSurgeries(qint64 surgeryNumber) {
    PerformedSurgeries surgeries;
    surgeries.surgeryNumber = surgeryNumber;
    platform::db::Query rows(DLLDM().DBHis());
    // The sort puts main rows first and secondary ones by ascending ID0000.
    rows.setSql("select * from VW_SS_SSSSMX where SSDH00=:SSDH00 order by SFZSS0,ID0000 asc");
    rows.setParam("SSDH00", Value(surgeryNumber));
    rows.open();
    bool mainLoaded = false;
    int secondary = 1;
    for (; !rows.eof(); rows.next()) {
        const QString kind = rows.asString("SFZSS0").trimmed();
        // Example: main rows 3 and 9 and secondary rows 4 to 8 give fields[0] row 3 and
        // fields[1..4] rows 4 to 7. Rows 8 and 9 are left out, and unused fields keep rowId 0 and
        // empty text.
        if (kind == QLatin1String("0") && !mainLoaded) {
            surgeries.fields[0] = fieldOf(rows);
            mainLoaded = true;
        } else if (kind == QLatin1String("1") && secondary < PerformedSurgeries::kFields) {
            surgeries.fields[secondary++] = fieldOf(rows);
        }
    }
    return surgeries;
}

Check CheckPerformedSurgeries(const PerformedSurgeries& surgeries) {
    const auto& fields = surgeries.fields;
    // Starts at 2 because field 1 has no secondary before it. Example: field 3 filled with field 2
    // empty is refused.
    for (int i = 2; i < PerformedSurgeries::kFields; ++i)
        if (fields[i].filled() && !fields[i - 1].filled())
            return {Check::Info, QStringLiteral("副实施手术请按顺序填写")};
    QSet<QString> names;
    for (const PerformedSurgery& field : fields) {
        if (!field.filled()) continue;
        // Trimmed and lower-cased, so "ABC " and "abc" count as the same name.
        const QString name = field.name.trimmed().toLower();
        if (names.contains(name)) return {Check::Info, QStringLiteral("存在重复的实施手术名称！")};
        names.insert(name);
    }
    // Checking fields[1] is enough here, because the order check has already refused any later
    // secondary filled while fields[1] is empty.
    if (!fields[0].filled() && fields[1].filled())
        return {Check::Info, QStringLiteral("有填入副实施手术，那么主实施手术就必须填写！")};
    return {};
}

bool MainPerformedSurgeryMissing(const PerformedSurgeries& surgeries) { return !surgeries.fields[0].filled(); }

QString PerformedSurgeryDetails(const PerformedSurgery& surgery) {
    // Names typed into the lists may hold "<" or "&"; unescaped they would
    // end the element early or make the text unreadable to the procedure.
    QString xml;
    xml = AppendTag(xml, QStringLiteral("SSDJMC"), surgery.grade.toHtmlEscaped());
    xml = AppendTag(xml, QStringLiteral("QKDJMC"), surgery.incision.toHtmlEscaped());
    xml = AppendTag(xml, QStringLiteral("BWMC00"), surgery.site.toHtmlEscaped());
    return AppendTag(xml, QStringLiteral("FWMC00"), surgery.side.toHtmlEscaped());
}

Outcome SavePerformedSurgeries(const PerformedSurgeries& surgeries, const SessionValues& who) {
    return writing::InTransaction(
        [&] {
            // Always five calls, empty fields included, so an emptied stored field is sent too.
            for (int i = 0; i < PerformedSurgeries::kFields; ++i)
                savePerformedSurgery(surgeries.surgeryNumber, i, surgeries.fields[i], who);
            return Outcome::Success();
        },
        [](const QString& serverMessage) {
            return Outcome::Failure(QStringLiteral("保存实施手术信息时出现异常，异常信息：") + serverMessage);
        });
}
