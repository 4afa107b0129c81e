#pragma once

#include <QString>

class QListWidget;
namespace platform::db {
class CachedDataSet;
}

// The patient browser of the surgery lists: one entry per row of rows
// (columns of vw_ss_yw0000), "住(" + ward + ")" or "门(" + applying
// department + ")" + number + " " + name, with stateMark(state) appended,
// an icon by sex, and the row's index as Qt::UserRole. Fills browser
// without signals and selects the entry of currentRow.
void FillPatientBrowser(QListWidget& browser, const platform::db::CachedDataSet& rows, int currentRow,
                        QString (*stateMark)(const QString& state));
