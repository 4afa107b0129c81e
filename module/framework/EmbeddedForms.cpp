/*
 * Opens a menu action's form docked inside a host panel, or brings an already open one to the
 * front. Open forms are found among the host application's components by class (descendants
 * included) and action name. A new form is made by the caller's factory, parented to the panel
 * before InitializeForm, registered with the host, announced by message, and kept sized to the
 * panel by a PanelFollower.
 */
#include "module/framework/EmbeddedForms.h"

#include "module/framework/HostMessages.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitBaseDLLForm.h"
#include "platform/host/HostApplication.h"

#include <QEvent>

namespace {

// With no host application object, nothing counts as open, so a new form is always made.
TBaseDLLForm* findOpenForm(const QString& formClass, const QString& actionName) {
    platform::host::HostApplication* application = Module().application;
    if (application == nullptr) return nullptr;
    const QByteArray className = formClass.toLatin1();
    for (QObject* component : application->components()) {
        auto* form = qobject_cast<TBaseDLLForm*>(component);
        if (form != nullptr && form->inherits(className.constData()) &&
            form->ActionName.compare(actionName, Qt::CaseInsensitive) == 0)
            return form;
    }
    return nullptr;
}

// Keeps a docked form as large as its panel.
class PanelFollower : public QObject {
public:
    // The follower is a child of the form, so it is destroyed with the form, and Qt then drops its
    // filter from the panel.
    PanelFollower(QWidget* panel, QWidget* form) : QObject(form), form_(form) { panel->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) form_->setGeometry(static_cast<QWidget*>(watched)->rect());
        // Returning false lets the panel handle its own resize as usual.
        return false;
    }

private:
    QWidget* form_;
};

// Scoped flag: set for the whole creation, including the factory call, and cleared by the
// destructor even when creation throws.
class CreatingEmbeddedForm {
public:
    CreatingEmbeddedForm() { Module().creatingEmbeddedForm = true; }
    ~CreatingEmbeddedForm() { Module().creatingEmbeddedForm = false; }
};

}  // namespace

TBaseDLLForm* FindOrCreateEmbeddedForm(const QString& formClass, const FormFactory& factory, QWidget* panel,
                                       const QString& actionName, const QString& param) {
    QWidget* parent = panel != nullptr ? panel : Module().defaultParentPanel.data();
    if (parent == nullptr) {
        ShowInfo(QStringLiteral("找不到存放窗口的面板"));
        return nullptr;
    }
    if (TBaseDLLForm* open = findOpenForm(formClass, actionName)) {
        open->show();
        open->raise();
        return open;
    }

    TBaseDLLForm* form = nullptr;
    {
        CreatingEmbeddedForm creating;
        form = factory();
        try {
            // Docked before its window exists, so that it never becomes a top-level window.
            form->setParent(parent, Qt::Widget);
            form->DockMode = 1;
            // Asking the panel for winId gives it a native window handle, which the host message
            // below passes on.
            form->HostPanelHandle = parent->winId();
            form->InitializeForm();
        } catch (...) {
            delete form;
            throw;
        }
        if (Module().application) Module().application->insertComponent(form);
        // Reported fields, in order: the module file, the form class, the panel's handle and the
        // form's own window handle.
        SendHostMessage(QStringLiteral("NEWDLLCONTAINERFORM@%1,%2,%3,%4")
                            .arg(ModuleFileName(), form->FormClassName(), QString::number(form->HostPanelHandle),
                                 QString::number(form->winId())));
        // The action name is set only after registration, so findOpenForm matches this form from
        // the next call onward.
        form->ActionName = actionName;
        form->ActionParam = param;
        form->setGeometry(parent->rect());
        new PanelFollower(parent, form);
        form->show();
    }
    return form;
}
