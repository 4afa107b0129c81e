/*
 * Reads one stored print template into a TemplateDefinition, and works out how many grid rows fit
 * on a page. LoadTemplate queries the header, then each element table, by system code and template
 * number, ordered by F_Sequence. Every row becomes a struct through RowReader, which falls back to
 * defaults for missing columns, so the same reader serves tables whose columns differ. Grid
 * columns are read separately and attached to the grid of the same sequence, and parameters come
 * one per name from a single query. Database errors surface as TemplateLoadError, and so does a
 * missing header.
 */
#include "module/printing/TemplateLoading.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ResultRows.h"

#include <map>

namespace {

using platform::db::Params;
using platform::db::ResultRows;
using platform::db::Value;

// Reads one row of a "select *" by column name; a column the table lacks, or
// a NULL, gives the fallback.
class RowReader {
public:
    // Keeps a reference to the rows, so a reader must not outlive the result it reads.
    RowReader(const ResultRows& rows, int row) : rows_(rows), row_(row) {}

    QString text(const char* column, const QString& fallback = {}) const {
        const Value* v = value(column);
        // For example, a NULL F_CAPTION gives the fallback, which is an empty string unless one is
        // given.
        return v ? v->asQString() : fallback;
    }
    int number(const char* column, int fallback = 0) const {
        const Value* v = value(column);
        // The stored number is narrowed to int.
        return v ? static_cast<int>(v->asInt()) : fallback;
    }
    // Stored flags are true when the text is "1".
    bool flag(const char* column, bool fallback) const {
        // Unlike text and number, only a missing column gives the fallback here, not a NULL.
        // Otherwise the trimmed text decides, so " 1" counts as true and "Y" as false.
        const int index = rows_.columns->indexOf(column);
        if (index < 0) return fallback;
        return rows_.at(row_, index).asQString().trimmed() == QLatin1String("1");
    }
    // Missing coordinates read as 0.
    QRect box() const { return {number("F_LEFT"), number("F_TOP"), number("F_WIDTH"), number("F_HEIGHT")}; }
    TemplateFont font(const char* suffix = "") const {
        // Column names get the suffix: suffix "1" reads F_FONTNAME1, F_FONTSIZE1, F_FONTSTYLE1 and
        // F_FONTCOLOR1. A missing size gives 9 and a missing colour gives 0.
        const auto name = [suffix](const char* column) { return std::string(column) + suffix; };
        TemplateFont f;
        f.name = text(name("F_FONTNAME").c_str());
        f.size = number(name("F_FONTSIZE").c_str(), 9);
        f.style = text(name("F_FONTSTYLE").c_str());
        f.color = number(name("F_FONTCOLOR").c_str(), 0);
        return f;
    }
    // The element's name on the page.
    QString elementName() const { return text("F_NAMEEG") + QStringLiteral("Design"); }

private:
    const Value* value(const std::string& column) const {
        const int index = rows_.columns->indexOf(column);
        // Answers null for a missing column or a NULL value; otherwise the pointer refers into the
        // rows.
        if (index < 0 || rows_.at(row_, index).isNull()) return nullptr;
        return &rows_.at(row_, index);
    }

