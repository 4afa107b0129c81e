/*
 * Builds the view statements of otherViewDdl's group as text. departmentName and staffName return
 * MAX scalar subqueries that turn a number into a BM_BMBM00 or BM_YGBM00 name. These are spliced,
 * with ageText from ViewSql.h, the BRZT00 DECODE and the price expressions, into fixed SELECTs,
 * and the splice points assume outer aliases such as z, p and c. Two entries expose the single
 * table YJ_DFSSQD under further names, and VW_SS_YZXX reads VW_BQ_YZLL00_ZYYDHL, so their order in
 * the list matters.
 */
#include "schema/ddl/Ddl.h"
#include "schema/ddl/ViewSql.h"

#include <string>

namespace schema::ddl {

namespace {

// MAX makes this a scalar subquery that gives NULL for an unknown number and a single value even
// if the number repeats. number is pasted in as SQL, usually an outer column.
std::string departmentName(const std::string& number) {
    return "(SELECT MAX(d.BMMC00) FROM BM_BMBM00 d WHERE d.BMBH00 = " + number + ")";
}

std::string staffName(const std::string& number) {
    return "(SELECT MAX(g.ZWXM00) FROM BM_YGBM00 g WHERE g.YGBH00 = " + number + ")";
}

// Only the first character of BRZT00 is decoded, so e.g. '21' reads as '在院'; a first character
// outside '1' to '5' shows the raw BRZT00.
const std::string kStayStateName =
    "DECODE(SUBSTR(z.BRZT00, 1, 1), '1', '待入院', '2', '在院', '3', '病区出院', '4', '出院', '5', '欠费', z.BRZT00)";

// Left joins keep stays that have no BM_BRXXB0 or BM_FBXX00 row and leave those columns NULL. NVL
// prefers the stay's XM0000 over BRXM00.
const std::string kZyBrxxb0 =
    "CREATE OR REPLACE VIEW VW_ZY_BRXXB0 AS SELECT"
    " z.ZYID00, z.BRID00, z.ZYH000, z.BRRYCS, z.DQKS00, z.DQBQ00, z.BRZT00,"
    " " + departmentName("z.DQKS00") + " AS DQKSMC, " + departmentName("z.DQBQ00") + " AS DQBQMC,"
    " (SELECT MAX(w.YYID00) FROM BM_BMBM00 w WHERE w.BMBH00 = z.DQBQ00) AS BQYYID,"
    " z.RYCWH0, " + kStayStateName + " AS BRZTMC, f.FBMC00 AS FBXX00,"
    " NVL(z.XM0000, p.BRXM00) AS XM0000, p.BRXB00 AS XB0000, " + ageText("p.BRCSRQ") + " AS BRNL00"
    " FROM ZY_BRXXB0 z LEFT JOIN BM_BRXXB0 p ON p.BRID00 = z.BRID00"
    " LEFT JOIN BM_FBXX00 f ON f.FBBH00 = z.FBBH00";

// Every ZY_BRXXB0 column plus the derived ones, but with no fee-category join, so FBXX00 is not
// offered here.
const std::string kZyBrxxb0Pub =
    "CREATE OR REPLACE VIEW VW_ZY_BRXXB0_PUB AS SELECT z.*,"
    " (SELECT MAX(w.YYID00) FROM BM_BMBM00 w WHERE w.BMBH00 = z.DQBQ00) AS BQYYID,"
    " " + kStayStateName + " AS BRZTMC, p.BRXB00 AS XB0000, " + ageText("p.BRCSRQ") + " AS BRNL00,"
    " " + departmentName("z.DQKS00") + " AS DQKSMC, " + departmentName("z.DQBQ00") + " AS DQBQMC"
    " FROM ZY_BRXXB0 z LEFT JOIN BM_BRXXB0 p ON p.BRID00 = z.BRID00";

// One row per SF_BRXXB0 row with GHKS00, GHLB00, GHY000 and JZYS00 resolved to names; none of the
// lookups can remove a row.
const std::string kYsYxgh00 =
    "CREATE OR REPLACE VIEW VW_YS_YXGH00 AS SELECT r.*,"
    " " + departmentName("r.GHKS00") + " AS GHKSMC,"
    " (SELECT MAX(l.LBMC00) FROM BM_GHLBB0 l WHERE l.LBBH00 = r.GHLB00) AS GHLBMC,"
    " " + staffName("r.GHY000") + " AS GHYXM0, " + staffName("r.JZYS00") + " AS JZYSXM"
    " FROM SF_BRXXB0 r";

// ZT0000 shows '申请退费' whenever TFSQ00 is '1', whatever XMZT00 holds, and XMZT00 '0' and '1' share
// one name. YSF000 is 1 for XMZT00 '2' or '3' or for any row with CXDJH0 set, so a '0' row with a
// CXDJH0 reads '未收费' yet has YSF000 1.
const std::string kYjYw0000 =
    "CREATE OR REPLACE VIEW VW_YJ_YW0000 AS SELECT"
    " o.YJDJH0, o.ZLXMID, c.ZLXMJC, o.SL0000, o.ZXSL00, o.CXSL00, o.XMZT00,"
    " CASE WHEN o.TFSQ00 = '1' THEN '申请退费' ELSE DECODE(o.XMZT00, '0', '未收费', '1', '未收费', '2', '已收费',"
    " '3', '已执行', '6', '已退回', o.XMZT00) END AS ZT0000, o.TFSQ00, o.SQCXSL,"
    " o.CXDJH0, o.SFDJH0, o.SFZF00, o.YJKSBH, " + departmentName("o.YJKSBH") + " AS YJKSMC,"
    " o.KDKSBH, " + departmentName("o.KDKSBH") + " AS KDKSMC, o.KDYS00, " + staffName("o.KDYS00") + " AS KDYSXM,"
    " o.KDRQ00, o.KDSJ00, " + staffName("o.LRRY00") + " AS LRRYXM, o.BQZY00, o.BWMC00, o.ZJE000, c.LBBH00,"
    " o.ZYGHID, o.MZZYBZ, c.JCLBID, o.BRID00, o.BGURL0, o.YXURL0, o.YJLRBZ, o.FJDJBZ, o.SJBBMC,"
    " CASE WHEN o.XMZT00 IN ('2', '3') OR o.CXDJH0 IS NOT NULL THEN 1 ELSE 0 END AS YSF000"
    " FROM YJ_YW0000 o LEFT JOIN BM_ZLZD00 c ON c.ZLXMID = o.ZLXMID";

// Treatment items with the price of the charge items they expand to.
std::string itemPriceAtLevel(const std::string& level) {
    // level is pasted in as SQL: a literal like '0' fixes one level, while a column like l.SFBZDJ
    // prices each row at its own level. c must be the outer BM_ZLZD00 alias, and a null SFCS00
    // counts once.
    return "(SELECT NVL(SUM(NVL(d.SFJE00, x.SFJE00) * NVL(g.SFCS00, 1)), 0) FROM XT_ZLSFGX g"
           " JOIN BM_YYSFXM x ON x.SFXMID = g.SFXMID"
           " LEFT JOIN BM_YYSFDJ d ON d.SFXMID = x.SFXMID AND d.SFBZDJ = " + level +
           " WHERE g.ZLXMID = c.ZLXMID)";
}

// The highest ZFBL00 among the linked charge items; callers wrap it in NVL so that an item without
// links gets 0.
const std::string kSelfPayRatio =
    "(SELECT MAX(x.ZFBL00) FROM XT_ZLSFGX g JOIN BM_YYSFXM x ON x.SFXMID = g.SFXMID WHERE g.ZLXMID = c.ZLXMID)";

// Priced at level '0' and limited to LBBZ00 '1'. The _DJBZ view below drops that filter, exposes
// LBBZ00 and repeats each item once per SFBZDJ, so e.g. 100 items and 3 levels give 300 rows.
const std::string kYjYbfyyz =
    "CREATE OR REPLACE VIEW VW_YJ_YBFYYZ AS SELECT"
    " c.ZLXMID, c.LBBH00, c.ZLXMJC, c.ZLXMBH, c.PYSM00, c.WBSM00, c.DW0000,"
    " " + itemPriceAtLevel("'0'") + " AS SFJE00, NVL(" + kSelfPayRatio + ", 0) AS ZFBL00"
    " FROM BM_ZLZD00 c WHERE c.LBBZ00 = '1'";

const std::string kYjYbfyyzDjbz =
    "CREATE OR REPLACE VIEW VW_YJ_YBFYYZ_DJBZ AS SELECT"
    " c.ZLXMID, c.LBBH00, c.ZLXMJC, c.ZLXMBH, c.PYSM00, c.WBSM00, c.DW0000,"
    " " + itemPriceAtLevel("l.SFBZDJ") + " AS SFJE00, NVL(" + kSelfPayRatio + ", 0) AS ZFBL00,"
    " (SELECT MAX(b.LBMC00) FROM BM_ZLXMLB b WHERE b.LBBH00 = c.LBBH00) AS LBBHMC,"
    " l.SFBZDJ, c.BWMC00, c.BQZY00, c.LBBZ00"
    " FROM BM_ZLZD00 c CROSS JOIN BM_SFBZDJ l";

// The ward's orders, drug orders and other orders in one list.
const std::string kBqYzll00Zyydhl =
    "CREATE OR REPLACE VIEW VW_BQ_YZLL00_ZYYDHL AS"
    " SELECT o.ZYID00, o.YZID00, o.YZID00 AS YZMXID, o.CLBZ00, o.YZLB00, o.YZZT00, o.YZXX00, o.QYRQ00, o.QYSJ00,"
    " o.QYYSHS, o.TZRQ00, o.TYSJ00, o.TYYSHS, o.YPZSL0, o.ZXRXM0, o.ZXRQ00, o.LRSJ00, o.PXSJ00, o.TQSJ00,"
    " o.YFNR00, o.BZ0000, o.DMBZ00, o.KDKSBH AS KSH000, o.YEXM00, o.LYLXX0, o.LRRXM0, o.KDKSBH, o.ZXKS00,"
    " '0' AS YPBZ00"
    " FROM BQ_YPYZ00 o"
    " UNION ALL"
    " SELECT y.ZYID00, y.YZID00, y.YZMXID, y.CLBZ00, y.YZLB00, y.YZZT00, y.YZXX00, y.QYRQ00, y.QYSJ00,"
    " y.QYYSHS, y.TZRQ00, y.TYSJ00, y.TYYSHS, NULL, y.ZXRXM0, y.ZXRQ00, y.LRSJ00, NULL, NULL,"
    " NULL, y.BZ0000, NULL, y.KDKSBH, NULL, NULL, y.LRRXM0, y.KDKSBH, y.ZXKS00, '1'"
    " FROM BQ_YJYZ00 y";

// ZT0000 codes '1' to '4' are named and other codes are shown raw; the four lookups resolve each
// GY_KSWPLY row's departments and staff.
const std::string kGyKswply =
    "CREATE OR REPLACE VIEW VW_GY_KSWPLY AS SELECT k.*,"
    " " + departmentName("k.QLKSBH") + " AS QLKSMC, " + departmentName("k.FFKSBH") + " AS FFKSMC,"
    " " + staffName("k.QLRBH0") + " AS QLRMC0, " + staffName("k.FFRBH0") + " AS FFRMC0,"
    " DECODE(k.ZT0000, '1', '已申请', '2', '已退回', '3', '已发放', '4', '申请核销', k.ZT0000) AS ZTMC00"
    " FROM GY_KSWPLY k";

// A missing count or price counts as 0, so a line whose WPBH00 has no GY_WPBM00 row shows JE0000
// 0, not NULL; e.g. 3 at 2.5 gives 7.5.
const std::string kGyWplymx =
    "CREATE OR REPLACE VIEW VW_GY_WPLYMX AS SELECT m.*,"
    " w.WPMC00, w.WPGG00, w.WPDW00, w.WPDJ00, w.WPXZ00,"
    " DECODE(w.WPXZ00, '0', '普通', '1', '消毒', '2', '一次性', w.WPXZ00) AS WPXZMC,"
    " NVL(m.QLSL00, 0) * NVL(w.WPDJ00, 0) AS JE0000"
    " FROM GY_WPLYMX m LEFT JOIN GY_WPBM00 w ON w.WPBH00 = m.WPBH00";

}  // namespace

const std::vector<DdlObject>& otherViewDdl() {
    // In VW_BQ_YZLL00_ZYYDHL, YPBZ00 is '0' for BQ_YPYZ00 rows and '1' for BQ_YJYZ00 rows, whose
    // absent columns are NULL. VW_SS_YZXX selects from that view, keeping YZLB00 '5' and '6', so
    // it must be listed after it.
    static const std::vector<DdlObject> objects = {
        {ObjectKind::View, "VW_ZY_BRXXB0", kZyBrxxb0},
        {ObjectKind::View, "VW_ZY_BRXXB0_PUB", kZyBrxxb0Pub},
        {ObjectKind::View, "VW_YS_YXGH00", kYsYxgh00},
        {ObjectKind::View, "VW_SF_BRGHXX", "CREATE OR REPLACE VIEW VW_SF_BRGHXX AS SELECT r.GHID00, r.GHH000,"
            " r.BRID00, r.XM0000, r.GHKS00, r.GHRQ00, r.GHSJ00, r.GHLB00, r.THBZ00 FROM SF_BRXXB0 r"
            " WHERE r.THBZ00 <> '0'"},
        {ObjectKind::View, "VW_SF_BRZHXX", "CREATE OR REPLACE VIEW VW_SF_BRZHXX AS SELECT h.BRID00, h.YBSBK0,"
            " h.ZHYE00, h.DJJE00 FROM SF_BRZHXX h"},
        {ObjectKind::View, "VW_YJ_YW0000", kYjYw0000},
        {ObjectKind::View, "VW_YJ_YBFYYZ", kYjYbfyyz},
        {ObjectKind::View, "VW_YJ_YBFYYZ_DJBZ", kYjYbfyyzDjbz},
        {ObjectKind::View, "VW_WZ_FJSFXM", "CREATE OR REPLACE VIEW VW_WZ_FJSFXM AS SELECT w.SFXMID, w.YPNM00"
            " FROM BM_WZQTXX w WHERE w.SFXMID IS NOT NULL"},
        {ObjectKind::View, "VW_BQ_YZLL00_ZYYDHL", kBqYzll00Zyydhl},
        // Surgery and anaesthesia orders of the ward.
        {ObjectKind::View, "VW_SS_YZXX", "CREATE OR REPLACE VIEW VW_SS_YZXX AS SELECT v.* FROM VW_BQ_YZLL00_ZYYDHL v"
            " WHERE v.YZLB00 IN ('5', '6')"},
        {ObjectKind::View, "VW_BQ_YZLB00", "CREATE OR REPLACE VIEW VW_BQ_YZLB00 AS SELECT b.LB0000, b.LBMC00,"
            " b.LBBH00 FROM BQ_YZLB00 b"},
        {ObjectKind::View, "VW_BQ_FJZXXM", "CREATE OR REPLACE VIEW VW_BQ_FJZXXM AS SELECT f.ID0000,"
            " x.XMMC00 AS SFXMMC, x.SFJE00, f.ZCS000, NVL(x.SFJE00, 0) * NVL(f.ZCS000, 0) AS JE0000, f.YZID00,"
            " f.TZRQ00, f.CSLY00 FROM BQ_FJZXXM f LEFT JOIN BM_YYSFXM x ON x.SFXMID = f.SFXMID"},
        {ObjectKind::View, "VW_GY_KSWPLY", kGyKswply},
        {ObjectKind::View, "VW_GY_WPLYMX", kGyWplymx},
        {ObjectKind::View, "VW_GY_GYXGKS", "CREATE OR REPLACE VIEW VW_GY_GYXGKS AS SELECT d.BMBH00, d.BMMC00"
            " FROM BM_BMBM00 d WHERE d.BMXZ00 = '4' AND NVL(d.CZBZ00, '0') <> '2'"},
        {ObjectKind::View, "VW_GY_KSLYWH", "CREATE OR REPLACE VIEW VW_GY_KSLYWH AS SELECT k.BMBH00, w.WPBH00,"
            " w.WPMC00, w.WPXZ00, w.WPGG00, w.WPDW00, w.WPDJ00 FROM GY_KSLYWH k JOIN GY_WPBM00 w"
            " ON w.WPBH00 = k.WPBH00"},
        {ObjectKind::View, "VW_GY_WPBM00", "CREATE OR REPLACE VIEW VW_GY_WPBM00 AS SELECT w.WPMC00, w.PYSM00,"
            " w.WBSM00, w.WPXZ00, w.WPGG00, w.WPDW00, w.WPBH00, w.DQKCL0, w.WPDJ00, w.GYKSBH FROM GY_WPBM00 w"},
        {ObjectKind::View, "VW_XT_BGSZJY", "CREATE OR REPLACE VIEW VW_XT_BGSZJY AS SELECT b.* FROM XT_BGSZJY b"
            " WHERE b.SFYX00 = '1'"},
        {ObjectKind::View, "VW_XT_GLMB00", "CREATE OR REPLACE VIEW VW_XT_GLMB00 AS SELECT m.* FROM XT_GLMB00 m"},
        {ObjectKind::View, "VW_XT_CM3000", "CREATE OR REPLACE VIEW VW_XT_CM3000 AS SELECT c.SSMC00, c.CM3000,"
            " c.PYSM00, c.WBSM00 FROM BM_CM3000 c"},
        // The notification queue is one table, YJ_DFSSQD; the look-ups that
        // read YJ_YFSSQD and the status write-back that updates BM_DFSBR0 see
        // it under those names.
        {ObjectKind::View, "YJ_YFSSQD", "CREATE OR REPLACE VIEW YJ_YFSSQD AS SELECT q.* FROM YJ_DFSSQD q"},
        {ObjectKind::View, "BM_DFSBR0", "CREATE OR REPLACE VIEW BM_DFSBR0 AS SELECT q.* FROM YJ_DFSSQD q"},
    };
    return objects;
}

}  // namespace schema::ddl
