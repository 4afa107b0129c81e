#pragma once

// Values crossing into and out of PostgreSQL, in the text format: dates are
// timestamp(0) "YYYY-MM-DD HH24:MI:SS", numbers numeric, texts UTF-8, blobs
// bytea. Oracle's rule that '' is NULL applies both ways.

#include "platform/db/Value.h"

#include <string>

namespace platform::db::postgres {

using TypeOid = unsigned int;

// A column's type as a table declaration would name it (NUMBER(10,2), DATE,
// VARCHAR2 ...), for the layer's typed getters.
std::string declaredTypeOf(TypeOid type, int typeModifier);

// One field of a result row in the text format.
Value valueOf(const char* text, int length, TypeOid type);

// One parameter as sent: text format, or binary for a blob.
struct ParameterText {
    std::string text;
    bool isNull = true;
    bool binary = false;
};
ParameterText parameterOf(const Value& value);

}  // namespace platform::db::postgres
