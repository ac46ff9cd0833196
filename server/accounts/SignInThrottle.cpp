#include "accounts/SignInThrottle.h"

#include "base/ClientAddress.h"
#include "core/Clock.h"

namespace velmorra::server {

namespace {

// Past this many remembered keys, those of a quiet day are dropped first, so
// that names made up by the thousand do not fill the memory.
constexpr qsizetype PruneAt = 10'000;

} // namespace

SignInThrottle::SignInThrottle(const Clock &clock) : m_clock(clock) {}

std::optional<qint64> SignInThrottle::begin(const QString &account, const QHostAddress &client)
{
    const auto now = m_clock.elapsed();
    const auto address = clientKey(client);
    const auto attempt = attemptKey(account, address);
    auto wait = qMax(m_accountsAtAddress.wait(attempt, now), m_addresses.wait(address, now));
    if (!knows(attempt, now))
        wait = qMax(wait, m_accounts.wait(account, now));
    if (wait > 0)
        return wait;
    m_accountsAtAddress.count(attempt, now);
    m_addresses.count(address, now);
    m_accounts.count(account, now);
    return std::nullopt;
}

void SignInThrottle::succeeded(const QString &account, const QHostAddress &client)
{
    const auto now = m_clock.elapsed();
    const auto address = clientKey(client);
    const auto attempt = attemptKey(account, address);
    m_accountsAtAddress.forget(attempt);
    m_addresses.uncount(address);
    m_accounts.uncount(account);
    if (m_knownAddresses.size() >= PruneAt && !m_knownAddresses.contains(attempt))
        m_knownAddresses.removeIf([now](const auto &entry) { return now - entry.value() >= KnownAddressForMs; });
    m_knownAddresses.insert(attempt, now);
}

bool SignInThrottle::knows(const QString &attempt, qint64 now) const
{
    const auto it = m_knownAddresses.constFind(attempt);
    return it != m_knownAddresses.cend() && now - *it < KnownAddressForMs;
}

// An address holds no newline, so no other account and address make this key.
QString SignInThrottle::attemptKey(const QString &account, const QString &address)
{
    return address + QLatin1Char('\n') + account;
}

qint64 SignInThrottle::Failures::wait(const QString &key, qint64 now) const
{
    const auto it = m_entries.constFind(key);
    if (it == m_entries.cend() || it->failures < m_free || now - it->last >= m_forgetAfterMs)
        return 0;
    const int doublings = qMin(it->failures - m_free, 16);
    const auto delay = qMin(LongestDelayMs, FirstDelayMs << doublings);
    return qMax<qint64>(0, it->last + delay - now);
}

void SignInThrottle::Failures::count(const QString &key, qint64 now)
{
    if (m_entries.size() >= PruneAt && !m_entries.contains(key))
        m_entries.removeIf([this, now](const auto &entry) { return now - entry.value().last >= m_forgetAfterMs; });
    auto &entry = m_entries[key];
    if (now - entry.last >= m_forgetAfterMs)
        entry.failures = 0;
    ++entry.failures;
    entry.last = now;
}

void SignInThrottle::Failures::uncount(const QString &key)
{
    const auto it = m_entries.find(key);
    if (it != m_entries.end() && --it->failures <= 0)
        m_entries.erase(it);
}

} // namespace velmorra::server
