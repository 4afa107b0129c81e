/*
 * Builds the SQL text and bound parameters for item selection: category trees, item lists, mapped
 * charge items, additional materials and stock figures. Each function appends its named parameters
 * to the caller's Params and returns a statement referring to them, so that Params must be opened
 * together with the text. Treatment mode reads the treatment dictionary, charge mode the charge
 * item tables, and both alias their rows to the same column names (ZLXMID, ZLXMJC, ZLXMBH, LBMC00)
 * so one grid shows either.
 */
#include "module/common/ItemSelection/ItemQueries.h"

using platform::db::Params;
using platform::db::Value;

namespace {

// Categories and items whose start date is set and whose stop date is not
// reached.
const QString kInUse =
    QStringLiteral(" and QYRQ00 IS NOT NULL AND ((TZRQ00 IS NULL) OR (TZRQ00>TO_CHAR(SYSDATE,'YYYYMMDD')))");

// Example: prefix "01" binds "01%"; an empty prefix binds "%", matching every code.
Value startsWith(const QString& prefix) { return Value(prefix + QLatin1Char('%')); }

// Blank text adds neither condition nor parameter; otherwise SEARCH is a contains pattern, e.g. "
// zs " becomes "%ZS%" for pinyin.
QString searchCondition(ItemMode mode, const ItemFilter& filter, Params& params) {
    const QString text = filter.searchText.trimmed();
    if (text.isEmpty()) return {};
    // Pinyin and wubi codes are kept upper-case; names as written.
    switch (filter.searchKind) {
    case ItemSearchKind::Pinyin:
        params.emplace_back("SEARCH", Value(QLatin1Char('%') + text.toUpper() + QLatin1Char('%')));
        return QStringLiteral(" AND upper(A.PYSM00) LIKE :SEARCH ");
    case ItemSearchKind::Wubi:
        params.emplace_back("SEARCH", Value(QLatin1Char('%') + text.toUpper() + QLatin1Char('%')));
        return QStringLiteral(" AND upper(A.WBSM00) LIKE :SEARCH ");
    case ItemSearchKind::Name:
        params.emplace_back("SEARCH", Value(QLatin1Char('%') + text + QLatin1Char('%')));
        // Charge rows keep their names in XMMC00, treatment rows in zlxmjc.
        return mode == ItemMode::Charge ? QStringLiteral(" AND A.XMMC00 LIKE :SEARCH ")
                                        : QStringLiteral(" AND A.zlxmjc LIKE :SEARCH ");
    }
    // An out-of-range kind adds no condition.
    return {};
}

// In brackets, so that an "or" in the caller's condition stays inside it.
QString extraCondition(const ItemFilter& filter, Params& params) {
    if (filter.extraCondition.trimmed().isEmpty()) return {};
    // The caller's parameters are bound only together with its condition.
    params.insert(params.end(), filter.extraParams.begin(), filter.extraParams.end());
    return QStringLiteral(" and (") + filter.extraCondition + QLatin1Char(')');
}

// The plain list reads the price-level view and fills charge-only columns such as SCCJ00 with
// blanks; the materials list joins the category names and tags each row with xmlb00 '0'.
QString treatmentHead(ItemListKind kind) {
    if (kind == ItemListKind::Plain)
        return QStringLiteral(
            "Select a.ZLXMID, a.LBBH00, a.ZLXMJC, a.ZLXMBH, a.PYSM00, a.WBSM00, a.DW0000, a.SFJE00, a.ZFBL00,"
            " a.LBBHMC as LBMC00, a.SFBZDJ,' ' as YDBZ00,a.BWMC00,a.BQZY00,' ' SCCJ00 "
            " from VW_YJ_YBFYYZ_DJBZ a  where a.LBBZ00='1' and a.zlxmbh like :PREFIX");
    return QStringLiteral(
        "Select distinct a.ZLXMID, a.LBBH00, a.ZLXMJC, a.ZLXMBH, a.PYSM00, a.WBSM00, a.DW0000, a.SFJE00, a.ZFBL00,"
        " b.lbmc00,'0' xmlb00  from VW_YJ_YBFYYZ a,bm_zlxmlb b,BM_ZLZD00 c "
        " where a.lbbh00=b.lbbh00 and a.ZLXMID=c.ZLXMID and c.LBBZ00='1' and a.zlxmbh like :PREFIX");
}

// Charge items are aliased into the treatment shape: SFXMID as ZLXMID, TREEBH as the code, with
// xmlb00 '1' in the materials list.
QString chargeHead(ItemListKind kind) {
    if (kind == ItemListKind::Plain)
        return QStringLiteral(
            "Select SFXMID ZLXMID, ' ' LBBH00, XMMC00 ZLXMJC, TREEBH ZLXMBH, PYSM00, WBSM00, DW0000, SFJE00,"
            " a.GG0000 lbmc00, a.SFBZDJ,a.YDBZ00,' ' as BWMC00,' ' as BQZY00,a.SCCJ00 "
            " from VW_SS_YBFY00_INP_DJBZ a  where TREEBH like :PREFIX");
    return QStringLiteral(
        "Select distinct SFXMID ZLXMID, ' ' LBBH00, XMMC00 ZLXMJC, TREEBH ZLXMBH, PYSM00, WBSM00, DW0000, SFJE00,"
        " ' ' lbmc00,'1' xmlb00  from VW_SS_YBFY00_INP a  where TREEBH like :PREFIX");
}

}  // namespace

