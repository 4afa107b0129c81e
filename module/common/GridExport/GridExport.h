#pragma once

#include <QString>

class QWidget;
namespace platform::ui {
class DataGrid;
}

// Writes the rows the grid shows, its shown columns in screen order under
// their captions, below a title line, as a CSV file (UTF-8) for a
// spreadsheet. Answers an empty text on success, else what went wrong.
QString WriteGridCsv(const platform::ui::DataGrid& grid, const QString& title, const QString& path);

// "导出": asks for the file, writes it and says how it went.
void ExportGrid(const platform::ui::DataGrid& grid, const QString& title, QWidget* parent);
