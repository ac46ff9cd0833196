/*
 * Makes random hex strings, hashes text and compares byte strings without stopping at the first
 * difference.
 */
#include "base/Secrets.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace velmorra::server {

// Two hex digits per byte, so randomHex(16) gives 32 characters.
QString randomHex(int byteCount)
{
    QByteArray bytes(byteCount, Qt::Uninitialized);
    for (auto &byte : bytes)
        byte = char(QRandomGenerator::system()->generate() & 0xff);
    return QString::fromLatin1(bytes.toHex());
}

QString sha256Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    // Differing bits pile up in `diff`, so the loop runs to the end wherever they lie.
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace velmorra::server
