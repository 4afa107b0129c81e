#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <vector>

// A value a template's statement receives for one :name.
struct TemplateBindValue {
    QString name;          // without the colon; case ignored
    QString text;          // the value text
    bool numeric = false;  // value types other than 0 and 2
};

struct BoundStatement {
    QString sql;
    platform::db::Params params;
};

// Template statements are written by administrators and kept as they are; the
// values users type only ever reach them as bound parameters, never as SQL
// text (the stored form replaced ":name" by the value text, in quotes for
// value types 0 and 2, so a quote in a value could change the statement):
// - :name stays a parameter, bound to the text for value types 0 and 2 and to
//   the number for the others; an empty value is NULL, a numeric value that is
//   a comma list of numbers ("1,2,3", for "in (:ids)") becomes one bound
//   number each, and any other text is bound as text: a value, never SQL;
// - ":name" written inside a quoted literal (as in '%:name%', which the text
//   replacement filled in place) becomes the literal's parts joined with the
//   value bound as text: ('%' || :P || '%').
// Names with no value are left to the caller (master fields) or bind NULL.
// Throws platform::db::DatabaseError for a statement that cannot be read
// (an unterminated literal).
BoundStatement BindTemplateSql(const QString& sql, const std::vector<TemplateBindValue>& values);
