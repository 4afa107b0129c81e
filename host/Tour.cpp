/*
 * Opens each module action in the main window, saves a picture of the page, and then closes it. A
 * ModalDialogCatcher saves every dialog shown meanwhile. Its callback shares currentAction,
 * dialogsOfAction and result with the loop by reference, so both are reset before each openAction.
 */
#include "host/Tour.h"

#include "host/ActionCatalogue.h"
#include "host/MainWindow.h"
#include "host/ModalDialogCatcher.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>

namespace host {

namespace {

// A failed save adds a problem line instead of a count.
void savePicture(QWidget& widget, const QString& path, TourResult& result)
{
    if (widget.grab().save(path, "PNG"))
        ++result.picturesWritten;
    else
        result.problems << QStringLiteral("Cannot write %1").arg(path);
}

}  // namespace

// When the folder cannot be made, the tour returns at once with zero counts. The first dialog is
// saved as "X.dialog.png" and the second as "X.dialog2.png". actionsOpened counts every openAction
// call, whatever it did.
TourResult runTour(MainWindow& window, const QString& directory)
{
    TourResult result;
    const QDir folder(directory);
    if (!QDir().mkpath(folder.absolutePath())) {
        result.problems << QStringLiteral("Cannot create the folder %1").arg(directory);
        return result;
    }

    QString currentAction;
    int dialogsOfAction = 0;
    ModalDialogCatcher catcher([&](QDialog& dialog) {
        ++dialogsOfAction;
        const QString suffix = dialogsOfAction == 1 ? QString() : QString::number(dialogsOfAction);
        savePicture(dialog, folder.filePath(QStringLiteral("%1.dialog%2.png").arg(currentAction, suffix)), result);
    });

    window.show();
    for (const MenuAction& action : moduleActions()) {
        currentAction = action.name;
        dialogsOfAction = 0;
        window.openAction(action.name);
        ++result.actionsOpened;
        // Lay the page out, but leave the module's page requests (a page
        // closing itself) until after the picture.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        savePicture(window, folder.filePath(action.name + QStringLiteral(".png")), result);
        window.closeActionPage(action.name);
        QApplication::processEvents();  // carries out the module's page requests
    }
    return result;
}

}  // namespace host
