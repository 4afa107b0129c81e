#pragma once

#include <QString>

namespace host {

// How often each operator opened each action on this workstation, so that
// the start page offers first what they use most. Kept in an INI file
// (one section per operator); a file that cannot be written only loses the
// counts.
class ActionUsage {
public:
    explicit ActionUsage(QString path);

    void recordOpened(int operatorId, const QString& action);
    int timesOpened(int operatorId, const QString& action) const;

    // usage.ini in the user's data folder, beside the demo database.
    static QString defaultPath();

private:
    QString key(int operatorId, const QString& action) const;

    QString path_;
};

}  // namespace host
