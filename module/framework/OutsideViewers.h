#pragma once

#include <QString>

class QUrl;

// Opening what lies outside the module: a web page, or the file or program
// a system parameter names. Nothing here composes a command line: an
// address opens only as a web page, a target only as the one existing file
// or program it names, without arguments.

// True for an absolute http or https address with a host.
bool IsWebAddress(const QUrl& url);

// Opens an http or https address in the desktop's browser; false for any
// other address or when nothing could open it.
bool OpenWebPage(const QString& address);

// An http(s) address as a web page; otherwise a local file, opened with
// its application, or a local program, started on its own. False when the
// target is neither or could not be opened.
bool OpenConfiguredTarget(const QString& target);
