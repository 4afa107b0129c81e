#pragma once

#include "HospitalDatabase.h"

#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace host::test_support {

// A hospital of six departments and four operators, on a fixed server clock:
//   12 手术室 (theatre), the operators' own department; 11 its ward; 17 a
//   closed ward of it; 13 closed; 15 内科, nobody's; 16 麻醉科, granted to
//   N0007 and N0008 (N0007 also has a grant for the closed 13).
//   N0007 王护士 password kNursePassword (hashed at the minimum cost)
//   N0008 李护士 no password yet
//   N0009 赵护士 no longer active
//   N0010 陈医生 password kDoctorPassword in the earlier "salt$sha256" form
struct SignInHospital {
    static inline const QString kNursePassword = QStringLiteral("секрет密码");
    static inline const QString kDoctorPassword = QStringLiteral("旧密码1");
    static inline const QDateTime kNow{QDate(2026, 3, 1), QTime(8, 0)};

    // A database file is needed when a second connection must see the rows;
    // empty: in memory.
    static std::unique_ptr<platform::db::Database> create(const QString& file = {});
    // Opens another connection to a file create() filled.
    static std::unique_ptr<platform::db::Database> connect(const QString& file);
    static QString storedPassword(platform::db::Database& db, int operatorId);
};

}  // namespace host::test_support
