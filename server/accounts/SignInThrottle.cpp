/*
 * Decides whether a sign-in may be tried now or how long it must wait. Each attempt passes through
 * begin, which counts it as a failure when it lets it go ahead, and then through failed, which
 * moves its time to now, or succeeded, which takes it back. Three in-memory counts work side by
 * side, and a known place has its own count in the database besides.
 */
#include "accounts/SignInThrottle.h"

#include "base/ClientAddress.h"
#include "core/Clock.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <limits>

namespace velmorra::server {

SignInThrottle::SignInThrottle(Database &db, Clock &clock, qsizetype mostFailuresHeld)
    : m_clock(clock),
      m_places(db),
      m_accountsAtAddress(clock, FreeAccountFailures, ForgetAfterMs, mostFailuresHeld),
      m_addresses(clock, FreeAddressFailures, ForgetAfterMs, mostFailuresHeld),
      m_accounts(clock, FreeAccountFailuresEverywhere, ForgetEverywhereAfterMs,
                 ExpiringRecords<AccountKey, Failed>::NoCeiling)
{
}

std::optional<qint64> SignInThrottle::begin(const QString &name, Tried tried, const QHostAddress &client)
{
    const auto now = m_clock.elapsed();
    const auto wall = wallTime();
    const AttemptKey attempt{accountKey(name), addressKey(client)};
    const bool account = tried == Tried::Account;
    // Only a right password makes a place, so a name that is no account has none.
    auto place = account ? m_places.find(attempt.account, attempt.address, wall - KnownAddressForMs) : std::nullopt;
    // Only this copy is cleared. The row is rewritten further down if the attempt goes ahead, then
    // with a count of 1.
    if (place && place->last + ForgetAfterMs <= wall)
        *place = {};
    // The longest hold decides, so passing one check never shortens another.
    auto wait = qMax(place ? placeWait(attempt, *place, now, wall) : m_accountsAtAddress.wait(attempt, now),
                     m_addresses.wait(attempt.address, now));
    if (account && !place)
        wait = qMax(wait, m_accounts.wait(attempt.account, now));
    // A refused attempt returns before anything is counted, so asking again during a hold does not
    // lengthen it.
    if (wait > 0)
        return wait;
    if (place)
        m_places.setFailures(attempt.account, attempt.address, {place->count + 1, wall});
    // Counted for known places too, since placeWait takes the steady time of the last failure from
    // this record.
    m_accountsAtAddress.count(attempt, now);
    m_addresses.count(attempt.address, now);
    if (account)
        m_accounts.count(attempt.account, now);
    return std::nullopt;
}

void SignInThrottle::failed(const QString &name, Tried tried, const QHostAddress &client)
{
    const auto now = m_clock.elapsed();
    const AttemptKey attempt{accountKey(name), addressKey(client)};
    // The stored count of a known place is not touched here: begin has already written it with its
    // time.
    m_accountsAtAddress.failed(attempt, now);
    m_addresses.failed(attempt.address, now);
    if (tried == Tried::Account)
        m_accounts.failed(attempt.account, now);
}

void SignInThrottle::succeeded(const QString &account, const QHostAddress &client)
{
    const auto now = m_clock.elapsed();
    const auto wall = wallTime();
    // The name must be the same key that begin was given, or the attempt counted there is not
    // taken back.
    const AttemptKey attempt{accountKey(account), addressKey(client)};
    m_places.signedIn(attempt.account, attempt.address, wall, wall - KnownAddressForMs);
    m_accountsAtAddress.forget(attempt);
    m_addresses.uncount(attempt.address, now);
    m_accounts.uncount(attempt.account, now);
}

qsizetype SignInThrottle::recordsHeld() const
{
    return m_accountsAtAddress.size() + m_addresses.size() + m_accounts.size();
}

// 64 bits of a hash of the key: two keys share a record by a chance of one in
// 2^64 a pair, a stranger cannot aim a name at a given account's bits, and a
// shared record only counts more.
SignInThrottle::AccountKey SignInThrottle::accountKey(const QString &account)
{
    const auto digest = QCryptographicHash::hash(account.toUtf8(), QCryptographicHash::Sha256);
    return qFromBigEndian<quint64>(digest.constData());
}

// An IPv6 client is its /64, told by its first half. An IPv4 client goes in
// the bits of a multicast network, which is never a client's.
SignInThrottle::AddressKey SignInThrottle::addressKey(const QHostAddress &client)
{
    const auto address = clientAddress(client);
    if (address.protocol() == QAbstractSocket::IPv6Protocol)
        return qFromBigEndian<quint64>(address.toIPv6Address().c);
    return 0xffff'ffff'0000'0000ULL | address.toIPv4Address();
}

qint64 SignInThrottle::wallTime() const
{
    return m_clock.currentDateTime().toMSecsSinceEpoch();
}

qint64 SignInThrottle::placeWait(const AttemptKey &attempt, const SignInPlaces::Failures &failures, qint64 now,
                                 qint64 wall) const
{
    // The count comes from the database and only the time from memory, so the hold follows the
    // steady clock.
    if (const auto *held = m_accountsAtAddress.current(attempt, now))
        return waitAfter(failures.count, held->last, FreeAccountFailures, now);
    // If the wall clock was set back, the stored time may lie ahead. With 5 failures and a time 10
    // minutes ahead, the sum gives 11 minutes, and the cap brings it to the 1 minute the hold is
    // worth.
    return qMin(waitAfter(failures.count, failures.last, FreeAccountFailures, wall),
                delayAfter(failures.count, FreeAccountFailures));
}

qint64 SignInThrottle::delayAfter(int failures, int free)
{
    if (failures < free)
        return 0;
    // With 5 free, the 5th failure gives 1 minute, the 6th 2, the 10th 32, and the 11th 64, cut to
    // 60. The limit of 16 keeps the shift within 64 bits for any count.
    const int doublings = qMin(failures - free, 16);
    return qMin(LongestDelayMs, FirstDelayMs << doublings);
}

qint64 SignInThrottle::waitAfter(int failures, qint64 last, int free, qint64 now)
{
    // With 5 failures, the last at 100,000 and now at 130,000, 30,000 ms remain.
    return failures < free ? 0 : qMax<qint64>(0, last + delayAfter(failures, free) - now);
}

template<typename Key>
const SignInThrottle::Failed *SignInThrottle::Failures<Key>::current(const Key &key, qint64 now) const
{
    const auto *entry = m_entries.find(key);
    return entry && entry->last + m_forgetAfterMs > now ? entry : nullptr;
}

template<typename Key>
qint64 SignInThrottle::Failures<Key>::wait(const Key &key, qint64 now) const
{
    const auto *entry = current(key, now);
    return entry ? waitAfter(entry->failures, entry->last, m_free, now) : 0;
}

template<typename Key>
void SignInThrottle::Failures<Key>::count(const Key &key, qint64 now)
{
    const auto *kept = current(key, now);
    const auto before = kept ? *kept : Failed{};
    // This is the time of the latest real failure, carried through pending attempts. After a
    // failure at 1,000, attempts at 5,000 and 7,000 store gaps of 4,000 and 6,000, so taking both
    // back returns to 1,000.
    const auto lastFailed = before.last - before.sinceFailed;
    m_entries.touch(key) = {now, qint32(qMin<qint64>(now - lastFailed, std::numeric_limits<qint32>::max())),
                            quint16(qMin(before.failures + 1, 0xffff)),
                            quint16(qMin(before.unanswered + 1, 0xffff))};
}

template<typename Key>
void SignInThrottle::Failures<Key>::failed(const Key &key, qint64 now)
{
    const auto *kept = current(key, now);
    // The record may have been dropped or forgotten since begin. Nothing is made anew then, and
    // otherwise the failure count stays, as begin already raised it.
    if (!kept || kept->unanswered == 0)
        return;
    const auto before = *kept;
    m_entries.touch(key) = {now, 0, before.failures, quint16(before.unanswered - 1)};
}

template<typename Key>
void SignInThrottle::Failures<Key>::uncount(const Key &key, qint64 now)
{
    if (!current(key, now))
        return;
    auto &entry = *m_entries.find(key);
    // This attempt was the only failure counted, so the record goes instead of staying at 0.
    if (entry.failures <= 1) {
        m_entries.remove(key);
        return;
    }
    --entry.failures;
    // While another attempt is pending the time stays at the latest one. The first test keeps the
    // unsigned count from wrapping below 0.
    if (entry.unanswered > 0 && --entry.unanswered == 0) {
        entry.last -= entry.sinceFailed;
        entry.sinceFailed = 0;
    }
}

} // namespace velmorra::server
