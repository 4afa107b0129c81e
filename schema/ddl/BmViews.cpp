/*
 * Builds the CREATE OR REPLACE VIEW statements of the master-data views and hands them out through
 * bmViewDdl. Most are fixed text, but the two surgery dictionaries and the five department views
 * come from builders that splice a price expression or a WHERE condition into one shared column
 * list, and ageText from ViewSql.h supplies the age column. Several views cross join with
 * BM_SFBZDJ so that each row appears once per SFBZDJ level. Such a row takes BM_YYSFDJ's price for
 * that level when there is one and the item's own SFJE00 otherwise. DdlObject holds string_views,
 * so every statement listed must live in a static string or a literal, as all of these do.
 */
#include "schema/ddl/Ddl.h"
#include "schema/ddl/ViewSql.h"

#include <string>

namespace schema::ddl {

namespace {

// Surgery items (treatment items of category '5') with their price at each
// charge level, for each fee category; the price is that of the charge items
// the treatment item expands to. SFSFXM 'N' marks an item without charges.
std::string surgeryDictionary(const std::string& viewName, bool withFees) {
    // Sums, over the charge items XT_ZLSFGX links to the treatment item, the level price or else
    // SFJE00 times SFCS00, with a null count taken as 1. E.g. links at 10 × 2 and 5 × NULL give
    // 25, and an item with no links gives 0.
    const std::string price = withFees
        ? "(SELECT NVL(SUM(NVL(d.SFJE00, x.SFJE00) * NVL(g.SFCS00, 1)), 0) FROM XT_ZLSFGX g"
          " JOIN BM_YYSFXM x ON x.SFXMID = g.SFXMID"
          " LEFT JOIN BM_YYSFDJ d ON d.SFXMID = x.SFXMID AND d.SFBZDJ = l.SFBZDJ"
          " WHERE g.ZLXMID = c.ZLXMID)"
        : "0";
    // 'Y' as soon as the item has any XT_ZLSFGX link; the variant without fees reports every item
    // as 'N' with a price of 0.
    const std::string charged = withFees
        ? "CASE WHEN EXISTS (SELECT 1 FROM XT_ZLSFGX g WHERE g.ZLXMID = c.ZLXMID) THEN 'Y' ELSE 'N' END"
        : "'N'";
    // E.g. 3 kept items, 2 levels and 4 fee categories give 24 rows. DJ0000 ignores the fee
    // category, so the 4 rows of one item and level share one price. Only category '5' items with
    // LBBZ00 '1' whose TZRQ00 is empty or later than today's YYYYMMDD text are kept.
    return "CREATE OR REPLACE VIEW " + viewName + " AS SELECT"
        " c.ZLXMJC AS SSMC00, c.PYSM00, c.WBSM00, c.CM3000, c.ZLXMID AS SSBH00,"
        " (SELECT MAX(s.SSDJMC) FROM BM_SSDJ00 s WHERE s.SSDJBH = c.SSDJBH) AS SSDJMC,"
        " " + price + " AS DJ0000, f.FBBH00, '0' AS YBBRLB, '0' AS YBZXLB,"
        " " + charged + " AS SFSFXM, l.SFBZDJ"
        " FROM BM_ZLZD00 c CROSS JOIN BM_SFBZDJ l CROSS JOIN BM_FBXX00 f"
        " WHERE c.LBBH00 = '5' AND c.LBBZ00 = '1'"
        " AND (c.TZRQ00 IS NULL OR c.TZRQ00 > TO_CHAR(SYSDATE, 'YYYYMMDD'))";
}

// condition is pasted verbatim after WHERE and must be a complete boolean expression over alias d.
std::string departmentView(const std::string& viewName, const std::string& condition) {
    return "CREATE OR REPLACE VIEW " + viewName + " AS SELECT"
        " d.BMBH00, d.BMMC00, d.BMXZ00, d.PYSM00, d.WBSM00, d.YYID00, d.CZBZ00, d.FLAG00"
        " FROM BM_BMBM00 d WHERE " + condition;
}

const std::string kBmSszd00 = surgeryDictionary("VW_BM_SSZD00", true);
const std::string kBmSszd00Wfy = surgeryDictionary("VW_BM_SSZD00_WFY", false);

const std::string kBmBrxxb0 =
    "CREATE OR REPLACE VIEW VW_BM_BRXXB0 AS SELECT p.*, " + ageText("p.BRCSRQ") + " AS BRNL00"
    " FROM BM_BRXXB0 p";

// The whole patient record: the master row, its valid card, age, fee
// category, its latest stay and the prepaid balance.
const std::string kBmBrxxb3 =
    "CREATE OR REPLACE VIEW VW_BM_BRXXB3 AS SELECT p.*,"
    " (SELECT MAX(c.ICKH00) FROM IC_YHXX00 c WHERE c.BRID00 = p.BRID00 AND c.ZT0000 = '1') AS ICKH00,"
    " " + ageText("p.BRCSRQ") + " AS BRNL00,"
    " f.FBMC00, f.FBMC00 AS FBXX00,"
    " (SELECT MAX(z.ZYH000) FROM ZY_BRXXB0 z WHERE z.BRID00 = p.BRID00"
    "   AND z.ZYID00 = (SELECT MAX(y.ZYID00) FROM ZY_BRXXB0 y WHERE y.BRID00 = p.BRID00)) AS ZYH000,"
    " (SELECT NVL(SUM(z.FYZE00), 0) FROM ZY_BRXXB0 z WHERE z.BRID00 = p.BRID00 AND z.BRZT00 LIKE '2%') AS ZYZYE0,"
    " (SELECT NVL(MAX(h.ZHYE00), 0) FROM SF_BRZHXX h WHERE h.BRID00 = p.BRID00) AS MZKYJE"
    " FROM BM_BRXXB0 p LEFT JOIN BM_FBXX00 f ON f.FBBH00 = p.FBBH00";

// DECODE names JSXM00 codes '1' to '6' and passes any other code through unchanged. Only items
// with FLAG00 '1' appear, once per SFBZDJ level.
const std::string kBmYysfxmDjbz =
    "CREATE OR REPLACE VIEW VW_BM_YYSFXM_DJBZ AS SELECT"
    " x.SFXMID, x.XMMC00, x.BKEH83, x.GJBZMC,"
    " DECODE(x.JSXM00, '1', '西药费', '2', '材料费', '3', '检查费', '4', '治疗费', '5', '手术费', '6', '麻醉费', x.JSXM00) AS JSXMMC,"
    " x.DW0000, NVL(d.SFJE00, x.SFJE00) AS SFJE00, x.XMNH00, x.GG0000, x.PYSM00, x.WBSM00, l.SFBZDJ"
    " FROM BM_YYSFXM x CROSS JOIN BM_SFBZDJ l"
    " LEFT JOIN BM_YYSFDJ d ON d.SFXMID = x.SFXMID AND d.SFBZDJ = l.SFBZDJ"
    " WHERE x.FLAG00 = '1'";

}  // namespace

const std::vector<DdlObject>& bmViewDdl() {
    // The other four conditions use NVL(d.CZBZ00, '0') <> '2', which keeps departments whose
    // CZBZ00 is null where a plain <> '2' would drop them; this view alone has no CZBZ00 filter.
    static const std::string mzbm00 = departmentView("VW_BM_MZBM00", "d.MZKSBZ = '1'");
    static const std::string ssbm00 = departmentView("VW_BM_SSBM00", "d.SSKSBZ = '1' AND NVL(d.CZBZ00, '0') <> '2'");
    static const std::string bq0000 = departmentView("VW_BM_BQ0000", "d.BMXZ00 = '9' AND NVL(d.CZBZ00, '0') <> '2'");
    static const std::string ks0000 = departmentView("VW_BM_KS0000", "d.BMXZ00 = '0' AND NVL(d.CZBZ00, '0') <> '2'");
    static const std::string ywks00 =
        departmentView("VW_BM_YWKS00", "d.BMXZ00 IN ('0', '1', '5') AND NVL(d.CZBZ00, '0') <> '2'");
    // Each name must be the view its statement creates, since checkSchema opens views by name. The
    // order is the creation order within this group.
    static const std::vector<DdlObject> objects = {
        {ObjectKind::View, "VW_BM_SSZD00", kBmSszd00},
        {ObjectKind::View, "VW_BM_SSZD00_WFY", kBmSszd00Wfy},
        {ObjectKind::View, "VW_BM_MZZD00", "CREATE OR REPLACE VIEW VW_BM_MZZD00 AS SELECT m.MZBH00, m.MZMC00,"
            " m.PYSM00, m.WBSM00, m.YSSFBT FROM BM_MZZD00 m WHERE m.YXBZ00 = '1'"},
        {ObjectKind::View, "VW_BM_JJZTZD", "CREATE OR REPLACE VIEW VW_BM_JJZTZD AS SELECT t.ZTBH00, t.ZTMC00"
            " FROM BM_JJZTZD t WHERE t.YXBZ00 = '1'"},
        // Western diagnoses (ZDLB00 '0') and those of traditional Chinese medicine ('1').
        {ObjectKind::View, "VW_BM_JBZDZD", "CREATE OR REPLACE VIEW VW_BM_JBZDZD AS"
            " SELECT i.JBMC00 AS JBMC01, i.ICD900 AS JBBH00, i.PYSM00, i.WBSM00, '0' AS ZDLB00, i.DYBZBM,"
            " i.DYJBMC, i.SFCRB0 FROM XT_ICD900 i"
            " UNION ALL"
            " SELECT t.JBMC00, t.JBBH00, t.PYSM00, t.WBSM00, '1', t.DYBZBM, t.DYJBMC, '0' FROM BM_ZYJBZD t"},
        {ObjectKind::View, "VW_BM_ZDZD00", "CREATE OR REPLACE VIEW VW_BM_ZDZD00 AS SELECT i.JBMC00 AS ZDMC00,"
            " i.ICD900 AS ICD100, i.PYSM00, i.WBSM00 FROM XT_ICD900 i"},
        {ObjectKind::View, "VW_BM_ZYZXZD", "CREATE OR REPLACE VIEW VW_BM_ZYZXZD AS SELECT z.ZHMC00, z.ZHBH00,"
            " z.DYBZBM, z.DYJBMC, z.WBSM00, z.PYSM00 FROM BM_ZYZXZD z"},
        {ObjectKind::View, "VW_BM_MZBM00", mzbm00},
        {ObjectKind::View, "VW_BM_SSBM00", ssbm00},
        {ObjectKind::View, "VW_BM_BQ0000", bq0000},
        {ObjectKind::View, "VW_BM_KS0000", ks0000},
        {ObjectKind::View, "VW_BM_YWKS00", ywks00},
        {ObjectKind::View, "VW_BM_BQKSDZ", "CREATE OR REPLACE VIEW VW_BM_BQKSDZ AS SELECT d.PRBMBH, d.BMBH00,"
            " d.BH0000, d.BMMC00, d.BMXZ00, d.PYSM00, d.WBSM00, d.YYID00, y.SSHTBZ, y.YJHTBZ"
            " FROM BM_BMBM00 d LEFT JOIN XT_YYXX00 y ON y.YYID00 = d.YYID00 WHERE NVL(d.CZBZ00, '0') <> '2'"},
        {ObjectKind::View, "VW_BM_XKBRXX", "CREATE OR REPLACE VIEW VW_BM_XKBRXX AS SELECT x.BRID00, x.ZDXX00,"
            " x.RH0000, x.JCRQ00 FROM BM_XKBRXX x"},
        {ObjectKind::View, "VW_BM_BRXXB0", kBmBrxxb0},
        {ObjectKind::View, "VW_BM_BRXXB3", kBmBrxxb3},
        {ObjectKind::View, "VW_BM_BZMXDY", "CREATE OR REPLACE VIEW VW_BM_BZMXDY AS SELECT b.BZYPNM, b.MXYPNM,"
            " b.PZBH00, b.MXSL00 FROM BM_BZMXDY b WHERE b.SFYX00 = 'Y'"},
        {ObjectKind::View, "VW_BM_YYSFXM_DJBZ", kBmYysfxmDjbz},
        {ObjectKind::View, "VW_BM_SRF000", "CREATE OR REPLACE VIEW VW_BM_SRF000 AS SELECT s.SRFID0, s.SRFMC0,"
            " s.CTNAME, s.KJNAME, s.ZDMC00 FROM BM_SRFMX0 s WHERE s.SFYX00 = '1'"},
    };
    return objects;
}

}  // namespace schema::ddl
