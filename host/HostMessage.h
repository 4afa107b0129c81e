#pragma once

#include <QString>

#include <cstdint>

namespace host {

// The requests a module sends to the host as "VERB@arguments" texts, the
// arguments separated by commas. The last argument of each verb takes the
// rest of the text, commas included, so a parameter or caption may hold them.
enum class HostVerb {
    OpenAction,        // OPENDLLFORMBYACTION@action,param
    CloseActionPage,   // CLOSEMAINFORMACTIVEPAGEEX@F,None,action and CLOSEDLLACTIVEFORM@F,None,action
    FormDestroyed,     // CLOSEMAINFORMACTIVEPAGE@F,formClass,panelHandle
    RetitlePage,       // CHANGEACTIVEPAGECAPTION@F,None,page,caption
    FormCreated,       // NEWDLLCONTAINERFORM@F,formClass,panelHandle,formHandle
    OpenBrowser,       // OPENCHROMEBROWSER@url[,extra]
    ModuleVersion,     // GETDLLFILEVERSION@fields
    Unknown,           // an unknown verb or arguments that do not fit: ignored
};

struct HostMessage {
    HostVerb verb = HostVerb::Unknown;
    QString moduleFile;
    QString action;      // OpenAction, CloseActionPage
    QString param;       // OpenAction
    QString formClass;   // FormCreated, FormDestroyed
    std::uint64_t panelHandle = 0;
    std::uint64_t formHandle = 0;
    QString page;        // RetitlePage: the action name or caption of the page
    QString caption;     // RetitlePage: the new caption
    QString url;         // OpenBrowser
    QString extra;       // OpenBrowser
    QString version;     // ModuleVersion: the text after '@'
    QString text;        // the whole message, for the log
};

HostMessage parseHostMessage(const QString& text);

}  // namespace host
