#pragma once

#include <QtGlobal>

#include <functional>
#include <set>
#include <tuple>

namespace velmorra::server {

// The connections that give their place to a newcomer when every place is
// taken: those waiting for a request and owed nothing, having sent nothing
// of it or part of its head, and those whose body trickles, the one quiet
// the longest first, whatever its address. A body stands as quiet since
// when it would have come that far at a slow link's pace: one that trickles
// yields before the connections opened since it began, and one ahead of
// that pace, as a person's comes, never does. A request read whole, answers
// still owed and WebSockets are never among them.
class QuietConnections {
public:
    // One connection's standing, given up when released or gone.
    class Place {
    public:
        // `yield` closes the connection at once, its descriptor with it.
        Place(QuietConnections &quiet, std::function<void()> yield);
        ~Place();
        Place(const Place &) = delete;
        Place &operator=(const Place &) = delete;

        // Quiet since `since` (the clock's time, or later for a body ahead
        // of its pace); -1: not quiet.
        void set(qint64 since);
        void release() { set(-1); }

    private:
        friend class QuietConnections;
        QuietConnections &m_quiet;
        std::function<void()> m_yield;
        qint64 m_since = -1;
        quint64 m_order = 0; // among those quiet since the same time, when it fell quiet
    };

    // Closes the connection quiet the longest at `now`; false when none is quiet.
    bool yieldOne(qint64 now);

private:
    std::set<std::tuple<qint64, quint64, Place *>> m_places;
    quint64 m_fell = 0;
};

} // namespace velmorra::server
