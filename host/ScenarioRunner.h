#pragma once

#include "host/HostIni.h"
#include "host/ScenarioScript.h"

#include <QString>

#include <vector>

namespace host {

class HostSession;

struct ScenarioOutcome {
    bool passed = false;
    int stepsRun = 0;
    int line = 0;     // of the failing step
    QString text;     // the failing step as written
    QString failure;  // what went wrong
};

// Runs a scenario's steps against the real host window and module of the
// session, from the first step to the first that fails. Signing in builds
// the host record with configuration; a sign-in without a password word
// uses passwordFromEnvironment. Every dialog that appears must be awaited
// by a `dialog` step; one that is not fails the step that made it appear.
// Screenshots are written relative to the current folder.
ScenarioOutcome runScenario(const std::vector<ScenarioStep>& steps, HostSession& session,
                            const std::vector<IniEntry>& configuration, const QString& passwordFromEnvironment);

}  // namespace host