    const ResultRows& rows_;
    int row_;
};

// Runs a statement with named parameters and answers all its rows. Errors from the run propagate
// to LoadTemplate's catch.
ResultRows select(platform::db::Database& db, const std::string& sql, const Params& params) {
    ResultRows rows;
    db.run(sql, params, &rows);
    return rows;
}

template <class Element, class Read>
std::vector<Element> readAll(platform::db::Database& db, const char* table, const Params& keys, Read read) {
    // The table name is joined into the text from the fixed names LoadTemplate passes; only the
    // keys are bound.
    const ResultRows rows =
        select(db, std::string("select * from ") + table + " where f_sysid=:f_sysid and f_tempid=:f_tempid order by F_Sequence",
               keys);
    std::vector<Element> elements;
    // Each row gets a temporary reader over the same result.
    for (int r = 0; r < rows.rowCount; ++r) elements.push_back(read(RowReader(rows, r)));
    return elements;
}

// The keys come from the call, not from the row, so the header carries exactly what was asked for.
TemplateHeader readHeader(const RowReader& r, const QString& sysId, int tempId) {
    TemplateHeader h;
    h.sysId = sysId;
    h.tempId = tempId;
    h.name = r.text("F_NAMECN");
    h.sql = r.text("F_SQL");
    h.pack = r.text("F_PACK");
    // The defaults match TemplateHeader's: zoom 100, colours -1, sizes 0.
    h.zoom = r.number("F_ZOOM", 100);
    h.width = r.number("F_WIDTH");
    h.height = r.number("F_HEIGHT");
    h.color = r.number("F_COLOR", -1);
    h.borderColor = r.number("F_BORDERCOLOR", -1);
    h.orientation = r.text("F_ORIENTATION");
    h.dataSrc = r.text("F_DATASRC");
    h.model = r.text("F_MODEL");
    h.modelDirect = r.text("F_MODELDIRECT");
    h.modelColCount = r.number("F_MODELCOLCOUNT");
    h.modelRowCount = r.number("F_MODELROWCOUNT");
    h.menuShow = r.text("F_MENUSHOW");
    return h;
}

// aligned is false for date boxes, so their hAlign, vAlign and disperse keep 0, 0 and false.
void readBox(const RowReader& r, TemplateBox& b, bool aligned) {
    b.sequence = r.number("F_SEQUENCE");
    b.name = r.elementName();
    b.field = r.text("F_FIELD");
    b.print = r.flag("F_PRINT", true);
    b.visual = r.flag("F_VISUAL", true);
    b.font = r.font();
    if (aligned) {
        b.hAlign = r.number("F_HALIGN");
        b.vAlign = r.number("F_VALIGN");
        b.disperse = r.flag("F_DISPERSE", false);
    }
    b.box = r.box();
}

TxxLabel readLabel(const RowReader& r) {
    TxxLabel l;
    readBox(r, l, true);
    l.caption = r.text("F_CAPTION");
    l.multiLine = r.flag("F_MULLINE", false);
    return l;
}

TxxEdit readEdit(const RowReader& r) {
    TxxEdit e;
    readBox(r, e, true);
    return e;
}

TxxDate readDate(const RowReader& r) {
    TxxDate d;
    readBox(r, d, false);
    return d;
}

TxxLine readLine(const RowReader& r) {
    TxxLine l;
    l.sequence = r.number("F_SEQUENCE");
    l.name = r.elementName();
    l.color = r.number("F_COLOR", 0);
    l.print = r.flag("F_PRINT", true);
    l.visual = r.flag("F_VISUAL", true);
    l.left = r.number("F_LEFT");
    l.top = r.number("F_TOP");
    l.length = r.number("F_LENGTH");
    // Trimmed, so a padded "1 " still reads as vertical.
    l.direction = r.text("F_DIRECTION").trimmed();
    l.thickness = r.number("F_THICKNESS", 1);
    return l;
}

TxxGridCol readGridColumn(const RowReader& r) {
    TxxGridCol c;
    c.colId = r.number("F_COLID");
    c.caption = r.text("F_COLCAPTION");
    c.field = r.text("F_COLFIELD");
    c.align = r.number("F_COLALIGN");
    // A missing width gives 80, as in TxxGridCol. dataType and dataName are trimmed so they
    // compare exactly.
    c.width = r.number("F_COLWIDTH", 80);
    c.pageType = r.text("F_COLPAGETYPE");
    c.dataType = r.text("F_COLDATATYPE").trimmed();
    c.dataName = r.text("F_COLDATANAME").trimmed();
    c.visual = r.flag("F_COLVISUAL", true);
    c.print = r.flag("F_COLPRINT", true);
    c.fixed = r.flag("F_COLFIXED", false);
    return c;
}

TxxGrid readGrid(const RowReader& r) {
    TxxGrid g;
    g.sequence = r.number("F_SEQUENCE");
    g.name = r.elementName();
    g.sql = r.text("F_SQL");
    g.pack = r.text("F_PACK");
    // Trimmed. run later splits this at commas and semicolons and trims each name.
    g.masterField = r.text("F_MASTERFIELD").trimmed();
    g.fixRows = r.number("F_FIXROWS", 1);
    g.rows = r.number("F_ROWS");
    g.fixColor = r.number("F_FIXCOLOR", -1);
    g.detailColor = r.number("F_DETAILCOLOR", -1);
    g.lineColor = r.number("F_LINECOLOR", 0);
    g.visual = r.flag("F_VISUAL", true);
    g.box = r.box();
    // Heights stay 0 when missing: the rows per page then fall back to 20.
    g.fixHeight = r.number("F_FIXHEIGHT");
    g.detailHeight = r.number("F_DETAILHEIGHT");
    // Suffix 1 reads the heading font columns, and suffix 2 the row font columns.
    g.headingFont = r.font("1");
    g.rowFont = r.font("2");
    g.printHeader = r.flag("F_PRINTHEADER", true);
    g.printDetail = r.flag("F_PRINTDETAIL", true);
    g.printColor = r.flag("F_PRINTCOLOR", false);
    g.printVLine = r.flag("F_PRINTVLINE", false);
    g.printHLine = r.flag("F_PRINTHLINE", false);
    g.interval = r.number("F_INTERVAL", 2);
    g.borderStyle = r.number("F_BORDERSTYLE");
    g.borderColor = r.number("F_BORDERCOLOR", 0);
    g.fillAll = r.flag("F_FILLALL", false);
    return g;
}

TSqlParam readParam(const RowReader& r) {
    TSqlParam p;
    p.sequence = r.number("F_SEQUENCE");
    p.paramId = r.number("F_PARAMID");
    // Trimmed, since the name is also searched for in statement text as ":" plus the name.
    p.name = r.text("F_PARAMNAME").trimmed();
    p.editType = r.number("F_EDITTYPE");
    p.valueType = r.number("F_VALUETYPE");
    p.comboStr = r.text("F_COMBOSTR");
    return p;
}

// One row per parameter name: the first by sequence, then by id. (Taking the
// smallest sequence and the smallest id of a name separately, and joining on
// both, loses a name whose first row by sequence does not also have its
// smallest id.)
const char* const kParamsSql =
    "select a.* from t_sqlparams a where a.f_sysid=:f_sysid and a.f_tempid=:f_tempid "
    "and not exists (select 1 from t_sqlparams b where b.f_sysid=a.f_sysid and b.f_tempid=a.f_tempid "
    "and b.f_paramname=a.f_paramname and (b.f_sequence<a.f_sequence "
    "or (b.f_sequence=a.f_sequence and b.f_paramid<a.f_paramid))) "
    "order by a.F_Sequence,a.F_ParamID";

}  // namespace

