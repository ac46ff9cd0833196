/*
 * Uncounts one connection: an entry that reaches zero is erased, and an unknown address changes
 * nothing.
 */
#include "http/AddressCounts.h"

namespace velmorra::server {

void AddressCounts::remove(const QHostAddress &address)
{
    const auto held = m_held.find(address);
    if (held != m_held.end() && --*held == 0)
        m_held.erase(held);
}

} // namespace velmorra::server
