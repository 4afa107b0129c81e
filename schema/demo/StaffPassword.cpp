#include "schema/demo/StaffPassword.h"

#include <QCryptographicHash>

namespace schema::demo {

QString hashStaffPassword(const QString& salt, const QString& password) {
    const QByteArray digest =
        QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex();
    return salt + u'$' + QString::fromLatin1(digest);
}

bool staffPasswordMatches(const QString& stored, const QString& password) {
    const qsizetype separator = stored.indexOf(u'$');
    if (separator <= 0) return false;
    return hashStaffPassword(stored.left(separator), password) == stored;
}

}  // namespace schema::demo
