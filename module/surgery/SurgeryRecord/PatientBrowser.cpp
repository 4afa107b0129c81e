/*
 * Lists the rows of a surgery data set in a list widget, one entry per row, storing each row's
 * index on its entry so that a selection maps back to the data set.
 */
#include "module/surgery/SurgeryRecord/PatientBrowser.h"

#include "platform/db/CachedDataSet.h"

#include <QListWidget>
#include <QStyle>

void FillPatientBrowser(QListWidget& browser, const platform::db::CachedDataSet& rows, int currentRow,
                        QString (*stateMark)(const QString& state)) {
    // With signals blocked, neither clearing, refilling nor selecting sends any selection signal
    // until the function returns.
    const QSignalBlocker quiet(&browser);
    browser.clear();
    for (int row = 0; row < rows.rowCount(); ++row) {
        const auto field = [&](const char* name) { return rows.value(row, name).asQString(); };
        const bool inpatient = field("MZZYBZ") == QLatin1String("1");
        const QString text =
            (inpatient ? QStringLiteral("住(%1)").arg(field("SQBQMC")) : QStringLiteral("门(%1)").arg(field("SQKSMC")))
            + field("ZYHGHH") + QLatin1Char(' ') + field("XM0000") + stateMark(field("SSZT00"));
        // Only "男" gets the directory icon; any other text, an empty one included, gets the file
        // icon.
        const bool male = field("XB0000") == QStringLiteral("男");
        auto* entry = new QListWidgetItem(
            browser.style()->standardIcon(male ? QStyle::SP_DirIcon : QStyle::SP_FileIcon), text, &browser);
        entry->setData(Qt::UserRole, row);
    }
    // A negative currentRow leaves no entry selected after the refill.
    if (currentRow >= 0) browser.setCurrentRow(currentRow);
}
