#pragma once

#include <QString>

namespace velmorra {

class ActivityCentre;

// The app's side of its Live Activity: requested when the app leaves the
// foreground, ended when it comes back and when it terminates.
class VelmorraLive {
public:
    static inline const QString label = QStringLiteral("Touche pour revenir");
    static constexpr int stopTimeoutMs = 2000;

    explicit VelmorraLive(ActivityCentre &centre, int stopTimeout = stopTimeoutMs)
        : m_centre(centre), m_stopTimeout(stopTimeout)
    {
    }

    // Requests the activity unless one is held or activities are disabled;
    // a refused request is dropped and the next call tries again.
    void start();
    // Forgets the held activity and ends every activity of the app,
    // including one left by an earlier run.
    void stop();
    // Ends every activity and blocks for at most 2 s while they end; for
    // termination only (the held activity is not forgotten).
    void stopAndWait();

    bool isHeld() const { return m_held; }

private:
    ActivityCentre &m_centre;
    int m_stopTimeout;
    bool m_held = false;
};

} // namespace velmorra
