#pragma once

#include <QHash>
#include <QHostAddress>
#include <QString>

#include <optional>

namespace velmorra {
class Clock;
}

namespace velmorra::server {

// Slows password guessing down. Past a few failed sign-ins of an account from
// one address, that account must wait before its next attempt from there, and
// past more failures of any accounts from one address, that address waits for
// all of them: twice as long after every further failure, up to an hour;
// failures are forgotten after a quiet day. An account is held only where it
// failed, so that nobody else's failures stop its owner's right password.
class SignInThrottle {
public:
    static constexpr int FreeAccountFailures = 5;
    static constexpr int FreeAddressFailures = 20; // one address may carry a whole household
    static constexpr qint64 FirstDelayMs = 60'000;
    static constexpr qint64 LongestDelayMs = 3'600'000;
    static constexpr qint64 ForgetAfterMs = 24 * 3'600'000;

    explicit SignInThrottle(const Clock &clock);

    // How long `account` (any stable key of the account or of the name tried)
    // from `client`, or `client` itself, must still wait, in ms; nullopt when
    // the attempt may go ahead. An attempt that goes ahead counts as failed
    // until `succeeded`, so that guesses sent together are counted before any
    // is answered.
    std::optional<qint64> begin(const QString &account, const QHostAddress &client);
    // The account starts afresh at that address; the address loses only this attempt.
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
    static QString attemptKey(const QString &account, const QString &address);

    const Clock &m_clock;
    Failures m_accountsAtAddress{FreeAccountFailures};
    Failures m_addresses{FreeAddressFailures};
};

} // namespace velmorra::server
