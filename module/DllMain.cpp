// Load and unload of the shared library. Only the library has these: the
// tests link the module code into their own program.

#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/interfaces/ICK/TgtICKParam.h"

namespace {

__attribute__((constructor)) void loadModule() { CardReader(); }

__attribute__((destructor)) void unloadModule() {
    // The host should have closed everything (code 2, handle 0) before
    // unloading. If it did not, its connection may already be closed: the
    // data module is let go without touching it, and the rest of the
    // process's teardown is left to the host.
    static_cast<void>(Module().dataModule.release());
}

}  // namespace
