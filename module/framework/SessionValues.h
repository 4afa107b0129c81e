#pragma once

#include <QString>
#include <QtGlobal>

// Who writes: the session's values a writing step stamps on its rows,
// passed in so that steps run without a session in tests.
struct SessionValues {
    qint64 operatorId = 0;
    qint64 departmentId = 0;  // the login department
    QString systemCode;       // the host's system code

    static SessionValues Current();  // from the session context
};
