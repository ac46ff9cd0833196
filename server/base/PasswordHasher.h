#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace velmorra::server {

// PBKDF2-HMAC-SHA256 (OpenSSL) with a random 16-byte salt. The stored form carries its
// own iteration count, so hashes made with another count still verify.
class PasswordHasher : public QObject {
    Q_OBJECT
public:
    explicit PasswordHasher(int iterations, QObject *parent = nullptr) : QObject(parent), m_iterations(iterations) {}

    QString hash(const QString &password) const;
    static bool verify(const QString &password, const QString &stored);

    // The same on a worker thread, so that the event loop serves others
    // meanwhile. Nullopt when this hasher is gone by the time the work ends:
    // whatever owned it is gone too.
    QCoro::Task<std::optional<QString>> hashAsync(QString password) const;
    QCoro::Task<std::optional<bool>> verifyAsync(QString password, QString stored) const;

private:
    int m_iterations;
};

} // namespace velmorra::server
