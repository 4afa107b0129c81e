/*
 * Writes seven print templates into the control tables. A TemplateWriter holds one row writer per
 * table plus the current template number, and each write function below fills one template through
 * it. Every template starts with header(), which stores the template number that each later label,
 * date, line, grid, column, parameter and list row is stamped with. A template's elements must
 * therefore be written after its header and before the next one. Positions, widths and grid
 * heights are worked out by hand so that everything fits its page; the writer performs no checks
 * of its own.
 */
#include "schema/demo/DemoContext.h"
#include "schema/demo/RowWriter.h"

// The print templates of the module's system code "E", laid out as a
// hospital's staff would: the theatre schedule sheet (template 1, printed by
// the scheduling form through SS_SSAPBZDYID and offered on its own with a date
// range), the daily surgery list of a department (template 2), whose
// parameters use several edit types and whose labels show variables, and the
// workbench's two sheets of one page per surgery, the notification sheet
// (template 3, SS_SSTZDMBID) and the patient transfer sheet (template 4,
// SS_SSJSDMBID), which receive the surgery numbers as 手术单号, and the
// pathology specimen label of the fee pricing form (template 5, SS_BLTMMBID),
// which receives the order number as 医技单号 and the item name as 项目名称,
// and the prescription form's narcotic sheet (template 6, SS_MJCFJMBID),
// which receives the stay as 住院ID and the prescription as 处方号, with the
// print of its drugs' remainder (template 7, SS_MJCYLMBID, 处方号).
// Positions are page units (1/96 inch); colours decimal BGR.

namespace schema::demo {

namespace {

using platform::db::Value;

// System code written as the first value of every row.
const char* const kSystem = "E";
constexpr int kLightGrey = 15132390;  // E6E6E6

// One text element. field is null for caption-only text and is then written as a database null.
// Members are given positionally, so callers may leave out the last two flags, which default to
// false.
struct Label {
    int sequence;
    const char* caption;
    const char* field;
    int left, top, width, height;
    int fontSize;
    const char* fontStyle;
    int hAlign;
    bool disperse = false;
    bool multiLine = false;
};

// A date element: the field it shows and its rectangle. The font is fixed by date().
struct Box {
    int sequence;
    const char* field;
    int left, top, width, height;
};

// dataType and dataName stay null except in template 1's date column, which passes "2" and the
// pattern "MM-dd".
struct Column {
    const char* caption;
    const char* field;
    int width;
    int align;  // 0 left, 1 right, 2 centre
    const char* dataType = nullptr;
    const char* dataName = nullptr;
};

// One SQL parameter, matched by a :name placeholder in the statements or by a CS_ label field. A
// null comboStr is written as a database null.
struct Param {
    int sequence;
    const char* name;
    int editType;
    int valueType;
    const char* comboStr;
};

// Layout of the one grid a template may carry. rows counts detail rows, and grid() derives the
// grid's total height from the row counts.
struct Grid {
    const char* sql;
    int left, top, width, fixRows, fixHeight, detailHeight, rows;
    bool fillAll;
};

class TemplateWriter {
public:
    // Each RowWriter gets a table name and its column list. The braced values passed to its write
    // follow that list's order, so a column added here needs a value at the same position in the
    // matching method below.
    explicit TemplateWriter(platform::db::Database& db)
        : headers_(db, "T_CTLTEMP", {"F_SYSID", "F_TEMPID", "F_NAMECN", "F_SQL", "F_ZOOM", "F_WIDTH", "F_HEIGHT",
                                     "F_COLOR", "F_ORIENTATION", "F_MENUSHOW"}),
          labels_(db, "T_CTLLABEL", {"F_SYSID", "F_TEMPID", "F_SEQUENCE", "F_NAMEEG", "F_CAPTION", "F_FIELD", "F_PRINT",
                                     "F_FONTNAME", "F_FONTSIZE", "F_FONTSTYLE", "F_FONTCOLOR", "F_HALIGN", "F_VALIGN",
                                     "F_DISPERSE", "F_MULLINE", "F_LEFT", "F_TOP", "F_HEIGHT", "F_WIDTH", "F_VISUAL"}),
          dates_(db, "T_CTLDATE", {"F_SYSID", "F_TEMPID", "F_SEQUENCE", "F_NAMEEG", "F_FIELD", "F_PRINT", "F_LEFT",
                                   "F_TOP", "F_WIDTH", "F_HEIGHT", "F_FONTNAME", "F_FONTSIZE", "F_FONTSTYLE",
                                   "F_FONTCOLOR", "F_VISUAL"}),
          lines_(db, "T_CTLLINE", {"F_SYSID", "F_TEMPID", "F_SEQUENCE", "F_NAMEEG", "F_COLOR", "F_PRINT", "F_LEFT",
                                   "F_TOP", "F_LENGTH", "F_DIRECTION", "F_THICKNESS", "F_VISUAL"}),
          grids_(db, "T_CTLGRID", {"F_SYSID", "F_TEMPID", "F_SEQUENCE", "F_NAMEEG", "F_SQL", "F_FIXROWS", "F_ROWS",
                                   "F_FIXCOLOR", "F_LINECOLOR", "F_VISUAL", "F_LEFT", "F_TOP", "F_WIDTH", "F_HEIGHT",
                                   "F_FIXHEIGHT", "F_DETAILHEIGHT", "F_FONTNAME1", "F_FONTSIZE1", "F_FONTCOLOR1",
                                   "F_FONTSTYLE1", "F_FONTNAME2", "F_FONTSIZE2", "F_FONTCOLOR2", "F_FONTSTYLE2",
                                   "F_PRINTHEADER", "F_PRINTDETAIL", "F_PRINTCOLOR", "F_PRINTVLINE", "F_PRINTHLINE",
                                   "F_INTERVAL", "F_BORDERSTYLE", "F_BORDERCOLOR", "F_FILLALL"}),
          columns_(db, "T_CTLGRIDCOL", {"F_SYSID", "F_TEMPID", "F_SEQUENCE", "F_COLID", "F_COLCAPTION", "F_COLFIELD",
                                        "F_COLALIGN", "F_COLWIDTH", "F_COLDATATYPE", "F_COLDATANAME", "F_COLVISUAL",
                                        "F_COLPRINT"}),
          params_(db, "T_SQLPARAMS", {"F_SYSID", "F_TEMPID", "F_SEQUENCE", "F_PARAMID", "F_PARAMNAME", "F_VALUETYPE",
                                      "F_EDITTYPE", "F_COMBOSTR"}),
          lists_(db, "T_SQLLIST", {"F_SYSID", "F_TEMPID", "F_SEQUENCE", "F_LISTNAME", "F_SQL"}) {}

