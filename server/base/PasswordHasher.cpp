#include "base/PasswordHasher.h"

#include "base/Secrets.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <openssl/evp.h>

namespace velmorra::server {

namespace {

constexpr int SaltBytes = 16;
constexpr int KeyBytes = 32;
const QString Scheme = QStringLiteral("pbkdf2-sha256");

QByteArray pbkdf2(const QByteArray &password, const QByteArray &salt, int iterations)
{
    QByteArray out(KeyBytes, Qt::Uninitialized);
    const int ok = PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                                     reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                                     iterations, EVP_sha256(), KeyBytes, reinterpret_cast<unsigned char *>(out.data()));
    return ok == 1 ? out : QByteArray();
}

QString hashWith(const QString &password, int iterations)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    for (auto &byte : salt)
        byte = char(QRandomGenerator::system()->generate() & 0xff);
    const auto key = pbkdf2(password.toUtf8(), salt, iterations);
    return QStringList{Scheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(key.toBase64())}
        .join(QLatin1Char('$'));
}

} // namespace

QString PasswordHasher::hash(const QString &password) const
{
    return hashWith(password, m_iterations);
}

bool PasswordHasher::verify(const QString &password, const QString &stored)
{
    const auto parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != Scheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1)
        return false;
    const auto salt = QByteArray::fromBase64(parts[2].toLatin1());
    const auto expected = QByteArray::fromBase64(parts[3].toLatin1());
    const auto derived = pbkdf2(password.toUtf8(), salt, iterations);
    return !derived.isEmpty() && constantTimeEquals(derived, expected);
}

QCoro::Task<std::optional<QString>> PasswordHasher::hashAsync(QString password) const
{
    const QPointer<const PasswordHasher> self(this);
    auto hashed = co_await QtConcurrent::run(&hashWith, password, m_iterations);
    if (!self)
        co_return std::nullopt;
    co_return hashed;
}

QCoro::Task<std::optional<bool>> PasswordHasher::verifyAsync(QString password, QString stored) const
{
    const QPointer<const PasswordHasher> self(this);
    const bool matches = co_await QtConcurrent::run(&PasswordHasher::verify, password, stored);
    if (!self)
        co_return std::nullopt;
    co_return matches;
}

} // namespace velmorra::server
