#pragma once

#include <QString>
#include <QStringView>

namespace schema::demo {

// Search codes of a name as the hospital's dictionaries keep them: the first
// letter of each character's pinyin (拼音码) or of its wubi code (五笔码).
// Latin letters and digits are kept (letters upper-cased); other characters,
// and Chinese characters outside the table of those the demo data uses, are
// left out.
QString pinyinInitials(QStringView text);
QString wubiInitials(QStringView text);

}  // namespace schema::demo
