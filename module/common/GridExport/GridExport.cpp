/*
 * Exports a DataGrid to CSV. WriteGridCsv collects the visible columns in screen order, passes
 * every caption and cell through csvField, builds the whole text in memory and writes it in one
 * go. ExportDataGrid asks for the path through a modal save dialog and reports the outcome with
 * the message dialogs.
 */
#include "module/common/GridExport/GridExport.h"

#include "module/framework/MessageDialogs.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalSeam.h"

#include <QFile>
#include <QFileDialog>
#include <QStringList>

namespace {

// A field as a spreadsheet reads it back: quoted where it holds a comma, a
// quote or a line break. Text that a spreadsheet would take for a formula
// (=, +, -, @ first, and not a number) is kept as text by a leading "'":
// ward-entered notes must never run as formulas on the exporting desk.
QString csvField(QString text) {
    // For example, "-5" parses as a number and stays as it is, while "-abc" or "=SUM(A1)" gets a
    // "'" in front.
    static const QString formulaStarts = QStringLiteral("=+-@");
    bool number = false;
    text.toDouble(&number);
    if (!text.isEmpty() && formulaStarts.contains(text.front()) && !number) text.prepend(QLatin1Char('\''));
    // The "'" added above is not one of these characters, so on its own it never forces quoting.
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled and the field wrapped, so a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

QString WriteGridCsv(const platform::ui::DataGrid& grid, const QString& path) {
    QList<int> columns;
    for (const int column : grid.columnsInScreenOrder())
        if (grid.isColumnVisible(column)) columns << column;
    // The byte-order mark is the first character of the text, so toUtf8 writes it at the start of
    // the file.
    QString csv = QChar(0xFEFF);
    const auto addLine = [&csv](const QStringList& fields) { csv += fields.join(QLatin1Char(',')) + "\r\n"; };
    QStringList captions;
    for (const int column : columns) captions << csvField(grid.columnCaption(column));
    addLine(captions);
    const QAbstractItemModel* model = grid.model();
    // Cells are read from the model by row index with the default display role, for rows 0 to
    // shownRowCount - 1.
    for (int row = 0; row < grid.shownRowCount(); ++row) {
        QStringList fields;
        for (const int column : columns) fields << csvField(model->data(model->index(row, column)).toString());
        addLine(fields);
    }
    QFile file(path);
    // A failure to open, write or flush returns the path and the file's error text. Whatever was
    // written stays on disk.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(csv.toUtf8()) < 0 || !file.flush())
        return QStringLiteral("导出文件失败：%1（%2）").arg(path, file.errorString());
    return {};
}

void ExportDataGrid(QWidget* parent, const platform::ui::DataGrid& grid, const QString& title) {
    QFileDialog dialog(parent, QStringLiteral("导出"));
    dialog.setObjectName(QStringLiteral("dlgExport"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("CSV文件 (*.csv)"));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // Qt's own dialog is used instead of the platform's native one, carrying the object name set
    // above.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.selectFile((title.isEmpty() ? QStringLiteral("导出") : title) + QStringLiteral(".csv"));
    // Cancelling, or accepting with no file selected, returns without writing and without any
    // message.
    if (platform::ui::execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    const QString failure = WriteGridCsv(grid, path);
    // The count reported is shownRowCount, the same figure the write loop used.
    if (failure.isEmpty()) ShowInfo(QStringLiteral("已导出%1行到 %2").arg(grid.shownRowCount()).arg(path));
    else ShowError(failure);
}
