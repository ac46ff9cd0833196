#pragma once

#include "base/ExpiringRecords.h"

#include <QHostAddress>
#include <QString>

#include <optional>

namespace velmorra::server {

// Slows password guessing down. Past a few failed sign-ins of an account from
// one address, that account must wait before its next attempt from there, and
// past more failures of any accounts from one address, that address waits for
// all of them: twice as long after every further failure, up to an hour;
// failures are forgotten after a quiet day. Past more failures of an account
// from all addresses together within an hour, it waits alike at every address
// that never signed in to it, so that new addresses buy no new guesses while
// nobody else's failures stop its owner's right password where they signed
// in before.
class SignInThrottle {
public:
    static constexpr int FreeAccountFailures = 5;
    static constexpr int FreeAddressFailures = 20; // one address may carry a whole household
    static constexpr int FreeAccountFailuresEverywhere = 20;
    static constexpr qint64 FirstDelayMs = 60'000;
    static constexpr qint64 LongestDelayMs = 3'600'000;
    static constexpr qint64 ForgetAfterMs = 24 * 3'600'000;
    static constexpr qint64 ForgetEverywhereAfterMs = 3'600'000;
    static constexpr qint64 KnownAddressForMs = 90LL * 24 * 3'600'000;

    explicit SignInThrottle(Clock &clock);

    // How long `account` (any stable key of the account or of the name tried)
    // from `client`, or `client` itself, must still wait, in ms; nullopt when
    // the attempt may go ahead. An attempt that goes ahead counts as failed
    // until `succeeded`, so that guesses sent together are counted before any
    // is answered.
    std::optional<qint64> begin(const QString &account, const QHostAddress &client);
    // The account starts afresh at that address, which it knows from then on;
    // the address and the account's count everywhere lose only this attempt.
    void succeeded(const QString &account, const QHostAddress &client);

    // Keys of accounts, addresses and both together whose failures or
    // sign-ins are held.
    qsizetype recordsHeld() const;

private:
    // Failures of each key, forgotten once the key has failed no more for a
    // while.
    class Failures {
    public:
        Failures(Clock &clock, int free, qint64 forgetAfterMs) : m_free(free), m_entries(clock, forgetAfterMs) {}
        qint64 wait(const QString &key, qint64 now) const;
        void count(const QString &key, qint64 now);
        void uncount(const QString &key);
        void forget(const QString &key) { m_entries.remove(key); }
        qsizetype size() const { return m_entries.size(); }

    private:
        struct Entry {
            int failures = 0;
            qint64 last = 0;
        };
        int m_free;
        ExpiringRecords<QString, Entry> m_entries;
    };

    static QString attemptKey(const QString &account, const QString &address);

    Clock &m_clock;
    Failures m_accountsAtAddress{m_clock, FreeAccountFailures, ForgetAfterMs};
    Failures m_addresses{m_clock, FreeAddressFailures, ForgetAfterMs};
    Failures m_accounts{m_clock, FreeAccountFailuresEverywhere, ForgetEverywhereAfterMs};
    // Each account's addresses where it signed in, kept after the last
    // sign-in there. In memory like the failures, since the hold it lifts
    // also starts empty with the server; only a right password adds to it,
    // so strangers cannot make it grow.
    struct Known {};
    ExpiringRecords<QString, Known> m_knownAddresses{m_clock, KnownAddressForMs};
};

} // namespace velmorra::server
