// The anaesthesia of a workbench surgery: loading, checking and writing it.

#include "module/surgery/Ssxxwh/WorkbenchAnaesthesia.h"

#include "module/common/CodeNameList.h"
#include "module/framework/UnitDLLDM.h"
#include "module/framework/Writing/Statements.h"
#include "module/surgery/Ssxxwh/WorkbenchTeam.h"
#include "module/surgery/SurgeryRecord/SurgeryRecord.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

namespace {

using platform::db::Value;
using writing::Check;
using writing::Outcome;

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

FieldCheck refusal(const char* message, WorkbenchField field) {
    return {Check(Check::Error, QString::fromUtf8(message)), field};
}

// Ends the write by throwing a writing::Refusal that carries a failure outcome with the message.
[[noreturn]] void refuse(const QString& message) { throw writing::Refusal{Outcome::Failure(message)}; }

// A picker's "name/card": the employee is found by the card alone, so a
// text whose card matches no employee is refused rather than stored with a
// wrong code.
void appendStaff(CodeNameList& list, const QString& pickerText, const QString& caption) {
    // A blank picker adds nothing. A non-blank one needs both a card that resolves to a staff
    // number and a non-empty name.
    const QString text = pickerText.trimmed();
    if (text.isEmpty()) return;
    const std::optional<qint64> staff = PickerStaffNumber(text);
    const QString name = PickerName(text);
    if (!staff || name.isEmpty()) refuse(QStringLiteral("%1[%2]：未找到该人员").arg(caption, text));
    list.Append(QString::number(*staff), name);
}

void requireFits(const CodeNameList& list, const QString& caption) {
    // A non-empty WidthError means the joined list would not fit its column, so the write is
    // refused before any update runs.
    const QString error = list.WidthError(caption);
    if (!error.isEmpty()) refuse(error);
}

}  // namespace

Outcome PromptedDatabaseFailure(const QString& serverMessage) {
    return Outcome::Failure(QStringLiteral("提示：") + serverMessage);
}

// Each method row goes into the slot numbered by ZMFMBZ, so the screen's method positions are
// restored. Staff and the pump flag come from the workbench view.
AnaesthesiaArrangement LoadAnaesthesia(qint64 surgeryNumber) {
    AnaesthesiaArrangement arrangement;
    platform::db::Query methods(DLLDM().DBHis());
    methods.setSql("select ZMFMBZ, MZBH00, MZMC00 from SS_MZFFCF where SSDH00=:SSDH00");
    methods.setParam("SSDH00", Value(surgeryNumber));
    for (methods.open(); !methods.eof(); methods.next()) {
        bool number = false;
        const int position = methods.asString("ZMFMBZ").trimmed().toInt(&number);
        // A position that is not a number or falls outside the method array, such as "-1", is
        // skipped. Two rows with the same position leave the later one in place.
        if (!number || position < 0 || position >= int(arrangement.methods.size())) continue;
        arrangement.methods[std::size_t(position)] = {methods.asString("MZBH00"), methods.asString("MZMC00")};
    }
    platform::db::Query row(DLLDM().DBHis());
    row.setSql("select MZYSX0, MZYSX1, MZYSX2, MZHSX1, MZHSX2, SYZTB0 from VW_SS_SSXXWH where SSDH00=:SSDH00");
    row.setParam("SSDH00", Value(surgeryNumber));
    row.open();
    // Without a view row only the methods are returned, and staff and pump stay empty.
    if (row.eof()) return arrangement;
    arrangement.anaesthetists = {row.asString("MZYSX0"), row.asString("MZYSX1"), row.asString("MZYSX2")};
    arrangement.nurses = {row.asString("MZHSX1"), row.asString("MZHSX2")};
    arrangement.painPump = row.asString("SYZTB0").trimmed();
    return arrangement;
}

// The checks run in a fixed order, method, then anaesthetist, then pump, and the first refusal is
// returned with the field to focus.
FieldCheck CheckAnaesthesia(const AnaesthesiaArrangement& arrangement, bool painPumpRequired) {
    if (blank(arrangement.methods[0].name)) return refusal("未指定麻醉方法，不能保存", WorkbenchField::Method);
    // A blank first anaesthetist is allowed only when the first method's YSSFBT is exactly "0".
    // Any other value, including a missing row, refuses the save.
    if (blank(arrangement.anaesthetists[0])) {
        Value optional;
        try {
            optional = writing::Scalar("select YSSFBT from VW_BM_MZZD00 where MZBH00=:MZBH00",
                                       {{"MZBH00", Value(arrangement.methods[0].code.trimmed())}});
        } catch (const platform::db::DatabaseError& error) {
            // A query failure becomes a DatabaseError check that points at the anaesthetist field.
            return {Check(Check::DatabaseError, QString::fromUtf8(error.what())), WorkbenchField::Anaesthetist};
        }
        if (optional.asQString().trimmed() != QLatin1String("0"))
            return refusal("未指定麻醉医生，不能保存", WorkbenchField::Anaesthetist);
    }
    if (painPumpRequired && blank(arrangement.painPump))
        return refusal("未指定是否使用止痛泵，不能保存", WorkbenchField::PainPump);
    return {};
}

