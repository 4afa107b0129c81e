#pragma once

#include <QString>

namespace schema::demo {

// A staff password is never stored in the clear: the staff table keeps
// "salt$digest", digest being the lower-case hex SHA-256 of the UTF-8 bytes
// of salt followed by password. An empty stored value means no password.
QString hashStaffPassword(const QString& salt, const QString& password);

// True when `password` is the one `stored` was made from.
bool staffPasswordMatches(const QString& stored, const QString& password);

}  // namespace schema::demo
