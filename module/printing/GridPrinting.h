#pragma once

#include <QString>

namespace platform::ui {
class DataGrid;
}
class QWidget;

// Prints any list the user sees: the grid's visible columns as shown
// (captions, widths, order) and its shown rows (filter applied), under title
// with the filter and the server's date and time, page numbers at the foot,
// in the print preview, from which it is printed or exported.
void PrintDataGrid(const platform::ui::DataGrid& grid, const QString& title);

// The same with the two lines under the title worded by the form.
void PrintDataGrid(const platform::ui::DataGrid& grid, const QString& title, const QString& leftLine,
                   const QString& rightLine);

// Offers every grid of a form for printing: its context menu gets
// "打印列表(&P)", which prints it as above, titled with the form's caption.
// A form preparation step (see AddFormPreparationStep).
void OfferGridPrinting(QWidget& form);
