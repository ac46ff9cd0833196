#pragma once

#include <QString>

namespace velmorra::server {

// PBKDF2-HMAC-SHA256 (OpenSSL) with a random 16-byte salt. The stored form carries its
// own iteration count, so hashes made with another count still verify.
class PasswordHasher {
public:
    explicit PasswordHasher(int iterations) : m_iterations(iterations) {}

    QString hash(const QString &password) const;
    static bool verify(const QString &password, const QString &stored);

private:
    int m_iterations;
};

} // namespace velmorra::server
