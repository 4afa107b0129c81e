#pragma once

// The two functions the module library exports, as the host resolves them
// with dlsym. Both are called on the host's user-interface thread.

#include "platform/host/HostRecord.h"

#include <cstdint>

class QWidget;
namespace platform::db {
class Database;
}
namespace platform::host {
class HostApplication;
}

extern "C" {

// Opens the form of a menu action docked into parentPanel. application owns
// the forms; databaseHandle is the host's open connection, shared with the
// module (same transaction). actionName and param are GBK texts (null =
// empty). Answers true when the action was found and its handler ran.
__attribute__((visibility("default"))) bool ShowDLLNormalForm(platform::host::HostApplication* application,
                                                              QWidget* parentPanel,
                                                              platform::db::Database* databaseHandle,
                                                              const char* actionName, const char* param,
                                                              const THostRecord* hostRecord);

// Other requests of the host: code 2 closes the embedded form whose window
// handle (QWidget::winId()) is handle, or every form and the session when
// handle is 0; code 5 applies the Qt style named by text to the module's
// forms; code 8 answers the version by a host message. Only the low byte of
// code is read; other codes do nothing.
__attribute__((visibility("default"))) void OperateDllNormalForm(std::uintptr_t handle, std::int32_t code,
                                                                 const char* text);

}  // extern "C"

namespace platform::host {

using ShowDLLNormalFormFn = decltype(&ShowDLLNormalForm);
using OperateDllNormalFormFn = decltype(&OperateDllNormalForm);

inline constexpr const char* kShowFormSymbol = "ShowDLLNormalForm";
inline constexpr const char* kOperateSymbol = "OperateDllNormalForm";
inline constexpr const char* kModuleFileName = "DLL_SS_TALO.so";

}  // namespace platform::host