// Only "1", surrounding spaces ignored, selects charge items; any other text, empty included,
// means treatment.
ItemMode ItemModeOf(const QString& mode) {
    return mode.trimmed() == QLatin1String("1") ? ItemMode::Charge : ItemMode::Treatment;
}

// Tree rows are category rows (lbbz00 '0' or FLAG00 '0'), while item lists take lbbz00 '1' rows.
QString CategoryTreeSql(ItemMode mode, const QString& prefix, Params& params) {
    params.emplace_back("PREFIX", startsWith(prefix));
    if (mode == ItemMode::Charge)
        return QStringLiteral("Select distinct treebh zlxmbh,xmmc00 zlxmjc from BM_YYSFXM where FLAG00='0'"
                              " and treebh Like :PREFIX")
               + kInUse + QStringLiteral(" order by treebh");
    return QStringLiteral("Select distinct zlxmbh,zlxmjc from BM_ZLZD00 where lbbz00='0'  AND SFYXSQ='Y'"
                          " and zlxmbh Like :PREFIX")
           + kInUse + QStringLiteral(" order by zlxmbh");
}

QString ItemListSql(ItemMode mode, ItemListKind kind, const ItemFilter& filter, Params& params) {
    // PREFIX is always the first parameter; the search and caller parameters follow in that order.
    params.emplace_back("PREFIX", startsWith(filter.prefix));
    QString sql = mode == ItemMode::Charge ? chargeHead(kind) : treatmentHead(kind);
    // Category 2 are the materials; the materials dialog offers them in its own grid.
    if (mode == ItemMode::Treatment && (kind == ItemListKind::WithMaterials || !filter.includeMaterials))
        sql += QStringLiteral(" and a.LBBH00<>'2' ");
    sql += searchCondition(mode, filter, params);
    sql += extraCondition(filter, params);
    // Charge lists end here, with no row limit and no ZLXMID floor.
    if (mode == ItemMode::Charge) return sql + QStringLiteral(" order by a.TREEBH");
    sql += QStringLiteral(" and a.Zlxmid>=100");
    // The first 200 distinct items by code: the limit applies to the sorted list.
    if (kind == ItemListKind::WithMaterials)
        return QStringLiteral("select * from (") + sql + QStringLiteral(" order by a.zlxmbh) where rownum<=200");
    return sql + QStringLiteral(" and rownum<=200 order by a.zlxmbh");
}

