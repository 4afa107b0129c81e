#pragma once

#include "platform/ui/ModalSeam.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class QDialog;

namespace platform::ui {

// What a modal window showed: its class, title, text and the captions of its
// buttons that the user could see, and the result it closed with.
struct ShownDialog {
    QString className;
    QString title;
    QString text;
    QStringList buttons;
    int result = 0;
};

// The text recorded for a dialog: its "modalText" property when it sets one
// (message dialogs do), otherwise the texts of its labels, one per line.
inline constexpr const char* kModalTextProperty = "modalText";
QString dialogText(const QDialog& dialog);

// For tests: while alive, receives every modal window in turn instead of
// running it. Each queued step fills and closes one dialog; a dialog that
// arrives with no step left is recorded and rejected. Every dialog is
// recorded before its step runs.
class ModalScript {
public:
    using Step = std::function<void(QDialog& dialog)>;

    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // Clicks the visible, enabled button with this caption (as written,
    // "&" included); a missing button is noted in problems() and the dialog
    // rejected.
    ModalScript& clickButton(const QString& caption);
    // Closes the dialog with this result code.
    ModalScript& closeWith(int result);
    // Any other handling; the step must close the dialog.
    ModalScript& then(Step step);

    const std::vector<ShownDialog>& shown() const { return shown_; }
    // Texts of the dialogs shown, in order.
    QStringList shownTexts() const;
    int pendingSteps() const { return static_cast<int>(steps_.size()); }
    // What went wrong while driving: missing buttons, dialogs a step left open.
    const QStringList& problems() const { return problems_; }
    void clear();

private:
    int drive(QDialog& dialog);

    std::deque<Step> steps_;
    std::vector<ShownDialog> shown_;
    QStringList problems_;
    ModalDriver previous_;
};

}  // namespace platform::ui
