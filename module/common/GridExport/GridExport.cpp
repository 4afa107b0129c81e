#include "module/common/GridExport/GridExport.h"

#include "module/framework/MessageDialogs.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalSeam.h"

#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStringList>

namespace {

// A field as a spreadsheet reads it back: quoted when it holds a separator,
// a quote or a line break, with quotes doubled.
QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) quoted << csvField(field);
    return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

}  // namespace

QString WriteGridCsv(const platform::ui::DataGrid& grid, const QString& title, const QString& path) {
    QList<int> columns;
    for (int column : grid.columnsInScreenOrder())
        if (grid.isColumnVisible(column)) columns << column;
    QString text = csvLine({title});
    QStringList captions;
    for (int column : columns) captions << grid.columnCaption(column);
    text += csvLine(captions);
    const QAbstractItemModel* model = grid.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList fields;
        for (int column : columns) fields << model->index(row, column).data(Qt::DisplayRole).toString();
        text += csvLine(fields);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QStringLiteral("不能写入文件 %1：%2").arg(path, file.errorString());
    // The byte order mark tells spreadsheets the file is UTF-8.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    if (file.write(bytes) != bytes.size()) return QStringLiteral("写入文件 %1 出错：%2").arg(path, file.errorString());
    return {};
}

void ExportGrid(const platform::ui::DataGrid& grid, const QString& title, QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("导出"));
    dialog.setObjectName(QStringLiteral("dlgExport"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("CSV文件 (*.csv)"));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    QString name = title;
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    dialog.selectFile(name + QStringLiteral(".csv"));
    if (platform::ui::execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    const QString failure = WriteGridCsv(grid, title, path);
    if (failure.isEmpty()) ShowInfo(QStringLiteral("已导出%1行到 %2").arg(grid.model()->rowCount()).arg(path));
    else ShowError(failure);
}
