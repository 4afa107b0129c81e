/*
 * Builds the action catalogue: one QAction per CatalogueActions() entry, owned by the
 * ActionListMenu object, named after the entry and carrying its category and visibility. OpenForm
 * entries open an embedded form through a factory; a factory registered for the form class takes
 * precedence over the entry's own. NotImplemented entries report that they are not implemented,
 * and other kinds get no handler. ExecuteActionByName finds an action by name and triggers it,
 * passing its parameter in the status tip.
 */
#include "module/framework/UnitAction_SS_TALO.h"

#include "module/framework/HostMessages.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleState.h"

#include <QAction>
#include <QHash>

namespace {

struct FormMaker {
    QString className;
    FormFactory factory;
};

// Holds factories registered by form class; registering the same class again replaces the earlier
// one.
QHash<QString, FormMaker>& registeredMakers() {
    static QHash<QString, FormMaker> makers;
    return makers;
}

FormMaker makerFor(const CatalogueAction& entry) {
    const QString formClass = QString::fromLatin1(entry.formClass);
    const auto registered = registeredMakers().constFind(formClass);
    if (registered != registeredMakers().constEnd()) return *registered;
    if (entry.factory != nullptr) return {formClass, entry.factory};
    return {};
}

}  // namespace

void RegisterFormFactory(const QString& formClass, const QString& madeClass, FormFactory factory) {
    registeredMakers().insert(formClass, {madeClass, std::move(factory)});
}

void UnregisterFormFactory(const QString& formClass) { registeredMakers().remove(formClass); }

Tfrm_Action_SS_TALO::Tfrm_Action_SS_TALO() {
    setObjectName(QStringLiteral("frm_Action_SS_TALO"));
    ActionListMenu = new QObject(this);
    ActionListMenu->setObjectName(QStringLiteral("ActionListMenu"));
    for (const CatalogueAction& entry : CatalogueActions()) {
        auto* action = new QAction(QString::fromUtf8(entry.caption), ActionListMenu);
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setProperty("category", QString::fromUtf8(entry.category));
        action->setVisible(entry.visible);
        if (entry.kind == CatalogueAction::OpenForm) {
            // Each handler runs inside Guarded, so an exception while opening the form shows a
            // dialog instead of reaching the event loop.
            connect(action, &QAction::triggered, this, Guarded([this, &entry, action] { openForm(entry, *action); }));
        } else if (entry.kind == CatalogueAction::NotImplemented) {
            connect(action, &QAction::triggered, this, Guarded([action] {
                        ReportNotImplemented(action->objectName(), action->text());
                    }));
        }
        entries_.push_back({action, entry.kind != CatalogueAction::NoHandler});
    }
}

bool Tfrm_Action_SS_TALO::ExecuteActionByName(const QString& actionName, const QString& param) {
    QString quotedCaption;
    for (const Entry& entry : entries_) {
        // The first action whose name matches, ignoring case, decides; a match without a handler
        // stops the search.
        if (entry.action->objectName().compare(actionName, Qt::CaseInsensitive) != 0) continue;
        // The hint carries the parameter to the handler.
        entry.action->setStatusTip(param);
        quotedCaption = QLatin1Char('"') + entry.action->text() + QLatin1Char('"');
        if (entry.hasHandler) {
            // Returns true once triggered, even when the guarded handler fails.
            entry.action->trigger();
            return true;
        }
        break;
    }
    // For an unknown name, quotedCaption stays empty, so the message names no caption.
    ShowInfo(ModuleFileName() + QStringLiteral("找不到菜单") + quotedCaption + QStringLiteral("对应的功能模块"));
    RequestCloseActivePage(actionName);
    return false;
}

void Tfrm_Action_SS_TALO::openForm(const CatalogueAction& entry, const QAction& action) {
    const FormMaker maker = makerFor(entry);
    if (!maker.factory) {
        ReportNotImplemented(action.objectName(), action.text());
        return;
    }
    TBaseDLLForm* form =
        FindOrCreateEmbeddedForm(maker.className, maker.factory, nullptr, action.objectName(), action.statusTip());
    // The business kind is passed only when the entry has one and the form implements
    // BusinessKindReceiver.
    if (form == nullptr || entry.businessKind == nullptr) return;
    if (auto* receiver = dynamic_cast<BusinessKindReceiver*>(form))
        receiver->SetBusinessKind(QString::fromUtf8(entry.businessKind));
}
