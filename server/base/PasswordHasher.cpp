#include "base/PasswordHasher.h"

#include "base/Secrets.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include <chrono>

#include <openssl/evp.h>

namespace velmorra::server {

namespace {

constexpr int SaltBytes = 16;
constexpr int KeyBytes = 32;
const QString Scheme = QStringLiteral("pbkdf2-sha256");

// Atomic because pool threads and direct callers may hash at the same moment.
std::atomic<quint64> hashCount = 0;

// Derives KeyBytes bytes from password and salt. An empty result means that OpenSSL refused, which
// verify turns into a mismatch.
QByteArray pbkdf2(const QByteArray &password, const QByteArray &salt, int iterations)
{
    ++hashCount;
    QByteArray out(KeyBytes, Qt::Uninitialized);
    const int ok = PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                                     reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                                     iterations, EVP_sha256(), KeyBytes, reinterpret_cast<unsigned char *>(out.data()));
    return ok == 1 ? out : QByteArray();
}

// Builds "scheme$iterations$salt$key". Base64 has no '$' in its alphabet, so verify can split on
// that sign; 16 salt bytes become 24 characters and 32 key bytes become 44.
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

// Runs `work`, adding its time to `mean` (the last ones weigh most).
template <typename Work>
auto measured(std::atomic<qint64> &mean, Work work)
{
    QElapsedTimer timer;
    timer.start();
    auto out = work();
    const auto micros = timer.nsecsElapsed() / 1000;
    auto kept = mean.load();
    // A negative mean is replaced by the first time outright; later ones count for a quarter, so
    // 80000 followed by a run of 120000 gives 90000. When another thread has changed the mean
    // meanwhile, the exchange reloads `kept` and the sum is done again, so no time is lost.
    while (!mean.compare_exchange_weak(kept, kept < 0 ? micros : (3 * kept + micros) / 4)) {
    }
    return out;
}

// The count between the first and second '$'; 0 when it is absent or no number, which verify
// refuses too.
int iterationsOf(const QString &stored)
{
    return stored.section(QLatin1Char('$'), 1, 1).toInt();
}

// The work handed to the pool takes its arguments by value, not lambdas
// capturing a coroutine's parameters (the compiler mishandles their copies).
QString measuredHash(std::shared_ptr<std::atomic<qint64>> mean, QString password, int iterations)
{
    return measured(*mean, [&] { return hashWith(password, iterations); });
}

// `mean` is null for a check not at the hasher's count.
bool measuredVerify(std::shared_ptr<std::atomic<qint64>> mean, QString password, QString stored)
{
    const auto check = [&] { return PasswordHasher::verify(password, stored); };
    return mean ? measured(*mean, check) : check();
}

// Does nothing on purpose: its completion tells that a pool thread came free, which is the
// queueing a real check would go through.
void waitedTurn()
{
}

} // namespace

PasswordHasher::PasswordHasher(int iterations, QObject *parent)
    : QObject(parent), m_iterations(iterations), m_checkMicros(std::make_shared<std::atomic<qint64>>(-1))
{
}

QString PasswordHasher::hash(const QString &password) const
{
    return measured(*m_checkMicros, [&] { return hashWith(password, m_iterations); });
}

// Uses the count in the string, not the hasher's, and refuses a wrong number of parts, another
// scheme or a count below 1 before any hashing is done.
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
    // The emptiness test comes first because a failed derivation would otherwise equal a stored
    // key that decodes to nothing.
    return !derived.isEmpty() && constantTimeEquals(derived, expected);
}

QCoro::Task<std::optional<QString>> PasswordHasher::hashAsync(QString password) const
{
    // After the co_await `this` may be gone, so the guard is taken before it and no member is read
    // afterwards. The worker holds its own share of the mean and can finish without the hasher.
    const QPointer<const PasswordHasher> self(this);
    auto hashed = co_await QtConcurrent::run(&measuredHash, m_checkMicros, password, m_iterations);
    if (!self)
        co_return std::nullopt;
    co_return hashed;
}

QCoro::Task<std::optional<bool>> PasswordHasher::verifyAsync(QString password, QString stored) const
{
    const QPointer<const PasswordHasher> self(this);
    // No conditional beside a co_await: the compiler destroys its temporaries twice.
    std::shared_ptr<std::atomic<qint64>> mean;
    // A string made with another count takes a different time and would skew the mean, so such a
    // check runs unmeasured.
    if (iterationsOf(stored) == m_iterations)
        mean = m_checkMicros;
    const bool matches = co_await QtConcurrent::run(&measuredVerify, mean, password, stored);
    if (!self)
        co_return std::nullopt;
    co_return matches;
}

QCoro::Task<std::optional<bool>> PasswordHasher::standInAsync(QString stored) const
{
    const auto micros = m_checkMicros->load();
    if (micros < 0)
        co_return co_await verifyAsync(QStringLiteral("stand-in"), stored);
    const QPointer<const PasswordHasher> self(this);
    co_await QtConcurrent::run(&waitedTurn);
    co_await QCoro::sleepFor(std::chrono::microseconds(micros));
    if (!self)
        co_return std::nullopt;
    co_return false;
}

quint64 PasswordHasher::hashesMade()
{
    return hashCount;
}

} // namespace velmorra::server
