#include "host/ModalDialogCatcher.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace host {

ModalDialogCatcher::ModalDialogCatcher(Callback onDialog, QObject* parent)
    : QObject(parent), onDialog_(std::move(onDialog))
{
    qApp->installEventFilter(this);
}

ModalDialogCatcher::~ModalDialogCatcher()
{
    qApp->removeEventFilter(this);
}

bool ModalDialogCatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow()) {
            ++caught_;
            // Once the dialog is up and laid out (its own event loop runs the
            // timer), show it to the callback and close it.
            QPointer<QDialog> guard(dialog);
            QTimer::singleShot(0, this, [this, guard] {
                if (!guard || !guard->isVisible())
                    return;
                if (onDialog_)
                    onDialog_(*guard);
                if (guard && guard->isVisible())
                    guard->done(QDialog::Rejected);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace host
