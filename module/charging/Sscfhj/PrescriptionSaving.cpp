/*
 * Saves a surgery prescription. SavePrescription first runs the header, line and stock checks in
 * that order and returns the first refusal before any write. It then opens one transaction: it
 * draws and confirms a new number when needed, runs the narcotic certificate step, makes a surgery
 * for a loose prescription, links surgery and prescription once, and writes the outpatient header
 * and lines or the inpatient request lines through pharmacy procedures. The database verdict and
 * the cost-control link come last. Helpers inside the transaction end the step through stop(),
 * which throws writing::Refusal carrying the failure outcome.
 */
#include "module/charging/Sscfhj/PrescriptionSaving.h"

#include "module/charging/PricingCommon/CustomSurgery.h"
#include "module/charging/Sscfhj/PrescriptionCalls.h"
#include "module/charging/Ssfyhj/FeeLineCalls.h"
#include "module/common/FloatCompare.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/Writing/Statements.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <algorithm>

using platform::db::Value;
using writing::Check;
using writing::Outcome;

namespace {

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

Check refusal(const QString& message) { return Check(Check::Info, message); }

// A number typed in the grid; NULL when blank.
Value numberOf(const QString& text) { return blank(text) ? Value() : Value(text.trimmed().toDouble()); }

// The one message shared by every header and line procedure failure in writeOutpatient and
// writeInpatient.
const char* const kProcedureFailed = "调用处方存储过程出错";

Check checkHeader(const SavePrescriptionRequest& request, const QString& decoctions,
                  const PrescriptionSettings& settings) {
    const PrescriptionHeader& header = request.header;
    // The limit holds only for outpatients and only when lineLimit is above 0; with a limit of 5,
    // six lines refuse.
    if (settings.lineLimit > 0 && request.surgery.outpatient() && request.lines.size() > settings.lineLimit)
        return refusal(QStringLiteral("一张处方最多只能录入") + QString::number(settings.lineLimit)
                       + QStringLiteral("个药品"));
    if (header.doctor == 0) return refusal(QStringLiteral("医生姓名不能为空"));
    if (blank(header.diagnosis)) return refusal(QStringLiteral("请输入诊断信息"));
    // Compared only for herbal prescriptions; 5 decoctions against 3 doses refuses.
    // SavePrescription has already turned blank decoctions into "0".
    if (header.herbal() && FloatGreater(decoctions.toDouble(), header.herbalDoses.toDouble()))
        return refusal(QStringLiteral("中药代煎数不能大于中药贴数"));
    for (const PrescriptionLine& line : request.lines)
        if (line.ownSupplied && line.supplementary)
            return refusal(QStringLiteral("同一个药品不能同时勾选自备药和补录"));
    return {};
}

// Whether usage may share its group with other lines (YXTZBZ of BM_YPYF00).
bool groupable(qint64 usage) {
    // YXTZBZ "1" marks a usage that may not share a group; any other value allows it.
    return writing::Scalar("select YXTZBZ from BM_YPYF00 where YPYFBH=:YPYFBH", {{"YPYFBH", Value(usage)}}).asQString()
           != QLatin1String("1");
}

Check checkLines(const QList<PrescriptionLine>& lines) {
    if (lines.isEmpty()) return refusal(QStringLiteral("处方药品不能为空"));
    // Counts are keyed by trimmed text, so " 1" and "1" fall in one group; blank groups are never
    // counted.
    QHash<QString, int> groupSizes;
    for (const PrescriptionLine& line : lines)
        if (!blank(line.group)) ++groupSizes[line.group.trimmed()];
    for (const PrescriptionLine& line : lines) {
        // Fields are checked per line in this order, and the first gap stops the loop.
        if (blank(line.name)) return refusal(QStringLiteral("药品名称不能为空"));
        if (blank(line.dose)) return refusal(line.name + QStringLiteral(" 剂量不能为空"));
        if (blank(line.frequency)) return refusal(line.name + QStringLiteral(" 频次不能为空"));
        if (line.usage == 0) return refusal(line.name + QStringLiteral(" 用法不能为空"));
        if (blank(line.quantity)) return refusal(line.name + QStringLiteral("领药量不能为空"));
        // A blank or single-line group counts as 0 or 1 here, so the usage table is read only for
        // lines in shared groups.
        if (groupSizes.value(line.group.trimmed()) > 1 && !groupable(line.usage))
            return refusal(QStringLiteral("该") + line.usageName + QStringLiteral("用法不能同组"));
    }
    return {};
}

// Lines short of stock: a narcotic one refuses, others are listed and asked.
Check checkStock(const QList<PrescriptionLine>& lines) {
    QStringList shortLines;
    for (const PrescriptionLine& line : lines) {
        // Lines of unknown stock are skipped; a shortage means stock strictly below the quantity,
        // so stock 2 against quantity 3 counts and 3 against 3 does not.
        if (!line.stock || !FloatLess(*line.stock, line.quantity.toDouble())) continue;
        // A narcotic shortage refuses at once as a Warning, even when other shortages were already
        // listed.
        if (line.narcotic) return Check(Check::Warning, QStringLiteral("库存不足,处方无法保存！"));
        shortLines << line.name + QStringLiteral("库存量不足");
    }
    if (shortLines.isEmpty()) return {};
    // Answering no gives an Info check without a message, so SavePrescription stops before
    // writing.
    return AskYesNo(shortLines.join(QLatin1Char('\n')) + QStringLiteral("\n是否保存?")) ? Check() : Check(Check::Info);
}

// Used only inside the transaction, where throwing ends the whole save.
[[noreturn]] void stop(const Check& check) {
    throw writing::Refusal{Outcome::Failure(check.message, check.detail, check.kind)};
}

void setLineValues(platform::db::StoredProc& proc, const PrescriptionLine& line) {
    proc.setParam("PYPNM00", Value(line.drug));
    proc.setParam("PYPMC00", Value(line.name));
    proc.setParam("PYPGG00", Value(line.specification));
    // Group, dose, period and quantity are sent as numbers, or NULL when blank; text that is not a
    // number goes as 0.
    proc.setParam("PZB0000", numberOf(line.group));
    proc.setParam("PCSL000", numberOf(line.dose));
    proc.setParam("PJLDW00", Value(line.doseUnit));
    proc.setParam("PPCMC00", Value(line.frequency));
    proc.setParam("PYYSJ00", numberOf(line.period));
    // The period's unit is looked up from the frequency's name in BM_PC0000.
    proc.setParam("PYYSJDW", writing::Scalar("select ZQDW00 from BM_PC0000 where PCMC00=:PCMC00",
                                             {{"PCMC00", Value(line.frequency)}}));
    proc.setParam("PYPYFMC", Value(line.usageName));
    proc.setParam("PXMYFMC", Value(line.detailedUsage));
    proc.setParam("PYPZSL0", numberOf(line.quantity));
    proc.setParam("PCFDW00", Value(line.unit));
    proc.setParam("PYFSMMC", Value(line.usageNote));
    proc.setParam("PCXBZ00", Value("Z"));
    proc.setParam("PZFFSBZ", Value(line.selfPay));
    proc.setParam("PGJBZBM", Value(line.nationalCode));
    proc.setParam("PBLBZ00", Value(line.supplementary ? "1" : "0"));
}

void writeOutpatient(const SavePrescriptionRequest& request, const QString& number, const QString& decoctions,
                     const FeeSession& session) {
    const PrescriptionHeader& header = request.header;
    // Unlike the other checks, this one runs inside the transaction, after the number was
    // confirmed and a surgery possibly made.
    if (header.pharmacy == 0) stop(refusal(QStringLiteral("药房不能为空，请先选择药房！")));
    // An existing CFLSH0 row turns the header call into an edit (POPFLAG 1); otherwise it adds
    // (0).
    const bool exists =
        writing::Scalar("select count(*) from YF_MZCF00 where CFLSH0=:CFLSH0", {{"CFLSH0", Value(number)}}).asInt() > 0;
    platform::db::StoredProc proc = PharmacyProcedure("SP_YF_MZCF00_EDIT", session);
    proc.setParam("POPFLAG", Value(exists ? 1 : 0));
    proc.setParam("PCFLSH0", Value(number));
    proc.setParam("PYFBMBH", Value(header.pharmacy));
    // For outpatients the surgery's stayId is passed as the registration id GHID00.
    proc.setParam("PGHID00", Value(request.surgery.stayId));
    proc.setParam("PYSGZH0", Value(header.doctor));
    proc.setParam("PSSKS00", Value(session.departmentId));
    proc.setParam("PGHKS00", request.surgery.currentDepartment ? Value(*request.surgery.currentDepartment) : Value());
    proc.setParam("PYPDLBH", Value(header.drugCategory));
    proc.setParam("PCFXZ00", Value(header.kind));
    proc.setParam("PZYTS00", numberOf(header.herbalDoses));
    proc.setParam("PSFKSLY", Value(header.ownDepartmentStock));
    proc.setParam("PCFSRBZ", Value("3"));
    proc.setParam("PZYDJS0", numberOf(decoctions));
    proc.setParam("PZDMC00", Value(header.diagnosis));
    proc.setParam("PZDM000", Value(header.diagnosisCode));
    ExecOrRefuse(proc, QString::fromUtf8(kProcedureFailed));
    // The header is put in state 'a' after each save, whether it was new or edited.
    writing::Exec("update YF_MZCF00 set CFZT00='a' where CFLSH0=:CFLSH0", {{"CFLSH0", Value(number)}});
    for (const PrescriptionLine& line : request.lines) {
        platform::db::StoredProc lineProc = PharmacyProcedure("SP_YF_MZCFMX_EDIT", session);
        // A line id of 0 marks a new line: add mode with a NULL CFID00; any other id edits that
        // line.
        lineProc.setParam("POPFLAG", Value(line.line == 0 ? 0 : 1));
        lineProc.setParam("PCFID00", line.line == 0 ? Value() : Value(line.line));
        lineProc.setParam("PCFLSH0", Value(number));
        setLineValues(lineProc, line);
        lineProc.setParam("PSFZBY0", Value(line.ownSupplied ? "1" : "0"));
        ExecOrRefuse(lineProc, QString::fromUtf8(kProcedureFailed));
    }
}

void writeInpatient(const SavePrescriptionRequest& request, const QString& number, const QString& decoctions,
                    const FeeSession& session) {
    const PrescriptionHeader& header = request.header;
    const PricingSurgery& surgery = request.surgery;
    const Value ward =
        writing::Scalar("select RYBQ00 from ZY_BRXXB0 where ZYID00=:ZYID00", {{"ZYID00", Value(surgery.stayId)}});
    // One server time is taken for all lines, so every line gets the same entry date and time.
    const QDateTime entered = ServerNow();
    const QString enteredOn = entered.toString(QStringLiteral("yyyyMMdd"));
    const QString enteredAt = entered.toString(QStringLiteral("HH:mm:ss"));
    for (const PrescriptionLine& line : request.lines) {
        platform::db::StoredProc proc = PharmacyProcedure("SP_YF_YZYPSQ_EDIT", session);
        proc.setParam("POPFLAG", Value(line.line == 0 ? 0 : 1));
        proc.setParam("PYPQLPC", line.line == 0 ? Value() : Value(line.line));
        // The inpatient number comes from SQ_YF_YZYPSQ_TQDJH0 and is sent as an integer.
        proc.setParam("PTQDJH0", Value(number.toLongLong()));
        proc.setParam("PYFBMBH", Value(header.pharmacy));
        proc.setParam("PBQBMBH", ward);
        proc.setParam("PSSKS00", Value(session.departmentId));
        proc.setParam("PDQKS00", surgery.currentDepartment ? Value(*surgery.currentDepartment) : Value());
        proc.setParam("PZYID00", Value(surgery.stayId));
        // Each drug is an order of its own: the order and its line share the number.
        const Value orderLine = line.orderLine == 0 ? NextValue("SQ_BQ_YZMX00_YZMXID") : Value(line.orderLine);
        proc.setParam("PYZID00", orderLine);
        proc.setParam("PYZMXID", orderLine);
        proc.setParam("PYSGZH0", Value(header.doctor));
        proc.setParam("PYPDLBH", Value(header.drugCategory));
        proc.setParam("PZYTS00", numberOf(header.herbalDoses));
        proc.setParam("PZYDJS0", numberOf(decoctions));
        proc.setParam("PSRRQ00", Value(enteredOn));
        proc.setParam("PSRSJ00", Value(enteredAt));
        proc.setParam("PTHBZ00", Value("0"));
        proc.setParam("PYYRQ00", Value(enteredOn));
        proc.setParam("PYZXZ00", Value(header.orderKind));
        proc.setParam("PSFKSLY", Value(header.ownDepartmentStock));
        proc.setParam("PSSDH00", Value(surgery.surgeryNumber));
        proc.setParam("PYEXM00", Value(header.babyName));
        proc.setParam("PZDMC00", Value(header.diagnosis));
        proc.setParam("PZBYBZ0", Value(line.ownSupplied ? "1" : "0"));
        setLineValues(proc, line);
        ExecOrRefuse(proc, QString::fromUtf8(kProcedureFailed));
    }
    // After the last line, every request row of this number is put in state 'a'.
    writing::Exec("update YF_YZYPSQ set QLZT00='a' where TQDJH0=:TQDJH0", {{"TQDJH0", Value(number.toLongLong())}});
}

// The pharmacy's verdict on the saved prescription and the insurance
// cost-control link (scene 0); either ends the step.
void checkSaved(const PricingSurgery& surgery, const QString& number, const FeeSession& session) {
    // MZZYBZ is "0" for outpatients and "1" for inpatients; any non-blank verdict refuses as a
    // Warning.
    const QString verdict =
        writing::Scalar("select SF_SS_CHECKCFSFHF(:PCFLSH0,:MZZYBZ) from dual",
                        {{"PCFLSH0", Value(number)}, {"MZZYBZ", Value(surgery.outpatient() ? "0" : "1")}})
            .asQString()
            .trimmed();
    if (!verdict.isEmpty()) stop(Check(Check::Warning, verdict));
    RequireCostControl(number.toLongLong(), surgery, session, 0);
}

}  // namespace

