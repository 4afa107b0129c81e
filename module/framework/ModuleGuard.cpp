#include "module/framework/ModuleGuard.h"

#include "module/common/MessageDialogs.h"

#include <QString>

namespace {
void showFailure(const QString& text) {
    try {
        ShowError(text);
    } catch (...) {
        // The error dialog itself failed: there is nobody left to tell.
    }
}
}  // namespace

bool RunGuarded(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        showFailure(QString::fromUtf8(e.what()));
    } catch (...) {
        showFailure(QStringLiteral("未知错误"));
    }
    return false;
}
