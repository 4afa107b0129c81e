/*
 * Applies the host's per-control function rights to a form. FunctionRightsFor picks the rows whose
 * form class matches from the host record's rights table, converted from host text.
 * ApplyFunctionRights then applies each row to the form's descendants by object name, so later
 * rows overwrite earlier ones for the same control.
 */
#include "module/framework/FunctionRights.h"

#include "module/framework/ModuleState.h"
#include "platform/host/HostText.h"
#include "platform/ui/GridColumn.h"

#include <QAction>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

using platform::host::fromHostText;

namespace {

// The tab widget whose page this is, with the page's index; null otherwise.
QTabWidget* tabWidgetOf(QWidget& page, int& index) {
    // A QTabWidget keeps its pages in an inner QStackedWidget, so a page's grandparent is the tab
    // widget.
    auto* stack = qobject_cast<QStackedWidget*>(page.parentWidget());
    auto* tabs = stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    index = tabs != nullptr ? tabs->indexOf(&page) : -1;
    // When the page has no tab index, index stays -1 and null is returned.
    return index >= 0 ? tabs : nullptr;
}

void applyToWidget(QWidget& widget, const TgtGNMKKJ& right) {
    int index = -1;
    // A tab page gets its tab hidden instead of being hidden itself.
    if (QTabWidget* tabs = tabWidgetOf(widget, index)) {
        // The tab widget shows its current page itself; the right governs the tab.
        tabs->setTabVisible(index, right.Visible != 0);
    } else {
        widget.setVisible(right.Visible != 0);
    }
    // Enabled always goes to the widget itself, tab page or not.
    widget.setEnabled(right.Enabled != 0);
}

void applyRight(const QList<QObject*>& components, const TgtGNMKKJ& right) {
    for (QObject* component : components) {
        // Every component of the name is considered, in the order findChildren gave.
        if (component->objectName().compare(right.ControlName, Qt::CaseInsensitive) != 0) continue;
        if (auto* widget = qobject_cast<QWidget*>(component)) {
            applyToWidget(*widget, right);
            // The first widget or action of the name ends the search for this row.
            return;
        }
        if (auto* action = qobject_cast<QAction*>(component)) {
            action->setVisible(right.Visible != 0);
            action->setEnabled(right.Enabled != 0);
            return;
        }
        // Grid columns take only Visible, and the loop goes on, so several columns of one name all
        // follow the row; a component of the name that is none of these kinds is skipped.
        if (auto* column = qobject_cast<platform::ui::GridColumn*>(component)) column->setVisible(right.Visible != 0);
    }
}

}  // namespace

std::vector<TgtGNMKKJ> FunctionRightsFor(const QString& formClass) {
    std::vector<TgtGNMKKJ> rights;
    const THostRecord* record = Module().hostRecord;
    // Without a host record or its parameters there are no rights, and forms stay as designed.
    if (record == nullptr || record->Parameters == nullptr) return rights;
    const THostParameters& parameters = *record->Parameters;
    for (int i = 0; i < parameters.RightsCount; ++i) {
        const THostRightsRow& row = parameters.Rights[i];
        if (fromHostText(row.FormClass).compare(formClass, Qt::CaseInsensitive) != 0) continue;
        rights.push_back({fromHostText(row.ControlName), fromHostText(row.Text1), fromHostText(row.Text2),
                          fromHostText(row.Text3), row.Visible, row.Enabled});
    }
    return rights;
}

void ApplyFunctionRights(QWidget& form, const QString& formClass) {
    const std::vector<TgtGNMKKJ> rights = FunctionRightsFor(formClass);
    // With no rows, the components are never listed.
    if (rights.empty()) return;
    const QList<QObject*> components = form.findChildren<QObject*>();
    for (const TgtGNMKKJ& right : rights) applyRight(components, right);
}
