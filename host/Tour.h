#pragma once

#include <QString>
#include <QStringList>

namespace host {

class MainWindow;

struct TourResult {
    int actionsOpened = 0;
    int picturesWritten = 0;
    QStringList problems;  // one line per picture that could not be written
};

// Opens every action of the module in turn, saves the window as
// DIR/<ACTION>.png and every dialog the action shows as
// DIR/<ACTION>.dialog.png (DIR/<ACTION>.dialog2.png, ... for further ones),
// then closes the page. Dialogs are closed unattended.
TourResult runTour(MainWindow& window, const QString& directory);

}  // namespace host
