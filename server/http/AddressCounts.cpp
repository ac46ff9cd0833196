#include "http/AddressCounts.h"

namespace velmorra::server {

void AddressCounts::add(const QHostAddress &address)
{
    auto &held = m_held[address];
    move(address, held, held + 1);
    ++held;
}

void AddressCounts::remove(const QHostAddress &address)
{
    const auto held = m_held.find(address);
    if (held == m_held.end())
        return;
    move(address, *held, *held - 1);
    if (--*held == 0)
        m_held.erase(held);
}

bool AddressCounts::visitHoldingMoreThan(int count, const std::function<bool(const QHostAddress &)> &visit) const
{
    for (auto level = m_byHeld.rbegin(); level != m_byHeld.rend() && level->first > count; ++level)
        for (const auto &address : level->second)
            if (visit(address))
                return true;
    return false;
}

void AddressCounts::move(const QHostAddress &address, int from, int to)
{
    if (const auto level = m_byHeld.find(from); level != m_byHeld.end()) {
        level->second.remove(address);
        if (level->second.isEmpty())
            m_byHeld.erase(level);
    }
    if (to > 0)
        m_byHeld[to].insert(address);
}

} // namespace velmorra::server
