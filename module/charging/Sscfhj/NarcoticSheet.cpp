/*
 * Takes the narcotic prescription sheet from its eligibility check to a stored row and its prints.
 * CheckNarcoticSheet gates opening the sheet. LoadNarcoticSheet fills a sheet from the stay and
 * any stored SS_MJCFJ0 row. SaveNarcoticSheet reruns CheckNarcoticSheetComplete before writing, so
 * an incomplete sheet is refused before any statement runs. The remainder print is offered only
 * after NarcoticRemainder finds something left and the user agrees.
 */
#include "module/charging/Sscfhj/NarcoticSheet.h"

#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/framework/Writing/Statements.h"
#include "platform/db/Query.h"

using platform::db::Query;
using platform::db::Value;
using writing::Check;
using writing::Outcome;

namespace {

// Turns a UTF-8 literal into an informational refusal.
Check info(const char* text) { return {Check::Info, QString::fromUtf8(text)}; }

}  // namespace

Check CheckNarcoticSheet(const NarcoticPrescription& p) {
    if (!p.inpatient) return info("该功能只支持住院病人!");
    if (p.stay <= 0) return info("未能获得病人信息，请先指定病人!");
    if (p.prescription.trimmed().isEmpty()) return info("请先选择处方!");
    if (p.reversed) return info("当前处方已冲销,无需打印!");
    // Only 'a' and '0' pass; the actual state is quoted in the refusal, e.g. 【1】.
    if (p.state != QLatin1String("a") && p.state != QLatin1String("0"))
        return {Check::Info, QStringLiteral("该处方当前状态为【%1】,无需打印麻精处方笺。").arg(p.state)};
    // Branches on SF_SS_JUDGEDMYP called with '1': 1 passes at once, 2 and 3 ask first, and 0 or
    // any other value refuses.
    switch (
        writing::Scalar("select SF_SS_JUDGEDMYP(:CFH000,'1') from dual", {{"CFH000", Value(p.prescription)}}).asInt()) {
    case 1: return {};
    case 2: return writing::AskOrDecline(QStringLiteral("当前处方含二类精神药品，是否打印麻精处方笺？"));
    case 3: return writing::AskOrDecline(QStringLiteral("当前处方含其它精神药品，是否打印麻精处方笺？"));
    default: return info("当前处方不存在毒麻或精神药品!");
    }
}

NarcoticSheet LoadNarcoticSheet(qint64 stay, const QString& prescription) {
    NarcoticSheet sheet;
    sheet.stay = stay;
    sheet.prescription = prescription;
    // key serves only the first read; the later reads bind their own parameters.
    const platform::db::Params key{{"ZYID00", Value(stay)}};
    Query query(DLLDM().DBHis());
    // One Query is reopened for each of the three reads, so each read's fields are taken before
    // the next Open replaces its result.
    writing::Open(query,
             "select z.XM0000, z.ZYH000, z.RYCWH0, p.BRZJBH from ZY_BRXXB0 z"
             " left join BM_BRXXB0 p on p.BRID00 = z.BRID00 where z.ZYID00 = :ZYID00",
             key);
    // A stay with no ZY_BRXXB0 row leaves these fields empty. The left join keeps the stay's row
    // when the patient record is missing, leaving only the certificate number empty.
    if (!query.eof()) {
        sheet.patientName = query.asString("XM0000");
        sheet.admissionNumber = query.asString("ZYH000");
        sheet.bed = query.asString("RYCWH0");
        sheet.certificateNumber = query.asString("BRZJBH");
    }
    writing::Open(query, "select ZDMC00 from BQ_BRZDXX where ZYID00 = :ZYID00 and ZDLB00 = :ZDLB00 order by ZDID00",
             {{"ZYID00", Value(stay)}, {"ZDLB00", Value("8")}});
    // Only the first kind-'8' diagnosis in ZDID00 order is used.
    if (!query.eof()) sheet.diagnosis = query.asString("ZDMC00");
    writing::Open(query,
             "select ZDMC00, SFZ000, CH0000, DBRXM0, DBRSFZ, DBRDH0, DBRXB0, DBRDZ0 from SS_MJCFJ0"
             " where ZYID00 = :ZYID00 and CFH000 = :CFH000",
             {{"ZYID00", Value(stay)}, {"CFH000", Value(prescription)}});
    // A stored sheet overrides the diagnosis, certificate number and bed read above, so the stay's
    // values fill only a new sheet. The patient name and admission number always come from the
    // stay.
    if (!query.eof()) {
        sheet.diagnosis = query.asString("ZDMC00");
        sheet.certificateNumber = query.asString("SFZ000");
        sheet.bed = query.asString("CH0000");
        sheet.proxyName = query.asString("DBRXM0");
        sheet.proxyIdNumber = query.asString("DBRSFZ");
        sheet.proxyTelephone = query.asString("DBRDH0");
        sheet.proxySex = query.asString("DBRXB0");
        sheet.proxyAddress = query.asString("DBRDZ0");
    }
    return sheet;
}

// The order of the tests decides which message shows first: bed, then an identity number, then
// name paired with identity number, then the full proxy.
Check CheckNarcoticSheetComplete(const NarcoticSheet& s) {
    const bool name = !s.proxyName.trimmed().isEmpty();
    const bool idNumber = !s.proxyIdNumber.trimmed().isEmpty();
    const bool telephone = !s.proxyTelephone.trimmed().isEmpty();
    const bool sex = !s.proxySex.trimmed().isEmpty();
    if (s.bed.trimmed().isEmpty()) return info("床号信息不能为空，请补充填写!");
    // Either identity is enough, so a sheet carrying the patient's certificate number needs no
    // proxy at all.
    if (!idNumber && s.certificateNumber.trimmed().isEmpty()) return info("代办人身份证和病人证件编号至少要填写一个!");
    // Name and identity number must be both given or both empty. For example, a name without an
    // identity number stops here, before the four-field test.
    if (name != idNumber) return info("代办人姓名和代办人身份证号请填写完整");
    // A proxy named at all is a proxy given completely.
    if ((name || telephone || sex) && !(name && idNumber && telephone && sex))
        return info("代办人身份证号,代办人姓名,代办人电话号码,代办人性别请填写完整");
    return {};
}

