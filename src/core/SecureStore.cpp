/*
 * Stores secret bytes under a service and an account, in memory, in owner-only files or in the
 * system keychain. The keychain store probes once for a working service and, if none answers,
 * passes every call to a file store. Its jobs are asynchronous, and runJob makes them blocking. In
 * all three, a read returns nullopt both for a missing item and for a failed read.
 */
#include "core/SecureStore.h"

#include "core/AtomicWrite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>

#include <memory>

#include <qt6keychain/keychain.h>

namespace velmorra {

// The separator keeps pairs apart: "ab" with "c" and "a" with "bc" would otherwise share a key.
// File names are hashed from this text, so changing its form would leave existing files unfound.
static QString itemKey(const QString &service, const QString &account)
{
    return service + QLatin1Char('\n') + account;
}

std::optional<QByteArray> MemorySecureStore::read(const QString &service, const QString &account)
{
    // Counted before the failure check, so failed reads are included.
    ++reads;
    if (failReads)
        return std::nullopt;
    const auto it = m_items.constFind(itemKey(service, account));
    if (it == m_items.constEnd())
        return std::nullopt;
    return *it;
}

void MemorySecureStore::write(const QString &service, const QString &account, const QByteArray &data)
{
    m_items.insert(itemKey(service, account), data);
}

void MemorySecureStore::remove(const QString &service, const QString &account)
{
    m_items.remove(itemKey(service, account));
}

FileSecureStore::FileSecureStore(QString directory) : m_dir(std::move(directory)) {}

QString FileSecureStore::pathFor(const QString &service, const QString &account) const
{
    // Hashed so that no service or account text can reach outside the directory.
    const auto name = QCryptographicHash::hash(itemKey(service, account).toUtf8(), QCryptographicHash::Sha256).toHex();
    return m_dir + QLatin1Char('/') + QString::fromLatin1(name);
}

std::optional<QByteArray> FileSecureStore::read(const QString &service, const QString &account)
{
    QFile file(pathFor(service, account));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void FileSecureStore::write(const QString &service, const QString &account, const QByteArray &data)
{
    QDir().mkpath(m_dir);
    // Applied on each write, so a directory that already existed is narrowed too. The owner needs
    // the execute bit to reach files inside it.
    QFile::setPermissions(m_dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    writeAtomically(pathFor(service, account), data, FileAccess::ownerOnly);
}

void FileSecureStore::remove(const QString &service, const QString &account)
{
    QFile::remove(pathFor(service, account));
}

KeychainSecureStore::KeychainSecureStore(QString fallbackDirectory) : m_fallback(std::move(fallbackDirectory)) {}

namespace {
// Runs a keychain job to its end; the caller owns the job.
QKeychain::Error runJob(QKeychain::Job *job)
{
    // Keychain jobs delete themselves after finishing by default; the error read below, and the
    // caller's own pointer, need the job to live on.
    job->setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job->start();
    // Other events are handled while this loop runs, so application state may change before the
    // call returns.
    loop.exec();
    return job->error();
}
} // namespace

bool KeychainSecureStore::useFallback()
{
    // Empty until the first use; the answer then holds for the life of this object, even if a
    // service appears later.
    if (!m_fallbackOn) {
        // Ask once; only an answer from a secret service (even "no such
        // entry") proves there is one.
        auto job = std::make_unique<QKeychain::ReadPasswordJob>(QStringLiteral("com.velmorra.probe"));
        job->setKey(QStringLiteral("probe"));
        const auto error = runJob(job.get());
        m_fallbackOn = error != QKeychain::NoError && error != QKeychain::EntryNotFound;
        if (*m_fallbackOn)
            qInfo("SecureStore: no secret service answers; secrets are kept in owner-only files");
    }
    return *m_fallbackOn;
}

std::optional<QByteArray> KeychainSecureStore::read(const QString &service, const QString &account)
{
    // Only the chosen store is consulted: an item kept in the files is not looked up in the
    // keychain, nor the reverse.
    if (useFallback())
        return m_fallback.read(service, account);
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(service);
    job->setKey(account);
    if (runJob(job.get()) != QKeychain::NoError)
        return std::nullopt;
    return job->binaryData();
}

void KeychainSecureStore::write(const QString &service, const QString &account, const QByteArray &data)
{
    if (useFallback()) {
        m_fallback.write(service, account, data);
        return;
    }
    // The keychain takes service and account as separate fields, so itemKey plays no part here.
    auto job = std::make_unique<QKeychain::WritePasswordJob>(service);
    job->setKey(account);
    job->setBinaryData(data);
    runJob(job.get());
}

void KeychainSecureStore::remove(const QString &service, const QString &account)
{
    if (useFallback()) {
        m_fallback.remove(service, account);
        return;
    }
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(service);
    job->setKey(account);
    runJob(job.get());
}

} // namespace velmorra