    // Must come first for each template, because label(), date(), line(), grid(), param() and
    // list() all copy tempId_ into their rows. A null sql is written as a database null, as
    // template 2 does, and zoom is fixed at 100.
    void header(int id, const char* name, const char* sql, int width, int height, const char* orientation) {
        tempId_ = id;
        headers_.write({kSystem, id, name, sql ? Value(sql) : Value(), 100, width, height, 16777215, orientation, "1"});
    }

    void label(const Label& l) {
        const char* disperse = l.disperse ? "1" : "0";
        const char* multiLine = l.multiLine ? "1" : "0";
        // The column list has F_HEIGHT before F_WIDTH, so height is passed before width. The name
        // is built from the sequence, so sequence 7 gives lbl7, and two labels of one template
        // with the same sequence get the same name.
        labels_.write({kSystem,    tempId_,
                       l.sequence, QStringLiteral("lbl%1").arg(l.sequence),
                       l.caption,  l.field ? Value(l.field) : Value(),
                       "1",        "宋体",
                       l.fontSize, l.fontStyle,
                       0,          l.hAlign,
                       1,          disperse,
                       multiLine,  l.left,
                       l.top,      l.height,
                       l.width,    "1"});
    }

    void date(const Box& b) {
        // Every date prints at size 10, style "00", colour 0, named dt plus its sequence.
        dates_.write({kSystem, tempId_, b.sequence, QStringLiteral("dt%1").arg(b.sequence), b.field, "1", b.left,
                      b.top, b.width, b.height, "宋体", 10, "00", 0, "1"});
    }

    void line(int sequence, int left, int top, int length, const char* direction, int thickness) {
        // Lines are written with colour 0; every call in this file passes direction "0" and
        // thickness 1 or 2.
        lines_.write({kSystem, tempId_, sequence, QStringLiteral("ln%1").arg(sequence), 0, "1", left, top, length,
                      direction, thickness, "1"});
    }

