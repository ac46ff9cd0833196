#include "http/QuietConnections.h"

#include <utility>

namespace velmorra::server {

QuietConnections::Place::Place(QuietConnections &quiet, std::function<void()> yield)
    : m_quiet(quiet), m_yield(std::move(yield))
{
}

QuietConnections::Place::~Place()
{
    release();
}

void QuietConnections::Place::set(qint64 since)
{
    if (since == m_since)
        return;
    if (m_since >= 0)
        m_quiet.m_places.erase({m_since, m_order, this});
    m_since = since;
    if (since < 0)
        return;
    m_order = ++m_quiet.m_fell;
    m_quiet.m_places.emplace(since, m_order, this);
}

// The place leaves the set before its connection goes, which may come back
// here through its destructor.
bool QuietConnections::yieldOne(qint64 now)
{
    if (m_places.empty() || std::get<qint64>(*m_places.begin()) > now)
        return false;
    auto *place = std::get<Place *>(*m_places.begin());
    place->release();
    place->m_yield();
    return true;
}

} // namespace velmorra::server
