// The patient-related checks several forms share: allergy histories and the
// resident identity number.

#include "module/common/PatientRecord/TgtBaseBM_BRXXB0.h"

#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/HostParameters.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/QueryFunctions.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/db/Query.h"

#include <exception>

// The id is formatted as text before binding. A failed reopen or an exception gives an empty
// string, without a label. An empty history reads "未发现". Kind "0" and kind "1" get their own
// prefixes, and any other kind gets the "other" prefix.
QString TgtBaseBM_BRXXB0::AllergyText(const QString& kind, double patientId, const QString& infantName) {
    QString history;
    try {
        platform::db::Query& query = DLLDM().QryTemp();
        if (!ReopenQuery(query,
                         QStringLiteral("select SF_XT_BRGMJL_DZBL('0', :BRID00, :GMLB00, :YEXM00) as BRGMXX from dual"),
                         {{"BRID00", QString::fromStdString(platform::db::formatNumber(patientId))},
                          {"GMLB00", kind},
                          {"YEXM00", infantName}}))
            return {};
        history = query.eof() ? QString() : query.asString("BRGMXX").trimmed();
    } catch (const std::exception&) {
        return {};  // no session: nothing can be looked up
    }
    if (history.isEmpty()) history = QStringLiteral("未发现");
    if (kind == QLatin1String("0")) return QStringLiteral("药物过敏史:") + history;
    if (kind == QLatin1String("1")) return QStringLiteral("食物过敏史:") + history;
    return QStringLiteral("其他过敏史:") + history;
}

// Ids of zero or below give an empty string. Otherwise the three kinds 0, 1 and 2 are joined with
// CRLF, in that order. A kind whose look-up failed leaves an empty line.
QString TgtBaseBM_BRXXB0::AllergySummary(double patientId, const QString& infantName) {
    if (patientId <= 0) return {};
    return AllergyText(QStringLiteral("0"), patientId, infantName) + QStringLiteral("\r\n") +
           AllergyText(QStringLiteral("1"), patientId, infantName) + QStringLiteral("\r\n") +
           AllergyText(QStringLiteral("2"), patientId, infantName);
}

// A blank number is accepted without a query. The length check applies only when the system
// parameter is "Y" (default "N"); for example, a 15-digit number is then refused before the
// database is asked. After that, only a row whose RESULT is 1 passes. refuse shows its message
// only when showMessage is true.
bool TgtBaseBM_BRXXB0::CheckIdNumber(const QString& idNumber, bool showMessage) {
    const QString number = idNumber.trimmed();
    if (number.isEmpty()) return true;
    const auto refuse = [showMessage](const QString& message) {
        if (showMessage) ShowInfo(message);
        return false;
    };
    if (GetSystemParameter(QStringLiteral("SF_JKDJSSFZHSFXZSBW"), QStringLiteral("N")) == QLatin1String("Y") &&
        number.size() != 18)
        return refuse(QStringLiteral("请输入18位的身份证号！"));
    const auto query =
        OpenNewQuery(QStringLiteral("select SF_XT_CHECKSFZH(:SFZH) as RESULT from dual"), {{"SFZH", number}});
    if (!query->eof() && query->asInt("RESULT") == 1) return true;
    return refuse(QStringLiteral("该号码为无效的身份证号码，请输入正确的身份证号！"));
}