Outcome SaveNarcoticSheet(const NarcoticSheet& s) {
    if (const Check complete = CheckNarcoticSheetComplete(s); !complete.ok())
        return Outcome::Failure(complete.message, {}, complete.kind);
    return writing::InTransaction(
        [&] {
            // One parameter set serves both statements: ZYID00 and CFH000 key the update and are
            // inserted as values. The texts are trimmed, matching what the completeness check
            // tested.
            const platform::db::Params row{{"ZYID00", Value(s.stay)},
                                           {"CFH000", Value(s.prescription)},
                                           {"ZDMC00", Value(s.diagnosis.trimmed())},
                                           {"SFZ000", Value(s.certificateNumber.trimmed())},
                                           {"DBRXM0", Value(s.proxyName.trimmed())},
                                           {"DBRSFZ", Value(s.proxyIdNumber.trimmed())},
                                           {"DBRDH0", Value(s.proxyTelephone.trimmed())},
                                           {"CZY000", Value(Session().OperatorId)},
                                           {"CZRQ00", Value(ServerDateTime(QStringLiteral("yyyymmdd")))},
                                           {"CZSJ00", Value(ServerDateTime(QStringLiteral("hh24:mi:ss")))},
                                           {"CH0000", Value(s.bed.trimmed())},
                                           {"DBRXB0", Value(s.proxySex.trimmed())},
                                           {"DBRDZ0", Value(s.proxyAddress.trimmed())}};
            // Counting inside the transaction decides between update and insert for the stay and
            // prescription pair.
            const bool stored =
                writing::Scalar("select count(*) record_count from SS_MJCFJ0 where ZYID00=:ZYID00 and CFH000=:CFH000",
                                {{"ZYID00", Value(s.stay)}, {"CFH000", Value(s.prescription)}})
                    .asInt()
                > 0;
            if (stored)
                writing::Exec("update SS_MJCFJ0 set ZDMC00 = :ZDMC00, SFZ000 = :SFZ000, DBRXM0 = :DBRXM0,"
                              " DBRSFZ = :DBRSFZ, DBRDH0 = :DBRDH0, CZY000 = :CZY000, CZRQ00 = :CZRQ00,"
                              " CZSJ00 = :CZSJ00, CH0000 = :CH0000, DBRXB0 = :DBRXB0, DBRDZ0 = :DBRDZ0"
                              " where ZYID00 = :ZYID00 and CFH000 = :CFH000",
                              row);
            else
                writing::Exec("insert into SS_MJCFJ0 (ZYID00, CFH000, ZDMC00, SFZ000, DBRXM0, DBRSFZ, DBRDH0, CZY000,"
                              " CZRQ00, CZSJ00, CH0000, DBRXB0, DBRDZ0) values (:ZYID00, :CFH000, :ZDMC00, :SFZ000,"
                              " :DBRXM0, :DBRSFZ, :DBRDH0, :CZY000, :CZRQ00, :CZSJ00, :CH0000, :DBRXB0, :DBRDZ0)",
                              row);
            return Outcome::Success(QStringLiteral("保存成功!"));
        },
        [](const QString& serverMessage) {
            return Outcome::Failure(QStringLiteral("保存麻精处方笺失败 异常信息: ") + serverMessage);
        });
}

std::optional<TemplatePrintRequest> NarcoticSheetPrintRequest(qint64 stay, const QString& prescription,
                                                              const QString& printMode) {
    return TemplatePrintRequestFor(kNarcoticSheetTemplateParameter, kDefaultNarcoticSheetTemplate,
                                   {{QStringLiteral("住院ID"), QString::number(stay), true},
                                    {QStringLiteral("处方号"), prescription, false}},
                                   printMode);
}

double NarcoticRemainder(const QString& prescription, bool inpatient) {
    // The view is chosen here, never taken from the caller.
    const char* sql = inpatient ? "select sum((a.YPZSL0*a.zhl000)-(a.CSL000*nvl(a.YYSJ00,1))) CYZL00"
                                  " from VW_SS_YZYPSQ a where CFH000 = :CFH000"
                                : "select sum((a.YPZSL0*a.zhl000)-(a.CSL000*nvl(a.YYSJ00,1))) CYZL00"
                                  " from VW_SS_MZCFMX a where CFH000 = :CFH000";
    return writing::Scalar(sql, {{"CFH000", Value(prescription)}}).asDouble();
}

std::optional<TemplatePrintRequest> NarcoticRemainderPrintRequest(const QString& prescription, bool inpatient,
                                                                  const QString& printMode) {
    // Written as not-greater-than-zero so that a NaN remainder also ends here.
    if (!(NarcoticRemainder(prescription, inpatient) > 0)) return std::nullopt;
    // The question comes only after a positive remainder, so a prescription with nothing left asks
    // nothing.
    if (!AskYesNo(QStringLiteral("检测到有残余量，是否打印"))) return std::nullopt;
    return TemplatePrintRequestFor(kNarcoticRemainderTemplateParameter, kDefaultNarcoticRemainderTemplate,
                                   {{QStringLiteral("处方号"), prescription, false}}, printMode);
}
