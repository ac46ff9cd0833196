#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <atomic>
#include <memory>
#include <optional>

namespace velmorra::server {

// PBKDF2-HMAC-SHA256 (OpenSSL) with a random 16-byte salt. The stored form carries its
// own iteration count, so hashes made with another count still verify.
class PasswordHasher : public QObject {
    Q_OBJECT
public:
    explicit PasswordHasher(int iterations, QObject *parent = nullptr);

    QString hash(const QString &password) const;
    static bool verify(const QString &password, const QString &stored);

    // The same on a worker thread, so that the event loop serves others
    // meanwhile. Nullopt when this hasher is gone by the time the work ends:
    // whatever owned it is gone too.
    QCoro::Task<std::optional<QString>> hashAsync(QString password) const;
    QCoro::Task<std::optional<bool>> verifyAsync(QString password, QString stored) const;
    // An answer that must take as long as a check whose outcome is known
    // already (a sign-in at a name that is no account): it waits its turn
    // among the checks, then as long as the last checks at this hasher's
    // count took, without their work, so that a flood of them costs the
    // others' checks nothing. The first, before any was measured, checks
    // `stored`. Nullopt as verifyAsync.
    QCoro::Task<std::optional<bool>> standInAsync(QString stored) const;

    // How many hashes were worked out so far, for tests of what is checked.
    static quint64 hashesMade();

private:
    int m_iterations;
    // The mean of the last checks' times at m_iterations, in microseconds;
    // shared with the worker threads that measure them. Negative until the first.
    std::shared_ptr<std::atomic<qint64>> m_checkMicros;
};

} // namespace velmorra::server
