#pragma once

#include <QString>
#include <QStringList>

// Two columns holding one list: codes and names, each joined by ";" in the
// same order (surgeons SSYS00/SSYSXM, assistants SSZS00/SSZSXM, ...).
class CodeNameList {
public:
    static constexpr int kCodeWidth = 60;  // column widths in GBK bytes
    static constexpr int kNameWidth = 80;

    static CodeNameList FromColumns(const QString& codes, const QString& names);

    QString codes() const;
    QString names() const;
    int count() const { return int(names_.size()); }
    bool isEmpty() const { return names_.isEmpty(); }

    // Adds the entry at the end; false (and nothing added) when the name is
    // already in the list.
    bool Append(const QString& code, const QString& name);

    // Removes the entry whose name lies under cursorPosition in names() (a
    // position on a ";" belongs to the entry before it) and the code at the
    // same position; false when the list is empty.
    bool RemoveAtCursor(int cursorPosition);

    // Empty, or the message telling that the list no longer fits its columns.
    QString WidthError(const QString& listLabel) const;

private:
    QStringList codes_;
    QStringList names_;
};
