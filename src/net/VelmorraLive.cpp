#include "net/VelmorraLive.h"

#include "net/ActivityCentre.h"

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace velmorra {

void VelmorraLive::start()
{
    if (m_held || !m_centre.activitiesEnabled())
        return;
    m_held = m_centre.request(LiveActivityState{label});
}

void VelmorraLive::stop()
{
    m_held = false;
    m_centre.endAll();
}

void VelmorraLive::stopAndWait()
{
    // The ends run on a thread of their own that never needs this one, and
    // are left to finish alone when they take longer than the bound.
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    std::thread([done, centre = &m_centre] {
        centre->endAll();
        done->set_value();
    }).detach();
    finished.wait_for(std::chrono::milliseconds(m_stopTimeout));
}

} // namespace velmorra
