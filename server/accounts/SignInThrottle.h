#pragma once

#include "accounts/SignInPlaces.h"
#include "base/ExpiringRecords.h"

#include <QHashFunctions>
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
// where it did not sign in within 90 days, so that new addresses buy no new
// guesses while nobody else's failures stop its owner's right password where
// she signed in before. A name that is no account is held back at an address
// like an account, but it guards nothing, so its failures are not counted
// everywhere: they never hold an account back. A right password takes back
// its own attempt and nothing else: it never starts a hold again, nor makes
// failures last longer, however many are sent together. Holds run on the
// clock's steady time, so that a wall clock set back lengthens none.
//
// Where each account signed in is kept in the database (SignInPlaces), a few
// places an account with its failures there since, so that neither a restart
// nor anyone else's sign-ins take a place from its owner: only a right
// password makes one, and each account's are its own. The hold those
// failures put is measured from their steady time while the server holds it,
// and from their stored wall time only after a restart (or once a flood took
// it), never longer then than the hold itself.
//
// What it holds of failures in memory has a ceiling, since a stranger with
// many addresses and names makes new records as fast as the server answers.
// Past it, the failures of a name at an address and those of an address go
// oldest first: what a dropped one gives back, a new address has anyway. An
// account's count everywhere is what holds guesses from new addresses back,
// so none is dropped: there is at most one for each account, so the
// accounts bound them.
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

    // Records held at most of each kind of failures at addresses (names at
    // addresses, addresses). As measured (bench/signin-memory.sh), a failure
    // from a new address at a new name makes two records of 71 to 77 bytes
    // each (221 each when they were keyed by text in nodes of their own), at
    // an account a third, its count everywhere, of 67 to 72; the app's own
    // use holds a few per person. A flood of new names from new /64s goes as
    // fast as the server answers, since a name that is no account costs no
    // password check: 3,400 a second seen from 400 strangers on 8 cores, 290
    // million failures a day; such a flood brings the failures to their
    // ceiling within a minute. At these ceilings the two kinds hold 18.7 MB
    // in use, for which resident memory grows by 20.2 MiB (their tables'
    // room included). That is the throttle's part of what a flood at unknown
    // names costs the server, not all of it: under bench/signin-flood.py
    // (400 strangers, a new address every 20 attempts, 1,100 attempts a
    // second) the server settles about 29 MiB above its 27 MiB at rest:
    // 12 MiB of it the names at addresses at their ceiling and the flood's
    // addresses, and 17 MiB its connections and requests, which the server
    // holds alike with a ceiling of 1,024.
    // The counts everywhere need no ceiling: one for each account that failed
    // within the hour, about 7 MB for 100,000 accounts. Places where accounts
    // signed in are in the database, not in memory.
    static constexpr qsizetype MostFailuresHeld = 1 << 17;

    // What a sign-in tries: an account, or a name that is nobody's.
    enum class Tried { Account, NoAccount };

    // `mostFailuresHeld`: the ceiling of each kind of failures at addresses.
    SignInThrottle(Database &db, Clock &clock, qsizetype mostFailuresHeld = MostFailuresHeld);

    // How long `name` (any stable key of the account or of the name tried)
    // from `client`, or `client` itself, must still wait, in ms; nullopt when
    // the attempt may go ahead. An attempt that goes ahead counts as failed
    // until it is answered (`failed` or `succeeded`), so that guesses sent
    // together are counted before any is answered.
    std::optional<qint64> begin(const QString &name, Tried tried, const QHostAddress &client);
    // The attempt begun failed: its failures are timed from now.
    void failed(const QString &name, Tried tried, const QHostAddress &client);
    // The account starts afresh at that address, which it knows from then on;
    // the address and the account's count everywhere lose only this attempt,
    // as if it had not been made.
    void succeeded(const QString &account, const QHostAddress &client);

    // Keys of accounts, addresses and both together whose failures are held
    // in memory.
    qsizetype recordsHeld() const;

private:
    using AccountKey = quint64;
    using AddressKey = quint64;
    struct AttemptKey {
        AccountKey account = 0;
        AddressKey address = 0;
        friend bool operator==(const AttemptKey &, const AttemptKey &) = default;
        friend size_t qHash(const AttemptKey &key, size_t seed) { return qHashMulti(seed, key.account, key.address); }
    };

    // Failures of a key, the attempts not yet answered counted among them.
    // While any is unanswered, the hold runs from the latest attempt; once
    // none is, from the latest failure, so that right passwords taken back,
    // at once or in a row, leave it where it was.
    struct Failed {
        qint64 last = 0; // the latest attempt unanswered, or else the latest failure
        // How long before `last` the latest failure came, at most 24 days,
        // longer than any failure is remembered.
        qint32 sinceFailed = 0;
        quint16 failures = 0; // saturated: the delay stops growing long before
        quint16 unanswered = 0;
    };
    // How long a key that failed `failures` times waits after the last,
    // `free` failures being free.
    static qint64 delayAfter(int failures, int free);
    // How long after `now` a key that failed `failures` times, the last at
    // `last`, must wait, `free` failures being free.
    static qint64 waitAfter(int failures, qint64 last, int free, qint64 now);

    // Failures of each key, forgotten once the key has failed no more for a
    // while; past the ceiling, the key that failed longest ago goes.
    template<typename Key>
    class Failures {
    public:
        Failures(Clock &clock, int free, qint64 forgetAfterMs, qsizetype ceiling)
            : m_free(free), m_forgetAfterMs(forgetAfterMs), m_entries(clock, forgetAfterMs, ceiling)
        {
        }
        qint64 wait(const Key &key, qint64 now) const;
        // An attempt, unanswered.
        void count(const Key &key, qint64 now);
        // An attempt counted failed now.
        void failed(const Key &key, qint64 now);
        // Takes back an attempt counted: once none is unanswered, the time
        // is the latest failure's again.
        void uncount(const Key &key, qint64 now);
        void forget(const Key &key) { m_entries.remove(key); }
        qsizetype size() const { return m_entries.size(); }
        // A record lives as long as it is touched, and a right password
        // touches it: its failures end with the last of them.
        const Failed *current(const Key &key, qint64 now) const;

    private:
        int m_free;
        qint64 m_forgetAfterMs;
        ExpiringRecords<Key, Failed> m_entries;
    };

    // How long `attempt` must wait at a place where its account signed in,
    // with its `failures` there (their last time stored by the wall clock).
    qint64 placeWait(const AttemptKey &attempt, const SignInPlaces::Failures &failures, qint64 now,
                     qint64 wall) const;

    static AccountKey accountKey(const QString &account);
    static AddressKey addressKey(const QHostAddress &client);

    // The wall clock's time in ms since the epoch, which places are kept by.
    qint64 wallTime() const;

    Clock &m_clock;
    SignInPlaces m_places;
    Failures<AttemptKey> m_accountsAtAddress;
    Failures<AddressKey> m_addresses;
    Failures<AccountKey> m_accounts; // accounts only, so without a ceiling of its own
};

} // namespace velmorra::server
