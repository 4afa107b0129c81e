#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace host {

// One step of a scenario file: a command and its words, with the line it
// stands on. A `sql` step carries the rows it expects (the `|` lines below it).
struct ScenarioStep {
    int line = 0;        // 1-based, in the file
    QString text;        // the line as written, for messages
    QString command;     // lower case
    QStringList words;   // the arguments, quotes removed
    std::vector<QStringList> expectedRows;  // `sql` only
};

struct ScenarioParse {
    std::vector<ScenarioStep> steps;
    // Set when the file is not a scenario: the first line that is wrong.
    std::optional<ScenarioStep> badLine;
    QString error;
};

// The commands a scenario may use, and how many words each takes.
struct ScenarioCommand {
    const char* name;
    int minWords;
    int maxWords;  // -1: the rest of the line is one text (sql, remember)
};
const std::vector<ScenarioCommand>& scenarioCommands();

// Reads a scenario. Words are separated by blanks; "double quotes" keep
// blanks and a # inside a word, with \" and \\ for a quote and a backslash.
// A # that starts a word begins a comment; blank lines are skipped. `sql`,
// `remember` and `exec` take the rest of the line as their statement, and the `|`
// lines that follow a `sql` line are the rows it expects, cells between
// bars. Every command is checked here, so a wrong file fails before it
// touches anything.
ScenarioParse parseScenario(const QString& text);

}  // namespace host
