#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QByteArray;
class QWidget;

namespace platform::host {

// The host's application object as the module sees it. It owns the module's
// embedded forms as its components, in creation order: a docked form's widget
// parent is the host panel, so ownership is kept here rather than in the
// widget tree. It also knows the host's main form, the receiver of host
// messages; there may be none.
class HostApplication : public QObject {
    Q_OBJECT
public:
    explicit HostApplication(QObject* parent = nullptr);
    // Destroys the components still alive, the last created first.
    ~HostApplication() override;

    QWidget* mainForm() const;
    void setMainForm(QWidget* form);

    // Takes ownership; a component that is destroyed elsewhere leaves the list
    // by itself.
    void insertComponent(QObject* component);
    // Gives up ownership without destroying.
    void removeComponent(QObject* component);
    // Live components in creation order.
    QList<QObject*> components() const;

    // Delivers a host message (GBK text) synchronously to the main form as a
    // HostMessageEvent. Answers false, sending nothing, when there is no main
    // form.
    bool sendHostMessage(const QByteArray& gbkText);

private:
    QPointer<QWidget> mainForm_;
    QList<QPointer<QObject>> components_;
};

}  // namespace platform::host