SaveResult SavePrescription(const SavePrescriptionRequest& request, const FeeSession& session,
                            const PrescriptionSettings& settings, const CertificateStep& certificate) {
    // Blank decoctions become "0" both for the header check and for the value written.
    const QString decoctions = blank(request.header.decoctions) ? QStringLiteral("0") : request.header.decoctions;
    Check check = checkHeader(request, decoctions, settings);
    if (check.ok()) check = checkLines(request.lines);
    if (check.ok()) check = checkStock(request.lines);
    // A refusal before the transaction returns an empty number and surgery 0.
    if (!check.ok()) return {Outcome::Failure(check.message, check.detail, check.kind), {}, 0};

    SaveResult result;
    result.outcome = writing::InTransaction([&] {
        PricingSurgery surgery = request.surgery;
        QString number = request.header.number;
        // A given number is kept; only a new one is drawn from the sequence, and answering no
        // declines the save.
        if (number.isEmpty()) {
            number = NextValue(surgery.outpatient() ? "SQ_YF_MZCF00_CFLSH0" : "SQ_YF_YZYPSQ_TQDJH0").asQString();
            if (!AskYesNo(QStringLiteral("处方流水号为") + number + QStringLiteral("，确定保存吗？")))
                return writing::Outcome::Declined();
        }
        const bool narcotic = std::any_of(request.lines.begin(), request.lines.end(),
                                          [](const PrescriptionLine& l) { return l.narcotic; });
        // The certificate step runs only when settings ask for it, at least one line is narcotic
        // and a callable was supplied.
        if (settings.narcoticCertificateAsked && narcotic && certificate) {
            const Check answered = certificate(surgery);
            if (!answered.ok()) stop(answered);
        }
        // A loose prescription gets a surgery made here, and its new number is used by the link
        // and by both writers.
        if (!surgery.exists()) {
            const CustomSurgeryRequest custom{surgery.category, surgery.patientId,   surgery.stayId,
                                              surgery.number,   surgery.patientName, false};
            surgery.surgeryNumber =
                WriteCustomSurgery(custom, request.pricing,
                                   SessionValues{session.operatorId, session.departmentId, session.hostValue});
        }
        // The insert adds the link only when no row for this surgery and number exists, so saving
        // again does not duplicate it; SSDH01 and CFLSH1 repeat the values under second names.
        writing::Exec("insert into SS_SSCF00(SSDH00,CFLSH0,CFBZ00) select :SSDH00,:CFLSH0,:CFBZ00 from DUAL"
                      " where not exists(select 1 from SS_SSCF00 where SSDH00=:SSDH01 and CFLSH0=:CFLSH1)",
                      {{"SSDH00", Value(surgery.surgeryNumber)},
                       {"CFLSH0", Value(number)},
                       {"CFBZ00", Value(session.theatreSide)},
                       {"SSDH01", Value(surgery.surgeryNumber)},
                       {"CFLSH1", Value(number)}});
        if (surgery.outpatient()) writeOutpatient(request, number, decoctions, session);
        else writeInpatient(request, number, decoctions, session);
        // Runs after the writes, so the verdict and cost-control link see the saved rows.
        checkSaved(surgery, number, session);
        result.number = number;
        result.surgeryNumber = surgery.surgeryNumber;
        return Outcome::Success();
    });
    // Any outcome that is not ok, a decline included, clears the number and surgery number.
    if (!result.outcome.ok) result = {result.outcome, {}, 0};
    return result;
}
