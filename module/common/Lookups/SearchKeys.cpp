/*
 * Chooses which key presses open a code search and the text it opens with; both read only the
 * key's text and modifiers.
 */
#include "module/common/Lookups/SearchKeys.h"

#include <QKeyEvent>

bool OpensSearch(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier)) return false;
    const QString text = key.text();
    // The code below 128 limits this to ASCII letters and digits.
    return text.size() == 1 && text.at(0).unicode() < 128 &&
           (text.at(0).isLetterOrNumber() || text.at(0) == QLatin1Char(' '));
}

QString SearchTextOf(const QKeyEvent& key) {
    return key.text() == QLatin1String(" ") ? QString() : key.text().toLower();
}
