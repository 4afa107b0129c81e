#pragma once

#include <QString>

// The folder of the host program's executable, where the workstation's
// files ("login.ini", "ssmzsetfocus.INI", run-time libraries) are kept.
QString HostProgramFolder();

// Makes folder stand in for the host program's folder (tests; an empty text
// returns to the real one); answers the folder it replaces.
QString SetHostProgramFolder(const QString& folder);
