/*
 * Checks the certificate entered for a narcotic prescription and writes it back to the patient
 * record under SS_DMJCFSFGXBRZJBH. The check and the write are separate calls, so a caller can
 * check on the dialog's OK and write later inside its own transaction.
 */
#include "module/charging/Sscfhj/NarcoticCertificate.h"

#include "module/common/PatientRecord/TgtBaseBM_BRXXB0.h"
#include "module/framework/HostParameters.h"
#include "module/framework/Writing/Statements.h"

using platform::db::Value;
using writing::Check;

namespace {

// This constant is shared by the kind list and the length rule, so the first kind offered is the
// one held to 15 or 18 characters.
const QString kIdentityCard = QStringLiteral("身份证");

}  // namespace

QStringList NarcoticCertificateKinds() {
    return {kIdentityCard,          QStringLiteral("军官证"), QStringLiteral("学生证"), QStringLiteral("港澳台通行证"),
            QStringLiteral("护照"), QStringLiteral("其它")};
}

Check CheckNarcoticCertificate(const QString& kind, const QString& number) {
    const qsizetype length = number.trimmed().size();
    // The length is taken from the trimmed number. An identity number of 16 characters fails,
    // while any other kind passes with a single character.
    const bool wellFormed = kind == kIdentityCard ? (length == 15 || length == 18) : length > 0;
    if (wellFormed) return {};
    return {Check::Info, kind + QStringLiteral("号格式有误")};
}

Check WriteNarcoticCertificate(qint64 patientId, const QString& kind, const QString& number, bool showMessages) {
    const QString setting = SystemParameter("SS_DMJCFSFGXBRZJBH", "");
    // A setting of "0" skips the write and answers success, so the caller's save goes on.
    if (setting == QLatin1String("0")) return {};
    const QString trimmed = number.trimmed();
    // The check has shown its own message; the refusal adds none.
    if (setting == QLatin1String("2") && !TgtBaseBM_BRXXB0::CheckIdNumber(trimmed, showMessages)) return {Check::Info};
    // Reached for "2" with a passing number and for every setting other than "0" and "2"; the
    // number stored is the trimmed one.
    writing::Exec("update BM_BRXXB0 set BRZJBH = :BRZJBH, BRZJLX = :BRZJLX where BRID00 = :BRID00",
                  {{"BRZJBH", Value(trimmed)}, {"BRZJLX", Value(kind)}, {"BRID00", Value(patientId)}});
    return {};
}
