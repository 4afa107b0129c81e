#pragma once

#include <QString>

#include <functional>

class QWidget;
class TBaseDLLForm;

// Makes a new, not yet initialised form of one class.
using FormFactory = std::function<TBaseDLLForm*()>;

template <class Form>
TBaseDLLForm* MakeForm() {
    return new Form();
}

// The only way a menu action opens its page. An open form of formClass (or a
// descendant) with this action name (case ignored) is brought to the front,
// its parameter unchanged; otherwise a new one is made, owned by the host's
// application object, announced to the host and docked filling panel (the
// default panel when null). With no panel at all: "找不到存放窗口的面板" and
// null.
TBaseDLLForm* FindOrCreateEmbeddedForm(const QString& formClass, const FormFactory& factory, QWidget* panel,
                                       const QString& actionName, const QString& param);
