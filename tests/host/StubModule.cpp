/*
 * Supplies plain-function module entry points that reach the one live StubModule through a
 * file-level pointer. The constructor sets that pointer and the destructor clears it. stubShow
 * logs the call and then either refuses a listed action or docks and announces one named form per
 * panel. stubOperate logs the call; for a close code it deletes the matching forms and announces
 * each closing.
 */
#include "StubModule.h"

#include "platform/host/HostApplication.h"
#include "platform/host/HostText.h"

#include <QPointer>
#include <QWidget>

namespace host::test_support {

namespace {

// The entry points and sendFromModule rely on this pointer; StubModule's constructor and
// destructor keep it current.
StubModule* current = nullptr;

bool stubShow(platform::host::HostApplication* application, QWidget* panel, platform::db::Database*,
              const char* actionName, const char* param, const THostRecord*)
{
    const QString action = platform::host::fromHostText(actionName);
    // trimmed() drops the trailing space when the parameter is empty, giving "show ACT_SS_SSSQ".
    current->calls << QStringLiteral("show %1 %2").arg(action, platform::host::fromHostText(param)).trimmed();
    current->application = application;
    if (current->refusedActions.contains(action)) {
        sendFromModule(QStringLiteral("CLOSEMAINFORMACTIVEPAGEEX@DLL_SS_TALO.so,None,") + action);
        return false;
    }
    // A panel that already holds the stub form reuses it, so repeated shows dock one widget.
    QWidget* form = panel->findChild<QWidget*>(QStringLiteral("StubForm"));
    if (!form) {
        form = new QWidget(panel);
        form->setObjectName(QStringLiteral("StubForm"));
        application->insertComponent(form);
        sendFromModule(QStringLiteral("NEWDLLCONTAINERFORM@DLL_SS_TALO.so,TfrmStub,%1,%2")
                           .arg(quint64(panel->winId()))
                           .arg(quint64(form->winId())));
    }
    if (current->duringShow)
        current->duringShow(action);
    return true;
}

void stubOperate(std::uintptr_t handle, std::int32_t code, const char*)
{
    current->calls << QStringLiteral("operate %1 %2").arg(quint64(handle)).arg(code);
    // Only a code whose low byte is 2 closes forms; 0x102 closes too. Nothing closes before a show
    // has set the application.
    if ((code & 0xFF) != 2 || !current->application)
        return;
    for (QObject* component : current->application->components()) {
        auto* form = qobject_cast<QWidget*>(component);
        // Handle 0 closes every widget component; otherwise only the form with that window id.
        if (!form || (handle != 0 && std::uintptr_t(form->winId()) != handle))
            continue;
        // The panel id is read before the form is deleted, since the parent is unreachable
        // afterwards.
        const quint64 panel = form->parentWidget() ? quint64(form->parentWidget()->winId()) : 0;
        delete form;
        sendFromModule(QStringLiteral("CLOSEMAINFORMACTIVEPAGE@DLL_SS_TALO.so,TfrmStub,%1").arg(panel));
    }
}

}  // namespace

StubModule::StubModule()
{
    current = this;
}

StubModule::~StubModule()
{
    current = nullptr;
}

ModuleApi StubModule::api() const
{
    return {&stubShow, &stubOperate, QStringLiteral("DLL_SS_TALO.so")};
}

void sendFromModule(const QString& text)
{
    if (current && current->application)
        current->application->sendHostMessage(platform::host::toHostText(text));
}

}  // namespace host::test_support
