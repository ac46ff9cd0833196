/*
 * Derives a key from a password with PBKDF2 and stores it as scheme, iteration count, salt and key
 * joined by `$`. `verify` splits that text, derives the key again with the stored salt and count,
 * and compares the two. Base64 and decimal digits contain no `$`, so the split gives back exactly
 * four parts.
 */
#include "PasswordHasher.h"

#include "Secrets.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace velmorra::server {

namespace {

constexpr int SaltBytes = 16;
// One block means `pbkdf2` needs block index 1 only. A larger value would run the XOR loop past
// the 32-byte MAC result.
constexpr int KeyBytes = 32; // one SHA-256 block of output
const QString Scheme = QStringLiteral("pbkdf2-sha256");

QByteArray pbkdf2(const QByteArray &password, const QByteArray &salt, int iterations)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    mac.addData(QByteArray::fromHex("00000001")); // block index 1
    QByteArray u = mac.result();
    QByteArray out = u;
    // Starts at 1 because the first round is already in `out`: three iterations give U1 ^ U2 ^ U3.
    for (int i = 1; i < iterations; ++i) {
        // Clears the message but keeps the password as key.
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int j = 0; j < KeyBytes; ++j)
            out[j] = char(out[j] ^ u[j]);
    }
    return out;
}

} // namespace

QString PasswordHasher::hash(const QString &password) const
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    // Fills every byte of the uninitialised array from the system's random source.
    for (auto &byte : salt)
        byte = char(QRandomGenerator::system()->generate() & 0xff);
    const auto key = pbkdf2(password.toUtf8(), salt, m_iterations);
    return QStringList{Scheme, QString::number(m_iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(key.toBase64())}
        .join(QLatin1Char('$'));
}

bool PasswordHasher::verify(const QString &password, const QString &stored)
{
    const auto parts = stored.split(QLatin1Char('$'));
    // Malformed text or another scheme counts as a mismatch, not as an error.
    if (parts.size() != 4 || parts[0] != Scheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1)
        return false;
    const auto salt = QByteArray::fromBase64(parts[2].toLatin1());
    const auto expected = QByteArray::fromBase64(parts[3].toLatin1());
    return constantTimeEquals(pbkdf2(password.toUtf8(), salt, iterations), expected);
}

} // namespace velmorra::server
