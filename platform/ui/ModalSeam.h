#pragma once

#include <functional>

class QDialog;

namespace platform::ui {

// Every modal window of the product is shown through here. Normally it runs
// the dialog's own event loop; while a driver is installed (tests), the
// driver receives the dialog instead, closes it and answers its result, so
// nothing ever blocks. Answers the dialog's result code.
int execModal(QDialog& dialog);

using ModalDriver = std::function<int(QDialog& dialog)>;

// Installs a driver (an empty one restores the event loop); answers the one
// it replaces. ModalScript is the usual way to install one.
ModalDriver setModalDriver(ModalDriver driver);

}  // namespace platform::ui
