/*
 * Turns a day's board surgeries into waiting-room lines, sorted by start time. Each line shows
 * only the first character of the patient's name plus "*". It also shows the progress name, or
 * "等待手术" when there is none.
 */
#include "module/surgery/Sskb/WaitingRoomList.h"

#include <algorithm>

QString MaskedName(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return {};
    // For example, "张三丰" becomes "张*". A leading surrogate pair keeps both units, but a lone high
    // surrogate keeps one unit.
    const int first = trimmed.front().isHighSurrogate() && trimmed.size() > 1 ? 2 : 1;
    return trimmed.left(first) + QLatin1Char('*');
}

std::vector<WaitingEntry> WaitingRoomEntries(const std::vector<BoardSurgery>& surgeries) {
    std::vector<const BoardSurgery*> byStart;
    for (const BoardSurgery& surgery : surgeries) byStart.push_back(&surgery);
    // A stable sort keeps the input order for equal starts. Sorting pointers avoids copying the
    // surgeries.
    std::stable_sort(byStart.begin(), byStart.end(),
                     [](const BoardSurgery* a, const BoardSurgery* b) { return a->slot.start < b->slot.start; });
    std::vector<WaitingEntry> entries;
    for (const BoardSurgery* surgery : byStart)
        entries.push_back({MaskedName(surgery->slot.patientName),
                           surgery->progressName.isEmpty() ? QStringLiteral("等待手术") : surgery->progressName});
    return entries;
}
