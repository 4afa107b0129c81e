// The two functions the host calls; everything they do runs inside the
// module's guard, so no exception reaches the host.

#include "module/framework/FormPreparation.h"
#include "module/framework/HostMessages.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleGuard.h"
#include "module/framework/ModuleSettings/ModuleSettings.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitAction_SS_TALO.h"
#include "module/framework/UnitDLLDM.h"
#include "module/interfaces/ICK/TgtICKParam.h"
#include "platform/host/HostApplication.h"
#include "platform/host/HostText.h"
#include "platform/host/ModuleAbi.h"

#include <QList>
#include <QPointer>
#include <QStyleFactory>

namespace {

// Only std::exception is caught; dataModule then stays empty, so the next showForm call tries to
// create it again.
void createDataModule(platform::db::Database* database) {
    try {
        Module().dataModule = std::make_unique<TDLLDM>(database);
    } catch (const std::exception&) {
        // The call goes on without a session; its statements report that.
        ShowError(QStringLiteral("◆ 创建DLL的数据模块出错!"));
    }
}

bool createCatalogue() {
    // The catalogue is created and initialized inside the guard; a failed InitializeForm deletes
    // it and answers false before any session is started.
    auto* catalogue = new Tfrm_Action_SS_TALO;
    const bool created = RunGuarded([catalogue] { catalogue->InitializeForm(); });
    if (!created) {
        delete catalogue;
        ShowError(QStringLiteral("frm_ActionList窗口创建不成功"));
        return false;
    }
    // Stored before StartSession and LoadModuleSettings run; when either throws, it is removed
    // again and the exception goes on to the caller's guard.
    Module().catalogue = catalogue;
    try {
        StartSession();
        LoadModuleSettings();
    } catch (...) {
        // A session read that failed is shown by the guard; the next call starts it again.
        delete catalogue;
        Module().catalogue = nullptr;
        throw;
    }
    return true;
}

bool showForm(platform::host::HostApplication* application, QWidget* parentPanel,
              platform::db::Database* databaseHandle, const QString& actionName, const QString& param,
              const THostRecord* hostRecord) {
    ModuleState& module = Module();
    // The host's pointers are overwritten on every call, so each action sees the application,
    // panel and record of its own call.
    module.application = application;
    module.defaultParentPanel = parentPanel;
    module.hostRecord = hostRecord;
    // Made once per session, before the catalogue; closeForms with handle 0 resets it.
    if (!module.dataModule) createDataModule(databaseHandle);
    // The module version check comes here; with the module database version
    // "CSBB" it passes at once, without asking the database.
    CardReader().ApplyHostConfiguration();
    if (!module.catalogue && !createCatalogue()) return false;
    return module.catalogue->ExecuteActionByName(actionName, param);
}

QList<QPointer<TBaseDLLForm>> embeddedFormsLastFirst() {
    QList<QPointer<TBaseDLLForm>> forms;
    if (platform::host::HostApplication* application = Module().application) {
        // The application's components are walked back to front, and QPointer lets a form freed
        // while an earlier one closes show up as null.
        const QList<QObject*> components = application->components();
        for (auto it = components.crbegin(); it != components.crend(); ++it)
            if (auto* form = qobject_cast<TBaseDLLForm*>(*it)) forms << form;
    }
    return forms;
}

// close() answers false when closeEvent ignored the event, as a docked page does when CanClose
// refuses; such a form stays.
void closeForm(TBaseDLLForm& form) {
    // Closing lets the form refuse; one that agrees is freed now, not later.
    if (form.close()) delete &form;
}

void closeForms(std::uintptr_t handle) {
    for (const QPointer<TBaseDLLForm>& form : embeddedFormsLastFirst()) {
        if (form.isNull()) continue;
        // Handle 0 closes every form and then ends the session; any other handle closes only the
        // first form whose native id matches and leaves the module state alone.
        if (handle == 0) {
            closeForm(*form);
        } else if (form->internalWinId() == handle) {
            closeForm(*form);
            return;
        }
    }
    if (handle != 0) return;
    ModuleState& module = Module();
    // Clearing the catalogue, data module, session and grid layouts makes the next
    // ShowDLLNormalForm call rebuild them all.
    delete module.catalogue.data();
    module.dataModule.reset();
    module.session = SessionContext();
    module.gridLayouts.reset();
}

void applySkinToForms(const QString& styleName) {
    // An empty name is accepted; a non-empty name that is not among the installed styles (case
    // ignored) changes nothing.
    if (!styleName.isEmpty() && !QStyleFactory::keys().contains(styleName, Qt::CaseInsensitive)) return;
    Module().skinName = styleName;
    for (const QPointer<TBaseDLLForm>& form : embeddedFormsLastFirst())
        if (!form.isNull()) ApplySkin(*form, styleName);
}

}  // namespace

extern "C" bool ShowDLLNormalForm(platform::host::HostApplication* application, QWidget* parentPanel,
                                  platform::db::Database* databaseHandle, const char* actionName, const char* param,
                                  const THostRecord* hostRecord) {
    bool result = false;
    // When the guard catches an exception, result stays false.
    RunGuarded([&] {
        result = showForm(application, parentPanel, databaseHandle, platform::host::fromHostText(actionName),
                          platform::host::fromHostText(param), hostRecord);
    });
    return result;
}

extern "C" void OperateDllNormalForm(std::uintptr_t handle, std::int32_t code, const char* text) {
    RunGuarded([&] {
        // Only the low byte picks the command, so 0x102 closes forms as 2 does; codes other than
        // 2, 5 and 8 do nothing.
        switch (code & 0xFF) {
            case 2: closeForms(handle); break;
            case 5: applySkinToForms(platform::host::fromHostText(text)); break;
            // A null text is passed on as an empty byte array.
            case 8: SendHostMessageBytes(VersionReply(QByteArray(text != nullptr ? text : ""))); break;
            default: break;
        }
    });
}
