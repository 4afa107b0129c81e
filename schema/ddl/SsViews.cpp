/*
 * Builds the view statements of the surgery and anaesthesia group and returns them from ssViewDdl
 * in creation order. Small builders return the recurring SQL pieces: DECODEs over SSZT00 and
 * MZZYBZ, MAX scalar subqueries that turn department and staff numbers into names, the shared
 * patient joins, the balance and the item-name aggregates. These pieces are spliced, with ageText,
 * dateTimeText and staffEntry from ViewSql.h, into fixed SELECT text. The pieces refer to fixed
 * outer aliases, chiefly a for SS_YW0000 and z, r, p and f from kPatientJoins, so each can only be
 * used inside a query that defines the aliases it names. The strings have static storage, which
 * the string_views in the returned list rely on.
 */
#include "schema/ddl/Ddl.h"
#include "schema/ddl/ViewSql.h"

#include <string>

namespace schema::ddl {

namespace {

// Codes '0' to '4' and '6' are named. Any other SSZT00, '5' among them, gives NULL, unlike the
// DECODEs that fall back to the raw code. state is pasted in as SQL, e.g. a.SSZT00 or s.SSZT00.
std::string stateName(const std::string& state) {
    return "DECODE(" + state + ", '0', '已申请', '1', '已退回', '2', '已安排', '3', '已撤销', '4', '已登记', '6', '待审核', NULL)";
}

// Only '0' and '1' are named; any other flag, NULL included, gives NULL.
std::string categoryName(const std::string& flag) {
    return "DECODE(" + flag + ", '0', '门诊', '1', '住院', NULL)";
}

// Joins of a surgery record `a` to its patient's stay `z` or registration
// `r`, the patient `p` and the fee category `f`.
const std::string kPatientJoins =
    " LEFT JOIN ZY_BRXXB0 z ON a.MZZYBZ = '1' AND z.ZYID00 = a.ZYGHID"
    " LEFT JOIN SF_BRXXB0 r ON a.MZZYBZ = '0' AND r.GHID00 = a.ZYGHID"
    " LEFT JOIN BM_BRXXB0 p ON p.BRID00 = a.BRID00"
    " LEFT JOIN BM_FBXX00 f ON f.FBBH00 = NVL(z.FBBH00, NVL(r.FBBH00, p.FBBH00))";

// Available balance: the stay's deposits less its costs for inpatients, the
// prepaid account for outpatients.
const std::string kBalance =
    "CASE WHEN a.MZZYBZ = '1' THEN NVL(z.YJJZE0, 0) - NVL(z.FYZE00, 0)"
    " ELSE (SELECT NVL(MAX(h.ZHYE00), 0) FROM SF_BRZHXX h WHERE h.BRID00 = a.BRID00) END";

// WM_CONCAT gathers the SSXMJC of all the record's SS_YWMX00 lines into one value; it needs the
// outer alias a.
const std::string kItemNames = "(SELECT WM_CONCAT(m.SSXMJC) FROM SS_YWMX00 m WHERE m.SSDH00 = a.SSDH00)";

// Takes column from the record's line with SFZSS0 = 0. MAX keeps a single value even if several
// lines carry 0, and gives NULL when none does. column is pasted in unquoted and must name an
// SS_YWMX00 column, e.g. QKDJMC.
std::string mainItemColumn(const std::string& column) {
    return "(SELECT MAX(m." + column + ") FROM SS_YWMX00 m WHERE m.SSDH00 = a.SSDH00 AND m.SFZSS0 = 0)";
}

// The same name lookup as in OtherViews.cpp. Each file keeps its own copy in an unnamed namespace,
// so a change to one does not reach the other.
std::string departmentName(const std::string& number) {
    return "(SELECT MAX(d.BMMC00) FROM BM_BMBM00 d WHERE d.BMBH00 = " + number + ")";
}

// MAX over BM_YGBM00 gives ZWXM00 for the employee, or NULL for an unknown number.
std::string staffName(const std::string& number) {
    return "(SELECT MAX(g.ZWXM00) FROM BM_YGBM00 g WHERE g.YGBH00 = " + number + ")";
}

// An employee as the doctor boxes hold staff: "name/badge"; NULL without one.
std::string staffBadge(const std::string& number) {
    // E.g. ZWXM00 'A' and XKH000 '12' give 'A/12'.
    return "(SELECT MAX(g.ZWXM00 || '/' || g.XKH000) FROM BM_YGBM00 g WHERE g.YGBH00 = " + number + ")";
}

// ZY_BRXXB0's RYCWH0 when a stay z is joined, otherwise SQCWH0 from the surgery record; every
// query that uses it must define z.
const std::string kBed = "NVL(z.RYCWH0, a.SQCWH0)";

// All SS_YW0000 columns plus names and the dateTimeText of each date and time pair. Only ZY_BRXXB0
// is joined, for kBed. The MZZYBZ = '1' test inside ON leaves z NULL for other records instead of
// removing them, so those records keep SQCWH0.
const std::string kSsYw0000 =
    "CREATE OR REPLACE VIEW VW_SS_YW0000 AS SELECT a.*,"
    " " + categoryName("a.MZZYBZ") + " AS BRLB00,"
    " " + stateName("a.SSZT00") + " AS SSZTMC,"
    " (SELECT MAX(t.MC0000) FROM BM_TYZD00 t WHERE t.ZDMC00 = '手术进行状态' AND t.BH0000 = a.SSJXZT) AS SSJXMC,"
    " " + dateTimeText("a.SQRQ00", "a.SQSJ00") + " AS SQRQSJ,"
    " " + dateTimeText("a.YYSSRQ", "a.YYSSSJ") + " AS YYRQSJ,"
    " " + dateTimeText("a.SSQSRQ", "a.SSQSSJ") + " AS SSRQSJ,"
    " " + dateTimeText("a.SSJSRQ", "a.SSJSSJ") + " AS JSRQSJ,"
    " " + departmentName("a.SQKS00") + " AS SQKSMC,"
    " " + departmentName("a.SQBQ00") + " AS SQBQMC,"
    " " + departmentName("a.SSKS00") + " AS SSKSMC,"
    " " + departmentName("a.MZKS00") + " AS MZKSMC,"
    " " + staffName("a.SQYS00") + " AS SQYSXM,"
    " " + ageText("a.CSRQ00") + " AS NL0000,"
    " " + kBed + " AS RYCWH0,"
    " " + kItemNames + " AS SSMC00,"
    " " + mainItemColumn("QKDJMC") + " AS QKDJMC,"
    " " + mainItemColumn("YHDJMC") + " AS YHDJMC"
    " FROM SS_YW0000 a"
    " LEFT JOIN ZY_BRXXB0 z ON a.MZZYBZ = '1' AND z.ZYID00 = a.ZYGHID";

// The surgery workbench: every column its list, header and detail panel load.
const std::string kSsSsxxwh =
    "CREATE OR REPLACE VIEW VW_SS_SSXXWH AS SELECT"
    " a.SSDH00, a.SSZT00, a.MZZYBZ, a.ZYHGHH, a.ZYGHID, a.BRID00, a.XM0000, a.XB0000, a.CSRQ00,"
    " a.SQKS00, a.SQBQ00, a.SSKS00, a.MZKS00, a.SQYS00, a.SSYS00, a.SQCWH0, a.SQZDMC, a.SHZD00, a.SQBQSM,"
    " a.YYSSRQ, a.YYSSSJ, a.SQRQ00, a.SQSJ00, a.SSQSRQ, a.SSQSSJ, a.SSJSRQ, a.SSJSSJ,"
    " a.SSJH00, a.SSTBH0, a.SSTC00, a.SSTCZF, a.SSDJMC, a.GLDJMC, a.GRQK00, a.BWMC00, a.SSLXMC, a.SSSLMC,"
    " a.JZBZ00, a.MZAPBZ, a.MZBH00, a.MZMC00, a.MZYS00, a.MZYSXM, a.MZHS00, a.MZHSXM, a.SYZTB0,"
    " a.SSYSXM, a.SSZSXM, a.SXYSXM, a.TSHSXM, a.GYHSXM, a.XSHSXM,"
    " a.SSZS00, a.SXYS00, a.TSHS00, a.GYHS00, a.XSHS00,"
    " a.ZCL000, a.ZRL000, a.CXL000, a.SXL000, a.TZDDY0, a.SSJXZT, a.BZ0000, a.SSFYBZ, a.MZFYBZ,"
    " a.CXRQ00, a.CXSJ00,"
    " " + categoryName("a.MZZYBZ") + " AS BRLB00,"
    " DECODE(a.MZZYBZ, '1', '住院号', '挂号号') AS ZYGHBZ,"
    " " + stateName("a.SSZT00") + " AS SSZTMC,"
    " (SELECT MAX(t.MC0000) FROM BM_TYZD00 t WHERE t.ZDMC00 = '手术进行状态' AND t.BH0000 = a.SSJXZT) AS SSJXMC,"
    " DECODE(a.JZBZ00, 'Y', '急诊', 'N', '择期', 'R', '日间', a.JZBZ00) AS JZBZMC,"
    " DECODE(a.MZAPBZ, 'Y', '已安排', '未安排') AS MZAPMC,"
    " DECODE(a.SFTS00, 'Y', '特殊', NULL) AS SFTSMC,"
    " " + dateTimeText("a.YYSSRQ", "a.YYSSSJ") + " AS YYRQSJ,"
    " " + dateTimeText("a.SQRQ00", "a.SQSJ00") + " AS SQRQSJ,"
    " " + dateTimeText("a.SQRQ00", "a.SQSJ00") + " AS HDRQSJ,"
    " " + ageText("a.CSRQ00") + " AS NL0000,"
    " " + kBed + " AS RYCWH0,"
    " " + departmentName("a.SQKS00") + " AS SQKSMC,"
    " " + departmentName("a.SQBQ00") + " AS SQBQMC,"
    " " + departmentName("a.SSKS00") + " AS SSKSMC,"
    " " + departmentName("a.MZKS00") + " AS MZKSMC,"
    " " + departmentName("a.CXKS00") + " AS CXKSMC,"
    " " + staffName("a.SQYS00") + " AS SQYSXM,"
    " " + staffName("a.ZDLS00") + " AS ZDLSXM,"
    " " + staffName("a.CXY000") + " AS CXYXM0,"
    " " + kItemNames + " AS SSMC00,"
    " (SELECT MAX(m.SSBH00) FROM SS_YWMX00 m WHERE m.SSDH00 = a.SSDH00 AND m.SFZSS0 = 0) AS SSBH00,"
    " (SELECT WM_CONCAT(s.SSSSMC) FROM SS_SSSSMX s WHERE s.SSDH00 = a.SSDH00) AS SSSSMC,"
    " NVL((SELECT MAX(s.QKDJMC) FROM SS_SSSSMX s WHERE s.SSDH00 = a.SSDH00 AND s.SFZSS0 = '0'), " +
        mainItemColumn("QKDJMC") + ") AS QKDJ00,"
    " a.SSFXDJ AS NNIS00,"
    " j.CRBXX0 AS CRBXX1, j.PSJG00, j.HSJYJG,"
    " NVL(z.FBBH00, NVL(r.FBBH00, p.FBBH00)) AS FBBH00, f.FBMC00,"
    " NVL(z.YBBRLB, NVL(r.YBBRLB, p.YBBRLB)) AS YBBRLB,"
    " NVL(z.YBZXLB, NVL(r.YBZXLB, p.YBZXLB)) AS YBZXLB,"
    " " + kBalance + " AS KYYE00,"
    " (SELECT MAX(y.SFBZDJ) FROM BM_BMBM00 d, XT_YYXX00 y WHERE d.BMBH00 = a.SSKS00 AND y.YYID00 = d.YYID00) AS SFBZDJ,"
    " " + staffEntry("a.SSYSXM", "a.SSYS00", 1) + " AS SSYSX1,"
    " " + staffEntry("a.SXYSXM", "a.SXYS00", 1) + " AS SXYSX1,"
    " " + staffEntry("a.SSZSXM", "a.SSZS00", 1) + " AS SSZSX1,"
    " " + staffEntry("a.SSZSXM", "a.SSZS00", 2) + " AS SSZSX2,"
    " " + staffEntry("a.SSZSXM", "a.SSZS00", 3) + " AS SSZSX3,"
    " " + staffEntry("a.SSZSXM", "a.SSZS00", 4) + " AS SSZSX4,"
    " " + staffEntry("a.GYHSXM", "a.GYHS00", 1) + " AS XHHSX1,"
    " " + staffEntry("a.GYHSXM", "a.GYHS00", 2) + " AS XHHSX2,"
    " " + staffEntry("a.TSHSXM", "a.TSHS00", 1) + " AS TSHSX1,"
    " " + staffEntry("a.TSHSXM", "a.TSHS00", 2) + " AS TSHSX2,"
    " " + staffEntry("a.XSHSXM", "a.XSHS00", 1) + " AS XSHSX1,"
    " " + staffEntry("a.XSHSXM", "a.XSHS00", 2) + " AS XSHSX2,"
    " " + staffEntry("a.MZYSXM", "a.MZYS00", 1) + " AS MZYSX0,"
    " " + staffEntry("a.MZYSXM", "a.MZYS00", 2) + " AS MZYSX1,"
    " " + staffEntry("a.MZYSXM", "a.MZYS00", 3) + " AS MZYSX2,"
    " " + staffEntry("a.MZHSXM", "a.MZHS00", 1) + " AS MZHSX1,"
    " " + staffEntry("a.MZHSXM", "a.MZHS00", 2) + " AS MZHSX2"
    " FROM SS_YW0000 a" + kPatientJoins +
    " LEFT JOIN YJ_BRJYJG j ON j.BRID00 = a.BRID00";

// The pricing lists of the surgery side and of the anaesthesia side differ
// only in the department that prices (SSMZKS).
std::string pricingList(const std::string& viewName, const std::string& pricingDepartment) {
    // Through kPatientJoins, FBBH00, YBZXLB and YBBRLB take the stay's value, else the
    // registration's, else the patient's. For example, an outpatient record has z NULL, so
    // r.FBBH00 is used unless it is NULL, and then p.FBBH00. GHZYKS and DQKSMC use the stay's
    // DQKS00 or else GHKS00, and YYSSRQ falls back to SSQSRQ. ZYZTMC is NULL when there is no stay
    // or when the first BRZT00 character is outside '1' to '5'. SFJZFP and the four NULL columns
    // are constants.
    return "CREATE OR REPLACE VIEW " + viewName + " AS SELECT"
        " a.SSDH00, a.MZZYBZ, a.ZYGHID, a.ZYHGHH, a.BRID00, a.XM0000, a.XB0000,"
        " " + ageText("a.CSRQ00") + " AS NL0000,"
        " " + kBed + " AS RYCWH0,"
        " " + kItemNames + " AS SSMC00,"
        " SS_LIST_ITEM(a.SSYSXM, 1) AS GCYSXM,"
        " a.MZMC00,"
        " " + departmentName("z.DQBQ00") + " AS DQBQMC,"
        " " + departmentName("NVL(z.DQKS00, r.GHKS00)") + " AS DQKSMC,"
        " NVL(z.FBBH00, NVL(r.FBBH00, p.FBBH00)) AS FBBH00, f.FBMC00,"
        " NVL(z.YBZXLB, NVL(r.YBZXLB, p.YBZXLB)) AS YBZXLB,"
        " NVL(z.YBBRLB, NVL(r.YBBRLB, p.YBBRLB)) AS YBBRLB,"
        " " + kBalance + " AS KYYE00,"
        " NVL(z.DQKS00, r.GHKS00) AS GHZYKS,"
        " 'N' AS SFJZFP, NULL AS DBZBM0, NULL AS BZLBMC,"
        " NULL AS DBZMC0, NULL AS WPHMC0,"
        " a.JZBZ00, DECODE(a.JZBZ00, 'Y', '急诊', 'N', '择期', 'R', '日间', a.JZBZ00) AS JZBZMC,"
        " a.SSZT00, " + stateName("a.SSZT00") + " AS SSZTMC, a.MZAPBZ,"
        " " + categoryName("a.MZZYBZ") + " AS BRLB00,"
        " " + dateTimeText("a.SQRQ00", "a.SQSJ00") + " AS SQRQSJ,"
        " " + dateTimeText("a.YYSSRQ", "a.YYSSSJ") + " AS YYRQSJ,"
        " " + departmentName("a.SQKS00") + " AS SQKSMC,"
        " " + staffBadge("a.SQYS00") + " AS SQYSX0,"
        " " + staffEntry("a.SSYSXM", "a.SSYS00", 1) + " AS SSYSX1,"
        " " + staffEntry("a.MZYSXM", "a.MZYS00", 1) + " AS MZYSX0,"
        " DECODE(SUBSTR(z.BRZT00, 1, 1), '1', '待入院', '2', '在院', '3', '病区出院', '4', '出院', '5', '欠费', NULL) AS ZYZTMC,"
        " NVL(a.YYSSRQ, a.SSQSRQ) AS YYSSRQ, " + pricingDepartment + " AS SSMZKS,"
        " a.SSKS00, a.SQKS00, a.MZKS00, a.SSJH00, a.SSTC00, a.SQZDMC, a.SQBQSM, a.SSDJMC, a.GLDJMC,"
        " a.SSYSXM, a.SSZSXM, a.SXYSXM, a.TSHSXM, a.GYHSXM, a.MZYSXM, a.SSFYBZ, a.MZFYBZ"
        " FROM SS_YW0000 a" + kPatientJoins;
}

// Priced by a.SSKS00; the next view is priced by a.MZKS00.
const std::string kSsSsfylb = pricingList("VW_SS_SSFYLB", "a.SSKS00");
const std::string kSsMzfylb = pricingList("VW_SS_MZFYLB", "a.MZKS00");

// One row per ZY_BRXXB0 stay, kept by the left joins even without a patient or category row.
// KYJE00 is YJJZE0 less FYZE00 with NULLs taken as 0, e.g. 5000 and 3200 give 1800, and it can be
// negative. BRLBJC is the first two characters of FBMC00.
const std::string kSsZybrxx =
    "CREATE OR REPLACE VIEW VW_SS_ZYBRXX AS SELECT"
    " z.ZYID00, z.ZYH000, z.BRID00, NVL(z.XM0000, p.BRXM00) AS XM0000, p.BRXB00 AS XB0000,"
    " " + ageText("p.BRCSRQ") + " AS NL0000,"
    " z.RZKS00, " + departmentName("z.RZKS00") + " AS RZKSMC,"
    " z.RYBQ00, " + departmentName("z.RYBQ00") + " AS RYBQMC,"
    " z.RYCWH0, z.DQKS00, " + departmentName("z.DQKS00") + " AS DQKSMC,"
    " z.DQBQ00, " + departmentName("z.DQBQ00") + " AS DQBQMC,"
    " z.BRZT00, z.RYRQ00, z.RYSJ00, z.FBBH00, f.FBMC00,"
    " NVL(z.YJJZE0, 0) - NVL(z.FYZE00, 0) AS KYJE00,"
    " z.YBZXLB, z.YBBRLB, SUBSTR(f.FBMC00, 1, 2) AS BRLBJC,"
    " NVL(z.FYZE00, 0) AS YKZYE0, NVL(z.BJJE00, 0) AS BJJE00"
    " FROM ZY_BRXXB0 z"
    " LEFT JOIN BM_BRXXB0 p ON p.BRID00 = z.BRID00"
    " LEFT JOIN BM_FBXX00 f ON f.FBBH00 = z.FBBH00";

// One row per SF_BRXXB0 row. KYJE00 is SF_BRZHXX's ZHYE00, or 0 when the left join finds no row.
const std::string kSsMzbrxx =
    "CREATE OR REPLACE VIEW VW_SS_MZBRXX AS SELECT"
    " r.GHH000, r.GHID00, r.BRID00, NVL(r.XM0000, p.BRXM00) AS XM0000, p.BRXB00 AS XB0000,"
    " " + ageText("p.BRCSRQ") + " AS NL0000,"
    " r.GHKS00, " + departmentName("r.GHKS00") + " AS GHKSMC,"
    " r.GHRQ00, r.THBZ00, r.FBBH00, f.FBMC00, r.YBZXLB, r.YBBRLB,"
    " NVL(h.ZHYE00, 0) AS KYJE00"
    " FROM SF_BRXXB0 r"
    " LEFT JOIN BM_BRXXB0 p ON p.BRID00 = r.BRID00"
    " LEFT JOIN BM_FBXX00 f ON f.FBBH00 = r.FBBH00"
    " LEFT JOIN SF_BRZHXX h ON h.BRID00 = r.BRID00";

// Lists employees with SFYX00 '1' and their department name. condition follows an AND and must be
// a boolean expression over g or d.
std::string staffView(const std::string& viewName, const std::string& condition) {
    return "CREATE OR REPLACE VIEW " + viewName + " AS SELECT"
        " g.ZWXM00, g.ZWXM01, g.XKH000, g.PYSM00, g.WBSM00, g.YGBH00, g.BMBH00, d.BMMC00"
        " FROM BM_YGBM00 g LEFT JOIN BM_BMBM00 d ON d.BMBH00 = g.BMBH00"
        " WHERE g.SFYX00 = '1' AND " + condition;
}

// RYLB00 is '1' here and '2' in VW_SS_HS0000. Both keep employees whose BMBH00 matches no
// department, with BMMC00 NULL.
const std::string kSsYs0000 = staffView("VW_SS_YS0000", "g.RYLB00 = '1'");
const std::string kSsHs0000 = staffView("VW_SS_HS0000", "g.RYLB00 = '2'");
// Putting d.MZKSBZ = '1' in WHERE drops employees whose BMBH00 finds no BM_BMBM00 row, since the
// test on a NULL d fails.
const std::string kSsMzys00 = staffView("VW_SS_MZYS00", "g.RYLB00 = '1' AND d.MZKSBZ = '1'");

// Active charge items at their own SFJE00 only, one row each.
const std::string kSsYbfy00Inp =
    "CREATE OR REPLACE VIEW VW_SS_YBFY00_INP AS SELECT"
    " x.SFXMID, x.XMMC00, x.TREEBH, x.PYSM00, x.WBSM00, x.DW0000, x.SFJE00"
    " FROM BM_YYSFXM x WHERE x.FLAG00 = '1'";

// One row per active item and SFBZDJ level. E.g. an item with its own SFJE00 of 10 and a level '1'
// row of 12 in BM_YYSFDJ shows 12 at level '1' and 10 at every other level. GG0000, YDBZ00 and
// SCCJ00 appear only in this variant.
const std::string kSsYbfy00InpDjbz =
    "CREATE OR REPLACE VIEW VW_SS_YBFY00_INP_DJBZ AS SELECT"
    " x.SFXMID, x.XMMC00, x.TREEBH, x.PYSM00, x.WBSM00, x.DW0000, x.GG0000,"
    " NVL(d.SFJE00, x.SFJE00) AS SFJE00, l.SFBZDJ, x.YDBZ00, x.SCCJ00"
    " FROM BM_YYSFXM x CROSS JOIN BM_SFBZDJ l"
    " LEFT JOIN BM_YYSFDJ d ON d.SFXMID = x.SFXMID AND d.SFBZDJ = l.SFBZDJ"
    " WHERE x.FLAG00 = '1'";

// YBBZ00 is 'Y' only when the charge item's YBBZ00 is '1', so it is also 'N' when SFXMID finds no
// item, and BCCXSL is always 0. SJKCSL is the KS_YPKCXX quantity for the same YPNM00 and YFBMBH,
// or NULL without such a row. GHDWMC resolves GHDWNM through BM_YPGHDW.
const std::string kSsYwjj00 =
    "CREATE OR REPLACE VIEW VW_SS_YWJJ00 AS SELECT"
    " j.ID0000, j.YJDJH0, j.SFXMID, x.XMMC00 AS SFXMMC, x.DW0000 AS SFXMDW, j.JJJE00, j.SFCS00, j.SFXS00,"
    " j.ZJE000, j.ZFJE00, DECODE(x.YBBZ00, '1', 'Y', 'N') AS YBBZ00, x.GJBM00, x.BKEH83, x.GJBZMC,"
    " j.CXSL00, 0 AS BCCXSL, j.YPNM00, j.WZTXM0, j.PCTXM0, j.BZYPNM,"
    " (SELECT MAX(s.GHDWMC) FROM BM_YPGHDW s WHERE s.GHDWNM = j.GHDWNM) AS GHDWMC,"
    " c.WZGGXH, c.HCDBBM, c.HCDBMC, c.YBZGZF, j.YPSXRQ,"
    " (SELECT MAX(k.SJKCSL) FROM KS_YPKCXX k WHERE k.YPNM00 = j.YPNM00 AND k.YFBMBH = j.YFBMBH) AS SJKCSL"
    " FROM YJ_YWJJ00 j"
    " LEFT JOIN BM_YYSFXM x ON x.SFXMID = j.SFXMID"
    " LEFT JOIN BM_JJHCB0 c ON c.YPNM00 = j.YPNM00";

// Prescription lines of the outpatient and inpatient side, one row per line
// with its header.
const std::string kSsMzcfmx =
    "CREATE OR REPLACE VIEW VW_SS_MZCFMX AS SELECT"
    " h.CFLSH0 AS CFH000, h.GHID00, h.BRID00, h.YFBMBH, " + departmentName("h.YFBMBH") + " AS YFBMMC,"
    " h.YPDLBH, DECODE(h.YPDLBH, '1', '西药', '2', '中成药', '3', '草药', '4', '材料', h.YPDLBH) AS YPLBMC,"
    " h.SFKSLY, h.ZYTS00, h.ZYDJS0, h.KDYS00, " + staffName("h.KDYS00") + " AS KDYSXM,"
    " h.KDKS00, h.SSKS00, h.SRRQ00, h.SRSJ00, h.CFZT00, NULL AS QLZT00, h.CXBZ00,"
    " h.HJJE00, h.ZFJE00, " + staffName("h.CZY000") + " AS CZYXM0, NULL AS YEXM00,"
    " l.CFID00, l.ZB0000, l.YPNM00, l.YPMC00, l.YPGG00, l.CSL000, l.JLDW00, l.PCMC00, l.YPYFMC, l.XMYFMC,"
    " l.YYSJ00, l.YYSJDW, l.YPZSL0, l.CFDW00, l.ZHL000, l.YFSMMC, l.BZ0000, l.PSMC00, l.YBLBMC, l.ZFBL00,"
    " l.GJBZBM, l.GJBZMC, l.BCCXSL, l.JLDJ00, l.LSDJ00, l.JE0000, l.ZFFSBZ, l.ZBYBZ0, l.BLBZ00"
    " FROM YF_MZCF00 h JOIN YF_MZCFMX l ON l.CFLSH0 = h.CFLSH0";

// One row per YF_YZYPSQ line, each carrying the columns VW_SS_MZCFMX takes from its header. CFH000
// is TQDJH0 as text; here CFZT00 is NULL, while in that view QLZT00 and YEXM00 are. HJJE00 and
// ZFJE00 sum JE0000 and JE0000 × ZFBL00 over every line with the same TQDJH0, e.g. lines of 30 at
// 0.2 and 20 at 1 give 50 and 26 on both rows.
const std::string kSsYzypsq =
    "CREATE OR REPLACE VIEW VW_SS_YZYPSQ AS SELECT"
    " TO_CHAR(q.TQDJH0) AS CFH000, q.ZYID00, q.SSDH00, q.YFBMBH, " + departmentName("q.YFBMBH") + " AS YFBMMC,"
    " q.YPDLBH, DECODE(q.YPDLBH, '1', '西药', '2', '中成药', '3', '草药', '4', '材料', q.YPDLBH) AS YPLBMC,"
    " q.SFKSLY, q.ZYTS00, q.ZYDJS0, q.KDYS00, " + staffName("q.KDYS00") + " AS KDYSXM,"
    " q.SSKS00, q.SRRQ00, q.SRSJ00, NULL AS CFZT00, q.QLZT00, q.CXBZ00,"
    " (SELECT SUM(t.JE0000) FROM YF_YZYPSQ t WHERE t.TQDJH0 = q.TQDJH0) AS HJJE00,"
    " (SELECT SUM(t.JE0000 * t.ZFBL00) FROM YF_YZYPSQ t WHERE t.TQDJH0 = q.TQDJH0) AS ZFJE00,"
    " " + staffName("q.CZY000") + " AS CZYXM0, q.YEXM00,"
    " q.YPQLPC AS CFID00, q.YZID00, q.ZB0000, q.YPNM00, q.YPMC00, q.YPGG00, q.CSL000, q.JLDW00, q.PCMC00,"
    " q.YPYFMC, q.XMYFMC, q.YYSJ00, q.YYSJDW, q.YPZSL0, q.CFDW00, q.ZHL000, q.YFSMMC, q.BZ0000, q.PSMC00,"
    " q.YBLBMC, q.ZFBL00, q.GJBZBM, q.GJBZMC, q.BCCXSL, q.JLDJ00, q.LSDJ00, q.JE0000, q.ZFFSBZ, q.ZBYBZ0,"
    " q.BLBZ00"
    " FROM YF_YZYPSQ q";

// The drugs a pharmacy keeps, as a prescription line takes them: one row
// per pharmacy and drug with its stock; materials and drugs stopped by
// today are not prescribed.
const std::string kSsYpcf00 =
    "CREATE OR REPLACE VIEW VW_SS_YPCF00 AS SELECT"
    " k.YFBMBH, d.YPNM00, d.YPMC00, d.YPGG00, d.PYSM00, d.WBSM00, d.JLDW00,"
    " d.MZFYDW, d.ZYFYDW, d.LSJ000, d.ZHL000, k.YKKCSL, d.DMJSLB"
    " FROM YF_YPKCXX k JOIN BM_YD0000 d ON d.YPNM00 = k.YPNM00"
    " WHERE NVL(d.YPDLBH, '1') <> '4'"
    " AND (d.TZRQ00 IS NULL OR d.TZRQ00 > TO_CHAR(SYSDATE, 'YYYYMMDD'))";

// The orders of a stay by kind ('临时', '长期', '手术', '麻醉') and state.
const std::string kSsBrsyyz =
    "CREATE OR REPLACE VIEW VW_SS_BRSYYZ AS"
    " SELECT o.ZYID00, o.YZID00, o.YZXX00,"
    " DECODE(o.CLBZ00, '1', '长期', '临时') AS YZLXMC,"
    " DECODE(o.YZZT00, '0', '新开', '1', '已校对', '2', '执行中', '3', '已停止', '9', '作废', o.YZZT00) AS YZZTMC,"
    " q.SSDH00, " + stateName("s.SSZT00") + " AS SSZTMC, s.SSZT00, q.YPQLPC, q.TQDJH0"
    " FROM BQ_YPYZ00 o"
    " LEFT JOIN YF_YZYPSQ q ON q.YZID00 = o.YZID00"
    " LEFT JOIN SS_YW0000 s ON s.SSDH00 = q.SSDH00"
    " UNION ALL"
    " SELECT y.ZYID00, y.YZMXID, y.YZXX00,"
    " DECODE(y.YZLB00, '5', '手术', '6', '麻醉', DECODE(y.CLBZ00, '1', '长期', '临时')) AS YZLXMC,"
    " DECODE(y.YZZT00, '0', '新开', '1', '已校对', '2', '执行中', '3', '已停止', '9', '作废', y.YZZT00) AS YZZTMC,"
    " s.SSDH00, " + stateName("s.SSZT00") + " AS SSZTMC, s.SSZT00, NULL AS YPQLPC,"
    " NULL AS TQDJH0"
    " FROM BQ_YJYZ00 y"
    " LEFT JOIN SS_YW0000 s ON s.YZMXID = y.YZMXID";

// Outpatient orders of a registration: prescription lines and
// medical-technology orders.
const std::string kSsMzbryz =
    "CREATE OR REPLACE VIEW VW_SS_MZBRYZ AS"
    " SELECT h.GHID00, h.KDKS00 AS KSBH00, '药品' AS YZLXMC, l.YPMC00 AS YZXX00, l.YPZSL0 AS SL0000,"
    " l.CFDW00 AS DW0000, h.CFZT00 AS ZT0000, h.SRRQ00 AS KDRQ00, " + staffName("h.KDYS00") + " AS KDYSXM"
    " FROM YF_MZCF00 h JOIN YF_MZCFMX l ON l.CFLSH0 = h.CFLSH0"
    " UNION ALL"
    " SELECT o.ZYGHID, o.KDKSBH, '医技', c.ZLXMJC, o.SL0000, c.DW0000, o.XMZT00, o.KDRQ00,"
    " " + staffName("o.KDYS00") +
    " FROM YJ_YW0000 o LEFT JOIN BM_ZLZD00 c ON c.ZLXMID = o.ZLXMID"
    " WHERE o.MZZYBZ = '0'";

// One row per BQ_YPYZ00 order whose stay exists in ZY_BRXXB0, repeated for each BQ_YZZXMX record.
// An order with no such record appears once, with ZXBZ00 '00' and ZXBZMC '未执行', which is also
// shown for any ZXBZ00 other than '01' and '02'. MCSLJLDW is MCSL00 as text followed by JLDW00.
const std::string kSsYzcfmxYzzxqk =
    "CREATE OR REPLACE VIEW VW_SS_YZCFMX_YZZXQK AS SELECT"
    " z.XM0000, DECODE(o.CLBZ00, '1', '长期', '临时') AS CLBZMC,"
    " (SELECT MAX(b.LBMC00) FROM BQ_YZLB00 b WHERE b.LB0000 = o.YZLB00) AS YZLBMC,"
    " o.YPMC00, o.YZXX00 AS YZNR01, o.PCMC00,"
    " TO_CHAR(o.MCSL00) || o.JLDW00 AS MCSLJLDW, o.YPZSL0 AS LYZSL0, o.YPYFMC,"
    " o.QYYSHS AS XDYS00, DECODE(x.ZXBZ00, '01', '已执行', '02', '拒执行', '未执行') AS ZXBZMC,"
    " x.ZXRXM0, o.QYRQ00 AS QSRQ00, o.QYSJ00 AS QSSJ00, o.TZRQ00 AS JSRQ00, o.TYSJ00 AS JSSJ00,"
    " o.ZYID00, o.YZID00, x.ID0000, z.DQBQ00, x.ZXRQ00, x.ZXSJ00, NVL(x.ZXBZ00, '00') AS ZXBZ00"
    " FROM BQ_YPYZ00 o"
    " JOIN ZY_BRXXB0 z ON z.ZYID00 = o.ZYID00"
    " LEFT JOIN BQ_YZZXMX x ON x.YZID00 = o.YZID00";

// Only BQ_BRTZXX rows with TZLBID 2500 whose stay exists. The SS_YW0000 row is optional, so
// XM0000, XB0000 and the age input fall back to ZY_BRXXB0 or BM_BRXXB0, and SSZTMC is NULL without
// one.
const std::string kSsZyssjjd =
    "CREATE OR REPLACE VIEW VW_SS_ZYSSJJD AS SELECT"
    " t.ZYID00, t.LRRQ00, t.LRSJ00, a.YYSSRQ, a.YYSSSJ, a.SSKS00, NVL(a.XM0000, z.XM0000) AS XM0000,"
    " NVL(a.XB0000, p.BRXB00) AS XB0000, " + ageText("NVL(a.CSRQ00, p.BRCSRQ)") + " AS NL0000,"
    " z.ZYH000, z.BRRYCS,"
    " (SELECT MAX(b.YEXM00) FROM BQ_JSXX00 b WHERE b.ZYID00 = t.ZYID00) AS YEXM00,"
    " " + stateName("a.SSZT00") + " AS SSZTMC,"
    " " + departmentName("z.DQBQ00") + " AS DQBQMC, " + departmentName("z.DQKS00") + " AS DQKSMC,"
    " " + staffName("t.LRR000") + " AS LRRXM0, t.SSDH00"
    " FROM BQ_BRTZXX t"
    " JOIN ZY_BRXXB0 z ON z.ZYID00 = t.ZYID00"
    " LEFT JOIN BM_BRXXB0 p ON p.BRID00 = z.BRID00"
    " LEFT JOIN SS_YW0000 a ON a.SSDH00 = t.SSDH00"
    " WHERE t.TZLBID = 2500";

// Active BM_GHLBB0 rows whose SFXMID finds a charge item, once per SFBZDJ level at that level's
// price or else SFJE00; GHKS00 is the constant -1 on every row.
const std::string kSsGhf000Djbz =
    "CREATE OR REPLACE VIEW VW_SS_GHF000_DJBZ AS SELECT"
    " x.XMMC00, NVL(d.SFJE00, x.SFJE00) AS SFJE00, g.LBBH00, -1 AS GHKS00, l.SFBZDJ"
    " FROM BM_GHLBB0 g JOIN BM_YYSFXM x ON x.SFXMID = g.SFXMID CROSS JOIN BM_SFBZDJ l"
    " LEFT JOIN BM_YYSFDJ d ON d.SFXMID = x.SFXMID AND d.SFBZDJ = l.SFBZDJ"
    " WHERE g.SFYX00 = 'Y'";

// Borrowing documents of the pharmacy ('05' = lent to a department).
std::string borrowingView(const std::string& viewName, const std::string& extraColumns) {
    // extraColumns goes right after LYRXM0 and must start with a comma when it is not empty. Only
    // YF_YPCKD0 rows with CKLXBH '05' appear, and a CKZT00 other than '0' or '1' shows raw.
    return "CREATE OR REPLACE VIEW " + viewName + " AS SELECT"
        " c.CKDH00, c.YFBMBH, " + departmentName("c.YFBMBH") + " AS YFBMMC,"
        " c.CKBMBH, " + departmentName("c.CKBMBH") + " AS CKBMMC, c.CKLXBH, c.CKZT00, c.JYSFGH,"
        " c.CZY000, c.QRR000, c.SRRQ00, c.SRSJ00, c.QRRQ00, c.QRSJ00, c.BZ0000,"
        " " + staffName("c.CZY000") + " AS CZYXM0,"
        " DECODE(c.CKZT00, '0', '未确认', '1', '已确认', c.CKZT00) AS CKZTMC,"
        " " + staffName("c.LYR000") + " AS LYRXM0" + extraColumns +
        " FROM YF_YPCKD0 c WHERE c.CKLXBH = '05'";
}

// With no extra columns this is the list without CKQXKS.
const std::string kSsJydxx0 = borrowingView("VW_SS_JYDXX0", "");

// Not built by borrowingView. It reads every YK_YPQLD0 row with no CKLXBH filter, resolves YKBMBH
// and CKQXBH to department names and CZYBH0 and LYRBH0 to staff names, and leaves QRRBH0 as a
// number.
const std::string kSsLydxx0 =
    "CREATE OR REPLACE VIEW VW_SS_LYDXX0 AS SELECT"
    " q.YPQLDH, q.YKBMBH, " + departmentName("q.YKBMBH") + " AS YKBMMC,"
    " q.CKQXBH, " + departmentName("q.CKQXBH") + " AS CKQXMC, q.CKLXBH, q.QLRQ00, q.QLSJ00,"
    " q.CZYBH0, " + staffName("q.CZYBH0") + " AS CZYXM0, q.QRRBH0, q.LYRBH0, q.QLZT00, q.QRRQ00, q.QRSJ00,"
    " " + staffName("q.LYRBH0") + " AS LYRXM0"
    " FROM YK_YPQLD0 q";

}  // namespace

const std::vector<DdlObject>& ssViewDdl() {
    // Reads VW_SS_YW0000 with no column or filter of its own, so that entry must be created first.
    static const std::string zsSsyw00 = "CREATE OR REPLACE VIEW VW_ZS_SSYW00 AS SELECT v.* FROM VW_SS_YW0000 v";
    // The borrowing list plus CKQXKS and its department name, added after LYRXM0.
    static const std::string bqJydxx0 = borrowingView(
        "VW_BQ_JYDXX0", ", c.CKQXKS, " + departmentName("c.CKQXKS") + " AS QXKSMC");
    // Creation order within the group. Each name must be the view its statement creates, since
    // checkSchema opens views by name. Only VW_ZS_SSYW00 reads a view from this list.
    static const std::vector<DdlObject> objects = {
        {ObjectKind::View, "VW_SS_YW0000", kSsYw0000},
        {ObjectKind::View, "VW_ZS_SSYW00", zsSsyw00},
        {ObjectKind::View, "VW_SS_SSXXWH", kSsSsxxwh},
        {ObjectKind::View, "VW_SS_YWMX00", "CREATE OR REPLACE VIEW VW_SS_YWMX00 AS SELECT m.ID0000, m.SSDH00,"
            " m.SFZSS0, m.SSBH00, m.SSXMJC AS SSMC00, DECODE(m.SFZSS0, 0, '主', '副') AS ZFSS00, m.SSDJMC, m.QKDJMC,"
            " m.YHDJMC FROM SS_YWMX00 m"},
        {ObjectKind::View, "VW_SS_SSSSMX", "CREATE OR REPLACE VIEW VW_SS_SSSSMX AS SELECT s.SSDH00, s.ID0000,"
            " s.SFZSS0, s.SSSSBH, s.SSSSMC, s.SSDJMC, s.QKDJMC, s.BWMC00, s.FWMC00 FROM SS_SSSSMX s"},
        {ObjectKind::View, "VW_SS_ZYBRXX", kSsZybrxx},
        {ObjectKind::View, "VW_SS_MZBRXX", kSsMzbrxx},
        {ObjectKind::View, "VW_SS_YS0000", kSsYs0000},
        {ObjectKind::View, "VW_SS_HS0000", kSsHs0000},
        {ObjectKind::View, "VW_SS_MZYS00", kSsMzys00},
        {ObjectKind::View, "VW_SS_SST000", "CREATE OR REPLACE VIEW VW_SS_SST000 AS SELECT t.FJH000, t.SSTBH0,"
            " t.KSBH00, t.ZT0000 FROM SS_SST000 t"},
        {ObjectKind::View, "VW_SS_GRQK00", "CREATE OR REPLACE VIEW VW_SS_GRQK00 AS SELECT t.MC0000, t.BH0000,"
            " t.PYSM00, t.WBSM00 FROM BM_TYZD00 t WHERE t.ZDMC00 = '感染情况' AND t.YXBZ00 = '1'"},
        {ObjectKind::View, "VW_SS_SQZD00", "CREATE OR REPLACE VIEW VW_SS_SQZD00 AS SELECT i.JBMC00 AS JBMC01,"
            " i.ICD900 AS JBBH00, i.PYSM00, i.WBSM00 FROM XT_ICD900 i"},
        {ObjectKind::View, "VW_SS_JJZT00", "CREATE OR REPLACE VIEW VW_SS_JJZT00 AS SELECT j.ID0000, j.SSDH00,"
            " j.YS0000, j.ZTBH00, j.KSBH00, g.ZWXM00 AS YSXM00, t.ZTMC00, d.BMMC00 AS KSMC00, a.SSQSRQ"
            " FROM SS_JJZT00 j LEFT JOIN BM_YGBM00 g ON g.YGBH00 = j.YS0000"
            " LEFT JOIN BM_JJZTZD t ON t.ZTBH00 = j.ZTBH00 LEFT JOIN BM_BMBM00 d ON d.BMBH00 = j.KSBH00"
            " LEFT JOIN SS_YW0000 a ON a.SSDH00 = j.SSDH00"},
        {ObjectKind::View, "VW_SS_QCMB00", "CREATE OR REPLACE VIEW VW_SS_QCMB00 AS SELECT t.MBID00, t.MBLBBH,"
            " t.MBMC00, t.PYSM00, t.WBSM00, t.MBCJR0, t.MBCJKS, t.YXFW00, t.BZ0000, t.CJRQ00 FROM SS_QCMB00 t"},
        {ObjectKind::View, "VW_SS_YD0000", "CREATE OR REPLACE VIEW VW_SS_YD0000 AS SELECT y.YPMC00, y.YPGG00,"
            " y.PYSM00, y.WBSM00, y.YPNM00, y.KCDW00, y.ZYFYDW, y.MZFYDW, y.K2J000, y.Z2J000, y.M2J000"
            " FROM BM_YD0000 y"},
        // Instruments are numbered by SS_HLQC00 both at preparation and at
        // clearing, so the two joins meet.
        {ObjectKind::View, "VW_SS_CL0000", "CREATE OR REPLACE VIEW VW_SS_CL0000 AS SELECT q.BH0000 AS ZLXMID,"
            " q.QCMC00 AS ZLXMJC, q.DW0000, q.PYSM00, q.WBSM00 FROM SS_HLQC00 q"},
        {ObjectKind::View, "VW_SS_SSFYLB", kSsSsfylb},
        {ObjectKind::View, "VW_SS_MZFYLB", kSsMzfylb},
        {ObjectKind::View, "VW_SS_YWJJ00", kSsYwjj00},
        {ObjectKind::View, "VW_SS_BLYJYW_ZDY", "CREATE OR REPLACE VIEW VW_SS_BLYJYW_ZDY AS SELECT o.ZYGHID,"
            " c.ZLXMJC, o.SJBBMC, o.YJDJH0 FROM YJ_YW0000 o JOIN BM_ZLZD00 c ON c.ZLXMID = o.ZLXMID"
            " WHERE c.LBBH00 = '7'"},
        {ObjectKind::View, "VW_SS_MZCFMX", kSsMzcfmx},
        {ObjectKind::View, "VW_SS_YZYPSQ", kSsYzypsq},
        {ObjectKind::View, "VW_SS_YPCF00", kSsYpcf00},
        {ObjectKind::View, "VW_SS_BRSYYZ", kSsBrsyyz},
        {ObjectKind::View, "VW_SS_MZBRYZ", kSsMzbryz},
        {ObjectKind::View, "VW_SS_YZCFMX_YZZXQK", kSsYzcfmxYzzxqk},
        {ObjectKind::View, "VW_SS_ZYSSJJD", kSsZyssjjd},
        {ObjectKind::View, "VW_SS_GHF000_DJBZ", kSsGhf000Djbz},
        {ObjectKind::View, "VW_SS_JYDXX0", kSsJydxx0},
        {ObjectKind::View, "VW_BQ_JYDXX0", bqJydxx0},
        {ObjectKind::View, "VW_SS_LYDXX0", kSsLydxx0},
        {ObjectKind::View, "VW_SS_YBFY00_INP", kSsYbfy00Inp},
        {ObjectKind::View, "VW_SS_YBFY00_INP_DJBZ", kSsYbfy00InpDjbz},
    };
    // The same vector on every call; schemaObjects copies its entries.
    return objects;
}

}  // namespace schema::ddl
