// Arranging anaesthesia, a new anaesthesia-only record and its emergency
// analgesia rows: each in one transaction, every value bound.

#include "module/surgery/Mzap/AnaesthesiaWriting.h"

#include "module/common/BranchRestriction.h"
#include "module/framework/Writing/Statements.h"
#include "module/surgery/SurgeryRecord/SurgeryRecord.h"

#include <algorithm>

namespace {

using platform::db::Params;
using platform::db::Value;

// An empty optional becomes a null Value, so the column is written as NULL.
Value numberOrNull(const std::optional<qint64>& value) { return value ? Value(*value) : Value(); }

// These parameters are shared by arranging a listed surgery and inserting a new record. Each
// CodeNameList is written as two columns, its codes and its names.
Params anaesthesiaParams(const AnaesthesiaValues& values, qint64 surgeryNumber) {
    return {{"SSDH00", Value(surgeryNumber)},
            {"MZBH00", Value(values.methods.codes())},
            {"MZMC00", Value(values.methods.names())},
            {"MZYS00", Value(values.anaesthetists.codes())},
            {"MZYSXM", Value(values.anaesthetists.names())},
            {"MZKS00", numberOrNull(values.department)}};
}

// The kept rows go to the surgery (inserted, or updated by their id), the
// removed ones are deleted; rows of another surgery are never touched.
void applyAnalgesia(const AnaesthesiaValues& values, qint64 surgeryNumber) {
    // Deletes run before the kept rows are written. Binding SSDH00 makes an id of another
    // surgery's row delete nothing.
    for (const qint64 removed : values.removedAnalgesia)
        writing::Exec("delete from ss_jjzt00 where ID0000=:ID0000 and SSDH00=:SSDH00",
                      {{"ID0000", Value(removed)}, {"SSDH00", Value(surgeryNumber)}});
    // Rows dropped by KeptAnalgesiaRows are neither written nor deleted. A loaded row whose doctor
    // name or method was blanked stays in the table as it was, unless its id is also in
    // removedAnalgesia.
    for (const AnalgesiaRow& row : KeptAnalgesiaRows(values.analgesia)) {
        const Params params = {{"ID0000", Value(row.id)},
                               {"SSDH00", Value(surgeryNumber)},
                               {"YS0000", numberOrNull(row.doctor)},
                               {"ZTBH00", Value(row.method)},
                               {"KSBH00", numberOrNull(row.department)}};
        // An id of 0 marks a row not yet written: it gets its id from the sequence. Any other id
        // updates that row, but only while it belongs to this surgery.
        if (row.id == 0)
            writing::Exec("insert into ss_jjzt00 (ID0000, SSDH00, YS0000, ZTBH00, KSBH00)"
                          " values (SQ_SS_JJZT00_ID0000.NextVal, :SSDH00, :YS0000, :ZTBH00, :KSBH00)",
                          params);
        else
            writing::Exec("update ss_jjzt00 set SSDH00=:SSDH00, YS0000=:YS0000, ZTBH00=:ZTBH00, KSBH00=:KSBH00"
                          " where ID0000=:ID0000 and SSDH00=:SSDH00",
                          params);
    }
}

// Why the arrangement changed no row: the record left the listed states, or
// anaesthesia charges were entered for it meanwhile.
QString notArrangedMessage(qint64 surgeryNumber) {
    // The query returns a value only for a record still in a listed state whose anaesthesia has
    // been charged. A null result means the record left those states, which MovedOnMessage
    // reports.
    const Value charged = writing::Scalar(
        "select MZFYBZ from SS_YW0000 where SSDH00=:SSDH00 and SSZT00 in ('0','2','4') and MZFYBZ<>'0'",
        {{"SSDH00", Value(surgeryNumber)}});
    if (!charged.isNull()) return QStringLiteral("该手术已产生麻醉费用，未安排麻醉！");
    return MovedOnMessage(surgeryNumber, "未安排麻醉");
}

}  // namespace

// Builds the list query and fills params by name through setParam, so a params that already holds
// a name gets it set again rather than added twice.
QString AnaesthesiaListStatement(const AnaesthesiaListFilter& filter, const AnaesthesiaListSettings& settings,
                                 platform::db::Params& params) {
    QString sql = QStringLiteral("select a.* from VW_SS_YW0000 a where SSZT00 in('2','0','4')");
    sql += filter.arranged ? QStringLiteral(" and MZAPBZ='Y'") : QStringLiteral(" and MZAPBZ='N'");
    sql += QStringLiteral(" and mzfybz='0' and SSQSRQ BETWEEN :QSRQ00 AND :JZRQ00");
    // Ordering the two dates first lets the user pick them the wrong way round: a from date after
    // the to date simply swaps the bounds.
    const QDate earlier = std::min(filter.from, filter.to);
    const QDate later = std::max(filter.from, filter.to);
    platform::db::setParam(params, "QSRQ00", Value(earlier.toString(QStringLiteral("yyyyMMdd"))));
    platform::db::setParam(params, "JZRQ00", Value(later.toString(QStringLiteral("yyyyMMdd"))));
    if (settings.onlyWithoutSurgeryFees) sql += QStringLiteral(" and SSFYBZ='0'");
    if (settings.onlyOwnDepartment) {
        sql += QStringLiteral(" and SSKS00=:SSKS00");
        platform::db::setParam(params, "SSKS00", Value(settings.currentDepartment));
    }
    // The branch restriction appends its own condition and may add parameters to params.
    sql += HospitalBranchCondition(QStringLiteral("a.SSKS00"), params);
    sql += QStringLiteral(" order by ssdh00");
    return sql;
}

