#pragma once

#include <QString>
#include <QStringList>

namespace schema::routines {

// One segment of an HL7 v2 message with the standard delimiters
// (| fields, ^ components, ~ repetitions, \ escape, & subcomponents).
// Values are escaped as they are set, so a name holding a delimiter cannot
// shift the fields after it.
class Hl7Segment {
public:
    explicit Hl7Segment(const QString& name) : name_(name) {}

    // Field n (1-based, as the standard counts them): the escaped
    // components, joined by ^ and with empty trailing components left out.
    Hl7Segment& set(int field, const QStringList& components);
    Hl7Segment& set(int field, const QString& value) { return set(field, QStringList{value}); }

    // The name and the fields up to the last one that is not empty, joined
    // by |. A header
    // segment (MSH) counts its field separator as field 1 and its encoding
    // characters as field 2.
    QString text() const;

private:
    QString name_;
    QStringList fields_;
};

// A value as HL7 data: \E\ \F\ \S\ \R\ \T\ for the delimiters, \X0D\ and
// \X0A\ for line breaks, so one value never ends a segment.
QString Hl7Escaped(const QString& value);

}  // namespace schema::routines
