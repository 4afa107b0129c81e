#pragma once

#include "schema/demo/DemoRandom.h"

#include <QString>

namespace schema::demo {

// A personal name of common Chinese characters: a surname and one or two
// given-name characters, chosen by sex as parents commonly do.
QString chineseName(DemoRandom& random, bool male);

}  // namespace schema::demo
