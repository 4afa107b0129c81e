#pragma once

class QString;
class QUrl;

// What the embedded web page viewer may show, and how it shows it.

// True for the pages the viewer opens: an http(s) address with a host, or a
// file on this computer (a file URL without a host). Nothing else is
// followed, so no page can make the viewer start another program.
bool IsViewablePage(const QUrl& url);

// The engine refuses to start as root with its sandbox on and takes the
// whole program down with it. True unless that is about to happen: the
// program runs as root and the sandbox was not switched off on purpose
// (QTWEBENGINE_DISABLE_SANDBOX, or --no-sandbox in QTWEBENGINE_CHROMIUM_FLAGS).
bool WebEngineMayStart();

// The script run on every page shown: no scroll bars on the body nor on the
// document. Each step ignores its own failure (a document without a body, a
// page that forbids the change), so the other still applies.
const QString& HideScrollBarsScript();
