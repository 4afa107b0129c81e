#pragma once

#include "module/framework/EmbeddedForms.h"
#include "module/framework/UnitBaseDLLForm.h"

#include <QString>

#include <vector>

class QAction;

// A form that serves several menu actions and adapts to the action's
// business caption (the pricing forms).
class BusinessKindReceiver {
public:
    virtual ~BusinessKindReceiver() = default;
    virtual void SetBusinessKind(const QString& kind) = 0;
};

// One menu action of the module.
struct CatalogueAction {
    enum Kind {
        OpenForm,        // opens formClass; answers ReportNotImplemented until its form is built
        NotImplemented,  // has a handler that only reports it is not implemented
        NoHandler        // belongs to the host's menus only: "not found"
    };
    const char* name;
    const char* category;
    const char* caption;
    Kind kind;
    const char* formClass;       // OpenForm only
    TBaseDLLForm* (*factory)();  // OpenForm only; null while the form is not built
    const char* businessKind;    // handed to the form after opening; may be null
    bool visible;
};

// Every action of the module, in catalogue order. Defined by the module's
// catalogue (module/catalogue), which names the forms: the framework itself
// knows no business folder.
const std::vector<CatalogueAction>& CatalogueActions();

// For tests: the actions of formClass open forms of madeClass made by factory,
// in place of the built-in form or of a form not built yet.
void RegisterFormFactory(const QString& formClass, const QString& madeClass, FormFactory factory);
void UnregisterFormFactory(const QString& formClass);

// The hidden catalogue of the module's menu actions. Its actions (QActions in
// ActionListMenu, named after the actions) take the host's function rights
// for this class like any form's components.
class Tfrm_Action_SS_TALO : public TBaseDLLForm {
    Q_OBJECT
public:
    Tfrm_Action_SS_TALO();

    // Runs the first action named actionName (case ignored) with param as its
    // hint. A disabled action runs nothing but still counts as run. Without a
    // handler: the not-found message, a close-page request and false.
    bool ExecuteActionByName(const QString& actionName, const QString& param);

    QObject* ActionListMenu;

private:
    void openForm(const CatalogueAction& entry, const QAction& action);

    struct Entry {
        QAction* action;
        bool hasHandler;
    };
    std::vector<Entry> entries_;
};
