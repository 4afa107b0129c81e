#pragma once

#include <QByteArray>
#include <QString>

// Texts the module sends to the host's main form: a verb, "@" and the
// arguments separated by ",". Nothing is sent while the host has no main form.

void SendHostMessage(const QString& text);
// The same for a text already in GBK, sent byte for byte.
void SendHostMessageBytes(const QByteArray& gbkText);

// Asks the host to run a menu action (of this or another module).
void RequestOpenAction(const QString& action, const QString& param);
// Asks the host to close the page of an action that could not be opened.
void RequestCloseActivePage(const QString& action);
// Asks the host to close the page of the action named by text.
void RequestCloseModuleForm(const QString& text);
// Asks the host to retitle a page.
void RequestPageCaption(const QString& a, const QString& b);
// Asks the host to show a web page; extra follows when not blank.
void RequestOpenBrowser(const QString& url, const QString& extra);
// Has the host show url in its own browser page.
void OpenEmbeddedBrowserPage(const QString& url);
// For actions that have a handler but no form in this module: tells the user
// and closes the page.
void ReportNotImplemented(const QString& action, const QString& caption);

// The reply to the host's version request, echoing text byte for byte.
QByteArray VersionReply(const QByteArray& text);
