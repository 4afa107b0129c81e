#pragma once

namespace host {

// The whole of ss_host: arguments, configuration, database, login, host
// record, then the main window, the tour, or the control list. Answers the
// process exit code.
int runHostProgram(int argc, char** argv);

}  // namespace host
