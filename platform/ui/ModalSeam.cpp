#include "platform/ui/ModalSeam.h"

#include <QDialog>

#include <utility>

namespace platform::ui {

namespace {
ModalDriver& installedDriver() {
    static ModalDriver driver;
    return driver;
}
}  // namespace

int execModal(QDialog& dialog) {
    // A copy: the driver may install another while it runs.
    const ModalDriver driver = installedDriver();
    if (driver) return driver(dialog);
    return dialog.exec();
}

ModalDriver setModalDriver(ModalDriver driver) { return std::exchange(installedDriver(), std::move(driver)); }

}  // namespace platform::ui
