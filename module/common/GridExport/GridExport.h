#pragma once

#include <QString>

class QWidget;
namespace platform::ui {
class DataGrid;
}

// Exporting what a list grid shows to a file spreadsheet programs open: its
// visible columns in their screen order under their captions, and its shown
// rows (the filter applied) with the texts the grid shows.

// Writes the grid as CSV (UTF-8 with a byte-order mark, so that Chinese
// texts open correctly; fields quoted where they hold a comma, a quote or a
// line break). Answers the failure to tell the user, empty on success.
QString WriteGridCsv(const platform::ui::DataGrid& grid, const QString& path);

// "导出": asks for the file (proposed name: title + ".csv") through the modal
// seam, writes it and says how many rows went, or why it failed.
void ExportDataGrid(QWidget* parent, const platform::ui::DataGrid& grid, const QString& title);