    void grid(const Grid& g, const std::vector<Column>& columns) {
        // Height is derived, not given. For template 1, 2 fixed rows of 24 plus 20 detail rows of
        // 26 give 48 + 520 = 568, so the grid spans 108 to 676, above the page labels at 700.
        const int height = g.fixRows * g.fixHeight + g.rows * g.detailHeight;
        // Sequence 1 and the name grdList are fixed, so a second grid in one template would repeat
        // both. The header fill is kLightGrey.
        grids_.write({kSystem, tempId_, 1, "grdList", g.sql, g.fixRows, g.rows, kLightGrey, 0, "1", g.left, g.top,
                      g.width, height, g.fixHeight, g.detailHeight, "宋体", 10, 0, "10", "宋体", 9, 0, "00", "1", "1",
                      "1", "1", "1", 3, 1, 0, g.fillAll ? "1" : "0"});
        // Column ids run from 1 in vector order, and each column row carries grid sequence 1,
        // tying it to the grid row above. In every template here the widths add up to the grid
        // width, for example 1043 in template 1.
        int id = 0;
        for (const Column& c : columns)
            columns_.write({kSystem, tempId_, 1, ++id, c.caption, c.field, c.align, c.width,
                            c.dataType ? Value(c.dataType) : Value(), c.dataName ? Value(c.dataName) : Value(), "1",
                            "1"});
    }

    void param(const Param& p) {
        // F_PARAMID is 1 for every parameter, so a template's parameters differ only by sequence.
        params_.write({kSystem, tempId_, p.sequence, 1, p.name, p.valueType, p.editType,
                       p.comboStr ? Value(p.comboStr) : Value()});
    }

