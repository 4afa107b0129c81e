#include "module/framework/ModuleGuard.h"

#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/db/Database.h"

#include <QString>

namespace {

void showFailure(const QString& text) {
    try {
        ShowError(text);
    } catch (...) {
        // The error dialog itself failed: there is nobody left to tell.
    }
}

// Guards running now; a handler run inside another operation (a signal
// raised while it writes) leaves the transaction to that operation.
int& guardDepth() {
    static int depth = 0;
    return depth;
}

// An operation that failed must not leave half its writing in the
// transaction, where the next Commit of anything would keep it.
void rollBackUnfinishedWork() {
    if (guardDepth() > 0 || !Module().dataModule) return;
    platform::db::Database* db = nullptr;
    try {
        db = &DLLDM().DBHis();
    } catch (const std::exception&) {
        return;  // no connection: nothing can be open
    }
    if (!db->inTransaction()) return;
    try {
        db->rollback();
    } catch (const std::exception& e) {
        // The connection refuses to commit the remains; the user must know.
        showFailure(QStringLiteral("回滚失败！错误信息") + QString::fromUtf8(e.what()));
    }
}

}  // namespace

bool RunGuarded(const std::function<void()>& body) {
    bool finished = false;
    ++guardDepth();
    try {
        body();
        finished = true;
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        showFailure(QString::fromUtf8(e.what()));
    } catch (...) {
        showFailure(QStringLiteral("未知错误"));
    }
    --guardDepth();
    if (!finished) rollBackUnfinishedWork();
    return finished;
}
