#pragma once

#include <QString>

// Argon2id password hashes in libsodium's self-describing text form.
namespace PasswordHash {

QString hash(const QString &password);
bool verify(const QString &storedHash, const QString &password);

} // namespace PasswordHash
