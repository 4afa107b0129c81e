#pragma once

#include "host/ModuleLibrary.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace platform::host { class HostApplication; }

namespace host::test_support {

// A module for host tests: docks a plain named widget into the panel for any
// action, announces it and its end as the real module does, and records
// every call. Only one exists at a time (the entry points are plain functions).
class StubModule {
public:
    StubModule();
    ~StubModule();

    ModuleApi api() const;

    // The host's application object the module's messages go through.
    platform::host::HostApplication* application = nullptr;

    // Calls as "show ACTION PARAM" and "operate HANDLE CODE".
    QStringList calls;
    // Run inside the next show call, after the form is docked: sends host
    // messages the way a form's handler would.
    std::function<void(const QString& action)> duringShow;
    // Answer of show for actions in this list: false (the module reports the
    // page closed itself).
    QStringList refusedActions;
};

// Sends a host message from the module side (GBK, as the module does).
void sendFromModule(const QString& text);

}  // namespace host::test_support