std::vector<AnalgesiaRow> KeptAnalgesiaRows(const std::vector<AnalgesiaRow>& rows) {
    std::vector<AnalgesiaRow> kept;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(kept), [](const AnalgesiaRow& row) {
        // Trimming makes a name or method of only spaces count as empty, so that row is dropped.
        return !row.doctorName.trimmed().isEmpty() && !row.method.trimmed().isEmpty();
    });
    return kept;
}

writing::Check CheckAnaesthesia(const AnaesthesiaValues& values) {
    if (values.anaesthetists.isEmpty()) return {writing::Check::Warning, QStringLiteral("麻醉医生不能为空!")};
    if (values.methods.isEmpty()) return {writing::Check::Warning, QStringLiteral("麻醉方法不能为空!")};
    // The department is an optional that was never set when no department was chosen.
    if (!values.department) return {writing::Check::Warning, QStringLiteral("麻醉科室不能为空!")};
    return {};
}

writing::Check CheckAnaesthesiaPatient(const AnaesthesiaPatient& patient) {
    if (patient.name.trimmed().isEmpty())
        return {writing::Check::Warning, QStringLiteral("未找到病人，请输入住院号或挂号号后回车查找病人!")};
    return {};
}

writing::Outcome ArrangeAnaesthesia(const AnaesthesiaValues& values) {
    const writing::Check check = CheckAnaesthesia(values);
    // A failed check returns before any transaction is opened.
    if (!check.ok()) return writing::Outcome::Failure(check.message, check.detail, check.kind);
    return writing::InTransaction([&] {
        // The where clause repeats the list's conditions, so a record cancelled or charged since
        // the list was loaded matches no row and changed is 0.
        const int changed = writing::Exec(
            "update SS_YW0000 set MZBH00=:MZBH00,MZMC00=:MZMC00,MZAPBZ='Y',MZYS00=:MZYS00,MZYSXM=:MZYSXM,"
            "MZKS00=:MZKS00 where SSDH00=:SSDH00 and SSZT00 in ('0','2','4') and MZFYBZ='0'",
            anaesthesiaParams(values, values.surgeryNumber));
        // Throwing here leaves before applyAnalgesia, so no analgesia row is written for a refused
        // record.
        if (changed == 0)
            throw writing::Refusal{writing::Outcome::Failure(notArrangedMessage(values.surgeryNumber), {},
                                                             writing::Check::Warning)};
        applyAnalgesia(values, values.surgeryNumber);
        return writing::Outcome::Success(QStringLiteral("麻醉安排成功！"));
    });
}

writing::Outcome AddAnaesthesiaRecord(const AnaesthesiaValues& values, const AnaesthesiaPatient& patient,
                                      const SessionValues& who) {
    // The patient check comes first, so a missing patient is reported before any missing
    // anaesthesia value.
    for (const writing::Check& check : {CheckAnaesthesiaPatient(patient), CheckAnaesthesia(values)})
        if (!check.ok()) return writing::Outcome::Failure(check.message, check.detail, check.kind);
    return writing::InTransaction([&] {
        // The number is taken inside the transaction and used both for the record and for its
        // analgesia rows.
        const qint64 number = NextSurgeryNumber();
        Params params = anaesthesiaParams(values, number);
        params.emplace_back("MZZYBZ", Value(patient.category));
        params.emplace_back("ZYHGHH", Value(patient.typedNumber.trimmed()));
        params.emplace_back("SQKS00", Value(who.departmentId));
        params.emplace_back("SRKSLB", Value(who.systemCode));
        params.emplace_back("SSQSRQ", Value(patient.date.toString(QStringLiteral("yyyyMMdd"))));
        // SSZT00 is not written, so the new record has no state and AnaesthesiaListStatement never
        // lists it.
        writing::Exec("insert into SS_YW0000(SSDH00,MZZYBZ,ZYHGHH,SQKS00,SRKSLB,SSQSRQ,MZBH00,MZMC00,MZAPBZ,MZYS00,"
                      "MZYSXM,MZKS00) values(:SSDH00,:MZZYBZ,:ZYHGHH,:SQKS00,:SRKSLB,:SSQSRQ,:MZBH00,:MZMC00,'Y',"
                      ":MZYS00,:MZYSXM,:MZKS00)",
                      params);
        applyAnalgesia(values, number);
        return writing::Outcome::Success(QStringLiteral("麻醉新增成功！"));
    });
}

writing::Outcome DeleteAnalgesiaRow(qint64 id) {
    return writing::InTransaction([&] {
        // Unlike the deletes in applyAnalgesia, this one matches the id alone, without the surgery
        // number.
        writing::Exec("delete from ss_jjzt00 where ID0000=:ID0000", {{"ID0000", Value(id)}});
        return writing::Outcome::Success();
    });
}
