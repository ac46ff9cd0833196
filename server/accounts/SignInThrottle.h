#pragma once

#include <QHash>
#include <QHostAddress>
#include <QString>

#include <optional>

namespace velmorra {
class Clock;
}

namespace velmorra::server {

// Slows password guessing down. Past a few failed sign-ins, the account tried
// and the address they come from must each wait before the next attempt, twice
// as long after every further failure, up to an hour; failures are forgotten
// after a quiet day.
class SignInThrottle {
public:
    static constexpr int FreeAccountFailures = 5;
    static constexpr int FreeAddressFailures = 20; // one address may carry a whole household
    static constexpr qint64 FirstDelayMs = 60'000;
    static constexpr qint64 LongestDelayMs = 3'600'000;
    static constexpr qint64 ForgetAfterMs = 24 * 3'600'000;

    explicit SignInThrottle(const Clock &clock);

    // How long `account` (any stable key of the account or of the name tried)
    // or `client` must still wait, in ms; nullopt when the attempt may go
    // ahead. An attempt that goes ahead counts as failed until `succeeded`,
    // so that guesses sent together are counted before any is answered.
    std::optional<qint64> begin(const QString &account, const QHostAddress &client);
    // The account starts afresh; the address loses only this attempt.
    void succeeded(const QString &account, const QHostAddress &client);

private:
    class Failures {
    public:
        explicit Failures(int free) : m_free(free) {}
        qint64 wait(const QString &key, qint64 now) const;
        void count(const QString &key, qint64 now);
        void uncount(const QString &key);
        void forget(const QString &key) { m_entries.remove(key); }

    private:
        struct Entry {
            int failures = 0;
            qint64 last = 0;
        };
        int m_free;
        QHash<QString, Entry> m_entries;
    };

    static QString addressKey(const QHostAddress &client);

    const Clock &m_clock;
    Failures m_accounts{FreeAccountFailures};
    Failures m_addresses{FreeAddressFailures};
};

} // namespace velmorra::server
