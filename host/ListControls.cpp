/*
 * Lists a form's named controls as tab-separated lines, and drives a main-window action to find
 * the form it docks. listActionControls keeps a modal dialog catcher alive while it opens the
 * action, processes pending events, and then describes the first direct child widget of the
 * action's page panel. The texts of the dialogs caught meanwhile become the answer when no form
 * appears.
 */
#include "host/ListControls.h"

#include "host/MainWindow.h"
#include "host/ModalDialogCatcher.h"
#include "platform/ui/ModalScript.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace host {

namespace {

// The checks run from most to least specific, so an action, button, label, group box or line edit
// is captioned by its own text before the generic widget case.
QString captionOf(const QObject& object)
{
    if (const auto* action = qobject_cast<const QAction*>(&object))
        return action->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&object))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&object))
        return label->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(&object))
        return group->title();
    if (const auto* edit = qobject_cast<const QLineEdit*>(&object))
        return edit->text();
    if (const auto* widget = qobject_cast<const QWidget*>(&object)) {
        // A tab page is captioned by its tab.
        for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(parent)) {
                const int index = tabs->indexOf(const_cast<QWidget*>(widget));
                if (index >= 0)
                    return tabs->tabText(index);
                break;
            }
        return widget->windowTitle();
    }
    return {};
}

QString describe(const QObject& object)
{
    QString caption = captionOf(object);
    // Newlines are flattened so each control stays on one output line; tabs inside a caption are
    // left as they are.
    caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("%1\t%2\t%3").arg(object.objectName(), QLatin1String(object.metaObject()->className()),
                                            caption);
}

void describeTree(const QObject& object, QStringList& lines)
{
    for (const QObject* child : object.children()) {
        // Unnamed objects, qt_ objects and objects that are neither widgets nor actions are not
        // listed but are still descended into, so their named children appear.
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_")) &&
            (child->isWidgetType() || qobject_cast<const QAction*>(child)))
            lines << describe(*child);
        describeTree(*child, lines);
    }
}

}  // namespace

QStringList describeControls(QWidget& form)
{
    // The form itself comes first, even when it has no name.
    QStringList lines{describe(form)};
    describeTree(form, lines);
    return lines;
}

bool listActionControls(MainWindow& window, const QString& action, QStringList& lines)
{
    QStringList dialogTexts;
    ModalDialogCatcher catcher([&](QDialog& dialog) {
        const QString text = platform::ui::dialogText(dialog);
        // A dialog without text is recorded by its title.
        dialogTexts << (text.isEmpty() ? dialog.windowTitle() : text);
    });
    window.openAction(action);
    // Pending events run before the panel is looked up, so the form the action creates can be
    // found.
    QApplication::processEvents();
    QWidget* panel = window.pagePanel(action);
    // The form is the panel's first direct child widget; a missing panel or a missing child both
    // mean no form was docked.
    QWidget* form = panel ? panel->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!form) {
        lines = dialogTexts;
        return false;
    }
    lines = describeControls(*form);
    return true;
}

}  // namespace host
