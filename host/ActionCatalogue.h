#pragma once

#include <QString>

#include <vector>

namespace host {

// A menu action of the module as the host's menu shows it. The module
// exports only its two entry points, so the host keeps its own copy of the
// module's action list: name, menu category, caption (with its '&'
// accelerator), whether the menu shows it, and whether the module has built
// its form (the menu offers the others disabled). A host test checks the
// copy against the module's catalogue.
struct MenuAction {
    QString name;
    QString category;
    QString caption;
    bool visible = true;
    bool built = false;
};

// Every action of the module, in the module's order.
const std::vector<MenuAction>& moduleActions();

// The action of that name (case ignored), or null.
const MenuAction* findModuleAction(const QString& name);

// The host's own page for web addresses; the module asks for it by name.
inline constexpr const char* kBrowserAction = "ACT_GGMK_WEBBROWSER";

// A caption as the user reads it: "保存(&S)" reads "保存(S)", "A&&B" "A&B".
QString captionWithoutMarks(const QString& caption);

// A caption without its accelerator ("保存(&S)" gives "保存"), for tab titles
// and files.
QString plainCaption(const QString& caption);

}  // namespace host
