#pragma once

#include <QObject>

#include <functional>

class QDialog;

namespace host {

// Closes every dialog that appears while it lives, after handing it to a
// callback (which may grab its picture). For unattended runs (--tour,
// --list-controls, the start benchmark): the module's dialogs run their own
// event loop inside the module, out of the host's modal seam's reach, so
// they are caught where every window passes, at the application.
class ModalDialogCatcher : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void(QDialog& dialog)>;
    explicit ModalDialogCatcher(Callback onDialog, QObject* parent = nullptr);
    ~ModalDialogCatcher() override;

    int caughtCount() const { return caught_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Callback onDialog_;
    int caught_ = 0;
};

}  // namespace host
