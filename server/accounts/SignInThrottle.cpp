#include "accounts/SignInThrottle.h"

#include "base/ClientAddress.h"
#include "core/Clock.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace velmorra::server {

SignInThrottle::SignInThrottle(Clock &clock, qsizetype mostFailuresHeld)
    : m_clock(clock),
      m_accountsAtAddress(clock, FreeAccountFailures, ForgetAfterMs, mostFailuresHeld),
      m_addresses(clock, FreeAddressFailures, ForgetAfterMs, mostFailuresHeld),
      m_accounts(clock, FreeAccountFailuresEverywhere, ForgetEverywhereAfterMs,
                 ExpiringRecords<AccountKey, Failed>::NoCeiling)
{
}

std::optional<qint64> SignInThrottle::begin(const QString &name, Tried tried, const QHostAddress &client)
{
    const auto now = m_clock.elapsed();
    const AttemptKey attempt{accountKey(name), addressKey(client)};
    const bool account = tried == Tried::Account;
    auto *known = m_knownAddresses.find(attempt);
    if (known && known->last + ForgetAfterMs <= now)
        *known = {};
    auto wait = qMax(known ? waitAfter(*known, FreeAccountFailures, now) : m_accountsAtAddress.wait(attempt, now),
                     m_addresses.wait(attempt.address, now));
    if (account && !known)
        wait = qMax(wait, m_accounts.wait(attempt.account, now));
    if (wait > 0)
        return wait;
    if (known)
        *known = {known->failures + 1, now};
    else
        m_accountsAtAddress.count(attempt, now);
    m_addresses.count(attempt.address, now);
    if (account)
        m_accounts.count(attempt.account, now);
    return std::nullopt;
}

void SignInThrottle::succeeded(const QString &account, const QHostAddress &client)
{
    const AttemptKey attempt{accountKey(account), addressKey(client)};
    m_accountsAtAddress.forget(attempt);
    m_addresses.uncount(attempt.address);
    m_accounts.uncount(attempt.account);
    m_knownAddresses.touch(attempt) = {};
}

qsizetype SignInThrottle::recordsHeld() const
{
    return m_accountsAtAddress.size() + m_addresses.size() + m_accounts.size() + m_knownAddresses.size();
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

qint64 SignInThrottle::waitAfter(const Failed &failed, int free, qint64 now)
{
    if (failed.failures < free)
        return 0;
    const int doublings = qMin(failed.failures - free, 16);
    const auto delay = qMin(LongestDelayMs, FirstDelayMs << doublings);
    return qMax<qint64>(0, failed.last + delay - now);
}

template<typename Key>
qint64 SignInThrottle::Failures<Key>::wait(const Key &key, qint64 now) const
{
    const auto *entry = m_entries.find(key);
    return entry ? waitAfter(*entry, m_free, now) : 0;
}

template<typename Key>
void SignInThrottle::Failures<Key>::count(const Key &key, qint64 now)
{
    auto &entry = m_entries.touch(key);
    ++entry.failures;
    entry.last = now;
}

template<typename Key>
void SignInThrottle::Failures<Key>::uncount(const Key &key)
{
    auto *entry = m_entries.find(key);
    if (entry && --entry->failures <= 0)
        m_entries.remove(key);
}

} // namespace velmorra::server
