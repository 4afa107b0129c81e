#pragma once

#include <QString>

#include <cstddef>

namespace schema::demo {

// Staff passwords are never stored in the clear. BM_YGBM00.MM0000 holds one of:
// - nothing (NULL): no password has been set yet;
// - the encoded Argon2id hash of the UTF-8 password ("$argon2id$v=19$m=...,
//   t=...,p=...$salt$digest"), salt random, cost parameters inside;
// - the earlier form "salt$digest", digest the lower-case hex SHA-256 of the
//   UTF-8 bytes of salt followed by password. Still accepted so that nobody
//   is locked out, and replaced at the next successful sign-in.

// The cost of a new hash: libsodium's interactive limits (about 0.1 s and
// 64 MiB on a workstation). Tests use the minimum to stay fast.
struct PasswordHashCost {
    unsigned long long operations;
    std::size_t memoryBytes;
};
PasswordHashCost interactivePasswordCost();
PasswordHashCost minimumPasswordCost();

// Hashes a password with a fresh random salt. Throws std::runtime_error when
// the memory for the hash cannot be had.
QString hashStaffPassword(const QString& password, PasswordHashCost cost = interactivePasswordCost());

enum class PasswordCheck {
    Mismatch,           // wrong password, or nothing stored, or an unreadable stored value
    Match,
    MatchNeedsRehash,   // right password, stored in the earlier form or below the interactive cost
};
PasswordCheck checkStaffPassword(const QString& stored, const QString& password);

// The earlier stored form, for tests and for data carried over from it.
QString legacyStaffPasswordHash(const QString& salt, const QString& password);

}  // namespace schema::demo
