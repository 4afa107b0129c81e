#pragma once

#include "module/framework/SessionContext.h"
#include "platform/host/HostRecord.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace platform::host {
class HostApplication;
}
class TDLLDM;
class Tfrm_Action_SS_TALO;
class TgtBGSZManager;

// What the module keeps between the host's calls (one instance per loaded
// library).
struct ModuleState {
    // The host's application object and panel of the last ShowDLLNormalForm.
    QPointer<platform::host::HostApplication> application;
    QPointer<QWidget> defaultParentPanel;
    // The host record of the last call; the session context is read from it
    // only when the catalogue is created.
    const THostRecord* hostRecord = nullptr;

    std::unique_ptr<TDLLDM> dataModule;
    QPointer<Tfrm_Action_SS_TALO> catalogue;
    SessionContext session;
    // The operator's stored grid layouts, created by the session start.
    std::shared_ptr<TgtBGSZManager> gridLayouts;

    // The Qt style name last applied to the module's forms (empty: the
    // application's style); new forms take it too.
    QString skinName;

    // Set only while FindOrCreateEmbeddedForm creates a form.
    bool creatingEmbeddedForm = false;

    ModuleState();
    ~ModuleState();
};

ModuleState& Module();

// The session of the current catalogue.
inline const SessionContext& Session() { return Module().session; }

// The module database version and system code reported to the host.
inline constexpr const char* kModuleDatabaseVersion = "CSBB";
inline constexpr const char* kModuleSystemCode = "E";

// The library's own file name without folder (the executable's when the
// module code is linked into a program, as in tests).
QString ModuleFileName();
