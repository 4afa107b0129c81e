/*
 * Keeps components and the main form through QPointer, so objects destroyed elsewhere read as null
 * instead of dangling. Each component's destroyed signal prunes it from the list, and
 * removeComponent undoes that connection. The destructor deletes whatever is still alive, last
 * first.
 */
#include "platform/host/HostApplication.h"

#include "platform/host/HostMessageEvent.h"

#include <QCoreApplication>
#include <QWidget>

namespace platform::host {

HostApplication::HostApplication(QObject* parent) : QObject(parent) {}

HostApplication::~HostApplication() {
    // A component's destructor may destroy others; take them one at a time.
    while (!components_.isEmpty()) {
        // Taken off the list before delete, so the destroyed handler's removeIf never runs over
        // this entry; if an earlier deletion already destroyed it, data() is null and the delete
        // does nothing.
        QPointer<QObject> last = components_.takeLast();
        delete last.data();
    }
}

QWidget* HostApplication::mainForm() const { return mainForm_.data(); }

void HostApplication::setMainForm(QWidget* form) { mainForm_ = form; }

void HostApplication::insertComponent(QObject* component) {
    // Null and already-listed components are ignored, so each appears once.
    if (component == nullptr || components().contains(component)) return;
    components_.append(component);
    connect(component, &QObject::destroyed, this, [this](QObject* gone) {
        components_.removeIf([gone](const QPointer<QObject>& c) { return c.isNull() || c.data() == gone; });
    });
}

void HostApplication::removeComponent(QObject* component) {
    components_.removeIf([component](const QPointer<QObject>& c) { return c.isNull() || c.data() == component; });
    // Without disconnecting, a later destruction would still call the handler on this list.
    if (component != nullptr) disconnect(component, &QObject::destroyed, this, nullptr);
}

QList<QObject*> HostApplication::components() const {
    QList<QObject*> live;
    for (const QPointer<QObject>& c : components_)
        if (!c.isNull()) live.append(c.data());
    return live;
}

bool HostApplication::sendHostMessage(const QByteArray& gbkText) {
    if (mainForm_.isNull()) return false;
    HostMessageEvent event(gbkText);
    // sendEvent is synchronous, so the stack event and its text copy outlive the delivery.
    QCoreApplication::sendEvent(mainForm_.data(), &event);
    return true;
}

}  // namespace platform::host
