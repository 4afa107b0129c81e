#pragma once

#include "platform/host/ModuleAbi.h"

#include <QString>

#include <cstdint>

namespace host {

// The two entry points of a loaded module. Tests hand in their own.
struct ModuleApi {
    platform::host::ShowDLLNormalFormFn show = nullptr;
    platform::host::OperateDllNormalFormFn operate = nullptr;
    QString fileName;  // for messages and the About box
};

// The module library's place when --module does not name one: beside the
// executable, or in the build tree's module folder next to the host folder.
QString defaultModulePath();

// Loads the library at path and resolves both exports; throws
// std::runtime_error saying what failed. The library stays loaded for the
// life of the process: its forms' code must outlive every form.
ModuleApi loadModule(const QString& path);

}  // namespace host
