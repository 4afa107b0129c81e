#pragma once

#include "module/printing/TemplateDefinition.h"
#include "module/printing/TemplateVariables.h"
#include "platform/db/ResultRows.h"
#include "platform/print/PageDocument.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

// One printed sheet: a master row (or none) and the grid's rows for it. A
// sheet takes as many pages as its grid rows need, at least one.
struct TemplateSheet {
    std::shared_ptr<const platform::db::ResultRows> master;  // may be null: no master row
    int masterRow = -1;
    platform::db::ResultRows details;  // columns may be null: no grid rows
};

// What the drawing callback learns of a page before it is drawn, and the five
// print values (DY_1 .. DY_5, or field expressions "1" .. "5") it may set.
struct TemplatePageInfo {
    const TemplateSheet* sheet = nullptr;
    int sheetIndex = 0;
    int pageInSheet = 1;   // 1-based
    int pagesInSheet = 1;
    std::array<QString, 5> printValues;
};
using TemplatePageCallback = std::function<void(TemplatePageInfo& page)>;

// Draws the template's elements onto pages, sheet after sheet:
// - labels show their caption, followed by the value of F_Field when one is
//   set; field boxes show their field expression, read against the master
//   row and, for names it lacks, the page's first grid row; date boxes show
//   their field (today when none) as "yyyy年MM月dd日";
// - F_HAlign 0 left, 1 right, 2 centre and F_VAlign 0 top, 1 centre,
//   2 bottom (the designer's alignment and layout orders); F_Disperse spreads
//   one line over the box; F_MulLine wraps within the box; field boxes and
//   grid cells clip to their box, single-line labels do not;
// - F_Direction "1" draws a line downwards from its position, anything else
//   rightwards; F_ThickNess is its width in page units;
// - the grid draws F_FixRows heading rows (caption lines split on "|";
//   neighbouring columns with the same upper lines share one cell; a caption
//   with fewer lines than heading rows reaches down to the last one) and
//   RowsPerGridPage detail rows per page, ruled empty to the page's last row
//   with F_FillAll;
// - F_Visual puts an element on screen, F_Print on paper; the grid prints its
//   heading with F_PrintHeader, rows with F_PrintDetail, colours with
//   F_PrintColor, vertical and horizontal rules with F_PrintVLine and
//   F_PrintHLine, and its frame when F_BorderStyle is not 0;
// - XT_PAGE and XT_TOTALPAGE count the pages of the sheet.
platform::print::PageDocument BuildTemplatePages(const TemplateDefinition& definition,
                                                 const std::vector<TemplateSheet>& sheets,
                                                 const VariableContext& variables,
                                                 const TemplatePageCallback& callback = {});

// The page of the template's header: F_Width x F_Height page units, or A4
// (turned when F_Orientation is "1") when no size is stored.
QSizeF TemplatePageSize(const TemplateHeader& header);
