/*
 * Keeps codes and names as parallel QStringLists, split from and joined back into their
 * ";"-separated columns. Names decide uniqueness and position, and codes follow by index.
 * WidthError measures both joined texts in GBK bytes against the column widths.
 */
#include "module/common/CodeNameList.h"

#include "platform/text/Gbk.h"

#include <algorithm>

namespace {

const QChar kSeparator = QLatin1Char(';');

QStringList splitList(const QString& joined) {
    // An empty column gives an empty list rather than one empty entry, so count() is 0 for a blank
    // column.
    return joined.isEmpty() ? QStringList() : joined.split(kSeparator);
}

}  // namespace

CodeNameList CodeNameList::FromColumns(const QString& codes, const QString& names) {
    CodeNameList list;
    list.codes_ = splitList(codes);
    list.names_ = splitList(names);
    return list;
}

QString CodeNameList::codes() const { return codes_.join(kSeparator); }

QString CodeNameList::names() const { return names_.join(kSeparator); }

bool CodeNameList::Append(const QString& code, const QString& name) {
    // An empty name is refused as well; duplicate codes are not checked.
    if (name.isEmpty() || names_.contains(name)) return false;
    codes_.append(code);
    names_.append(name);
    return true;
}

bool CodeNameList::RemoveAtCursor(int cursorPosition) {
    if (names_.isEmpty()) return false;
    const QString joined = names();
    // The entry index is the number of separators left of the clamped cursor. In "A;BB;C", cursor
    // 4 (just before the second ";") counts one separator and removes "BB", while cursor 5 removes
    // "C".
    const int position = std::clamp(cursorPosition, 0, int(joined.size()));
    const int index = int(joined.left(position).count(kSeparator));
    names_.removeAt(index);
    // Guarded because the codes column may hold fewer entries than the names column.
    if (index < codes_.size()) codes_.removeAt(index);
    return true;
}

QString CodeNameList::WidthError(const QString& listLabel) const {
    // Both lengths are counted in GBK bytes, the unit of kCodeWidth and kNameWidth.
    const bool codesFit = platform::text::gbkLength(codes().toStdString()) <= std::size_t(kCodeWidth);
    const bool namesFit = platform::text::gbkLength(names().toStdString()) <= std::size_t(kNameWidth);
    if (codesFit && namesFit) return {};
    return QStringLiteral("%1太多：编码最多%2个字符，名称最多%3个字符（一个汉字算两个），请删去一些！")
        .arg(listLabel)
        .arg(kCodeWidth)
        .arg(kNameWidth);
}
