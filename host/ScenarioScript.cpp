/*
 * Parses scenario text line by line into steps, checked against a table of commands and their word
 * counts. Blank lines and # lines are skipped, and lines starting with | add a row of expected
 * cells to the preceding sql step. Other lines are split into words by splitWords, which
 * understands quotes, except for commands with a negative word limit, whose statement is kept as
 * written. The first bad line stops parsing: the result then holds no steps, only that line and
 * the reason.
 */
#include "host/ScenarioScript.h"

namespace host {

namespace {

const ScenarioCommand* findCommand(const QString& name)
{
    // Exact, case-sensitive comparison; parseScenario lower-cases the name first.
    for (const ScenarioCommand& command : scenarioCommands())
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}

// Splits a line into words; answers false with a reason on an open quote.
bool splitWords(const QString& line, QStringList& words, QString& error)
{
    qsizetype i = 0;
    while (i < line.size()) {
        if (line[i].isSpace()) {
            ++i;
            continue;
        }
        // A # starts a comment only where a word would begin; inside an unquoted word, as in a#b,
        // it is kept.
        if (line[i] == QLatin1Char('#'))
            break;
        QString word;
        bool quoted = false;
        // A quote opens only at the start of a word; inside quotes \x yields x, so "say \"hi\""
        // gives say "hi".
        if (line[i] == QLatin1Char('"')) {
            quoted = true;
            ++i;
        }
        bool closed = !quoted;
        while (i < line.size()) {
            const QChar c = line[i];
            // A backslash that ends the line is kept as it is.
            if (quoted && c == QLatin1Char('\\') && i + 1 < line.size()) {
                word += line[i + 1];
                i += 2;
                continue;
            }
            if (quoted && c == QLatin1Char('"')) {
                closed = true;
                ++i;
                break;
            }
            // An unquoted word ends at whitespace, while a quoted word ends at its closing quote,
            // so "ab"cd gives the words ab and cd.
            if (!quoted && c.isSpace())
                break;
            word += c;
            ++i;
        }
        if (!closed) {
            error = QStringLiteral("the quote is not closed");
            return false;
        }
        words << word;
    }
    return true;
}

// "| a | b |" or "a | b": the cells, trimmed.
QStringList rowCells(QString line)
{
    line = line.trimmed();
    // "| 1 | x |" and "1 | x" both give 1 and x, and "| |" gives one empty cell.
    if (line.startsWith(QLatin1Char('|')))
        line.remove(0, 1);
    if (line.endsWith(QLatin1Char('|')))
        line.chop(1);
    QStringList cells = line.split(QLatin1Char('|'));
    for (QString& cell : cells)
        cell = cell.trimmed();
    return cells;
}

// The rest of the line after `skip` words, as written.
QString restAfterWords(const QString& line, int skip)
{
    qsizetype i = 0;
    // Words here are runs of non-space characters, with no quote handling, so the statement keeps
    // its own quotes.
    for (int word = 0; word < skip; ++word) {
        while (i < line.size() && line[i].isSpace())
            ++i;
        while (i < line.size() && !line[i].isSpace())
            ++i;
    }
    return line.mid(i).trimmed();
}

}  // namespace

const std::vector<ScenarioCommand>& scenarioCommands()
{
    // Only sql, remember and exec have -1 as a limit; they take their statement as the rest of the
    // line, after no names or one name.
    static const std::vector<ScenarioCommand> commands = {
        {"sign-in", 2, 3},  {"open", 1, 1},   {"click", 1, 1},   {"type", 1, 2},
        {"press", 1, 1},    {"choose", 2, 3}, {"dialog", 1, 1},  {"answer", 1, 1},
        {"expect", 2, 4},   {"sql", 0, -1},   {"remember", 1, -1}, {"exec", 0, -1},
        {"screenshot", 1, 1},
    };
    return commands;
}

ScenarioParse parseScenario(const QString& text)
{
    ScenarioParse parse;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Returns a copy of the parse with its steps cleared and the bad line recorded.
    auto refuse = [&parse](ScenarioStep step, const QString& error) {
        parse.badLine = std::move(step);
        parse.error = error;
        parse.steps.clear();
        return parse;
    };
    for (int index = 0; index < lines.size(); ++index) {
        ScenarioStep step;
        // Line numbers count from 1 and include blank and comment lines.
        step.line = index + 1;
        step.text = lines[index].trimmed();
        if (step.text.isEmpty() || step.text.startsWith(QLatin1Char('#')))
            continue;
        // Blank and comment lines in between still leave the sql step as the last one, so rows may
        // follow them.
        if (step.text.startsWith(QLatin1Char('|'))) {
            if (parse.steps.empty() || parse.steps.back().command != QLatin1String("sql"))
                return refuse(step, QStringLiteral("a row of cells belongs under a sql line"));
            parse.steps.back().expectedRows.push_back(rowCells(step.text));
            continue;
        }
        // The command is the first word up to a space or tab, lower-cased, so "SQL" is accepted.
        step.command = step.text.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('\t'), 0, 0).toLower();
        const ScenarioCommand* command = findCommand(step.command);
        if (!command)
            return refuse(step, QStringLiteral("unknown command \"%1\"").arg(step.command));
        if (command->maxWords < 0) {
            // Names, then the statement as written: quotes and # are the SQL's own.
            const QString rest = restAfterWords(step.text, command->minWords + 1);
            // simplified collapses whitespace runs so that the names split cleanly.
            step.words = step.text.simplified().split(QLatin1Char(' ')).mid(1, command->minWords);
            if (step.words.size() < command->minWords || rest.isEmpty())
                return refuse(step, QStringLiteral("%1 needs a statement").arg(step.command));
            step.words << rest;
        } else {
            QString error;
            if (!splitWords(step.text, step.words, error))
                return refuse(step, error);
            // Drops the command word, leaving only its arguments to count.
            step.words.removeFirst();
            if (step.words.size() < command->minWords || step.words.size() > command->maxWords)
                return refuse(step, command->minWords == command->maxWords
                                        ? QStringLiteral("%1 takes %2 word(s)").arg(step.command).arg(command->minWords)
                                        : QStringLiteral("%1 takes %2 to %3 words")
                                              .arg(step.command)
                                              .arg(command->minWords)
                                              .arg(command->maxWords));
        }
        parse.steps.push_back(std::move(step));
    }
    return parse;
}

}  // namespace host
