/*
 * Stores fee templates as a header row in SS_FYMB00 keyed by MBID00 and numbered line rows in
 * SS_FYMBMX. SaveFeeTemplate checks the draft with refusalOf before touching the database. Inside
 * one transaction it then refuses a name the department already has, takes a new id from a
 * sequence, and writes the header followed by its lines. Reads go through SQL builders that bind
 * their own parameters, and countsOf turns any query's SFXMID and count columns into ChargeCount
 * pairs.
 */
#include "module/charging/FeeDialogs/FeeTemplates.h"

#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/QueryFunctions.h"
#include "module/framework/Writing/Statements.h"
#include "platform/db/Query.h"

using platform::db::Params;
using platform::db::setParam;
using platform::db::Value;
using writing::Check;
using writing::Outcome;
using writing::Refusal;

namespace {

// Every refusal in this file is a Failure at Warning level.
Outcome refusal(const QString& message) { return Outcome::Failure(message, {}, Check::Warning); }

// The draft's first refusal before anything is written, or nothing.
std::optional<Outcome> refusalOf(const FeeTemplateDraft& draft) {
    // The name is tested trimmed, so a name of only spaces counts as empty.
    if (draft.name.trimmed().isEmpty()) return refusal(QStringLiteral("请输入模板名称！"));
    const Check lines = FeeTemplateLinesCheck(draft.lines);
    if (!lines.ok()) return refusal(lines.message);
    return std::nullopt;
}

// The item and count columns of a statement's rows, in order.
std::vector<ChargeCount> countsOf(const QString& sql, const Params& params, const char* countField) {
    std::vector<ChargeCount> lines;
    const auto query = OpenNewQuery(sql, params);
    // The item is always SFXMID; only the count column differs: SFSL00 for templates and SFXS00
    // for orders.
    for (; !query->eof(); query->next()) lines.push_back({query->asInt("SFXMID"), query->asDouble(countField)});
    return lines;
}

}  // namespace

Check FeeTemplateLinesCheck(const std::vector<ChargeCount>& lines) {
    if (lines.empty()) return {Check::Warning, QStringLiteral("没有收费项目，不能存为模板！")};
    // !(count > 0) also catches NaN, which count <= 0 would let through.
    for (const ChargeCount& line : lines)
        if (line.item <= 0 || !(line.count > 0))
            return {Check::Warning, QStringLiteral("收费项目%1的数量%2不是正数，不能存为模板！")
                                        .arg(line.item)
                                        .arg(FormatChargeCount(line.count))};
    return {};
}

Outcome SaveFeeTemplate(const FeeTemplateDraft& draft) {
    if (const std::optional<Outcome> refused = refusalOf(draft)) return *refused;
    const QString name = draft.name.trimmed();
    return writing::InTransaction([&] {
        const Params named{{"KSBH00", Value(draft.department)}, {"MBMC00", Value(name)}};
        // The duplicate test uses the trimmed name and runs inside the transaction just before the
        // insert; throwing Refusal ends the lambda before anything is inserted.
        if (writing::Scalar("select count(1) from SS_FYMB00 where KSBH00 = :KSBH00 and MBMC00 = :MBMC00", named).asInt()
            > 0)
            throw Refusal{refusal(QStringLiteral("本科室已有名为“%1”的模板，请换一个名称！").arg(name))};
        // The id is taken before the header insert so the same value can key every line.
        const qint64 id = writing::Scalar("select SQ_SS_FYMB00_MBID00.nextval from dual").asInt();
        writing::Exec("insert into SS_FYMB00 (MBID00, MBMC00, KSBH00, CZY000, CZRQ00) "
                      "values (:MBID00, :MBMC00, :KSBH00, :CZY000, :CZRQ00)",
                      {{"MBID00", Value(id)},
                       {"MBMC00", Value(name)},
                       {"KSBH00", Value(draft.department)},
                       {"CZY000", Value(draft.operatorId)},
                       {"CZRQ00", Value(ServerDateTime(QStringLiteral("yyyy-mm-dd hh24:mi:ss")))}});
        // XH0000 counts from 1 in draft order, so three lines get 1, 2 and 3, the order in which
        // FeeTemplateLinesSql returns them.
        int number = 0;
        for (const ChargeCount& line : draft.lines)
            writing::Exec("insert into SS_FYMBMX (MBID00, XH0000, SFXMID, SFSL00) "
                          "values (:MBID00, :XH0000, :SFXMID, :SFSL00)",
                          {{"MBID00", Value(id)},
                           {"XH0000", Value(++number)},
                           {"SFXMID", Value(line.item)},
                           {"SFSL00", Value(line.count)}});
        return Outcome::Success(QStringLiteral("模板保存成功！"));
    });
}

Outcome DeleteFeeTemplate(qint64 templateId, qint64 department) {
    return writing::InTransaction([&] {
        // The department is part of the filter; zero deleted rows means the template is gone or
        // belongs to another department, and the refusal comes before the lines are touched.
        if (writing::Exec("delete from SS_FYMB00 where MBID00 = :MBID00 and KSBH00 = :KSBH00",
                          {{"MBID00", Value(templateId)}, {"KSBH00", Value(department)}})
            == 0)
            throw Refusal{refusal(QStringLiteral("该模板已不存在，请重新打开模板列表！"))};
        // Lines are deleted only after the header delete has found its row.
        writing::Exec("delete from SS_FYMBMX where MBID00 = :MBID00", {{"MBID00", Value(templateId)}});
        return Outcome::Success();
    });
}

QString FeeTemplatesSql(qint64 department, Params& params) {
    setParam(params, "KSBH00", Value(department));
    // CZYXM0 is a scalar subquery, so a template whose operator has no BM_YGBM00 row is still
    // listed, with no creator name.
    return QStringLiteral(
        "select a.MBID00, a.MBMC00, (select y.ZWXM00 from BM_YGBM00 y where y.YGBH00 = a.CZY000) CZYXM0, a.CZRQ00 "
        "from SS_FYMB00 a where a.KSBH00 = :KSBH00 order by a.MBMC00");
}

QString FeeTemplateLinesSql(qint64 templateId, Params& params) {
    setParam(params, "MBID00", Value(templateId));
    // The left join keeps lines whose item is missing from BM_YYSFXM, with empty name and unit.
    return QStringLiteral("select m.XH0000, m.SFXMID, x.XMMC00 SFXMMC, x.DW0000, m.SFSL00 from SS_FYMBMX m "
                          "left join BM_YYSFXM x on x.SFXMID = m.SFXMID where m.MBID00 = :MBID00 order by m.XH0000");
}

std::vector<ChargeCount> FeeTemplateLines(qint64 templateId) {
    Params params;
    const QString sql = FeeTemplateLinesSql(templateId, params);
    return countsOf(sql, params, "SFSL00");
}

std::vector<ChargeCount> OrderFeeLines(qint64 order) {
    return countsOf(QStringLiteral("select SFXMID, SFXS00 from vw_ss_ywjj00 where YJDJH0 = :YJDJH0 order by ID0000"),
                    {{"YJDJH0", Value(order)}}, "SFXS00");
}
