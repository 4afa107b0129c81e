/*
 * Reads drugs and choice lists for the prescription line editor from the HIS database.
 * LoadPrescriptionDrug joins the drug catalogue to the chosen pharmacy's stock row. CheckDrugTaboo
 * asks a stored procedure whether a new drug clashes with those already on the prescription.
 * UseDrugSearch sets up an input edit's code search over a view, narrowed to the pharmacy. The
 * choice lists share choicesOf, which runs a fixed statement and turns its first two columns into
 * code/name pairs.
 */
#include "module/charging/Sscfhj/PrescriptionDrugs.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lookups/LookupPresets.h"
#include "module/framework/UnitDLLDM.h"
#include "module/framework/Writing/Statements.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QStringList>

using platform::db::Query;
using platform::db::Value;

namespace {

// The (code, name) rows of sql, a statement of this file without values.
QList<Choice> choicesOf(const char* sql) {
    // Columns are read by position, so each statement must select the code first and the name
    // second; FrequencyChoices selects PCMC00 twice, so its code and name are equal.
    Query query(DLLDM().DBHis());
    writing::Open(query, sql);
    QList<Choice> choices;
    for (; !query.eof(); query.next()) choices.append({query.field(0).asQString(), query.field(1).asQString()});
    return choices;
}

}  // namespace

std::optional<PrescriptionDrug> LoadPrescriptionDrug(qint64 drug, qint64 pharmacy, bool outpatient) {
    Query query(DLLDM().DBHis());
    // The stock row's key tells a pharmacy that keeps none of the drug from
    // one whose stock is used up.
    writing::Open(query,
                  "select d.YPNM00, d.YPMC00, d.YPGG00, d.JLDW00, d.MZFYDW, d.ZYFYDW, d.LSJ000, d.ZHL000, d.DMJSLB,"
                  " k.YPNM00 KCYPNM, k.YKKCSL from BM_YD0000 d"
                  " left join YF_YPKCXX k on k.YPNM00=d.YPNM00 and k.YFBMBH=:YFBMBH where d.YPNM00=:YPNM00",
                  {{"YPNM00", Value(drug)}, {"YFBMBH", Value(pharmacy)}});
    // No row means the drug is not in the catalogue. A drug the pharmacy does not stock still
    // gives a row through the left join, with KCYPNM null.
    if (query.eof()) return std::nullopt;
    PrescriptionDrug result;
    result.drug = query.asInt("YPNM00");
    result.name = query.asString("YPMC00");
    result.specification = query.asString("YPGG00");
    result.doseUnit = query.asString("JLDW00");
    result.unit = query.asString(outpatient ? "MZFYDW" : "ZYFYDW");
    result.price = query.asDouble("LSJ000");
    // A null ZHL000 keeps the default pack content of 1.
    if (!query.isNull("ZHL000")) result.packContent = query.asDouble("ZHL000");
    // Stock is set only when the pharmacy has a stock row; a row holding 0 gives stock 0, not
    // unset, so the caller can tell "used up" from "kept none".
    if (!query.isNull("KCYPNM")) result.stock = query.asDouble("YKKCSL");
    const QString narcoticClass = query.asString("DMJSLB");
    // Only "1", "2" and "3" are taken; any other value, blank included, leaves class 0, and
    // narcotic() is true only for class 1.
    if (narcoticClass == QLatin1String("1") || narcoticClass == QLatin1String("2")
        || narcoticClass == QLatin1String("3"))
        result.narcoticClass = narcoticClass.toInt();
    return result;
}

writing::Check CheckDrugTaboo(qint64 drug, const QList<qint64>& onPrescription) {
    // With no other drug on the prescription there is nothing to clash with, so the procedure is
    // not called.
    if (onPrescription.isEmpty()) return {};
    QStringList others;
    // The other drugs go to the procedure as one comma-joined text, e.g. {101, 205} becomes
    // "101,205".
    for (const qint64 other : onPrescription) others << QString::number(other);
    platform::db::StoredProc proc(DLLDM().DBHis(), "SP_BM_YPJJPD");
    proc.setParam("PYPBM00", Value(drug));
    proc.setParam("PBMBZ00", Value(others.join(QLatin1Char(','))));
    try {
        proc.exec();
    } catch (const platform::db::DatabaseError& error) {
        // A database failure is returned as a Check carrying the server's message rather than
        // thrown.
        return {writing::Check::DatabaseError, QString::fromUtf8(error.what())};
    }
    // PZB0000 of 0 means no taboo; otherwise PJJYPMC gives the clashing names that lead the
    // warning.
    if (proc.param("PZB0000").asInt() == 0) return {};
    return {writing::Check::Warning, proc.param("PJJYPMC").asQString() + QStringLiteral(" 药品禁忌，请重新输药品名称")};
}

void UseDrugSearch(TInputEditBDE& edit, qint64 pharmacy, bool outpatient) {
    DesignCodeSearch(edit, "VW_SS_YPCF00",
                     {{"YPNM00", "编码"},
                      {"YPMC00", "药品名称"},
                      {"YPGG00", "规格"},
                      {outpatient ? "MZFYDW" : "ZYFYDW", "单位"},
                      {"LSJ000", "单价"},
                      {"YKKCSL", "库存"},
                      {"PYSM00", "拼音码"},
                      {"WBSM00", "五笔码"}},
                     6, "YPMC00", "YPNM00", "PYSM00", "WBSM00");
    // The filter binds the pharmacy as a parameter, so only that pharmacy's rows of VW_SS_YPCF00
    // are offered.
    edit.QueryOption.FilterStr = QStringLiteral("YFBMBH=:YFBMBH");
    edit.QueryOption.FilterParams = {{"YFBMBH", Value(pharmacy)}};
}

QList<Choice> PharmacyChoices() {
    // NVL treats a null CZBZ00 as '0', so departments without that flag are kept and only those
    // marked '2' are left out.
    return choicesOf("select BMBH00, BMMC00 from BM_BMBM00 where BMXZ00='2' and nvl(CZBZ00,'0')<>'2' order by BMBH00");
}

QList<Choice> FrequencyChoices() { return choicesOf("select PCMC00, PCMC00 from BM_PC0000 order by PCBH00"); }

QList<Choice> UsageChoices() { return choicesOf("select YPYFBH, YPYFMC from BM_YPYF00 order by YPYFBH"); }

// A fixed list; no database read.
QList<Choice> DrugCategoryChoices() {
    // The categories the prescription views name (YPLBMC).
    return {{QStringLiteral("1"), QStringLiteral("西药")},
            {QStringLiteral("2"), QStringLiteral("中成药")},
            {QStringLiteral("3"), QStringLiteral("草药")}};
}