void WriteAnaesthesia(qint64 surgeryNumber, const AnaesthesiaArrangement& arrangement, AnaesthesiaWrite write) {
    // Blank method slots are skipped, so for example methods in slots 0 and 2 are stored as a
    // two-item list. Every staff text is resolved before any width check or update.
    CodeNameList methods, anaesthetists, nurses;
    for (const AnaesthesiaArrangement::Method& method : arrangement.methods)
        if (!blank(method.name)) methods.Append(method.code.trimmed(), method.name.trimmed());
    for (const QString& text : arrangement.anaesthetists) appendStaff(anaesthetists, text, QStringLiteral("麻醉医生"));
    for (const QString& text : arrangement.nurses) appendStaff(nurses, text, QStringLiteral("麻醉护士"));
    requireFits(methods, QStringLiteral("麻醉方法"));
    requireFits(anaesthetists, QStringLiteral("麻醉医生"));
    requireFits(nurses, QStringLiteral("麻醉护士"));

    const QString pump = arrangement.painPump.trimmed();
    // Only "1" or "0" is stored for the pain pump; anything else is written as null.
    const bool stated = pump == QLatin1String("1") || pump == QLatin1String("0");
    const platform::db::Params params = {
        {"SSDH00", Value(surgeryNumber)},         {"MZYS00", Value(anaesthetists.codes())},
        {"MZYSXM", Value(anaesthetists.names())}, {"MZBH00", Value(methods.codes())},
        {"MZMC00", Value(methods.names())},       {"MZHS00", Value(nurses.codes())},
        {"MZHSXM", Value(nurses.names())},        {"SYZTB0", stated ? Value(pump) : Value()}};
    // An adjustment updates only a row whose anaesthesia is already arranged (MZAPBZ 'Y'). A first
    // arrangement updates only a surgery in state '2' or '4'. When no row matches, the surgery has
    // moved on and the write is refused.
    const int changed = writing::Exec(
        write == AnaesthesiaWrite::Adjustment
            ? "update SS_YW0000 set MZAPBZ='Y', MZYS00=:MZYS00, MZYSXM=:MZYSXM, MZBH00=:MZBH00, MZMC00=:MZMC00,"
              " MZHS00=:MZHS00, MZHSXM=:MZHSXM, SYZTB0=:SYZTB0 where SSDH00=:SSDH00 and MZAPBZ='Y'"
            : "update SS_YW0000 set MZAPBZ='Y', MZYS00=:MZYS00, MZYSXM=:MZYSXM, MZBH00=:MZBH00, MZMC00=:MZMC00,"
              " MZHS00=:MZHS00, MZHSXM=:MZHSXM, SYZTB0=:SYZTB0 where SSDH00=:SSDH00 and SSZT00 in ('2','4')",
        params);
    if (changed == 0) refuse(MovedOnMessage(surgeryNumber, "不能安排麻醉"));
}

Outcome SaveAnaesthesia(qint64 surgeryNumber, const AnaesthesiaArrangement& arrangement,
                        const std::optional<AnaesthesiaArrangement>& loaded, bool painPumpRequired) {
    // Everything runs in one transaction, and a database error becomes a "提示：" failure through
    // PromptedDatabaseFailure. The check is repeated inside the transaction, an adjustment equal
    // to the loaded arrangement is refused as Info, and the write follows.
    return writing::InTransaction(
        [&] {
            const FieldCheck check = CheckAnaesthesia(arrangement, painPumpRequired);
            if (!check.ok()) return Outcome::Failure(check.check.message, check.check.detail, check.check.kind);
            if (loaded && *loaded == arrangement)
                return Outcome::Failure(QStringLiteral("麻醉安排的信息未有实际变动"), {}, Check::Info);
            WriteAnaesthesia(surgeryNumber, arrangement,
                             loaded ? AnaesthesiaWrite::Adjustment : AnaesthesiaWrite::Arrangement);
            return Outcome::Success(loaded ? QStringLiteral("麻醉调整成功！") : QStringLiteral("麻醉安排成功！"));
        },
        PromptedDatabaseFailure);
}
