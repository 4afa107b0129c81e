#include "module/framework/FormAccelerators.h"

#include "module/framework/UnitBaseDLLForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QToolButton>

namespace {

bool marksKey(const QString& caption, int key) {
    return QKeySequence::mnemonic(caption) == QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
}

// Shown on the form itself (a tool bar or a button), not only in a menu
// that may pop up later.
bool isOnScreen(const QAction& action) {
    for (QObject* object : action.associatedObjects()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget != nullptr && qobject_cast<QMenu*>(widget) == nullptr && widget->isVisible()) return true;
    }
    return false;
}

bool isAltOnly(const QKeyEvent& key) { return (key.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier; }

}  // namespace

FormAccelerators::FormAccelerators(TBaseDLLForm& form) : QObject(&form), form_(form) {
    qApp->installEventFilter(this);
}

QObject* FormAccelerators::targetFor(int key, bool enabled) const {
    const TBaseDLLForm& form = form_;
    for (QAction* action : form.findChildren<QAction*>())
        if (action->isEnabled() == enabled && action->isVisible() && marksKey(action->text(), key) &&
            isOnScreen(*action))
            return action;
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        const auto* tool = qobject_cast<QToolButton*>(button);
        if (tool != nullptr && tool->defaultAction() != nullptr) continue;  // the action's own button
        if (button->isEnabled() == enabled && button->isVisible() && button->window() == form.window() &&
            marksKey(button->text(), key))
            return button;
    }
    return nullptr;
}

bool FormAccelerators::isForThisForm(QObject* watched) const {
    // The innermost form of the focus widget's own window: a dialog or a
    // pop-up over the form keeps its keys.
    for (auto* widget = qobject_cast<QWidget*>(watched); widget != nullptr; widget = widget->parentWidget()) {
        if (auto* form = qobject_cast<TBaseDLLForm*>(widget)) return form == &form_;
        if (widget->isWindow()) return false;
    }
    return false;
}

bool FormAccelerators::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!isAltOnly(*key) || !isForThisForm(watched)) return false;
    QObject* target = targetFor(key->key(), true);
    // A greyed accelerator still owns its key: nothing happens, as on the
    // form's own tool bar, and no letter is typed into the focused field.
    if (target == nullptr && targetFor(key->key(), false) == nullptr) return false;
    key->accept();
    if (target != nullptr && event->type() == QEvent::KeyPress) {
        if (auto* action = qobject_cast<QAction*>(target))
            action->trigger();
        else
            static_cast<QAbstractButton*>(target)->click();
    }
    return true;
}
