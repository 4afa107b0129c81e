/*
 * Builds HL7 v2 segment text with escaped values. Hl7Escaped rewrites delimiters and line breaks
 * one character at a time. set escapes each component, drops trailing empty components and stores
 * the result at the field's slot. text then writes the name and the fields up to the last
 * non-empty one.
 */
#include "schema/routines/Hl7Segment.h"

namespace schema::routines {

QString Hl7Escaped(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        // Each character is mapped on its own in one pass, so an escape that was just written is
        // never escaped again; "a|b" becomes "a\F\b".
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\E\\"); break;
        case '|': out += QLatin1String("\\F\\"); break;
        case '^': out += QLatin1String("\\S\\"); break;
        case '~': out += QLatin1String("\\R\\"); break;
        case '&': out += QLatin1String("\\T\\"); break;
        case '\r': out += QLatin1String("\\X0D\\"); break;
        case '\n': out += QLatin1String("\\X0A\\"); break;
        default: out += c;
        }
    }
    return out;
}

Hl7Segment& Hl7Segment::set(int field, const QStringList& components) {
    QStringList escaped;
    for (const QString& component : components) escaped << Hl7Escaped(component);
    while (!escaped.isEmpty() && escaped.last().isEmpty()) escaped.removeLast();
    const bool header = name_ == QLatin1String("MSH");
    // MSH-3 lands in slot 0, as field 1 of any other segment does.
    const int index = header ? field - 3 : field - 1;  // MSH-1 and MSH-2 are written with the name
    // MSH-1 and MSH-2 (and any field below 1) cannot be set; the call does nothing.
    if (index < 0) return *this;
    while (fields_.size() <= index) fields_ << QString();
    fields_[index] = escaped.join(QLatin1Char('^'));
    return *this;
}

QString Hl7Segment::text() const {
    QString out = name_;
    if (name_ == QLatin1String("MSH")) out += QLatin1String("|^~\\&");
    qsizetype used = fields_.size();
    while (used > 0 && fields_[used - 1].isEmpty()) --used;  // trailing empty fields are left out
    for (qsizetype i = 0; i < used; ++i) out += QLatin1Char('|') + fields_[i];
    return out;
}

}  // namespace schema::routines
