#include "module/framework/ModuleState.h"

#include "module/framework/UnitAction_SS_TALO.h"
#include "module/framework/UnitDLLDM.h"

#include <QFileInfo>

#include <dlfcn.h>

ModuleState::ModuleState() = default;
ModuleState::~ModuleState() = default;

ModuleState& Module() {
    // Never destroyed: at process exit the host's connection and widgets may
    // already be gone, so nothing here may touch them then.
    static auto* state = new ModuleState;
    return *state;
}

QString ModuleFileName() {
    static const QString name = [] {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&ModuleFileName), &info) == 0 || info.dli_fname == nullptr) return QString();
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName();
    }();
    return name;
}
