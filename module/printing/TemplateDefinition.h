#pragma once

// A print template as the hospital's staff laid it out, read from the
// template tables (t_ctltemp and its element tables). Positions and sizes are
// page units (1/96 inch, see platform/print/PageDocument.h); colours are the
// stored decimal BGR numbers; flags stored as text are true when "1".

#include <QRect>
#include <QString>

#include <vector>

struct TemplateFont {
    QString name;
    int size = 9;      // points
    QString style;     // "1" in the first place: bold, in the second: italic
    int color = 0;     // BGR
};

// t_ctltemp: the template's header.
struct TemplateHeader {
    QString sysId;
    int tempId = 0;
    QString name;         // F_NameCn
    QString sql;          // F_Sql, the main query
    QString pack;
    int zoom = 100;       // the preview's first zoom, percent
    int width = 0;        // the page, page units; 0: A4
    int height = 0;
    int color = -1;       // the page's colour in the preview; -1: white
    int borderColor = -1;
    QString orientation;  // "1": landscape, used when no page size is stored
    QString dataSrc;
    QString model;
    QString modelDirect;
    int modelColCount = 0;
    int modelRowCount = 0;
    QString menuShow;     // "1": offered in the custom report list
};

// t_CtlTemp1 and t_SQLlist rows: a name and a statement by sequence.
struct TemplateNamedSql {
    int sequence = 0;
    QString name;  // F_Name / F_ListName
    QString sql;
};

// What labels, field boxes and date boxes share.
struct TemplateBox {
    int sequence = 0;
    QString name;   // F_NameEG + "Design"
    QString field;  // a field expression
    bool print = true;
    bool visual = true;
    TemplateFont font;
    int hAlign = 0;
    int vAlign = 0;
    bool disperse = false;
    QRect box;
};

// TxxLabel (t_CtlLabel): a fixed text, or caption + the value of F_Field.
struct TxxLabel : TemplateBox {
    QString caption;
    bool multiLine = false;
};

// TxxEdit (t_CtlEdit): a field box showing a field expression.
struct TxxEdit : TemplateBox {};

// TxxDate (t_CtlDate): a date box; it stores no alignment.
struct TxxDate : TemplateBox {};

// TxxLine (t_CtlLine).
struct TxxLine {
    int sequence = 0;
    QString name;
    int color = 0;
    bool print = true;
    bool visual = true;
    int left = 0;
    int top = 0;
    int length = 0;
    QString direction;  // "1": vertical, anything else horizontal
    int thickness = 1;
};

// TxxGridCol (t_CtlGridCol).
struct TxxGridCol {
    int colId = 0;
    QString caption;  // heading lines separated by "|"
    QString field;    // a field expression
    int align = 0;
    int width = 80;
    QString pageType;
    QString dataType;  // "1" number, "2" date; anything else text
    QString dataName;  // number: decimals; date: a Qt date format
    bool visual = true;
    bool print = true;
    bool fixed = false;
};

// TxxGrid (t_CtlGrid) with its columns in F_ColID order.
struct TxxGrid {
    int sequence = 0;
    QString name;
    QString sql;
    QString pack;
    QString masterField;  // master columns bound into the grid's statement; empty: all it names
    int fixRows = 1;
    int rows = 0;
    int fixColor = -1;
    int detailColor = -1;
    int lineColor = 0;
    bool visual = true;
    QRect box;
    int fixHeight = 24;
    int detailHeight = 22;
    TemplateFont headingFont;
    TemplateFont rowFont;
    bool printHeader = true;
    bool printDetail = true;
    bool printColor = false;
    bool printVLine = false;
    bool printHLine = false;
    int interval = 2;     // space between a cell's lines and its text
    int borderStyle = 0;  // 0 none, otherwise a frame round the grid
    int borderColor = 0;
    bool fillAll = false;  // rule the empty rows below the data down to the page's last row
    std::vector<TxxGridCol> columns;
};

// TSqlParam (t_sqlparams) with the texts the user chose.
struct TSqlParam {
    int sequence = 0;
    int paramId = 0;
    QString name;
    int editType = 0;
    int valueType = 0;
    QString comboStr;
    QString displayText;  // shown to the user and by CS_<name>
    QString valueText;    // what the statements receive
};

struct TemplateDefinition {
    TemplateHeader header;
    std::vector<TemplateNamedSql> extraRows;  // t_CtlTemp1
    std::vector<TxxLabel> labels;
    std::vector<TxxEdit> edits;
    std::vector<TxxDate> dates;
    std::vector<TxxLine> lines;
    std::vector<TxxGrid> grids;  // the first one is the page's data grid
    std::vector<TemplateNamedSql> sqlLists;  // t_SQLlist
    std::vector<TSqlParam> params;  // one per distinct name

    const TxxGrid* dataGrid() const { return grids.empty() ? nullptr : &grids.front(); }
};