// Lists the charge items mapped to one treatment item at one price level, ordered by charge name.
QString MappedChargeItemsSql(qint64 treatmentItem, const QString& priceLevel, Params& params) {
    params.emplace_back("ZLXMID", Value(treatmentItem));
    params.emplace_back("SFBZDJ", Value(priceLevel));
    return QStringLiteral(
        "select c.SFXMID, c.XMMC00, c.BKEH83, c.GJBZMC, c.JSXMMC, c.DW0000, c.SFJE00, a.SFCS00, c.GG0000, c.XMNH00,"
        " b.LBBH00 from XT_ZLSFGX a, BM_ZLZD00 b, VW_BM_YYSFXM_DJBZ c"
        " where a.zlxmid=b.zlxmid and a.sfxmid=c.sfxmid and a.zlxmid=:ZLXMID and c.SFBZDJ=:SFBZDJ order by xmmc00");
}

// Example: a mapped charge item with lscl00 "A1,B2" is wrapped to ",A1,B2,", which contains
// ",B2,"; the added commas keep code "B" from matching inside "B2".
QString AdditionalMaterialsSql(qint64 treatmentItem, Params& params) {
    params.emplace_back("ZLXMID", Value(treatmentItem));
    return QStringLiteral(
        "select distinct  a.sfxmid zlxmid,' ' lbbh00,a.xmmc00 zlxmjc,a.treebh zlxmbh,a.pysm00,a.wbsm00,a.dw0000,"
        "a.sfje00,' ' lbmc00,'1' xmlb00,'N' checked from bm_yysfxm a,xt_zlsfgx b,bm_yysfxm c where b.zlxmid=:ZLXMID"
        " and b.sfxmid=c.sfxmid and instr(','||c.lscl00||',',','||a.gjbm00||',')>0 and a.jsxm00='2'"
        " and a.tzrq00 is null and  a.FLAG00='1'");
}

// Numbers come back ascending, so the same treatment item always yields the same order.
QString ChargeItemsOfTreatmentSql(qint64 treatmentItem, Params& params) {
    params.emplace_back("ZLXMID", Value(treatmentItem));
    return QStringLiteral(
        "select sfxmid  from bm_yysfxm where sfxmid in (select sfxmid from XT_ZLSFGX where zlxmid=:ZLXMID)"
        " order by sfxmid");
}

// Counts stock rows with a nonzero quantity in one department and sums two quantities; nvl turns
// the sums into 0 when no row matches.
QString MaterialStockSql(ItemMode mode, qint64 item, qint64 department, Params& params) {
    params.emplace_back("YFBMBH", Value(department));
    params.emplace_back("ITEM", Value(item));
    // A treatment item's number is no charge item's: its materials are found
    // through the charge items it is billed by.
    const QString items = mode == ItemMode::Charge
                              ? QStringLiteral("sfxmid=:ITEM")
                              : QStringLiteral("sfxmid in (select SFXMID from XT_ZLSFGX where ZLXMID=:ITEM)");
    return QStringLiteral(
               " select count(1) QLCS00,nvl(sum(sjkcsl),0) sjkcsl,nvl(sum(YKKCSL),0) YKKCSL from ks_ypkcxx"
               " where YFBMBH = :YFBMBH and sjkcsl<>0 and YPNM00 in (  select YPNM00 from VW_WZ_FJSFXM where ")
           + items + QStringLiteral(" ) ");
}

// Returns one value from the database function SF_KS_SFXMGETKC, selected from dual.
QString ChargeItemStockSql(qint64 chargeItem, qint64 department, Params& params) {
    params.emplace_back("PSFXMID", Value(chargeItem));
    params.emplace_back("PYFBMBH", Value(department));
    return QStringLiteral(" select SF_KS_SFXMGETKC( :PSFXMID,:PYFBMBH,0,2) from dual ");
}
