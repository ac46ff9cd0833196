#include "accounts/SignInThrottle.h"

#include "base/ClientAddress.h"
#include "core/Clock.h"

namespace velmorra::server {

SignInThrottle::SignInThrottle(Clock &clock) : m_clock(clock) {}

std::optional<qint64> SignInThrottle::begin(const QString &account, const QHostAddress &client)
{
    const auto now = m_clock.elapsed();
    const auto address = clientKey(client);
    const auto attempt = attemptKey(account, address);
    auto wait = qMax(m_accountsAtAddress.wait(attempt, now), m_addresses.wait(address, now));
    if (!m_knownAddresses.find(attempt))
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
    const auto address = clientKey(client);
    const auto attempt = attemptKey(account, address);
    m_accountsAtAddress.forget(attempt);
    m_addresses.uncount(address);
    m_accounts.uncount(account);
    m_knownAddresses.touch(attempt);
}

qsizetype SignInThrottle::recordsHeld() const
{
    return m_accountsAtAddress.size() + m_addresses.size() + m_accounts.size() + m_knownAddresses.size();
}

// An address holds no newline, so no other account and address make this key.
QString SignInThrottle::attemptKey(const QString &account, const QString &address)
{
    return address + QLatin1Char('\n') + account;
}

qint64 SignInThrottle::Failures::wait(const QString &key, qint64 now) const
{
    const auto *entry = m_entries.find(key);
    if (!entry || entry->failures < m_free)
        return 0;
    const int doublings = qMin(entry->failures - m_free, 16);
    const auto delay = qMin(LongestDelayMs, FirstDelayMs << doublings);
    return qMax<qint64>(0, entry->last + delay - now);
}

void SignInThrottle::Failures::count(const QString &key, qint64 now)
{
    auto &entry = m_entries.touch(key);
    ++entry.failures;
    entry.last = now;
}

void SignInThrottle::Failures::uncount(const QString &key)
{
    auto *entry = m_entries.find(key);
    if (entry && --entry->failures <= 0)
        m_entries.remove(key);
}

} // namespace velmorra::server
