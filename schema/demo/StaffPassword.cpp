/*
 * Hashes staff passwords in libsodium's encoded pwhash string and checks a stored value against a
 * typed password. checkStaffPassword picks the path by the stored text's shape. Empty is a
 * mismatch, and "salt$digest" is recomputed and compared. Anything else goes to libsodium, whose
 * cost check then says whether the caller should store a fresh hash.
 */
#include "schema/demo/StaffPassword.h"

#include <QCryptographicHash>

#include <sodium.h>

#include <stdexcept>

namespace schema::demo {

namespace {

// BM_YGBM00.MM0000 is VARCHAR2(128): room for the longest encoded hash.
static_assert(crypto_pwhash_STRBYTES - 1 <= 128);

void initialiseSodium() {
    // The static local runs sodium_init once per process, and a failed start is remembered, so
    // every later call throws.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("the password library could not be initialised");
}

// "ab$x" is the earlier form; "$argon2id$…" is not. Text with no '$' falls through to libsodium
// and comes back a mismatch.
bool isLegacyForm(const QString& stored) { return !stored.startsWith(u'$') && stored.indexOf(u'$') > 0; }

PasswordCheck checkLegacy(const QString& stored, const QString& password) {
    const QByteArray expected = legacyStaffPasswordHash(stored.left(stored.indexOf(u'$')), password).toUtf8();
    const QByteArray actual = stored.toUtf8();
    // The lengths are compared first because sodium_memcmp reads a fixed count of bytes from both
    // sides.
    const bool same = expected.size() == actual.size() && sodium_memcmp(expected.data(), actual.data(), std::size_t(actual.size())) == 0;
    return same ? PasswordCheck::MatchNeedsRehash : PasswordCheck::Mismatch;
}

}  // namespace

PasswordHashCost interactivePasswordCost() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordHashCost minimumPasswordCost() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

QString hashStaffPassword(const QString& password, PasswordHashCost cost) {
    initialiseSodium();
    const QByteArray bytes = password.toUtf8();
    char encoded[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(encoded, bytes.constData(), std::size_t(bytes.size()), cost.operations, cost.memoryBytes) != 0)
        throw std::runtime_error("not enough memory to hash the password");
    return QString::fromLatin1(encoded);
}

PasswordCheck checkStaffPassword(const QString& stored, const QString& password) {
    if (stored.isEmpty()) return PasswordCheck::Mismatch;
    if (isLegacyForm(stored)) return checkLegacy(stored, password);
    initialiseSodium();
    const QByteArray encoded = stored.toLatin1();
    const QByteArray bytes = password.toUtf8();
    if (crypto_pwhash_str_verify(encoded.constData(), bytes.constData(), std::size_t(bytes.size())) != 0)
        return PasswordCheck::Mismatch;
    const PasswordHashCost wanted = interactivePasswordCost();
    // A hash made at the minimum cost verifies here but asks for a rehash.
    return crypto_pwhash_str_needs_rehash(encoded.constData(), wanted.operations, wanted.memoryBytes) == 0
               ? PasswordCheck::Match
               : PasswordCheck::MatchNeedsRehash;
}

QString legacyStaffPasswordHash(const QString& salt, const QString& password) {
    const QByteArray digest =
        QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex();
    return salt + u'$' + QString::fromLatin1(digest);
}

}  // namespace schema::demo
