/*
 * Parses the "VERB@arguments" texts a module sends to the host into HostMessage values.
 * parseHostMessage takes the verb before the first '@', matching it without regard to case.
 * splitArguments then splits the rest into exactly as many parts as the verb expects, so the last
 * part keeps any further commas. Each verb fills only its own fields and sets verb only when its
 * arguments fit; otherwise the message stays Unknown, with only text set.
 */
#include "host/HostMessage.h"

#include <QStringList>

namespace host {

namespace {

// Splits at the first count-1 commas; the last part keeps the rest. Answers
// fewer parts when the text has fewer commas.
QStringList splitArguments(const QString& text, int count)
{
    QStringList parts;
    qsizetype start = 0;
    // "a,b,c,d" with count 3 gives "a", "b" and "c,d". Text without commas gives a single part,
    // and a count of 1 never enters the loop.
    while (parts.size() < count - 1) {
        const qsizetype comma = text.indexOf(QLatin1Char(','), start);
        if (comma < 0)
            break;
        parts << text.mid(start, comma - start);
        start = comma + 1;
    }
    parts << text.mid(start);
    return parts;
}

bool parseHandle(const QString& text, std::uint64_t& handle)
{
    bool ok = false;
    // ok is false for empty or non-numeric text; blanks around the number are trimmed first.
    handle = text.trimmed().toULongLong(&ok);
    return ok;
}

}  // namespace

HostMessage parseHostMessage(const QString& text)
{
    HostMessage message;
    message.text = text;
    // Text without '@' stays Unknown; only the first '@' splits, so the arguments may themselves
    // contain '@'.
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at < 0)
        return message;
    const QString verb = text.left(at).trimmed().toUpper();
    const QString arguments = text.mid(at + 1);

    if (verb == QLatin1String("OPENDLLFORMBYACTION")) {
        // The action is trimmed but param keeps the raw rest; " A ,x,y" gives action "A" and param
        // "x,y".
        const QStringList parts = splitArguments(arguments, 2);
        message.action = parts.value(0).trimmed();
        message.param = parts.value(1);
        if (!message.action.isEmpty())
            message.verb = HostVerb::OpenAction;
    } else if (verb == QLatin1String("CLOSEMAINFORMACTIVEPAGEEX") || verb == QLatin1String("CLOSEDLLACTIVEFORM")) {
        const QStringList parts = splitArguments(arguments, 3);
        // The middle argument is not read; the third, once trimmed, must not be empty.
        if (parts.size() == 3 && !parts[2].trimmed().isEmpty()) {
            message.moduleFile = parts[0];
            message.action = parts[2].trimmed();
            message.verb = HostVerb::CloseActionPage;
        }
    } else if (verb == QLatin1String("CLOSEMAINFORMACTIVEPAGE")) {
        const QStringList parts = splitArguments(arguments, 3);
        // A handle that is not a decimal number leaves the message Unknown.
        if (parts.size() == 3 && parseHandle(parts[2], message.panelHandle)) {
            message.moduleFile = parts[0];
            message.formClass = parts[1];
            message.verb = HostVerb::FormDestroyed;
        }
    } else if (verb == QLatin1String("CHANGEACTIVEPAGECAPTION")) {
        const QStringList parts = splitArguments(arguments, 4);
        // parts[1] is not read; page is trimmed, but caption keeps its blanks and commas.
        if (parts.size() == 4) {
            message.moduleFile = parts[0];
            message.page = parts[2].trimmed();
            message.caption = parts[3];
            message.verb = HostVerb::RetitlePage;
        }
    } else if (verb == QLatin1String("NEWDLLCONTAINERFORM")) {
        const QStringList parts = splitArguments(arguments, 4);
        // Both handles must parse; if either fails, the message stays Unknown even though the
        // handle that parsed has been stored.
        if (parts.size() == 4 && parseHandle(parts[2], message.panelHandle) &&
            parseHandle(parts[3], message.formHandle)) {
            message.moduleFile = parts[0];
            message.formClass = parts[1];
            message.verb = HostVerb::FormCreated;
        }
    } else if (verb == QLatin1String("OPENCHROMEBROWSER")) {
        const QStringList parts = splitArguments(arguments, 2);
        message.url = parts.value(0).trimmed();
        message.extra = parts.value(1).trimmed();
        if (!message.url.isEmpty())
            message.verb = HostVerb::OpenBrowser;
    } else if (verb == QLatin1String("GETDLLFILEVERSION")) {
        // Everything after '@' is kept raw, and this verb is accepted even with empty arguments.
        message.version = arguments;
        message.verb = HostVerb::ModuleVersion;
    }
    return message;
}

}  // namespace host
