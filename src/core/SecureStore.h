#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace velmorra {

// Small secrets (the session token) by service and account.
class SecureStore {
public:
    virtual ~SecureStore() = default;
    // nullopt when there is no item or it cannot be read.
    virtual std::optional<QByteArray> read(const QString &service, const QString &account) = 0;
    virtual void write(const QString &service, const QString &account, const QByteArray &data) = 0;
    virtual void remove(const QString &service, const QString &account) = 0;
};

class MemorySecureStore final : public SecureStore {
public:
    std::optional<QByteArray> read(const QString &service, const QString &account) override;
    void write(const QString &service, const QString &account, const QByteArray &data) override;
    void remove(const QString &service, const QString &account) override;

    int reads = 0;          // how often the store was asked
    bool failReads = false; // acts as an unavailable keychain
    int itemCount() const { return int(m_items.size()); }

private:
    QHash<QString, QByteArray> m_items;
};

// One file per item in a directory only the owner can enter; the fallback
// where no secret service answers.
class FileSecureStore final : public SecureStore {
public:
    explicit FileSecureStore(QString directory);
    std::optional<QByteArray> read(const QString &service, const QString &account) override;
    void write(const QString &service, const QString &account, const QByteArray &data) override;
    void remove(const QString &service, const QString &account) override;

private:
    QString pathFor(const QString &service, const QString &account) const;
    QString m_dir;
};

// The desktop's secret service through qtkeychain; falls back to a
// FileSecureStore (said once in the log) when no secret service answers.
class KeychainSecureStore final : public SecureStore {
public:
    explicit KeychainSecureStore(QString fallbackDirectory);
    std::optional<QByteArray> read(const QString &service, const QString &account) override;
    void write(const QString &service, const QString &account, const QByteArray &data) override;
    void remove(const QString &service, const QString &account) override;

private:
    bool useFallback();
    FileSecureStore m_fallback;
    std::optional<bool> m_fallbackOn;
};

} // namespace velmorra
