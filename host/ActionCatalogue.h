#pragma once

#include <QString>

#include <vector>

namespace host {

// A menu action of the module as the host's menu shows it. The module
// exports only its two entry points, so the host keeps its own copy of the
// module's action list: name, menu category, caption (with its '&'
// accelerator) and whether the menu shows it.
struct MenuAction {
    QString name;
    QString category;
    QString caption;
    bool visible = true;
};

// Every action of the module, in the module's order.
const std::vector<MenuAction>& moduleActions();

// The action of that name (case ignored), or null.
const MenuAction* findModuleAction(const QString& name);

// The host's own page for web addresses; the module asks for it by name.
inline constexpr const char* kBrowserAction = "ACT_GGMK_WEBBROWSER";

// A caption without its '&' accelerator marks, for tab titles and files.
QString plainCaption(const QString& caption);

}  // namespace host