TemplateDefinition LoadTemplate(platform::db::Database& db, const QString& sysId, int tempId) {
    // Every query binds the same two keys.
    const Params keys = {{"F_SYSID", Value(sysId)}, {"F_TEMPID", Value(tempId)}};
    TemplateDefinition t;
    try {
        const ResultRows header = select(db, "select * from t_ctltemp where f_sysid=:f_sysid and f_tempid=:f_tempid", keys);
        // A template with no header row is an error; when there are several, only the first row is
        // read.
        if (header.rowCount == 0)
            throw TemplateLoadError(QStringLiteral("打印模板不存在：系统代码 %1，模板号 %2").arg(sysId).arg(tempId).toStdString());
        t.header = readHeader(RowReader(header, 0), sysId, tempId);

        // Makes a reader for the two named-statement tables, which differ only in the column that
        // holds the name.
        const auto named = [](const char* nameColumn) {
            return [nameColumn](const RowReader& r) {
                return TemplateNamedSql{r.number("F_SEQUENCE"), r.text(nameColumn), r.text("F_SQL")};
            };
        };
        t.extraRows = readAll<TemplateNamedSql>(db, "t_CtlTemp1", keys, named("F_NAME"));
        t.labels = readAll<TxxLabel>(db, "t_CtlLabel", keys, readLabel);
        t.edits = readAll<TxxEdit>(db, "t_CtlEdit", keys, readEdit);
        t.dates = readAll<TxxDate>(db, "t_CtlDate", keys, readDate);
        t.lines = readAll<TxxLine>(db, "t_CtlLine", keys, readLine);

        // Columns belong to the grid of the same sequence, in F_ColID order.
        std::map<int, std::vector<TxxGridCol>> columnsByGrid;
        // Columns are read before the grids and grouped by F_SEQUENCE, so columns of sequence 2 go
        // to the grid whose own sequence is 2.
        const ResultRows columns = select(
            db, "select * from t_CtlGridCol where f_sysid=:f_sysid and f_tempid=:f_tempid order by F_Sequence,F_ColID", keys);
        for (int r = 0; r < columns.rowCount; ++r) {
            const RowReader row(columns, r);
            columnsByGrid[row.number("F_SEQUENCE")].push_back(readGridColumn(row));
        }
        t.grids = readAll<TxxGrid>(db, "t_CtlGrid", keys, readGrid);
        // A grid with no columns gets an empty list, and columns whose sequence matches no grid
        // are not kept.
        for (TxxGrid& grid : t.grids) grid.columns = std::move(columnsByGrid[grid.sequence]);

        t.sqlLists = readAll<TemplateNamedSql>(db, "t_SQLlist", keys, named("F_LISTNAME"));
        // Gives one row per name. For example, rows of one name with (sequence, id) of (1,5),
        // (1,3) and (2,1) keep (1,3): the smallest sequence first, then the smallest id among
        // those.
        const ResultRows params = select(db, kParamsSql, keys);
        for (int r = 0; r < params.rowCount; ++r) t.params.push_back(readParam(RowReader(params, r)));
    } catch (const platform::db::DatabaseError& error) {
        // Any database failure while reading becomes a load error with the server's text, which
        // openTemplate shows.
        throw TemplateLoadError(error.what());
    }
    return t;
}

// For example, a box height of 500, one heading row of 24 and detail rows of 22 give (500 - 24) /
// 22 = 21 rows. No grid, a detail height of 0 or less, or no room for even one row gives
// kDefaultRowsPerPage.
int RowsPerGridPage(const TxxGrid* grid) {
    if (grid == nullptr || grid->detailHeight <= 0) return kDefaultRowsPerPage;
    const int rows = (grid->box.height() - grid->fixRows * grid->fixHeight) / grid->detailHeight;
    return rows > 0 ? rows : kDefaultRowsPerPage;
}
