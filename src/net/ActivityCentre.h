#pragma once

#include "activity/LiveActivityState.h"
#include "activity/LiveActivityWindow.h"

#include <QMutex>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class QWindow;

namespace velmorra {

// Where activities live: the system's list of them for this app.
class ActivityCentre {
public:
    virtual ~ActivityCentre() = default;
    virtual bool activitiesEnabled() const = 0;
    // False when the request is refused.
    virtual bool request(const LiveActivityState &state) = 0;
    // Ends every activity of the app, those of earlier runs included. May be
    // called from another thread than the GUI one.
    virtual void endAll() = 0;
};

// The desktop stand-in: the running activity is a JSON file that the widget
// program watches; ending it removes the file. Beside the state it writes
// where the app's window is, when it knows, for the widget to keep beside it
// and bring it back. Activities can be switched off as the user would in the
// system settings.
class FileActivityCentre final : public ActivityCentre {
public:
    explicit FileActivityCentre(QString statePath = defaultPath());

    // "<runtime dir>/velmorra/live-activity.json".
    static QString defaultPath();

    void setActivitiesEnabled(bool enabled) { m_enabled = enabled; }
    // Asked at each request for the app's window as it is then.
    void setWindowSource(std::function<std::optional<LiveActivityWindow>()> source) { m_window = std::move(source); }
    // Makes `window` the app's window: the file gives it at each request, and
    // again each time it moves, is resized, minimised or shown again while
    // the activity runs, so that the widget follows it. Once the window is
    // destroyed the file gives none.
    void followWindow(QWindow *window);
    bool activitiesEnabled() const override { return m_enabled; }
    bool request(const LiveActivityState &state) override;
    void endAll() override;
    QString statePath() const { return m_path; }

private:
    bool write(const LiveActivityState &state);
    void rewrite();

    const QString m_path;
    bool m_enabled = true;
    std::function<std::optional<LiveActivityWindow>()> m_window;
    // The running activity's state, none once ended; guarded with the file,
    // as the ends may run on another thread.
    QMutex m_mutex;
    std::optional<LiveActivityState> m_running;
    // Gathers the changes of one event-loop turn (a move changes x and y)
    // into one write; going with the centre, it also cuts off the window's
    // signals.
    QTimer m_rewrite;
};

} // namespace velmorra