    // Template 2's 状态 parameter refers to its list by passing the same name, 手术状态, as comboStr.
    void list(int sequence, const char* name, const char* sql) { lists_.write({kSystem, tempId_, sequence, name, sql}); }

private:
    RowWriter headers_, labels_, dates_, lines_, grids_, columns_, params_, lists_;
    // Stays 0 until the first header(); rows written before that would carry template 0.
    int tempId_ = 0;
};

// Template 1, A4 landscape. Printed from the scheduling form, its header row
// (SSRQ00, SSRQ20) and its rows come from the form's statements; on its own it
// asks for the date range and lists the scheduled surgeries of it.
void writeScheduleSheet(TemplateWriter& w) {
    // The statement only echoes the two date parameters as SSRQ00 and SSRQ20 from dual, giving the
    // single row the date boxes read.
    w.header(1, "手术安排表", "select :开始日期 SSRQ00, :结束日期 SSRQ20 from dual", 1123, 794, "1");
    w.label({1, "", "XT_HOSNAME||手术安排表", 40, 26, 1043, 38, 18, "10", 2});
    w.line(1, 40, 68, 1043, "0", 2);
    w.label({2, "手术日期：", nullptr, 40, 78, 80, 24, 10, "00", 0});
    w.date({1, "SSRQ00", 120, 78, 130, 24});
    w.label({3, "至", nullptr, 250, 78, 26, 24, 10, "00", 2});
    w.date({2, "SSRQ20", 280, 78, 130, 24});
    w.label({4, "打印人：", "XT_YGXM", 640, 78, 180, 24, 10, "00", 0});
    w.label({5, "打印时间：", "XT_NOW", 823, 78, 260, 24, 10, "00", 1});
    // rownum-1 numbers rows from 0, and the first column's field XH0000+1 prints 1, 2, 3. Only
    // rows with SSZT00 '2' (已安排 in template 2's list) are kept, ordered by date, SSJH00 and
    // SSTC00. This grid alone has 2 fixed rows, and only its captions carry a "|" prefix.
    w.grid({"select (rownum-1) XH0000, b.* from (select a.*, decode(a.JZBZ00,'Y','急诊','择期') JZBZZW "
            "from vw_ss_yw0000 a where a.SSZT00 = '2' and a.SSQSRQ between :开始日期 and :结束日期 "
            "order by a.SSQSRQ, a.SSJH00, a.SSTC00) b",
            40, 108, 1043, 2, 24, 26, 20, false},
           {{"序号", "XH0000+1", 36, 2},
            {"日期", "SSQSRQ", 44, 2, "2", "MM-dd"},
            {"手术间", "SSJH00", 56, 2},
            {"台次", "SSTC00", 34, 2},
            {"时间", "SSQSSJ", 60, 2},
            {"病人信息|姓名", "XM0000", 60, 0},
            {"病人信息|性别", "XB0000", 34, 2},
            {"病人信息|年龄", "NL0000", 44, 2},
            {"病人信息|住院号", "ZYHGHH", 70, 0},
            {"科室", "SQKSMC", 74, 0},
            {"诊断", "SQZDMC", 90, 0},
            {"手术名称", "SSMC00", 146, 0},
            {"麻醉方法", "MZMC00", 70, 0},
            {"手术人员|主刀", "SSYSXM", 56, 0},
            {"手术人员|助手", "SSZSXM", 64, 0},
            {"手术人员|麻醉", "MZYSXM", 56, 0},
            {"急诊", "JZBZZW", 49, 2}});
    // Right-aligned to 560 and left-aligned from 564, the two page labels meet near the centre of
    // the 1123-wide page.
    w.label({6, "", "XT_PAGE", 440, 700, 120, 22, 10, "00", 1});
    w.label({7, "", "XT_TOTALPAGE", 564, 700, 120, 22, 10, "00", 0});
    // These names are the :开始日期 and :结束日期 placeholders of both statements.
    w.param({1, "开始日期", 4, 0, nullptr});
    w.param({2, "结束日期", 4, 0, nullptr});
}

// Template 2, A4 portrait: one department's surgeries of one day.
void writeDailyList(TemplateWriter& w) {
    // There is no header statement. Labels read XT_ fields and CS_ fields, and each CS_ field
    // names one of the parameters written at the end.
    w.header(2, "每日手术一览表", nullptr, 794, 1123, "0");
    w.label({1, "", "XT_HOSNAME", 36, 28, 722, 26, 12, "00", 2});
    w.label({2, "", "CS_科室||每日手术一览表", 36, 56, 722, 36, 16, "10", 2});
    w.line(1, 36, 96, 722, "0", 1);
    w.label({3, "日期：", "CS_手术日期", 36, 104, 200, 24, 10, "00", 0});
    w.label({4, "类别：", "CS_急诊", 250, 104, 130, 24, 10, "00", 0});
    w.label({5, "状态：", "CS_状态", 390, 104, 130, 24, 10, "00", 0});
    w.label({6, "打印科室：", "XT_BMMC", 528, 104, 230, 24, 10, "00", 1});
    // The filters use like, so a value of '%' passes every row. nvl maps a null flag to 'N', and a
    // null SSQSRQ falls back to YYSSRQ. Height is 28 + 32 × 26 = 860, from 136 to 996, clear of
    // the footer at 1026. fillAll is set only here.
    w.grid({"select rownum XH0000, t.* from (select a.SSJH00, a.SSTC00, substr(a.SSQSSJ, 1, 5) SSQSSJ, a.XM0000, "
            "a.XB0000, a.NL0000, a.SSMC00, a.SSYSXM, a.MZMC00, a.SSZTMC from vw_ss_yw0000 a where a.SQKS00 = :科室 "
            "and nvl(a.SSQSRQ, a.YYSSRQ) = :手术日期 and nvl(a.JZBZ00, 'N') like :急诊 and a.SSZT00 like :状态 "
            "order by a.SSJH00, a.SSTC00, a.SSQSSJ) t",
            36, 136, 722, 1, 28, 26, 32, true},
           {{"序号", "XH0000", 36, 2},
            {"手术间", "SSJH00", 60, 2},
            {"台次", "SSTC00", 36, 2},
            {"时间", "SSQSSJ", 56, 2},
            {"姓名", "XM0000", 60, 0},
            {"性别", "XB0000", 36, 2},
            {"年龄", "NL0000", 44, 2},
            {"手术名称", "SSMC00", 180, 0},
            {"主刀", "SSYSXM", 60, 0},
            {"麻醉方法", "MZMC00", 80, 0},
            {"状态", "SSZTMC", 74, 2}});
    w.label({7, "科室负责人", nullptr, 36, 1026, 90, 24, 10, "00", 0, true});
    w.line(2, 132, 1048, 140, "0", 1);
    w.label({8, "打印人：", "XT_YGXM", 300, 1026, 160, 24, 10, "00", 0});
    w.label({9, "", "XT_PAGE", 470, 1026, 80, 24, 10, "00", 2});
    w.label({10, "打印时间：", "XT_NOW", 558, 1026, 200, 24, 10, "00", 1});
    w.param({1, "科室", 6, 1, "BM_BMBM00,BMMC00,BMBH00,PYSM00,WBSM00"});
    w.param({2, "手术日期", 4, 0, nullptr});
    w.param({3, "急诊", 3, 0, "全部|急诊|择期||%|Y|N"});
    w.param({4, "状态", 2, 0, "手术状态"});
    // No statement contains :XT_BMMC; label 6 prints a field of that name.
    w.param({5, "XT_BMMC", 0, 0, nullptr});
    // Each row pairs a caption with a value for the :状态 like filter, and '%' matches every status.
    w.list(1, "手术状态",
           "select '全部' MC0000, '%' BH0000 from dual union all select '已申请', '0' from dual "
           "union all select '已安排', '2' from dual union all select '已登记', '4' from dual");
}

// The columns both workbench sheets show, one row per surgery number given.
const char* const kSheetSql =
    "select a.SSDH00, a.XM0000, a.XB0000, a.NL0000, decode(a.MZZYBZ, '1', '住院号：', '门诊号：') ZYGHMC, a.ZYHGHH, "
    "a.SQKSMC, a.SQBQMC, a.RYCWH0, a.SQZDMC, a.SSMC00, substr(nvl(a.SSRQSJ, a.YYRQSJ), 1, 16) SSSJ00, a.SSJH00, "
    "a.SSTC00, decode(a.JZBZ00, 'Y', '急诊', '择期') JZBZMC, a.GLDJMC, replace(a.SSYSXM, ';', '、') SSYSXM, "
    "replace(a.SSZSXM, ';', '、') SSZSXM, replace(a.XSHSXM, ';', '、') XSHSXM, replace(a.GYHSXM, ';', '、') GYHSXM, "
    "a.MZMC00, replace(a.MZYSXM, ';', '、') MZYSXM, a.MZKSMC, a.BZ0000 "
    "from vw_ss_yw0000 a where a.SSDH00 in (:手术单号) order by a.SSJH00, a.SSTC00, a.SSDH00";

// Title, patient, diagnosis and surgery, the part both sheets share; labels
// from sequence 1 to 14, lines 1 and 2. A5 landscape.
void writeSheetHead(TemplateWriter& w, const char* title) {
    w.label({1, "", title, 36, 20, 722, 34, 16, "10", 2});
    w.line(1, 36, 58, 722, "0", 2);
    w.label({2, "科室：", "SQKSMC", 36, 66, 240, 24, 10, "00", 0});
    w.label({3, "病区：", "SQBQMC", 280, 66, 220, 24, 10, "00", 0});
    w.label({4, "床号：", "RYCWH0", 504, 66, 110, 24, 10, "00", 0});
    w.label({5, "单号：", "SSDH00", 618, 66, 140, 24, 10, "00", 1});
    w.label({6, "姓名：", "XM0000", 36, 94, 240, 26, 12, "10", 0});
    w.label({7, "性别：", "XB0000", 280, 94, 110, 26, 10, "00", 0});
    w.label({8, "年龄：", "NL0000", 394, 94, 110, 26, 10, "00", 0});
    // In kSheetSql, ZYGHMC is 住院号： or 门诊号： depending on MZZYBZ, so this caption-less label prints
    // the matching prefix before the number.
    w.label({9, "", "ZYGHMC||ZYHGHH", 504, 94, 254, 26, 10, "00", 0});
    w.line(2, 36, 124, 722, "0", 1);
    // Both boxes wrap. The surgery name is 44 high, against 24 for one-line labels.
    w.label({10, "术前诊断：", "SQZDMC", 36, 132, 722, 24, 10, "00", 0, false, true});
    w.label({11, "手术名称：", "SSMC00", 36, 160, 722, 44, 10, "10", 0, false, true});
    w.label({12, "手术时间：", "SSSJ00", 36, 208, 240, 24, 10, "00", 0});
    w.label({13, "手术间：", "SSJH00", 280, 208, 160, 24, 10, "00", 0});
    w.label({14, "台次：", "SSTC00", 444, 208, 110, 24, 10, "00", 0});
}

// Template 3: the theatre's notice of a scheduled surgery to its team and
// the ward: where and when, who operates and who anaesthetises.
void writeNotificationSheet(TemplateWriter& w) {
    // kSheetSql takes :手术单号 inside in (...), so it returns one row per number, ordered by SSJH00,
    // SSTC00 and SSDH00.
    w.header(3, "手术通知单", kSheetSql, 794, 559, "1");
    writeSheetHead(w, "XT_HOSNAME||手术通知单");
    w.label({15, "类型：", "JZBZMC", 558, 208, 200, 24, 10, "00", 0});
    w.line(3, 36, 238, 722, "0", 1);
    w.label({16, "手术医生：", "SSYSXM", 36, 246, 240, 24, 10, "00", 0});
    w.label({17, "手术助手：", "SSZSXM", 280, 246, 478, 24, 10, "00", 0});
    w.label({18, "洗手护士：", "XSHSXM", 36, 274, 240, 24, 10, "00", 0});
    w.label({19, "巡回护士：", "GYHSXM", 280, 274, 274, 24, 10, "00", 0});
    w.label({20, "隔离标志：", "GLDJMC", 558, 274, 200, 24, 10, "00", 0});
    w.line(4, 36, 304, 722, "0", 1);
    w.label({21, "麻醉方法：", "MZMC00", 36, 312, 240, 24, 10, "00", 0});
    w.label({22, "麻醉医生：", "MZYSXM", 280, 312, 274, 24, 10, "00", 0});
    w.label({23, "麻醉科室：", "MZKSMC", 558, 312, 200, 24, 10, "00", 0});
    w.label({24, "备注：", "BZ0000", 36, 340, 722, 48, 10, "00", 0, false, true});
    // The remarks box ends at 388; the footer line and labels sit at 500 and 508 on the 559-high
    // page.
    w.line(5, 36, 500, 722, "0", 1);
    w.label({25, "通知人：", "XT_YGXM", 36, 508, 240, 24, 10, "00", 0});
    w.label({26, "通知时间：", "XT_NOW", 458, 508, 300, 24, 10, "00", 1});
    w.param({1, "手术单号", 0, 1, nullptr});
}

// Template 4: the sheet that goes with the patient from the ward to the
// theatre and back, signed at each handover.
void writeTransferSheet(TemplateWriter& w) {
    w.header(4, "手术病人接送单", kSheetSql, 794, 559, "1");
    writeSheetHead(w, "XT_HOSNAME||手术病人接送单");
    // Where the notification sheet puts the urgency at sequence 15, this sheet puts the
    // anaesthesia method.
    w.label({15, "麻醉方法：", "MZMC00", 558, 208, 200, 24, 10, "00", 0});
    w.label({16, "手术医生：", "SSYSXM", 36, 236, 240, 24, 10, "00", 0});
    w.label({17, "麻醉医生：", "MZYSXM", 280, 236, 274, 24, 10, "00", 0});
    w.label({18, "隔离标志：", "GLDJMC", 558, 236, 200, 24, 10, "00", 0});
    w.line(3, 36, 266, 722, "0", 2);
    // The check boxes are □ characters in the caption; no field is bound.
    w.label({19, "携带物品：□病历  □影像资料  □术中用药  □血制品  □其他", nullptr, 36, 276, 722, 24, 10, "00", 0});
    const struct {
        const char* caption;
        int left, top;
    } signatures[] = {{"接病人时间：", 36, 316},      {"病区护士签名：", 400, 316}, {"接送人签名：", 36, 356},
                      {"手术室护士签名：", 400, 356}, {"送回病区时间：", 36, 396},  {"病区接收签名：", 400, 396}};
    int sequence = 20;
    int line = 4;
    for (const auto& s : signatures) {
        w.label({sequence++, s.caption, nullptr, s.left, s.top, 130, 24, 10, "00", 0});
        w.line(line++, s.left + 130, s.top + 22, 200, "0", 1);
    }
    // After the loop, line is 10 and sequence 26, so the last label takes 27.
    w.line(line, 36, 500, 722, "0", 1);
    w.label({sequence++, "打印人：", "XT_YGXM", 36, 508, 240, 24, 10, "00", 0});
    w.label({sequence, "打印时间：", "XT_NOW", 458, 508, 300, 24, 10, "00", 1});
    w.param({1, "手术单号", 0, 1, nullptr});
}

// Template 5: the label stuck on a pathology specimen's container, 60 x 40
// mm: patient, item, specimen and, large, the order number the laboratory
// files the specimen under (the engine draws no barcodes).
void writePathologyLabel(TemplateWriter& w) {
    // Page 227 × 151 is 60 × 40 mm at 96 per inch. The left join keeps the row when no ZY_BRXXB0
    // row matches ZYGHID, leaving those fields blank.
    w.header(5, "病理标本条码",
             "select a.YJDJH0, a.SJBBMC, b.XM0000, b.ZYH000, b.RYCWH0 from VW_SS_BLYJYW_ZDY a "
             "left join ZY_BRXXB0 b on b.ZYID00 = a.ZYGHID where a.YJDJH0 = :医技单号",
             227, 151, "0");
    w.label({1, "", "XT_HOSNAME||病理标本", 6, 4, 215, 20, 10, "10", 2});
    w.label({2, "姓名：", "XM0000", 6, 26, 110, 20, 9, "10", 0});
    w.label({3, "床号：", "RYCWH0", 120, 26, 101, 20, 9, "00", 0});
    w.label({4, "住院号：", "ZYH000", 6, 46, 215, 20, 9, "00", 0});
    // CS_项目名称 shows the 项目名称 parameter, which no statement uses.
    w.label({5, "项目：", "CS_项目名称", 6, 66, 215, 20, 9, "00", 0});
    w.label({6, "标本：", "SJBBMC", 6, 86, 215, 20, 9, "00", 0});
    w.line(1, 6, 108, 215, "0", 1);
    // The number uses size 14, the largest font here, and ends at 138 within the 151 height.
    w.label({7, "", "YJDJH0", 6, 112, 215, 26, 14, "10", 2});
    w.param({1, "医技单号", 0, 1, nullptr});
    w.param({2, "项目名称", 0, 0, nullptr});
}

// Template 6, A5 portrait: the sheet kept with an inpatient prescription of
// narcotic or class-1 psychotropic drugs, from SS_MJCFJ0, with the
// prescription's drugs below.
void writeNarcoticSheet(TemplateWriter& w) {
    // The where clause needs both parameters. The left joins keep the SS_MJCFJ0 row when the
    // patient tables lack a match, and XB0000 comes from BM_BRXXB0 through BRID00.
    w.header(6, "麻醉和第一类精神药品处方笺",
             "select m.ZYID00, m.CFH000, m.ZDMC00, m.SFZ000, m.CH0000, m.DBRXM0, m.DBRSFZ, m.DBRDH0, m.DBRXB0, "
             "m.DBRDZ0, z.XM0000, z.ZYH000, p.BRXB00 XB0000 from SS_MJCFJ0 m "
             "left join ZY_BRXXB0 z on z.ZYID00 = m.ZYID00 left join BM_BRXXB0 p on p.BRID00 = z.BRID00 "
             "where m.ZYID00 = :住院ID and m.CFH000 = :处方号",
             559, 794, "0");
    w.label({1, "", "XT_HOSNAME", 28, 20, 503, 24, 12, "00", 2});
    w.label({2, "麻醉和第一类精神药品处方笺", nullptr, 28, 46, 503, 30, 15, "10", 2});
    w.line(1, 28, 80, 503, "0", 2);
    w.label({3, "姓名：", "XM0000", 28, 88, 170, 24, 10, "10", 0});
    w.label({4, "性别：", "XB0000", 200, 88, 110, 24, 10, "00", 0});
    w.label({5, "床号：", "CH0000", 312, 88, 100, 24, 10, "00", 0});
    w.label({6, "住院号：", "ZYH000", 28, 114, 250, 24, 10, "00", 0});
    w.label({7, "处方号：", "CFH000", 280, 114, 251, 24, 10, "00", 1});
    w.label({8, "证件编号：", "SFZ000", 28, 140, 503, 24, 10, "00", 0});
    w.label({9, "临床诊断：", "ZDMC00", 28, 166, 503, 24, 10, "00", 0, false, true});
    w.line(2, 28, 194, 503, "0", 1);
    w.grid({"select a.YPMC00, a.YPGG00, a.CSL000, a.JLDW00, a.PCMC00, a.YPYFMC, a.YPZSL0, a.CFDW00 "
            "from VW_SS_YZYPSQ a where a.CFH000 = :处方号 order by a.CFID00",
            28, 204, 503, 1, 26, 24, 12, false},
           {{"药品名称", "YPMC00", 130, 0},
            {"规格", "YPGG00", 80, 0},
            {"单次", "CSL000", 40, 1},
            {"单位", "JLDW00", 36, 2},
            {"频次", "PCMC00", 50, 2},
            {"用法", "YPYFMC", 67, 2},
            {"数量", "YPZSL0", 50, 1},
            {"单位", "CFDW00", 50, 2}});
    w.line(3, 28, 560, 503, "0", 1);
    w.label({10, "代办人：", "DBRXM0", 28, 570, 250, 24, 10, "00", 0});
    w.label({11, "性别：", "DBRXB0", 280, 570, 251, 24, 10, "00", 0});
    w.label({12, "身份证号：", "DBRSFZ", 28, 596, 250, 24, 10, "00", 0});
    w.label({13, "电话：", "DBRDH0", 280, 596, 251, 24, 10, "00", 0});
    w.label({14, "地址：", "DBRDZ0", 28, 622, 503, 24, 10, "00", 0, false, true});
    const struct {
        const char* caption;
        int left, top;
    } signatures[] = {{"医师：", 28, 680}, {"审核：", 280, 680}, {"调配：", 28, 716}, {"核对发药：", 280, 716}};
    int sequence = 15;
    int line = 4;
    for (const auto& s : signatures) {
        w.label({sequence++, s.caption, nullptr, s.left, s.top, 80, 24, 10, "00", 0});
        w.line(line++, s.left + 80, s.top + 22, 150, "0", 1);
    }
    // sequence is 19 after the loop.
    w.label({sequence, "打印时间：", "XT_NOW", 280, 752, 251, 24, 10, "00", 1});
    w.param({1, "住院ID", 0, 1, nullptr});
    w.param({2, "处方号", 0, 0, nullptr});
}

// Template 7, A5 landscape: what is left of each drug of a prescription
// after the doses given, for the record of its destruction.
void writeNarcoticRemainder(TemplateWriter& w) {
    // max() without group by always returns one row, even when no drug matches :处方号. The left join
    // then adds patient fields for that ZYID00.
    w.header(7, "麻精药品残余量",
             "select a.CFH000, z.XM0000, z.ZYH000, z.RYCWH0 from (select max(ZYID00) ZYID00, max(CFH000) CFH000 "
             "from VW_SS_YZYPSQ where CFH000 = :处方号) a left join ZY_BRXXB0 z on z.ZYID00 = a.ZYID00",
             794, 559, "1");
    w.label({1, "", "XT_HOSNAME||麻精药品残余量登记", 36, 20, 722, 32, 15, "10", 2});
    w.line(1, 36, 56, 722, "0", 2);
    w.label({2, "姓名：", "XM0000", 36, 64, 200, 24, 10, "10", 0});
    w.label({3, "住院号：", "ZYH000", 240, 64, 200, 24, 10, "00", 0});
    w.label({4, "床号：", "RYCWH0", 444, 64, 120, 24, 10, "00", 0});
    w.label({5, "处方号：", "CFH000", 568, 64, 190, 24, 10, "00", 1});
    // CYL000 is YPZSL0 × ZHL000 minus CSL000 × uses, with a null YYSJ00 counting as 1. For
    // example, 2 × 10 − 5 × 1 = 15. The grid ends at 96 + 314 = 410, above the signatures at 470.
    w.grid({"select a.YPMC00, a.YPGG00, a.YPZSL0, a.CFDW00, a.CSL000, a.JLDW00, nvl(a.YYSJ00, 1) YYSJ00, "
            "(a.YPZSL0*a.ZHL000)-(a.CSL000*nvl(a.YYSJ00,1)) CYL000 from VW_SS_YZYPSQ a "
            "where a.CFH000 = :处方号 order by a.CFID00",
            36, 96, 722, 1, 26, 24, 12, false},
           {{"药品名称", "YPMC00", 180, 0},
            {"规格", "YPGG00", 110, 0},
            {"数量", "YPZSL0", 60, 1},
            {"单位", "CFDW00", 50, 2},
            {"单次剂量", "CSL000", 70, 1},
            {"剂量单位", "JLDW00", 70, 2},
            {"次数", "YYSJ00", 60, 1},
            {"残余量", "CYL000", 122, 1}});
    const struct {
        const char* caption;
        int left;
    } signatures[] = {{"处置人：", 36}, {"监督人：", 300}};
    int sequence = 6;
    int line = 2;
    for (const auto& s : signatures) {
        w.label({sequence++, s.caption, nullptr, s.left, 470, 80, 24, 10, "00", 0});
        w.line(line++, s.left + 80, 492, 160, "0", 1);
    }
    w.label({sequence, "打印时间：", "XT_NOW", 558, 470, 200, 24, 10, "00", 1});
    w.param({1, "处方号", 0, 0, nullptr});
}

}  // namespace

// Each write function opens with header(), so the shared tempId_ is reset before any element of
// the next template is written.
void writePrintTemplates(DemoContext& context) {
    TemplateWriter writer(context.db);
    writeScheduleSheet(writer);
    writeDailyList(writer);
    writeNotificationSheet(writer);
    writeTransferSheet(writer);
    writePathologyLabel(writer);
    writeNarcoticSheet(writer);
    writeNarcoticRemainder(writer);
}

}  // namespace schema::demo
